// Keystroke sequences through the toolkit-free rules, for each base: what the
// field shows afterwards and how often it beeped.
#include <gtest/gtest.h>
#include <string>

#include "tests/numtext/KeystrokeDriver.h"

#include "numtext/CharCodes.h"

namespace flagmill::test {
namespace {

// Runs keystrokes through the editing rules of a number field without a toolkit and checks text,
// selection and beeps. Each TKeysRow is one case, which TypedKeys feeds to TypeKeystrokes, with a
// table each for hexadecimal, binary and decimal. RefusedCharacters sends one list of meaningless
// characters to all three bases. The remaining tests cover the clipboard, read-only fields and the
// limit on counted text, some of them calling a single rule directly to look at that step alone.
struct TKeysRow {
    const char* name;
    TInputSettings settings;
    // Text, selection start and selection length; a length of 0 is a caret. {"$1F", 1, 2} selects
    // "1F", {"$1F", 3, 0} has the caret at the end.
    TStateRow before;
    std::u32string keys;
    TStateRow after;
    std::uint64_t beeps;
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// TKeysRow. Without it a failure would print the bytes of the row instead of its name.
void PrintTo(const TKeysRow& row, std::ostream* os) {
    *os << row.name;
}

// The length counts digits without the "$": with 2, "$1" takes a "2" to become "$12" and refuses
// the "3" after it. A negative length goes through unchanged, and the field then refuses every
// digit.
TInputSettings HexWithLength(std::int32_t hexLength) {
    TInputSettings settings = SettingsFor(TBaseFormat::HexaDecimal);
    settings.hexLength = hexLength;
    return settings;
}

TInputSettings BinaryWithLength(std::int32_t binLength) {
    TInputSettings settings = SettingsFor(TBaseFormat::Binary);
    settings.binLength = binLength;
    return settings;
}

const TInputSettings kHex = SettingsFor(TBaseFormat::HexaDecimal);
const TInputSettings kBinary = SettingsFor(TBaseFormat::Binary);
const TInputSettings kDecimal = SettingsFor(TBaseFormat::Number);
// Parentheses pick the count-and-character constructor; braces would make a string of two
// characters.
const std::string k32Ones(32, '1');
const std::u32string kBackspace(1, charcode::kBackspace);
const std::u32string kCtrlX(1, charcode::kCtrlX);

class TypedKeys : public testing::TestWithParam<TKeysRow> {};

// The state is compared after the release rule has run, so a row expects the repaired text, not
// what the last key left behind.
TEST_P(TypedKeys, leave_the_expected_text_selection_and_beeps) {
    const TKeysRow& row = GetParam();
    const TKeystrokeResult result = TypeKeystrokes(row.before, row.settings, row.keys);
    EXPECT_EQ(result.state, row.after);
    EXPECT_EQ(result.beeps, row.beeps);
}

// Hexadecimal text keeps a "$" in front, and several rows show its repair. Backspace in "$0" with
// the caret at 1 removes the "$" and the release puts it back, so the state ends as it began. A
// "5" typed before the "$" makes "5$0", which becomes "$5$0": only the front is repaired. Cutting
// everything ends in "$0" with the zero selected, so the next digit replaces it.
INSTANTIATE_TEST_SUITE_P(
    Hex, TypedKeys,
    testing::Values(
        TKeysRow{
            "lower_case_letter_is_inserted_upper_case", kHex, {"$0", 1, 1}, U"a", {"$A", 2, 0}, 0},
        TKeysRow{"dollar_anywhere_resets_to_a_selected_zero",
                 kHex,
                 {"$12", 2, 0},
                 U"$",
                 {"$0", 1, 1},
                 0},
        TKeysRow{"digit_after_dollar_replaces_the_selected_zero",
                 kHex,
                 {"$12", 3, 0},
                 U"$5",
                 {"$5", 2, 0},
                 0},
        TKeysRow{"typed_hex_text_builds_up", kHex, {"$00000000", 0, 9}, U"$1f", {"$1F", 3, 0}, 0},
        TKeysRow{"full_field_refuses_every_further_digit",
                 kHex,
                 {"$00000000", 9, 0},
                 U"0A",
                 {"$00000000", 9, 0},
                 2},
        TKeysRow{"digit_over_the_eight_selected_digits_leaves_dollar_and_digit",
                 kHex,
                 {"$00000000", 1, 8},
                 U"7",
                 {"$7", 2, 0},
                 0},
        TKeysRow{"non_hex_characters_beep", kHex, {"$1", 2, 0}, U"Gx- +g", {"$1", 2, 0}, 6},
        TKeysRow{"shorter_hex_length_limits_the_text",
                 HexWithLength(2),
                 {"$1", 2, 0},
                 U"23",
                 {"$12", 3, 0},
                 1},
        TKeysRow{"negative_hex_length_refuses_every_digit",
                 HexWithLength(-1),
                 {"$", 1, 0},
                 U"1",
                 {"$0", 1, 1},
                 1},
        TKeysRow{"backspace_after_dollar_is_repaired_at_the_release",
                 kHex,
                 {"$0", 1, 0},
                 kBackspace,
                 {"$0", 1, 0},
                 0},
        TKeysRow{"digit_in_front_of_the_dollar_gets_a_dollar_in_front",
                 kHex,
                 {"$0", 0, 0},
                 U"5",
                 {"$5$0", 2, 0},
                 0},
        TKeysRow{"cut_of_the_whole_text_leaves_a_selected_zero_at_release",
                 kHex,
                 {"$1F", 0, 3},
                 kCtrlX,
                 {"$0", 1, 1},
                 0},
        TKeysRow{"delete_before_the_dollar_leaves_a_selected_zero",
                 kHex,
                 {"$1F", 0, 0},
                 {kDeleteKey},
                 {"$0", 1, 1},
                 0},
        TKeysRow{"delete_after_the_dollar_deletes_a_digit",
                 kHex,
                 {"$1F", 1, 0},
                 {kDeleteKey},
                 {"$F", 1, 0},
                 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The limit applies to the text as it would be after the key: 32 ones refuse another digit at the
// end, but with one digit selected the result still has 32 and passes. Row names become test
// names, so they may hold only letters, digits and underscores and must be unique within a table;
// the suite prefix lets two tables share one.
INSTANTIATE_TEST_SUITE_P(
    Binary, TypedKeys,
    testing::Values(
        TKeysRow{"two_beeps", kBinary, {"1", 1, 0}, U"2", {"1", 1, 0}, 1},
        TKeysRow{
            "digits_are_inserted_at_the_caret", kBinary, {"11", 1, 0}, U"00", {"1001", 3, 0}, 0},
        TKeysRow{"thirty_two_digits_refuse_a_thirty_third",
                 kBinary,
                 {k32Ones, 32, 0},
                 U"01",
                 {k32Ones, 32, 0},
                 2},
        TKeysRow{"a_selected_digit_of_thirty_two_is_replaced",
                 kBinary,
                 {k32Ones, 5, 1},
                 U"0",
                 {"11111011111111111111111111111111", 6, 0},
                 0},
        TKeysRow{"shorter_bin_length_limits_the_text",
                 BinaryWithLength(3),
                 {"10", 2, 0},
                 U"11",
                 {"101", 3, 0},
                 1},
        TKeysRow{"cut_of_the_whole_text_leaves_a_selected_zero_at_release",
                 kBinary,
                 {"101", 0, 3},
                 kCtrlX,
                 {"0", 0, 1},
                 0},
        TKeysRow{"backspace_of_the_last_digit_leaves_a_selected_zero_at_release",
                 kBinary,
                 {"1", 1, 0},
                 kBackspace,
                 {"0", 0, 1},
                 0},
        TKeysRow{"delete_of_a_partial_selection_deletes_it",
                 kBinary,
                 {"101", 0, 2},
                 {kDeleteKey},
                 {"1", 0, 0},
                 0},
        TKeysRow{"minus_and_hex_digits_beep", kBinary, {"0", 1, 0}, U"-A$", {"0", 1, 0}, 3}),
    [](const auto& info) { return std::string(info.param.name); });

// Decimal is limited by value and by length. The range is that of a signed 64-bit integer:
// "922337203685477580" followed by "8" is 2^63, one too many, while the same digits after a minus
// give -2^63 and pass. Leading zeros add no value, so there the 255 characters decide: 253 zeros
// take two more and the third beeps. An empty text becomes a selected "0" at the release, but a
// lone "-" stays.
INSTANTIATE_TEST_SUITE_P(
    Decimal, TypedKeys,
    testing::Values(
        TKeysRow{"leading_zeros_are_accepted", kDecimal, {"0", 1, 0}, U"07", {"007", 3, 0}, 0},
        TKeysRow{
            "digit_in_front_of_the_minus_beeps", kDecimal, {"-5", 0, 0}, U"3", {"-5", 0, 0}, 1},
        TKeysRow{"plus_and_letters_beep", kDecimal, {"5", 1, 0}, U"+e$x", {"5", 1, 0}, 4},
        TKeysRow{"nothing_can_be_appended_to_the_largest_value",
                 kDecimal,
                 {"9223372036854775807", 19, 0},
                 U"0",
                 {"9223372036854775807", 19, 0},
                 1},
        TKeysRow{"the_smallest_value_can_be_typed",
                 kDecimal,
                 {"-922337203685477580", 19, 0},
                 U"8",
                 {"-9223372036854775808", 20, 0},
                 0},
        TKeysRow{"leading_zeros_are_accepted_up_to_255_characters",
                 kDecimal,
                 {std::string(253, '0'), 253, 0},
                 U"000",
                 {std::string(255, '0'), 255, 0},
                 1},
        TKeysRow{"one_past_the_largest_value_beeps",
                 kDecimal,
                 {"922337203685477580", 18, 0},
                 U"8",
                 {"922337203685477580", 18, 0},
                 1},
        TKeysRow{"texts_converting_to_minus_one_and_one_are_accepted",
                 kDecimal,
                 {"-0", 1, 1},
                 U"1",
                 {"-1", 2, 0},
                 0},
        TKeysRow{"minus_then_digits_types_a_negative_number",
                 kDecimal,
                 {"0", 0, 1},
                 U"-42",
                 {"-42", 3, 0},
                 0},
        TKeysRow{"backspace_of_the_last_digit_leaves_a_selected_zero_at_release",
                 kDecimal,
                 {"5", 1, 0},
                 kBackspace,
                 {"0", 0, 1},
                 0},
        TKeysRow{"backspace_of_the_digit_leaves_a_lone_minus",
                 kDecimal,
                 {"-5", 2, 0},
                 kBackspace,
                 {"-", 1, 0},
                 0},
        TKeysRow{"delete_of_the_whole_text_leaves_a_selected_zero",
                 kDecimal,
                 {"123", 0, 3},
                 {kDeleteKey},
                 {"0", 0, 1},
                 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Characters outside what a rule names have no meaning: refused in every base.
class RefusedCharacters : public testing::TestWithParam<TBaseFormat> {};

TEST_P(RefusedCharacters, beep_once_each_and_change_nothing) {
    // State: a field with a caret in the middle of a valid text.
    // Action: every control code without a command of its own, then non-ASCII look-alikes.
    // Expected: one beep per character, text and caret unchanged.
    const TInputSettings settings = SettingsFor(GetParam());
    // Hexadecimal needs its "$" here, or the release would add one and the state would differ
    // although no key was accepted.
    const TFieldState before{GetParam() == TBaseFormat::HexaDecimal ? "$10" : "10", 1, 0};
    std::u32string keys;
    for (char32_t c = 0; c < 32; ++c) {
        if (c != charcode::kCtrlC && c != charcode::kBackspace && c != charcode::kCtrlV &&
            c != charcode::kCtrlX) {
            keys += c;
        }
    }
    // This is the character, not the Delete key: it is refused, while kDeleteKey deletes in the
    // tables above.
    keys += charcode::kDelete;
    // U+FF11 and U+0661 are the digit one in fullwidth and Arabic-Indic form. A check for any
    // Unicode digit would let them in; the field takes ASCII digits only.
    keys += U"\u00e9\uff11\u0661\U0001F600";
    const TKeystrokeResult result = TypeKeystrokes(before, settings, keys);
    EXPECT_EQ(result.state, before);
    // A char32_t holds any code point, so the one above U+FFFF counts once; in UTF-16 it would be
    // two units.
    EXPECT_EQ(result.beeps, keys.size());
}

INSTANTIATE_TEST_SUITE_P(EveryBase, RefusedCharacters,
                         testing::Values(TBaseFormat::Number, TBaseFormat::Binary,
                                         TBaseFormat::HexaDecimal));

// The selection starts after the "$", so "1F" reaches the clipboard without it. Copy leaves text
// and selection as they were.
TEST(TypedKeysCommands, copy_and_cut_hand_the_selection_to_the_clipboard) {
    const TKeystrokeResult copied =
        TypeKeystrokes({"$1F", 1, 2}, kHex, std::u32string(1, charcode::kCtrlC));
    EXPECT_EQ(copied.clipboard, "1F");
    EXPECT_EQ(copied.state, (TFieldState{"$1F", 1, 2}));

    const TKeystrokeResult cut = TypeKeystrokes({"$1F", 1, 2}, kHex, kCtrlX);
    EXPECT_EQ(cut.clipboard, "1F");
    EXPECT_EQ(cut.state, (TFieldState{"$0", 1, 1})); // the release repairs a "$" alone
}

// Calls TypeCharacter itself because the request shows in the outcome, not in the state: the rule
// only names the Paste action, and its caller has to carry it out.
TEST(TypedKeysCommands, ctrl_v_is_a_paste_request_not_an_insertion) {
    TFieldState state{"$1F", 3, 0};
    const TEditOutcome outcome =
        TypeCharacter(state, kHex, charcode::kCtrlV, TCharOrigin::Typed, {});
    EXPECT_EQ(outcome.clipboard, TClipboardAction::Paste);
    EXPECT_FALSE(outcome.beep);
    EXPECT_EQ(state, (TFieldState{"$1F", 3, 0}));
}

TEST(TypedKeysReadOnly, refuses_everything_but_copy_and_leaves_the_text_alone) {
    // State: read-only decimal field, whole text selected.
    // Action: digits, minus, Backspace, Ctrl+V, Ctrl+X, a cleared code, Delete, Ctrl+C.
    // Expected: one beep per character but Ctrl+C; no rule rewrites; Ctrl+C copies.
    TInputSettings settings = kDecimal;
    settings.readOnly = true;
    // Ctrl+C comes last, so it also shows that the selection survived the seven keys before it.
    const std::u32string keys{U'1',
                              U'-',
                              charcode::kBackspace,
                              charcode::kCtrlV,
                              charcode::kCtrlX,
                              charcode::kNull,
                              kDeleteKey,
                              charcode::kCtrlC};
    const TKeystrokeResult result = TypeKeystrokes({"12", 0, 2}, settings, keys);
    EXPECT_EQ(result.state, (TFieldState{"12", 0, 2}));
    // The six are "1", "-", Backspace, Ctrl+V, Ctrl+X and the null code; Delete is ignored without
    // a beep.
    EXPECT_EQ(result.beeps, 6U);
    EXPECT_EQ(result.clipboard, "12");
}

// An editable hexadecimal field would end with a selected "$0" here, as it does after a cut of the
// whole text.
TEST(TypedKeysReadOnly, release_leaves_an_empty_text_empty) {
    TInputSettings settings = kHex;
    settings.readOnly = true;
    TFieldState state{"", 0, 0};
    ApplyReleaseRule(state, settings);
    EXPECT_EQ(state, (TFieldState{"", 0, 0}));
}

TEST(WouldBeText, keeps_at_most_999_characters_after_the_selection) {
    // State: 1500 binary digits, caret at the start, BinLength 1001.
    // Action: type "1".
    // Expected: accepted, since the would-be text counts only 999 following
    // characters (1000 in all); BinLength 999 refuses it.
    const std::string digits(1500, '0');
    TFieldState state{digits, 0, 0};
    // The typed digit and 999 of those after it make 1000, which just fits. Counting all 1500
    // would give 1501 and be refused.
    TInputSettings settings = BinaryWithLength(1000);
    EXPECT_EQ(FilterCharacter(state, settings, U'1', TCharOrigin::Typed).verdict,
              TCharVerdict::PassedOn);
    settings.binLength = 999;
    EXPECT_EQ(FilterCharacter(state, settings, U'1', TCharOrigin::Typed).verdict,
              TCharVerdict::Refused);
}

} // namespace
} // namespace flagmill::test
