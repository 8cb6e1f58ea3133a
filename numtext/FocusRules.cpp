/*
 * Carries a flag from a focus entry to the mouse press after it, to decide when the whole text is
 * selected.
 */
#include "numtext/FocusRules.h"

namespace flagmill {

TSelectAllDecision FocusEntryRule(bool clickSelect, bool enteredByLeftPress,
                                  bool autoSelect) noexcept {
    return {clickSelect || enteredByLeftPress, autoSelect};
}

TSelectAllDecision ClickSelectRule(bool clickSelect, bool leftButtonInvolved,
                                   bool autoSelect) noexcept {
    if (leftButtonInvolved && clickSelect) {
        // Cleared here, so one arming serves one click.
        return {false, autoSelect};
    }
    return {clickSelect, false};
}

} // namespace flagmill
