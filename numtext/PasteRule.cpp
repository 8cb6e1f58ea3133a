#include "numtext/PasteRule.h"

#include "numtext/EditBuffer.h"
#include "numtext/Utf8Chars.h"

namespace flagmill {

std::uint64_t PasteText(TFieldState& state, const TInputSettings& settings, std::string_view pasted,
                        const TKeyPressHook& keyPress) {
    // One buffer from the first character to the last: the text is decoded
    // and encoded once, not at every character.
    TEditBuffer field(state);
    if (!settings.readOnly) {
        field.RemoveSelection();
    }
    std::uint64_t refused = 0;
    for (std::size_t offset = 0; offset < pasted.size();) {
        const char32_t c = DecodeChar(pasted, offset);
        // Pasted characters never carry an editing command, so no clipboard
        // action can come back from here.
        if (TypeCharacter(field, settings, c, TCharOrigin::Pasted, keyPress).beep) {
            ++refused;
        }
    }
    state = field.State();
    return refused;
}

} // namespace flagmill
