#include "numtext/PasteRule.h"

#include "numtext/EditBase.h"
#include "numtext/Utf8Chars.h"

namespace flagmill {

std::uint64_t PasteText(TFieldState& state, const TInputSettings& settings, std::string_view pasted,
                        const TKeyPressHook& keyPress) {
    if (!settings.readOnly) {
        RemoveSelection(state);
    }
    std::uint64_t refused = 0;
    for (std::size_t offset = 0; offset < pasted.size();) {
        const char32_t c = DecodeChar(pasted, offset);
        // Pasted characters never carry an editing command, so no clipboard
        // action can come back from here.
        if (TypeCharacter(state, settings, c, TCharOrigin::Pasted, keyPress).beep) {
            ++refused;
        }
    }
    return refused;
}

} // namespace flagmill
