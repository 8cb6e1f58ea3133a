#pragma once
// A paste: the selection goes, then each pasted character takes the path of a
// typed character, first to last, each finished before the next.

#include <cstdint>
#include <string_view>

#include "numtext/FieldState.h"
#include "numtext/InputSettings.h"
#include "numtext/TypedCharacter.h"

namespace flagmill {

// Changes state in place and returns how many pasted characters were refused,
// one beep each. A read-only field keeps its text and selection. Each pasted
// character costs little, however long the text; only a sign toggle that does
// more than add or drop a leading "-" costs in proportion to the text.
std::uint64_t PasteText(TFieldState& state, const TInputSettings& settings, std::string_view pasted,
                        const TKeyPressHook& keyPress);

} // namespace flagmill
