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
// Decodes a character of more than one byte, or an invalid byte, for DecodeChar.
char32_t DecodeMultiByteChar(std::string_view text, std::size_t& offset) noexcept;

// Decodes the character at byte offset and advances offset past it. Inline,
// since a paste decodes every clipboard character and most are ASCII.
inline char32_t DecodeChar(std::string_view text, std::size_t& offset) noexcept {
    const auto lead = static_cast<unsigned char>(text[offset]);
    if (lead < 0x80U) {
        ++offset;
        return lead;
    }
    return DecodeMultiByteChar(text, offset);
}
void AppendChar(std::string& text, char32_t c);

} // namespace flagmill
