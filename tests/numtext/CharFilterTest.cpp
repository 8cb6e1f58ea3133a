// The character filter on its own: the sign toggle of the decimal base, and
// the key-press handler's place in the path of a typed character.
#include "numtext/CharFilter.h"

#include <gtest/gtest.h>
#include <string>

#include "tests/numtext/KeystrokeDriver.h"

#include "numtext/CharCodes.h"
#include "numtext/EditBase.h"

namespace flagmill::test {
namespace {

// A row holds one typed character and the complete field state on both sides of it. States are
// {text, selection start, selection length}, with a length of 0 meaning a plain caret, so a row
// can fail on the caret position even when the text is right.
struct TSignRow {
    const char* name;
    TFieldState before;
    char32_t c;
    TFieldState after;
    // Rewritten means the filter has already put the new text and caret into the state. PassedOn
    // means it leaves the insertion to its caller, so "after" then includes the insert made by the
    // test body. In the Refused row "after" equals "before".
    TCharVerdict verdict;
};

// GoogleTest finds this overload through the parameter's namespace and uses it in test listings
// and failure messages. Without it a row would be printed as raw bytes.
void PrintTo(const TSignRow& row, std::ostream* os) {
    *os << row.name;
}

class SignToggle : public testing::TestWithParam<TSignRow> {};

// Calls the filter directly, without the key press and release around it. That matters for the
// expected states, because a release can itself rewrite the text.
TEST_P(SignToggle, rewrites_or_refuses_as_the_table_says) {
    // The state right after the character, before any key release.
    const TSignRow& row = GetParam();
    // The filter edits the state in place and the row is const, so it works on a copy.
    TFieldState state = row.before;
    const TFilterVerdict verdict =
        FilterCharacter(state, SettingsFor(TBaseFormat::Number), row.c, TCharOrigin::Typed);
    EXPECT_EQ(verdict.verdict, row.verdict);
    // A passed-on character still has to be inserted. With "-0" and the zero selected, "5" is
    // passed on and the insert replaces the selection, giving "-5" with the caret at 2. The
    // character is taken from the verdict, not from the row, as the filter reports which one to
    // insert.
    if (verdict.verdict == TCharVerdict::PassedOn) {
        InsertAtCaret(state, verdict.character);
    }
    // Compares text, selection start and selection length together.
    EXPECT_EQ(state, row.after);
}

// A minus first removes the selection and then toggles the sign of what is left: "12" with the "2"
// selected becomes "1" and then "-1". If nothing is left, the result is "-0" with the zero
// selected, ready to be replaced by the next digit. Losing the sign moves the caret one to the
// left but not below 0, so {"-5", 0} gives {"5", 0}. Positions beyond the text are clamped first:
// {"5", 7, 3} acts like {"5", 1, 0}. Row names become test names, so they must be unique and use
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Decimal, SignToggle,
                         testing::Values(TSignRow{"selected_zero_gets_a_sign_and_stays_selected",
                                                  {"0", 0, 1},
                                                  U'-',
                                                  {"-0", 1, 1},
                                                  TCharVerdict::Rewritten},
                                         TSignRow{"zero_with_caret_at_end_gets_a_sign_caret_at_end",
                                                  {"0", 1, 0},
                                                  U'-',
                                                  {"-0", 2, 0},
                                                  TCharVerdict::Rewritten},
                                         TSignRow{"positive_number_gets_a_sign",
                                                  {"5", 1, 0},
                                                  U'-',
                                                  {"-5", 2, 0},
                                                  TCharVerdict::Rewritten},
                                         TSignRow{"negative_number_loses_its_sign_caret_at_end",
                                                  {"-5", 2, 0},
                                                  U'-',
                                                  {"5", 1, 0},
                                                  TCharVerdict::Rewritten},
                                         TSignRow{"negative_number_loses_its_sign_caret_at_start",
                                                  {"-5", 0, 0},
                                                  U'-',
                                                  {"5", 0, 0},
                                                  TCharVerdict::Rewritten},
                                         TSignRow{"minus_zero_keeps_its_sign_caret_goes_to_end",
                                                  {"-0", 1, 1},
                                                  U'-',
                                                  {"-0", 2, 0},
                                                  TCharVerdict::Rewritten},
                                         TSignRow{"minus_replaces_the_selected_digit",
                                                  {"12", 1, 1},
                                                  U'-',
                                                  {"-1", 2, 0},
                                                  TCharVerdict::Rewritten},
                                         TSignRow{"whole_negative_text_selected_becomes_minus_zero",
                                                  {"-123", 0, 4},
                                                  U'-',
                                                  {"-0", 1, 1},
                                                  TCharVerdict::Rewritten},
                                         TSignRow{"digit_replaces_the_zero_of_minus_zero",
                                                  {"-0", 1, 1},
                                                  U'5',
                                                  {"-5", 2, 0},
                                                  TCharVerdict::PassedOn},
                                         TSignRow{"digit_in_front_of_the_sign_is_refused",
                                                  {"-5", 0, 0},
                                                  U'3',
                                                  {"-5", 0, 0},
                                                  TCharVerdict::Refused},
                                         TSignRow{"minus_on_an_empty_text_gives_a_selected_zero",
                                                  {"", 0, 0},
                                                  U'-',
                                                  {"-0", 1, 1},
                                                  TCharVerdict::Rewritten},
                                         TSignRow{"caret_past_the_end_is_taken_as_the_end",
                                                  {"5", 7, 3},
                                                  U'-',
                                                  {"-5", 2, 0},
                                                  TCharVerdict::Rewritten}),
                         [](const auto& info) { return std::string(info.param.name); });

// Runs whole keystrokes through the driver, since the order of handler and filter can't be seen by
// calling the filter alone.
TEST(KeyPressHook, is_not_raised_for_enter_and_escape) {
    // Enter and Escape are refused before the handler could see or change them.
    int calls = 0;
    // The handler would turn either key into "1", a valid binary digit. A call made by mistake
    // would therefore show in the text and the beep count as well as in the counter.
    const TKeyPressHook hook = [&calls](TFieldState&, char32_t& c) {
        ++calls;
        c = U'1';
    };
    // Braces make a string of these two characters; parentheses would select the constructor that
    // takes a count and a character.
    const std::u32string keys{charcode::kEnter, charcode::kEscape};
    const TKeystrokeResult result =
        TypeKeystrokes({"0", 1, 0}, SettingsFor(TBaseFormat::Binary), keys, hook);
    EXPECT_EQ(calls, 0);
    // One beep for each refused key, with the text and caret left as they were.
    EXPECT_EQ(result.beeps, 2U);
    EXPECT_EQ(result.state, (TFieldState{"0", 1, 0}));
}

// Starts from "1" with the caret at 1. The "x" arrives at the filter as "5" and gives "15" with
// the caret at 2; the "7" arrives as code 0, so it adds nothing and causes the single beep.
TEST(KeyPressHook, decides_the_character_the_filter_sees) {
    // The handler turns "x" into "5" and clears "7" to code 0, which is refused.
    const TKeyPressHook hook = [](TFieldState&, char32_t& c) {
        if (c == U'x') {
            c = U'5';
        } else if (c == U'7') {
            // Writing code 0 through the reference is how a handler swallows a key. The driver
            // counts a beep for it, as for other refused characters.
            c = charcode::kNull;
        }
    };
    const TKeystrokeResult result =
        TypeKeystrokes({"1", 1, 0}, SettingsFor(TBaseFormat::Number), U"x7", hook);
    EXPECT_EQ(result.state, (TFieldState{"15", 2, 0}));
    EXPECT_EQ(result.beeps, 1U);
}

TEST(KeyPressHook, changes_to_the_field_count_for_the_would_be_text) {
    // State: "$FFFFFFFF" full, caret at the end. The handler selects all.
    // Expected: the digit is judged against the field as the handler left it,
    // so it replaces the selection instead of being refused for length.
    const TKeyPressHook selectAll = [](TFieldState& state, char32_t&) {
        state.selStart = 0;
        // The selection length counts characters while size() counts bytes. The two agree here
        // because the text is plain ASCII: nine bytes, nine characters.
        state.selLength = static_cast<std::int32_t>(state.text.size());
    };
    // The full field has "$" and eight digits. With all nine characters selected, "1" replaces
    // them and leaves the caret at 1; the release then puts "$" in front and moves the caret to 2.
    const TKeystrokeResult result =
        TypeKeystrokes({"$FFFFFFFF", 9, 0}, SettingsFor(TBaseFormat::HexaDecimal), U"1", selectAll);
    EXPECT_EQ(result.state, (TFieldState{"$1", 2, 0})); // "1" then the release adds the "$"
    EXPECT_EQ(result.beeps, 0U);
}

} // namespace
} // namespace flagmill::test
