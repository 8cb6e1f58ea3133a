#pragma once
// Text from the user (an argument, a file name) as a message shows it: bytes
// that are no UTF-8 as \xNN, control characters likewise, and at most
// kQuotedChars characters of it, so that a message stays one short line
// whatever was passed.

#include <cstddef>
#include <string>
#include <string_view>

namespace flagmill {

inline constexpr std::size_t kQuotedChars = 80;

// The text as above, cut with "…" after kQuotedChars characters.
std::string ReadableText(std::string_view text);

// The same between double quotes.
std::string QuotedText(std::string_view text);

} // namespace flagmill
