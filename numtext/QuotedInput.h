#pragma once
// How a message shows the input it names: in quotes, at most
// kQuotedInputChars characters of it, the last of them "…" when the input is
// longer, never splitting a UTF-8 character. So a message stays short however
// long the input is.

#include <cstddef>
#include <string>
#include <string_view>

namespace flagmill {

inline constexpr std::size_t kQuotedInputChars = 80;

// The characters that a message keeps of text.
std::string KeptInput(std::string_view text);
// KeptInput(text) in double quotes.
std::string QuotedInput(std::string_view text);
// Whether KeptInput(text) is all of text.
bool IsKeptWhole(std::string_view text);

} // namespace flagmill
