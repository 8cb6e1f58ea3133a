#pragma once
// Character positions in UTF-8 text. The field's rules count characters, not
// bytes, so every position that crosses the toolkit boundary goes through here.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace flagmill {

// Stands in for a byte that does not start a valid UTF-8 sequence.
inline constexpr char32_t kReplacementChar = U'\uFFFD';

std::int32_t CharCount(std::string_view text) noexcept;
// Byte offset of the character at index; the text's size for an index at or past the end.
std::size_t ByteOffsetOfChar(std::string_view text, std::int32_t index) noexcept;
// Decodes the character at byte offset and advances offset past it.
char32_t DecodeChar(std::string_view text, std::size_t& offset) noexcept;
void AppendChar(std::string& text, char32_t c);

} // namespace flagmill
