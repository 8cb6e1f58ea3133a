#pragma once
// The pieces of text that the definitions' names and the names expression
// share: the blanks around a term, and the "Bit n" term that names a bit by
// its default caption.

#include <string_view>

namespace flagmill {

// The text without the blanks (spaces, tabs, line ends) around it.
std::string_view TrimmedTerm(std::string_view text);

// n of a term "Bit n" written as the default caption writes it (no leading
// zero, n from 1 to widthBits), or 0 for any other text.
int BitOfDefaultCaption(std::string_view term, int widthBits);

} // namespace flagmill
