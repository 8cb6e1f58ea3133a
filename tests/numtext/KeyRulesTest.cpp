// The Delete rule and the release rule.
#include "numtext/KeyRules.h"

#include <gtest/gtest.h>
#include <string>

#include "tests/numtext/KeystrokeDriver.h"

namespace flagmill::test {
namespace {

// Shared by the Delete suite and the release suite, which both map a state to a new state under a
// given base. Selections are {start, length} in both states.
struct TRuleRow {
    const char* name;
    TBaseFormat base;
    TFieldState before;
    TFieldState after;
};

// Lets GoogleTest show the row's name in place of a byte dump of the struct.
void PrintTo(const TRuleRow& row, std::ostream* os) {
    *os << row.name;
}

class DeleteKey : public testing::TestWithParam<TRuleRow> {};

// The state is compared right after the key press. The release rule isn't applied, so a repair it
// would make can't hide a wrong result here.
TEST_P(DeleteKey, applies_the_rule_or_deletes_in_the_ordinary_way) {
    const TRuleRow& row = GetParam();
    TFieldState state = row.before;
    // The last argument says whether Shift is held; this suite covers the plain key.
    const TEditOutcome outcome = PressDeleteKey(state, SettingsFor(row.base), false);
    EXPECT_EQ(state, row.after);
    // Holds even where there is nothing to delete, as in the binary row with the caret at the end.
    EXPECT_FALSE(outcome.beep);
}

// When the whole text is selected, Delete leaves a selected zero, so the next digit replaces it.
// An empty text meets that condition too, as its selection length 0 equals its length 0.
// Hexadecimal has a second case: a bare caret before the "$" also resets the field to "$0",
// whereas decimal "123" with the caret at 0 just loses its "1". Elsewhere the key deletes the
// selection or the next character, so {"$1F", 1, 0} gives {"$F", 1, 0}.
INSTANTIATE_TEST_SUITE_P(
    Rows, DeleteKey,
    testing::Values(
        TRuleRow{"hex_caret_before_dollar", TBaseFormat::HexaDecimal, {"$1F", 0, 0}, {"$0", 1, 1}},
        TRuleRow{"hex_whole_text_selected", TBaseFormat::HexaDecimal, {"$1F", 0, 3}, {"$0", 1, 1}},
        TRuleRow{"hex_caret_after_dollar_deletes_a_digit",
                 TBaseFormat::HexaDecimal,
                 {"$1F", 1, 0},
                 {"$F", 1, 0}},
        TRuleRow{"hex_text_without_dollar_wholly_selected",
                 TBaseFormat::HexaDecimal,
                 {"12", 0, 2},
                 {"$0", 1, 1}},
        TRuleRow{"decimal_whole_text_selected", TBaseFormat::Number, {"123", 0, 3}, {"0", 0, 1}},
        TRuleRow{"decimal_caret_at_start_deletes_a_digit",
                 TBaseFormat::Number,
                 {"123", 0, 0},
                 {"23", 0, 0}},
        TRuleRow{
            "binary_partial_selection_is_deleted", TBaseFormat::Binary, {"101", 0, 2}, {"1", 0, 0}},
        TRuleRow{"decimal_empty_text_counts_as_wholly_selected",
                 TBaseFormat::Number,
                 {"", 0, 0},
                 {"0", 0, 1}},
        TRuleRow{"binary_caret_at_end_deletes_nothing",
                 TBaseFormat::Binary,
                 {"10", 2, 0},
                 {"10", 2, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// Like TRuleRow, with the expected clipboard text added.
struct TShiftDeleteRow {
    const char* name;
    TBaseFormat base;
    TFieldState before;
    TFieldState after;
    const char* cut; // nullptr: the clipboard is left alone
};

void PrintTo(const TShiftDeleteRow& row, std::ostream* os) {
    *os << row.name;
}

class DeleteKeyWithShift : public testing::TestWithParam<TShiftDeleteRow> {};

// Shift turns Delete into a cut only where a selection exists and the reset to zero doesn't apply.
// The rows with a bare caret expect the same result as Delete without Shift.
TEST_P(DeleteKeyWithShift, cuts_a_selection_and_otherwise_deletes_as_delete_does) {
    const TShiftDeleteRow& row = GetParam();
    TFieldState state = row.before;
    const TEditOutcome outcome = PressDeleteKey(state, SettingsFor(row.base), true);
    EXPECT_EQ(state, row.after);
    EXPECT_FALSE(outcome.beep);
    // The null case has to be split off first, because comparing a string with a null character
    // pointer is undefined.
    if (row.cut == nullptr) {
        EXPECT_EQ(outcome.clipboard, TClipboardAction::None);
    } else {
        EXPECT_EQ(outcome.clipboard, TClipboardAction::Write);
        EXPECT_EQ(outcome.clipboardText, row.cut);
    }
}

// The reset to zero is decided before the cut: "$1F" wholly selected becomes "$0" and nothing
// reaches the clipboard. With just "1F" selected, those digits are cut and a lone "$" remains. It
// stays without a zero here because adding one is the work of the release rule, which this suite
// doesn't run.
INSTANTIATE_TEST_SUITE_P(Rows, DeleteKeyWithShift,
                         testing::Values(TShiftDeleteRow{"hex_caret_before_dollar_applies_the_rule",
                                                         TBaseFormat::HexaDecimal,
                                                         {"$1F", 0, 0},
                                                         {"$0", 1, 1},
                                                         nullptr},
                                         TShiftDeleteRow{"hex_whole_text_selected_applies_the_rule",
                                                         TBaseFormat::HexaDecimal,
                                                         {"$1F", 0, 3},
                                                         {"$0", 1, 1},
                                                         nullptr},
                                         TShiftDeleteRow{"hex_selection_after_dollar_is_cut",
                                                         TBaseFormat::HexaDecimal,
                                                         {"$1F", 1, 2},
                                                         {"$", 1, 0},
                                                         "1F"},
                                         TShiftDeleteRow{"decimal_caret_deletes_the_next_digit",
                                                         TBaseFormat::Number,
                                                         {"123", 1, 0},
                                                         {"13", 1, 0},
                                                         nullptr},
                                         TShiftDeleteRow{"hex_caret_after_dollar_deletes_a_digit",
                                                         TBaseFormat::HexaDecimal,
                                                         {"$1F", 1, 0},
                                                         {"$F", 1, 0},
                                                         nullptr},
                                         TShiftDeleteRow{"binary_caret_at_end_deletes_nothing",
                                                         TBaseFormat::Binary,
                                                         {"10", 2, 0},
                                                         {"10", 2, 0},
                                                         nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

// Uses the wholly selected hexadecimal text, which a writable field would reset to "$0" with or
// without Shift. An unchanged state therefore shows that the read-only setting takes precedence
// over that reset.
TEST(DeleteKeyReadOnly, changes_nothing) {
    TInputSettings settings = SettingsFor(TBaseFormat::HexaDecimal);
    settings.readOnly = true;
    for (const bool shift : {false, true}) {
        // Declared inside the loop so that the second pass starts from the same state, whatever
        // the first one did.
        TFieldState state{"$1F", 0, 3};
        const TEditOutcome outcome = PressDeleteKey(state, settings, shift);
        EXPECT_EQ(state, (TFieldState{"$1F", 0, 3})) << "shift " << shift;
        // A read-only field doesn't copy the selection to the clipboard on Shift+Delete either.
        EXPECT_EQ(outcome.clipboard, TClipboardAction::None);
    }
}

class Release : public testing::TestWithParam<TRuleRow> {};

// Calls the release rule on a state directly, with no key press before it, so rows can start from
// texts such as a lone "$".
TEST_P(Release, repairs_an_empty_text_and_a_missing_dollar) {
    const TRuleRow& row = GetParam();
    TFieldState state = row.before;
    ApplyReleaseRule(state, SettingsFor(row.base));
    EXPECT_EQ(state, row.after);
}

// An empty text becomes a selected zero, behind a "$" in hexadecimal, so that the next digit
// replaces it. A lone "-" isn't empty and is kept, which lets a negative number be typed sign
// first. Adding a missing "$" shifts the selection start by one and drops the selection: {"1F", 1,
// 1} becomes {"$1F", 2, 0}. If the "$" is already there, the selection survives, as {"$1F", 1, 1}
// shows.
INSTANTIATE_TEST_SUITE_P(
    Rows, Release,
    testing::Values(
        TRuleRow{"decimal_empty", TBaseFormat::Number, {"", 0, 0}, {"0", 0, 1}},
        TRuleRow{"binary_empty", TBaseFormat::Binary, {"", 0, 0}, {"0", 0, 1}},
        TRuleRow{"decimal_lone_minus_stays", TBaseFormat::Number, {"-", 1, 0}, {"-", 1, 0}},
        TRuleRow{"hex_empty", TBaseFormat::HexaDecimal, {"", 0, 0}, {"$0", 1, 1}},
        TRuleRow{"hex_lone_dollar", TBaseFormat::HexaDecimal, {"$", 1, 0}, {"$0", 1, 1}},
        TRuleRow{"hex_without_dollar_gets_one_caret_moves_along",
                 TBaseFormat::HexaDecimal,
                 {"1F", 1, 1},
                 {"$1F", 2, 0}},
        TRuleRow{"hex_with_dollar_stays", TBaseFormat::HexaDecimal, {"$1F", 1, 1}, {"$1F", 1, 1}},
        TRuleRow{"binary_stays", TBaseFormat::Binary, {"10", 0, 2}, {"10", 0, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace flagmill::test
