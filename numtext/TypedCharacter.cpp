#include "numtext/TypedCharacter.h"

#include "numtext/CharCodes.h"

namespace flagmill {

namespace {

// The edit base's ordinary work with a character the filter passed on.
TEditOutcome EditWith(TEditBuffer& field, char32_t c) {
    TEditOutcome outcome;
    switch (c) {
    case charcode::kBackspace:
        field.DeleteBackward();
        break;
    case charcode::kCtrlC:
    case charcode::kCtrlX:
        if (field.SelLength() > 0) {
            outcome.clipboard = TClipboardAction::Write;
            outcome.clipboardText = field.SelectedText();
            if (c == charcode::kCtrlX) {
                field.RemoveSelection();
            }
        }
        break;
    case charcode::kCtrlV:
        outcome.clipboard = TClipboardAction::Paste;
        break;
    default:
        field.InsertAtCaret(c);
        break;
    }
    return outcome;
}

// The handler sees and changes the field as a field state. Kept apart, so
// that the path without a handler, which a paste takes for each character,
// stays small.
[[gnu::noinline]] void RaiseKeyPress(TEditBuffer& field, char32_t& c,
                                     const TKeyPressHook& keyPress) {
    TFieldState state = field.State();
    keyPress(state, c);
    field = TEditBuffer(state);
}

} // namespace

TEditOutcome TypeCharacter(TEditBuffer& field, const TInputSettings& settings, char32_t c,
                           TCharOrigin origin, const TKeyPressHook& keyPress) {
    if (IsRefusedBeforeKeyPress(c)) {
        return {true, TClipboardAction::None, {}};
    }
    if (keyPress) {
        RaiseKeyPress(field, c, keyPress);
    }
    const TFilterVerdict verdict = FilterCharacter(field, settings, c, origin);
    switch (verdict.verdict) {
    case TCharVerdict::Refused:
        return {true, TClipboardAction::None, {}};
    case TCharVerdict::Rewritten:
        return {};
    case TCharVerdict::PassedOn:
        break;
    }
    return EditWith(field, verdict.character);
}

TEditOutcome TypeCharacter(TFieldState& state, const TInputSettings& settings, char32_t c,
                           TCharOrigin origin, const TKeyPressHook& keyPress) {
    TEditBuffer field(state);
    const TEditOutcome outcome = TypeCharacter(field, settings, c, origin, keyPress);
    state = field.State();
    return outcome;
}

} // namespace flagmill
