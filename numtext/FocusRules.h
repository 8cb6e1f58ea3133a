#pragma once
// Whole-text selection when the focus comes in: by keyboard or program at
// once, by a left click after the click has placed its caret.

namespace flagmill {

struct TSelectAllDecision {
    bool clickSelect; // the click-select flag afterwards
    bool selectAll;
};

// After a focus entry. A left press that brought the focus arms the flag so
// that the same press, once it has placed the caret, selects everything again.
TSelectAllDecision FocusEntryRule(bool clickSelect, bool enteredByLeftPress,
                                  bool autoSelect) noexcept;

// After a mouse press has placed the caret.
TSelectAllDecision ClickSelectRule(bool clickSelect, bool leftButtonInvolved,
                                   bool autoSelect) noexcept;

} // namespace flagmill
