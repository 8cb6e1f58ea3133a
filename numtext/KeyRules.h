#pragma once
// What a key press of Delete and the release of any key do to the field.

#include "numtext/EditOutcome.h"
#include "numtext/FieldState.h"
#include "numtext/InputSettings.h"

namespace flagmill {

// The Delete key with the caret before a "$", or with everything selected,
// resets the field to a selected zero instead of leaving it empty. Returns
// whether it applied (the key is then swallowed).
bool ApplyDeleteRule(TFieldState& state, const TInputSettings& settings);

// The Delete key, whatever modifiers are held: the Delete rule, else the edit
// base's delete; with Shift held and a selection the edit base cuts instead.
TEditOutcome PressDeleteKey(TFieldState& state, const TInputSettings& settings, bool shiftHeld);

// Runs once per released key: repairs an empty text, and a hex text without its "$".
void ApplyReleaseRule(TFieldState& state, const TInputSettings& settings);

} // namespace flagmill
