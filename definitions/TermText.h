#pragma once
// The pieces of text that the definitions' names and the names expression
// share: the blanks around a term, and the "Bit n" term that names a bit by
// its default caption.

#include <cstddef>
#include <string_view>

namespace flagmill {

inline bool IsTermBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The text without the blanks (spaces, tabs, line ends) around it. Inline:
// reading an expression trims every term.
inline std::string_view TrimmedTerm(std::string_view text) {
    std::size_t first = 0;
    while (first < text.size() && IsTermBlank(text[first])) {
        ++first;
    }
    std::size_t end = text.size();
    while (end > first && IsTermBlank(text[end - 1])) {
        --end;
    }
    return text.substr(first, end - first);
}

// n of a term "Bit n" written as the default caption writes it (no leading
// zero, n from 1 to widthBits), or 0 for any other text.
int BitOfDefaultCaption(std::string_view term, int widthBits);

} // namespace flagmill
