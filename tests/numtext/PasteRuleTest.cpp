// The paste rule: the selection goes, then each pasted character is typed.
#include "numtext/PasteRule.h"

#include <gtest/gtest.h>
#include <string>

#include "tests/numtext/KeystrokeDriver.h"

#include "numtext/CharCodes.h"
#include "numtext/NumText.h"
#include "numtext/Utf8Chars.h"

namespace flagmill::test {
namespace {

struct TPasteRow {
    const char* name;
    TInputSettings settings;
    TStateRow before;
    std::string pasted;
    TStateRow after;
    std::uint64_t beeps;
};

void PrintTo(const TPasteRow& row, std::ostream* os) {
    *os << row.name;
}

TInputSettings ReadOnly(TBaseFormat base) {
    TInputSettings settings = SettingsFor(base);
    settings.readOnly = true;
    return settings;
}

const TInputSettings kHex = SettingsFor(TBaseFormat::HexaDecimal);
const TInputSettings kBinary = SettingsFor(TBaseFormat::Binary);
const TInputSettings kDecimal = SettingsFor(TBaseFormat::Number);

class Paste : public testing::TestWithParam<TPasteRow> {};

TEST_P(Paste, leaves_the_expected_text_selection_and_beeps) {
    const TPasteRow& row = GetParam();
    TFieldState state = row.before;
    const std::uint64_t beeps = PasteText(state, row.settings, row.pasted, {});
    EXPECT_EQ(state, row.after);
    EXPECT_EQ(beeps, row.beeps);
}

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
    AppendChar(pasted, GetParam());
    pasted += "4";
    TFieldState state{"12", 1, 1};
    EXPECT_EQ(PasteText(state, kDecimal, pasted, {}), 1U);
    EXPECT_EQ(state, (TFieldState{"134", 3, 0}));
}

INSTANTIATE_TEST_SUITE_P(Codes, PastedCommandCode,
                         testing::Values(charcode::kCtrlC, charcode::kBackspace, charcode::kCtrlV,
                                         charcode::kCtrlX));

TEST(PasteHook, sees_each_pasted_character_in_order) {
    std::u32string seen;
    const TKeyPressHook record = [&seen](TFieldState&, char32_t& c) { seen += c; };
    TFieldState state{"$0", 1, 1};
    PasteText(state, kHex, "a\r$", record);
    EXPECT_EQ(seen, U"a$"); // the Enter code never reaches the handler
}

// Bad input: a long clipboard ends inside the field's limits once the key
// release has run, whatever it holds.
struct TLongPasteRow {
    const char* name;
    TBaseFormat base;
    std::string pattern;
};

void PrintTo(const TLongPasteRow& row, std::ostream* os) {
    *os << row.name;
}

class LongPaste : public testing::TestWithParam<TLongPasteRow> {};

TEST_P(LongPaste, leaves_a_text_within_the_limits_of_the_base) {
    const TLongPasteRow& row = GetParam();
    std::string pasted;
    while (pasted.size() < 200'000) {
        pasted += row.pattern;
    }
    const TInputSettings settings = SettingsFor(row.base);
    TFieldState state{"", 0, 0};
    PasteText(state, settings, pasted, {});
    ApplyReleaseRule(state, settings);
    const std::int32_t length = CharCount(state.text);
    switch (row.base) {
    case TBaseFormat::HexaDecimal:
        // Digits pasted without a "$" may fill all hexLength + 1 places, and
        // the release puts the "$" in front of them.
        EXPECT_LE(length, settings.hexLength + 2) << state.text;
        EXPECT_EQ(state.text.front(), '$');
        EXPECT_NO_THROW(ParseInt64(state.text)) << state.text;
        break;
    case TBaseFormat::Binary:
        EXPECT_LE(length, settings.binLength);
        EXPECT_EQ(state.text.find_first_not_of("01"), std::string::npos) << state.text;
        break;
    case TBaseFormat::Number:
        EXPECT_LE(length, 256) << state.text; // the toggle may add a "-"
        EXPECT_NO_THROW(ParseInt64(state.text)) << state.text;
        break;
    }
}

const std::string kMixed = "$0123456789-abcdefABCDEF+ x\t\xc3\xa9";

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
