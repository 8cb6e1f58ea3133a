#include "numtext/EditBase.h"

#include <algorithm>

#include "numtext/Utf8Chars.h"

namespace flagmill {

namespace {

// Replaces characters [from, from + count) with replacement; positions count characters.
void ReplaceChars(std::string& text, std::int32_t from, std::int32_t count,
                  std::string_view replacement) {
    const std::size_t begin = ByteOffsetOfChar(text, from);
    const std::size_t end = begin + ByteOffsetOfChar(std::string_view(text).substr(begin), count);
    text.replace(begin, end - begin, replacement);
}

} // namespace

void ClampSelection(TFieldState& state) {
    const std::int32_t length = CharCount(state.text);
    state.selStart = std::clamp(state.selStart, 0, length);
    state.selLength = std::clamp(state.selLength, 0, length - state.selStart);
}

void PlaceCaret(TFieldState& state, std::int32_t position) {
    Select(state, position, 0);
}

void Select(TFieldState& state, std::int32_t start, std::int32_t length) {
    state.selStart = start;
    state.selLength = length;
    ClampSelection(state);
}

void SelectAllText(TFieldState& state) {
    Select(state, 0, CharCount(state.text));
}

std::string SelectedText(const TFieldState& state) {
    const std::string_view text = state.text;
    const std::size_t begin = ByteOffsetOfChar(text, state.selStart);
    const std::size_t end = begin + ByteOffsetOfChar(text.substr(begin), state.selLength);
    return std::string(text.substr(begin, end - begin));
}

void RemoveSelection(TFieldState& state) {
    ClampSelection(state);
    ReplaceChars(state.text, state.selStart, state.selLength, {});
    state.selLength = 0;
}

void InsertAtCaret(TFieldState& state, char32_t c) {
    ClampSelection(state);
    std::string inserted;
    AppendChar(inserted, c);
    ReplaceChars(state.text, state.selStart, state.selLength, inserted);
    state.selStart += 1;
    state.selLength = 0;
}

void DeleteBackward(TFieldState& state) {
    ClampSelection(state);
    if (state.selLength == 0 && state.selStart > 0) {
        Select(state, state.selStart - 1, 1);
    }
    RemoveSelection(state);
}

void DeleteForward(TFieldState& state) {
    ClampSelection(state);
    if (state.selLength == 0) {
        Select(state, state.selStart, 1);
    }
    RemoveSelection(state);
}

} // namespace flagmill
