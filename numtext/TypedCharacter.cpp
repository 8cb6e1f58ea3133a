#include "numtext/TypedCharacter.h"

#include "numtext/CharCodes.h"
#include "numtext/EditBase.h"

namespace flagmill {

namespace {

// The edit base's ordinary work with a character the filter passed on.
TEditOutcome EditWith(TFieldState& state, char32_t c) {
    TEditOutcome outcome;
    switch (c) {
    case charcode::kBackspace:
        DeleteBackward(state);
        break;
    case charcode::kCtrlC:
    case charcode::kCtrlX:
        if (state.selLength > 0) {
            outcome.clipboard = TClipboardAction::Write;
            outcome.clipboardText = SelectedText(state);
            if (c == charcode::kCtrlX) {
                RemoveSelection(state);
            }
        }
        break;
    case charcode::kCtrlV:
        outcome.clipboard = TClipboardAction::Paste;
        break;
    default:
        InsertAtCaret(state, c);
        break;
    }
    return outcome;
}

} // namespace

TEditOutcome TypeCharacter(TFieldState& state, const TInputSettings& settings, char32_t c,
                           TCharOrigin origin, const TKeyPressHook& keyPress) {
    if (IsRefusedBeforeKeyPress(c)) {
        return {true, TClipboardAction::None, {}};
    }
    if (keyPress) {
        keyPress(state, c);
    }
    const TFilterVerdict verdict = FilterCharacter(state, settings, c, origin);
    switch (verdict.verdict) {
    case TCharVerdict::Refused:
        return {true, TClipboardAction::None, {}};
    case TCharVerdict::Rewritten:
        return {};
    case TCharVerdict::PassedOn:
        break;
    }
    return EditWith(state, verdict.character);
}

} // namespace flagmill
