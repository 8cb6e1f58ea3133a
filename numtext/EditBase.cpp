/*
 * Runs one editing step at a time on a plain field state: the state is unpacked into an edit
 * buffer, the buffer does the step, and the result is written back as a whole. Nothing is kept
 * between calls, so each one decodes the full text again, and each modifying one encodes it too.
 */
#include "numtext/EditBase.h"

#include "numtext/EditBuffer.h"

namespace flagmill {

namespace {

// Every editing step is the edit buffer's; these run one on a field state.
template <typename Step> void Edit(TFieldState& state, Step step) {
    TEditBuffer field(state);
    step(field);
    // Assigned last, so a step that throws leaves the caller's state as it was.
    state = field.State();
}

} // namespace

void ClampSelection(TFieldState& state) {
    Edit(state, [](TEditBuffer& field) { field.ClampSelection(); });
}

void PlaceCaret(TFieldState& state, std::int32_t position) {
    Edit(state, [position](TEditBuffer& field) { field.PlaceCaret(position); });
}

void Select(TFieldState& state, std::int32_t start, std::int32_t length) {
    Edit(state, [start, length](TEditBuffer& field) { field.Select(start, length); });
}

void SelectAllText(TFieldState& state) {
    Edit(state, [](TEditBuffer& field) { field.SelectAll(); });
}

std::string SelectedText(const TFieldState& state) {
    return TEditBuffer(state).SelectedText();
}

void RemoveSelection(TFieldState& state) {
    Edit(state, [](TEditBuffer& field) { field.RemoveSelection(); });
}

void InsertAtCaret(TFieldState& state, char32_t c) {
    Edit(state, [c](TEditBuffer& field) { field.InsertAtCaret(c); });
}

void DeleteBackward(TFieldState& state) {
    Edit(state, [](TEditBuffer& field) { field.DeleteBackward(); });
}

void DeleteForward(TFieldState& state) {
    Edit(state, [](TEditBuffer& field) { field.DeleteForward(); });
}

} // namespace flagmill
