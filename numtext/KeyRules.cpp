/*
 * Handles the two moments when a number field could lose its digits or its "$". A Delete press
 * first tries the reset to zero, and falls through to a cut or a plain delete when the reset does
 * not apply. That fallback may still leave an empty text, which the key's release then repairs.
 */
#include "numtext/KeyRules.h"

#include "numtext/EditBase.h"
#include "numtext/Utf8Chars.h"

namespace flagmill {

namespace {

bool StartsWithDollar(const std::string& text) {
    return !text.empty() && text.front() == '$';
}

} // namespace

bool ApplyDeleteRule(TFieldState& state, const TInputSettings& settings) {
    ClampSelection(state);
    if (settings.readOnly || state.selStart != 0) {
        return false;
    }
    // Counted in characters: "12" needs a selection of 2, while "$FF" passes with a selection of
    // any length. An empty text passes too, as 0 equals 0.
    if (!StartsWithDollar(state.text) && state.selLength != CharCount(state.text)) {
        return false;
    }
    if (settings.base == TBaseFormat::HexaDecimal) {
        state.text = "$0";
        Select(state, 1, 1);
    } else {
        state.text = "0";
        Select(state, 0, 1);
    }
    return true;
}

TEditOutcome PressDeleteKey(TFieldState& state, const TInputSettings& settings, bool shiftHeld) {
    TEditOutcome outcome;
    // The rule also returns false for a read-only field, so the flag is tested again before
    // anything is cut or deleted.
    if (ApplyDeleteRule(state, settings) || settings.readOnly) {
        return outcome;
    }
    // Shift+Delete is the cut key only when there is something to cut; with
    // a caret it is the Delete key like any other.
    if (shiftHeld && state.selLength > 0) {
        outcome.clipboard = TClipboardAction::Write;
        outcome.clipboardText = SelectedText(state);
        RemoveSelection(state);
    } else {
        DeleteForward(state);
    }
    return outcome;
}

void ApplyReleaseRule(TFieldState& state, const TInputSettings& settings) {
    if (settings.readOnly) {
        return;
    }
    if (settings.base != TBaseFormat::HexaDecimal) {
        if (state.text.empty()) {
            state.text = "0";
            Select(state, 0, 1);
        }
        return;
    }
    if (state.text.empty() || state.text == "$") {
        state.text = "$0";
        Select(state, 1, 1);
    } else if (!StartsWithDollar(state.text)) {
        // The new "$" pushes the text right by one: "FF" with the caret at 2 becomes "$FF" with it
        // at 3.
        const std::int32_t caret = state.selStart + 1;
        state.text.insert(0, 1, '$');
        PlaceCaret(state, caret);
    }
}

} // namespace flagmill
