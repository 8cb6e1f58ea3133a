#pragma once
// The ordinary editing of a plain edit field: what a character or an editing
// command that the rules pass on does to the text and the selection. The
// widget applies these results as they are, so tables can assert them.
// Each runs the step of the same name of TEditBuffer on a field state; many
// steps in a row (a paste) keep one TEditBuffer instead.

#include <cstdint>
#include <string>

#include "numtext/FieldState.h"

namespace flagmill {

// Caret at position, nothing selected; a position past the end goes to the end.
void PlaceCaret(TFieldState& state, std::int32_t position);
// length characters selected from start, both clamped to the text.
void Select(TFieldState& state, std::int32_t start, std::int32_t length);
void SelectAllText(TFieldState& state);
// Brings a selection from outside back inside the text.
void ClampSelection(TFieldState& state);

std::string SelectedText(const TFieldState& state);
// The selection goes; the caret stays where it began.
void RemoveSelection(TFieldState& state);
// The character replaces the selection, or is inserted at the caret; the caret follows it.
void InsertAtCaret(TFieldState& state, char32_t c);
// Backspace: the selection, or else the character before the caret.
void DeleteBackward(TFieldState& state);
// Delete: the selection, or else the character after the caret.
void DeleteForward(TFieldState& state);

} // namespace flagmill
