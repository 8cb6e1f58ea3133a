#pragma once
// A line edit's text and selection as the input rules see them: UTF-8 text
// with positions in characters, where Qt counts UTF-16 units.

#include "numtext/FieldState.h"

class QLineEdit;

namespace flagmill {

TFieldState ReadFieldState(const QLineEdit& edit);
// Replaces the text only when it differs, so an equal text raises no change
// signal, then sets the selection unless it is already the one in place (a
// new selection has the caret at its end).
void ApplyFieldState(QLineEdit& edit, const TFieldState& state);

} // namespace flagmill
