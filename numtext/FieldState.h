#pragma once
// What the input rules read and write: the field's text and its selection.

#include <cstdint>
#include <string>

namespace flagmill {

struct TFieldState {
    std::string text;           // UTF-8
    std::int32_t selStart = 0;  // characters before the selection, or before the caret
    std::int32_t selLength = 0; // selected characters; 0 when only the caret stands there

    bool operator==(const TFieldState& other) const {
        return text == other.text && selStart == other.selStart && selLength == other.selLength;
    }
    bool operator!=(const TFieldState& other) const { return !(*this == other); }
};

} // namespace flagmill
