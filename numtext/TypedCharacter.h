#pragma once
// The whole path of one typed character: the Enter and Escape step, the
// key-press handler, the character filter and the edit base's own work.

#include <functional>

#include "numtext/CharFilter.h"
#include "numtext/EditBuffer.h"
#include "numtext/EditOutcome.h"
#include "numtext/FieldState.h"
#include "numtext/InputSettings.h"

namespace flagmill {

// The field's key-press handler: it may change the character, clear it to 0,
// or change the field (the state passed in must then be updated to match).
using TKeyPressHook = std::function<void(TFieldState& state, char32_t& c)>;

// Changes the field in place to what it shows afterwards. Characters typed
// one after another into the same buffer cost little each, however long the
// text (see PasteText).
TEditOutcome TypeCharacter(TEditBuffer& field, const TInputSettings& settings, char32_t c,
                           TCharOrigin origin, const TKeyPressHook& keyPress);
TEditOutcome TypeCharacter(TFieldState& state, const TInputSettings& settings, char32_t c,
                           TCharOrigin origin, const TKeyPressHook& keyPress);

} // namespace flagmill
