// Focus-entry and click-select rules, and the ordinary editing the rules fall
// back on, where positions count characters rather than bytes.
#include <gtest/gtest.h>

#include "tests/numtext/KeystrokeDriver.h"

#include "numtext/EditBase.h"
#include "numtext/FocusRules.h"

namespace flagmill::test {
namespace {

TEST(FocusEntry, by_keyboard_selects_all_and_leaves_the_flag_alone) {
    const TSelectAllDecision entry = FocusEntryRule(false, false, true);
    EXPECT_TRUE(entry.selectAll);
    EXPECT_FALSE(entry.clickSelect);
}

TEST(FocusEntry, by_left_click_selects_all_again_after_the_click_then_only_once) {
    // State: AutoSelect on. Action: focus by a left press, that press, a second press.
    // Expected: whole text selected after the first press; the second places the caret.
    const TSelectAllDecision entry = FocusEntryRule(false, true, true);
    EXPECT_TRUE(entry.clickSelect);
    const TSelectAllDecision firstPress = ClickSelectRule(entry.clickSelect, true, true);
    EXPECT_TRUE(firstPress.selectAll);
    const TSelectAllDecision secondPress = ClickSelectRule(firstPress.clickSelect, true, true);
    EXPECT_FALSE(secondPress.selectAll);
    EXPECT_FALSE(secondPress.clickSelect);
}

TEST(FocusEntry, without_auto_select_selects_nothing_but_still_arms_and_clears_the_flag) {
    const TSelectAllDecision entry = FocusEntryRule(false, true, false);
    EXPECT_FALSE(entry.selectAll);
    EXPECT_TRUE(entry.clickSelect);
    const TSelectAllDecision press = ClickSelectRule(entry.clickSelect, true, false);
    EXPECT_FALSE(press.selectAll);
    EXPECT_FALSE(press.clickSelect);
}

TEST(ClickSelect, a_press_without_the_left_button_keeps_the_flag) {
    const TSelectAllDecision press = ClickSelectRule(true, false, true);
    EXPECT_FALSE(press.selectAll);
    EXPECT_TRUE(press.clickSelect);
}

TEST(EditBase, positions_count_characters_not_bytes) {
    // "Ä1é2": two 2-byte characters; the caret after "é" is position 3.
    TFieldState state{"\xc3\x84"
                      "1\xc3\xa9"
                      "2",
                      3, 0};
    DeleteBackward(state);
    EXPECT_EQ(state, (TFieldState{"\xc3\x84"
                                  "12",
                                  2, 0}));
    InsertAtCaret(state, U'\u00e9');
    EXPECT_EQ(state, (TFieldState{"\xc3\x84"
                                  "1\xc3\xa9"
                                  "2",
                                  3, 0}));
    Select(state, 0, 2);
    EXPECT_EQ(SelectedText(state), "\xc3\x84"
                                   "1");
    DeleteForward(state);
    EXPECT_EQ(state, (TFieldState{"\xc3\xa9"
                                  "2",
                                  0, 0}));
    Select(state, 1, 9);
    EXPECT_EQ(state, (TFieldState{"\xc3\xa9"
                                  "2",
                                  1, 1}));
}

} // namespace
} // namespace flagmill::test
