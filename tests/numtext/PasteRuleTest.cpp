// The paste rule: the selection goes, then each pasted character is typed.
#include "numtext/PasteRule.h"

#include <cctype>
#include <gtest/gtest.h>
#include <string>
#include <string_view>

#include "tests/numtext/KeystrokeDriver.h"

#include "numtext/CharCodes.h"
#include "numtext/EditBase.h"
#include "numtext/NumText.h"
#include "numtext/Utf8Chars.h"

namespace flagmill::test {
namespace {

// One paste: the field before, the clipboard text, and the field and beep count after. A state is
// written as text, start of the selection and its length, so {"25", 0, 2} has both digits selected
// and {"-40", 3, 0} has a bare caret at the end.
struct TPasteRow {
    const char* name;
    TInputSettings settings;
    TStateRow before;
    std::string pasted;
    TStateRow after;
    // One beep for each refused character, not for each byte or each paste.
    std::uint64_t beeps;
};

void PrintTo(const TPasteRow& row, std::ostream* os) {
    *os << row.name;
}

// Same settings as an editable field of that base, with only the read-only flag changed, so a row
// that uses it differs from the others in that one point.
TInputSettings ReadOnly(TBaseFormat base) {
    TInputSettings settings = SettingsFor(base);
    settings.readOnly = true;
    return settings;
}

const TInputSettings kHex = SettingsFor(TBaseFormat::HexaDecimal);
const TInputSettings kBinary = SettingsFor(TBaseFormat::Binary);
const TInputSettings kDecimal = SettingsFor(TBaseFormat::Number);
// 29 characters in 30 bytes: digits, signs, both cases of the hexadecimal letters, a blank, a tab
// and one two-byte character. Every base finds something in it to take and something to refuse.
const std::string kMixed = "$0123456789-abcdefABCDEF+ x\t\xc3\xa9";

class Paste : public testing::TestWithParam<TPasteRow> {};

// PasteText changes the state in place and returns the beeps. The release rule is not run here, so
// the expected text is what the paste alone leaves, which may be empty or lack its "$".
TEST_P(Paste, leaves_the_expected_text_selection_and_beeps) {
    const TPasteRow& row = GetParam();
    TFieldState state = row.before;
    const std::uint64_t beeps = PasteText(state, row.settings, row.pasted, {});
    EXPECT_EQ(state, row.after);
    EXPECT_EQ(beeps, row.beeps);
}

// Beeps follow from what does not fit. Pasting "123456789A" after "$" leaves room for eight
// digits, so 2 of the 10 are refused. With the "$" replaced as well, nine digits fill the nine
// places. Of 5000 zeros 255 stay, giving 4745 beeps. A read-only field refuses all three
// characters of "-4" plus a two-byte letter and keeps its selection. Some literals are split in
// two because a hexadecimal escape would otherwise swallow the digit that follows it.
INSTANTIATE_TEST_SUITE_P(
    Rows, Paste,
    testing::Values(
        TPasteRow{
            "hex_dollar_and_lower_case_digits", kHex, {"$00000000", 0, 9}, "$1f", {"$1F", 3, 0}, 0},
        TPasteRow{"decimal_negative_number", kDecimal, {"25", 0, 2}, "-40", {"-40", 3, 0}, 0},
        TPasteRow{"binary_with_a_blank", kBinary, {"0", 0, 1}, "10 1", {"101", 3, 0}, 1},
        TPasteRow{"inserted_at_the_caret", kDecimal, {"19", 1, 0}, "23", {"1239", 3, 0}, 0},
        TPasteRow{"digits_beyond_the_length_are_refused",
                  kHex,
                  {"$", 1, 0},
                  "123456789A",
                  {"$12345678", 9, 0},
                  2},
        TPasteRow{
            "line_break_at_the_end_is_refused", kDecimal, {"", 0, 0}, "123\r\n", {"123", 3, 0}, 2},
        TPasteRow{"non_ascii_characters_are_refused_one_beep_each",
                  kDecimal,
                  {"", 0, 0},
                  "\xef\xbc\x91"
                  "5\xc3\xa9",
                  {"5", 1, 0},
                  2},
        TPasteRow{"invalid_utf8_bytes_are_refused_one_beep_each",
                  kBinary,
                  {"", 0, 0},
                  "1\xff\xfe"
                  "0",
                  {"10", 2, 0},
                  2},
        TPasteRow{"decimal_zeros_stop_at_255_characters",
                  kDecimal,
                  {"", 0, 0},
                  std::string(5000, '0'),
                  {std::string(255, '0'), 255, 0},
                  4745},
        TPasteRow{"hex_digits_without_dollar_fill_the_whole_length",
                  kHex,
                  {"$00000000", 0, 9},
                  "1234567890",
                  {"123456789", 9, 0},
                  1},
        TPasteRow{"empty_clipboard_only_removes_the_selection",
                  kDecimal,
                  {"12345", 1, 2},
                  "",
                  {"145", 1, 0},
                  0},
        TPasteRow{"all_refused_leaves_the_text_empty_without_a_release",
                  kDecimal,
                  {"25", 0, 2},
                  "ab",
                  {"", 0, 0},
                  2},
        TPasteRow{"read_only_field_keeps_text_and_selection",
                  ReadOnly(TBaseFormat::Number),
                  {"25", 0, 2},
                  "-4\xc3\xa9",
                  {"25", 0, 2},
                  3},
        TPasteRow{"read_only_field_refuses_a_pasted_copy_code",
                  ReadOnly(TBaseFormat::Binary),
                  {"1", 0, 1},
                  "\x03",
                  {"1", 0, 1},
                  1}),
    [](const auto& info) { return std::string(info.param.name); });

// A pasted control code never runs its command: no backspace, copy, cut or
// nested paste from inside a paste.
class PastedCommandCode : public testing::TestWithParam<char32_t> {};

TEST_P(PastedCommandCode, is_refused_like_any_other_control_code) {
    // State: "12" with "2" selected. Action: paste "3", the code, "4".
    // Expected: "134", one beep; the code neither deletes, cuts nor pastes.
    std::string pasted = "3";
    // The code is appended as a character between two good digits, so the result shows both that
    // it did nothing and that the paste went on after it.
    AppendChar(pasted, GetParam());
    pasted += "4";
    TFieldState state{"12", 1, 1};
    EXPECT_EQ(PasteText(state, kDecimal, pasted, {}), 1U);
    // The extra parentheses keep the commas inside the braces from being taken as separators
    // between macro arguments.
    EXPECT_EQ(state, (TFieldState{"134", 3, 0}));
}

INSTANTIATE_TEST_SUITE_P(Codes, PastedCommandCode,
                         testing::Values(charcode::kCtrlC, charcode::kBackspace, charcode::kCtrlV,
                                         charcode::kCtrlX));

// The hook records the characters it is given, and the Enter code in the middle must be missing
// from the record. The "a" arrives in lower case, so the hook runs before the digit is raised to
// upper case.
TEST(PasteHook, sees_each_pasted_character_in_order) {
    std::u32string seen;
    const TKeyPressHook record = [&seen](TFieldState&, char32_t& c) { seen += c; };
    TFieldState state{"$0", 1, 1};
    PasteText(state, kHex, "a\r$", record);
    EXPECT_EQ(seen, U"a$"); // the Enter code never reaches the handler
}

// A paste keeps one buffer, with what it has learnt about the text, from the
// first character to the last. Typing the same characters one by one into a
// field state, each into a fresh buffer, must give the same text, selection
// and beeps: the rules' results do not depend on what the paste remembers.
struct TPasteAsTypedRow {
    // The row holds no expected result. Typing one by one supplies it, so long and odd inputs can
    // be added without working out their outcome by hand.
    const char* name;
    TInputSettings settings;
    TFieldState before;
    // Repeated back to back to make the clipboard text, so the end of one copy meets the start of
    // the next: "0-00-" twice gives "0-00-0-00-".
    std::string pattern;
    std::size_t repeats;
};

void PrintTo(const TPasteAsTypedRow& row, std::ostream* os) {
    *os << row.name;
}

// Reserving the full length first lets the loop append without moving the text, which matters for
// the pastes of a million characters below.
std::string Repeated(const std::string& pattern, std::size_t times) {
    std::string text;
    text.reserve(pattern.size() * times);
    for (std::size_t i = 0; i < times; ++i) {
        text += pattern;
    }
    return text;
}

// The paste rule spelled out: the selection goes, then each character is typed.
std::uint64_t TypeOneByOne(TFieldState& state, const TInputSettings& settings,
                           std::string_view pasted) {
    // A read-only field keeps its selection during a paste, so the removal has to be skipped here
    // too, or the read_only row would differ.
    if (!settings.readOnly) {
        RemoveSelection(state);
    }
    std::uint64_t beeps = 0;
    // The loop has no step of its own: DecodeChar takes the offset by reference and moves it past
    // the character it read. An offset that stood still would make this loop endless.
    for (std::size_t offset = 0; offset < pasted.size();) {
        const char32_t c = DecodeChar(pasted, offset);
        // Each call starts from the bare field state and carries nothing over from the call
        // before, which is the point of the comparison. The origin is Pasted, so control codes are
        // judged as they are in a paste.
        beeps += TypeCharacter(state, settings, c, TCharOrigin::Pasted, {}).beep ? 1 : 0;
    }
    return beeps;
}

// Both lengths are set whatever the base is, so a caller that wants to stretch one of them still
// has to pass a plain value for the other.
TInputSettings WithLengths(TBaseFormat base, std::int32_t binLength, std::int32_t hexLength) {
    TInputSettings settings = SettingsFor(base);
    settings.binLength = binLength;
    settings.hexLength = hexLength;
    return settings;
}

class PasteAsTyped : public testing::TestWithParam<TPasteAsTypedRow> {};

// Both runs start from their own copy of the same state. Agreement shows only that the two ways
// match, and the fixed results in the Paste rows above say what is right.
TEST_P(PasteAsTyped, gives_what_typing_each_character_in_turn_gives) {
    const TPasteAsTypedRow& row = GetParam();
    const std::string pasted = Repeated(row.pattern, row.repeats);
    TFieldState typed = row.before;
    const std::uint64_t typedBeeps = TypeOneByOne(typed, row.settings, pasted);
    TFieldState pastedState = row.before;
    EXPECT_EQ(PasteText(pastedState, row.settings, pasted, {}), typedBeeps);
    EXPECT_EQ(pastedState, typed);
}

// 1500 digits are far more than 255 characters and far beyond a 64-bit value, so the field starts
// outside the limits that a paste would normally keep.
const std::string kLongDigits(1500, '7');

// Rows near the 64-bit limits turn on one digit. After "922337203685477580" a 9 would pass the
// largest value, 9223372036854775807, and is refused. The "-" then makes the number negative, and
// the 8 gives -9223372036854775808, which just fits. Starting from the negative number, the "-"
// takes the sign away and the same 8 no longer fits. Other rows put the caret before, inside or
// after existing text, or start from text that is no plain decimal number, because anything
// remembered about the text must also hold there.
INSTANTIATE_TEST_SUITE_P(
    Rows, PasteAsTyped,
    testing::Values(
        TPasteAsTypedRow{"decimal_zeros", kDecimal, {"25", 0, 2}, "0", 3000},
        TPasteAsTypedRow{"decimal_digits", kDecimal, {"25", 0, 2}, "0123456789", 300},
        TPasteAsTypedRow{"decimal_signs_and_digits", kDecimal, {"25", 0, 2}, "-1", 1000},
        TPasteAsTypedRow{"decimal_signs_alone", kDecimal, {"25", 0, 2}, "-", 50},
        TPasteAsTypedRow{"decimal_signs_between_zeros", kDecimal, {"", 0, 0}, "0-00-", 200},
        TPasteAsTypedRow{"decimal_mixed", kDecimal, {"25", 0, 2}, kMixed, 200},
        TPasteAsTypedRow{"decimal_at_the_caret_before_text", kDecimal, {"19", 1, 0}, "0", 300},
        TPasteAsTypedRow{"decimal_over_a_selected_sign", kDecimal, {"-25", 0, 3}, "5-", 3},
        TPasteAsTypedRow{"decimal_signs_after_a_dollar", kDecimal, {"$1", 2, 0}, "-5-", 40},
        TPasteAsTypedRow{"decimal_signs_after_blanks", kDecimal, {" 12", 3, 0}, "-3", 40},
        TPasteAsTypedRow{"decimal_signs_after_a_plus", kDecimal, {"+12", 3, 0}, "-4", 40},
        TPasteAsTypedRow{"decimal_signs_around_zero", kDecimal, {"0", 1, 0}, "-0-00-9-", 40},
        // The sign alone decides whether the last digit fits.
        TPasteAsTypedRow{"decimal_sign_added_lets_the_last_digit_fit",
                         kDecimal,
                         {"922337203685477580", 18, 0},
                         "9-8",
                         1},
        TPasteAsTypedRow{"decimal_digit_refused_then_taken_after_a_sign",
                         kDecimal,
                         {"922337203685477580", 18, 0},
                         "8-8",
                         1},
        TPasteAsTypedRow{"decimal_sign_removed_stops_the_last_digit",
                         kDecimal,
                         {"-922337203685477580", 19, 0},
                         "9-8",
                         1},
        TPasteAsTypedRow{"decimal_signs_at_the_largest_value",
                         kDecimal,
                         {"9223372036854775807", 19, 0},
                         "-8-",
                         40},
        TPasteAsTypedRow{"decimal_before_the_sign", kDecimal, {"-5", 0, 0}, "1-2-3", 100},
        TPasteAsTypedRow{"decimal_over_a_middle_selection", kDecimal, {"12345", 1, 3}, "-6-7", 100},
        TPasteAsTypedRow{
            "decimal_before_more_than_999_characters", kDecimal, {kLongDigits, 0, 0}, "0123-", 300},
        TPasteAsTypedRow{
            "decimal_after_more_than_999_characters", kDecimal, {kLongDigits, 700, 0}, "-5", 300},
        TPasteAsTypedRow{
            "decimal_after_blanks_and_a_hex_prefix", kDecimal, {"  -0x1F", 7, 0}, "0123456789", 30},
        TPasteAsTypedRow{"decimal_after_a_dollar", kDecimal, {"$", 1, 0}, "9087", 30},
        TPasteAsTypedRow{"decimal_after_a_zero_before_an_x", kDecimal, {"x12", 0, 0}, "0", 30},
        TPasteAsTypedRow{
            "decimal_after_long_leading_zeros", kDecimal, {std::string(200, '0'), 200, 0}, "9", 40},
        TPasteAsTypedRow{"decimal_up_to_the_largest_value",
                         kDecimal,
                         {"922337203685477580", 18, 0},
                         "9876543210",
                         5},
        TPasteAsTypedRow{"decimal_down_to_the_smallest_value",
                         kDecimal,
                         {"-922337203685477580", 19, 0},
                         "9876543210",
                         5},
        TPasteAsTypedRow{"decimal_around_bytes_that_are_not_utf8",
                         kDecimal,
                         {"1\xff\xc0\xb0-2", 3, 0},
                         "-3",
                         20},
        TPasteAsTypedRow{"decimal_non_ascii_and_line_breaks",
                         kDecimal,
                         {"", 0, 0},
                         "\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\xef\xbc\x90"
                         "1\r\n",
                         300},
        TPasteAsTypedRow{
            "decimal_control_codes", kDecimal, {"12", 1, 1}, "3\b\x16\x18\x03\x1a\x1b\r", 100},
        TPasteAsTypedRow{"binary_digits", kBinary, {"0", 0, 1}, "01", 2000},
        TPasteAsTypedRow{"binary_before_text", kBinary, {"101", 0, 0}, "0110", 100},
        TPasteAsTypedRow{"binary_long_text_before_more_than_999",
                         WithLengths(TBaseFormat::Binary, 1000, 8),
                         {std::string(1500, '1'), 0, 0},
                         "10",
                         100},
        TPasteAsTypedRow{"binary_mixed", kBinary, {"0", 0, 1}, kMixed, 200},
        TPasteAsTypedRow{"binary_longer_than_any_buffer",
                         WithLengths(TBaseFormat::Binary, 2000, 8),
                         {"", 0, 0},
                         "0110x",
                         500},
        TPasteAsTypedRow{"hex_dollar_and_digits", kHex, {"$00000000", 0, 9}, "$1f", 1000},
        TPasteAsTypedRow{
            "hex_digits_without_dollar", kHex, {"$00000000", 0, 9}, "0123456789abcdef", 100},
        TPasteAsTypedRow{"hex_after_the_dollar", kHex, {"$1F", 1, 0}, "a0", 100},
        TPasteAsTypedRow{"hex_before_the_dollar", kHex, {"$1F", 0, 0}, "5", 100},
        TPasteAsTypedRow{"hex_mixed", kHex, {"$00000000", 0, 9}, kMixed, 200},
        TPasteAsTypedRow{"hex_longer_than_any_buffer",
                         WithLengths(TBaseFormat::HexaDecimal, 32, 1500),
                         {"$0", 1, 1},
                         "9aF-",
                         500},
        TPasteAsTypedRow{"read_only", ReadOnly(TBaseFormat::Number), {"25", 0, 2}, kMixed, 50}),
    [](const auto& info) { return std::string(info.param.name); });

// A hook may change the field at any character, so a paste with one cannot rely on what it knew
// before the call. A hook that changes nothing must therefore cost nothing in text, selection or
// beeps, in each of the three bases.
TEST(PasteHook, a_handler_that_changes_nothing_leaves_the_result_of_a_paste_without_one) {
    // The path with a handler hands the field to it at every character.
    const std::string pasted = Repeated(kMixed + "-1-0", 300);
    for (const TBaseFormat base :
         {TBaseFormat::Number, TBaseFormat::Binary, TBaseFormat::HexaDecimal}) {
        std::size_t calls = 0;
        const TKeyPressHook watch = [&calls](TFieldState&, char32_t&) { ++calls; };
        TFieldState withHook{"1", 0, 1};
        TFieldState without = withHook;
        const std::uint64_t beeps = PasteText(withHook, SettingsFor(base), pasted, watch);
        EXPECT_EQ(PasteText(without, SettingsFor(base), pasted, {}), beeps);
        EXPECT_EQ(withHook, without);
        // Guards the test itself: if the hook were never called, the two runs would be alike for
        // no good reason.
        EXPECT_GT(calls, 0U);
    }
}

// The field starts as a selected "7", which is gone before the first call, so the first text seen
// is empty. Then come "1" and "12". The third call empties the field, the "3" is typed into it,
// and the last call sees "3".
TEST(PasteHook, sees_the_field_as_the_paste_has_left_it_and_its_changes_count) {
    // The handler empties the field before the third character: the paste
    // goes on from there.
    std::string seen;
    int call = 0;
    const TKeyPressHook handler = [&](TFieldState& state, char32_t&) {
        // The text is recorded before the handler changes it, so the third entry is the "12" that
        // the paste had built and not the emptied field.
        seen += state.text + "|";
        if (++call == 3) {
            // The whole state is replaced, caret included. A caret left at 2 would lie past the
            // end of the empty text.
            state = TFieldState{"", 0, 0};
        }
    };
    TFieldState state{"7", 0, 1};
    PasteText(state, kDecimal, "1234", handler);
    EXPECT_EQ(seen, "|1|12|3|");
    EXPECT_EQ(state, (TFieldState{"34", 2, 0}));
}

// Far beyond any buffer the paste keeps: a field whose length allows it
// takes every pasted character.
TEST(LongPasteWithin, a_binary_length_of_millions_takes_a_million_digits) {
    // Four digits 250,000 times make the million. With the "1" already there the text has
    // 1,000,001 characters, well under the length of 3,000,000, so not one beep is allowed.
    const std::string pasted = Repeated("0110", 250'000);
    TFieldState state{"1", 1, 0};
    EXPECT_EQ(PasteText(state, WithLengths(TBaseFormat::Binary, 3'000'000, 8), pasted, {}), 0U);
    EXPECT_EQ(state.text, "1" + pasted);
    // The caret stands behind the last pasted digit: 1 for the digit before it plus 1,000,000.
    EXPECT_EQ(state.selStart, 1'000'001);
    EXPECT_EQ(state.selLength, 0);
}

// The clipboard holds "$" and 16 times 50,000 digits, 800,001 characters in all, which is below
// the length of 2,000,000. Nothing may be refused, so only the case of the letters may differ.
TEST(LongPasteWithin, a_hex_length_of_millions_raises_every_pasted_digit) {
    const std::string pasted = "$" + Repeated("0a1b2c3d4e5f6789", 50'000);
    std::string expected = pasted;
    for (char& c : expected) {
        // toupper leaves "$" and the digits as they are. The cast to unsigned char is the usual
        // form, since a negative argument other than EOF is undefined.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    TFieldState state{"$00000000", 0, 9};
    EXPECT_EQ(PasteText(state, WithLengths(TBaseFormat::HexaDecimal, 32, 2'000'000), pasted, {}),
              0U);
    EXPECT_EQ(state.text, expected);
}

// 1 << 20 is 1,048,576 zeros. 255 of them stay, so 1,048,321 beeps are expected. The limit here is
// the count of characters, since zeros never make the value too large.
TEST(LongPasteWithin, a_megabyte_of_decimal_zeros_keeps_255_and_beeps_for_the_rest) {
    const std::string pasted(1 << 20, '0');
    TFieldState state{"25", 0, 2};
    EXPECT_EQ(PasteText(state, kDecimal, pasted, {}), pasted.size() - 255);
    EXPECT_EQ(state, (TFieldState{std::string(255, '0'), 255, 0}));
}

// Bad input: a long clipboard ends inside the field's limits once the key
// release has run, whatever it holds.
struct TLongPasteRow {
    const char* name;
    TBaseFormat base;
    // Must not be empty, because the test appends it until a size is reached and would otherwise
    // never finish.
    std::string pattern;
};

void PrintTo(const TLongPasteRow& row, std::ostream* os) {
    *os << row.name;
}

class LongPaste : public testing::TestWithParam<TLongPasteRow> {};

// The exact text is not fixed here, only the limits that must hold for any content: length,
// permitted characters and, for decimal and hexadecimal, a text that ParseInt64 can read.
TEST_P(LongPaste, leaves_a_text_within_the_limits_of_the_base) {
    const TLongPasteRow& row = GetParam();
    std::string pasted;
    // Whole patterns are appended, so the text may run slightly past 200,000 bytes but never ends
    // in the middle of a multi-byte character.
    while (pasted.size() < 200'000) {
        pasted += row.pattern;
    }
    const TInputSettings settings = SettingsFor(row.base);
    TFieldState state{"", 0, 0};
    PasteText(state, settings, pasted, {});
    // The order matters: the limits are promised only after the release rule, which for example
    // puts a missing "$" in front of hexadecimal digits.
    ApplyReleaseRule(state, settings);
    // Counted in characters, as the lengths in the settings are, not in bytes.
    const std::int32_t length = CharCount(state.text);
    switch (row.base) {
    case TBaseFormat::HexaDecimal:
        // Digits pasted without a "$" may fill all hexLength + 1 places, and
        // the release puts the "$" in front of them.
        EXPECT_LE(length, settings.hexLength + 2) << state.text;
        EXPECT_EQ(state.text.front(), '$');
        // Nine hexadecimal digits, the most a paste can leave with a length of 8, are 36 bits and
        // so lie well inside a signed 64-bit value.
        EXPECT_NO_THROW(ParseInt64(state.text)) << state.text;
        break;
    case TBaseFormat::Binary:
        EXPECT_LE(length, settings.binLength);
        // npos means that no character other than 0 and 1 was found. An empty text would pass as
        // well.
        EXPECT_EQ(state.text.find_first_not_of("01"), std::string::npos) << state.text;
        break;
    case TBaseFormat::Number:
        // 256 is the 255 characters that a paste can fill plus one for the sign.
        EXPECT_LE(length, 256) << state.text; // the toggle may add a "-"
        EXPECT_NO_THROW(ParseInt64(state.text)) << state.text;
        break;
    }
}

// The mixed pattern runs in all three bases, and the others press on one limit each: zeros on the
// character count, digits with signs on the toggle, and hexadecimal digits without "$" on the
// place that the release adds.
INSTANTIATE_TEST_SUITE_P(
    Rows, LongPaste,
    testing::Values(
        TLongPasteRow{"decimal_mixed", TBaseFormat::Number, kMixed},
        TLongPasteRow{"decimal_zeros", TBaseFormat::Number, "0"},
        TLongPasteRow{"decimal_digits_and_signs", TBaseFormat::Number, "0-1-2-3-4-5-6-7-8-9"},
        TLongPasteRow{"binary_mixed", TBaseFormat::Binary, kMixed},
        TLongPasteRow{"binary_digits", TBaseFormat::Binary, "0110"},
        TLongPasteRow{"hex_mixed", TBaseFormat::HexaDecimal, kMixed},
        TLongPasteRow{"hex_digits_without_dollar", TBaseFormat::HexaDecimal, "0123456789"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace flagmill::test
