// The edit buffer: positions count characters, and the bytes it was made
// from come back unchanged wherever no edit touched them, valid UTF-8 or not.
#include "numtext/EditBuffer.h"

#include <gtest/gtest.h>
#include <string>

#include "tests/numtext/KeystrokeDriver.h"

namespace flagmill::test {
namespace {

struct TBytesRow {
    const char* name;
    std::string text;
};

void PrintTo(const TBytesRow& row, std::ostream* os) {
    *os << row.name;
}

class EditBufferBytes : public testing::TestWithParam<TBytesRow> {};

TEST_P(EditBufferBytes, come_back_unchanged_and_count_one_character_per_decoded_one) {
    // "1" + text + "2", the caret after the text: inserting "3" there and
    // deleting it again leaves the bytes as they were.
    const std::string text = "1" + GetParam().text + "2";
    const TFieldState state{text, 0, 0};
    TEditBuffer field(state);
    EXPECT_EQ(field.State(), state);
    field.PlaceCaret(field.Length() - 1);
    field.InsertAtCaret(U'3');
    EXPECT_EQ(field.State().text, "1" + GetParam().text + "32");
    field.DeleteBackward();
    EXPECT_EQ(field.State(), (TFieldState{text, field.Length() - 1, 0}));
    field.SelectAll();
    EXPECT_EQ(field.SelectedText(), text);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, EditBufferBytes,
    testing::Values(TBytesRow{"ascii", "abc"}, TBytesRow{"two_byte", "\xc3\xa9"},
                    TBytesRow{"four_byte", "\xf0\x9f\x98\x80"},
                    TBytesRow{"replacement_character_itself", "\xef\xbf\xbd"},
                    TBytesRow{"invalid_bytes", "\xff\xfe"}, TBytesRow{"lone_continuation", "\x80"},
                    TBytesRow{"truncated_sequence", "\xe2\x82"},
                    TBytesRow{"overlong_zero_digit", "\xc0\xb0"},
                    TBytesRow{"beyond_unicode", "\xf4\x90\x80\x80"},
                    TBytesRow{"surrogate", "\xed\xa0\x80"}, TBytesRow{"nul", std::string(1, '\0')}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EditBuffer, an_overlong_digit_in_the_text_is_no_digit) {
    // "\xc0\xb0" decodes to "0" but is not the byte "0": the text "1" + it does
    // not convert, so a digit typed after it is refused.
    TFieldState state{"1\xc0\xb0", 2, 0};
    TEditBuffer field(state);
    EXPECT_FALSE(field.ConvertsWith(U'5', 999));
}

TEST(EditBuffer, learnt_conversion_follows_edits_at_the_caret) {
    // State: "12|34" in a buffer that has answered once. Typing at the caret
    // keeps what was learnt up to date: 19 digits convert, 20 do not.
    TEditBuffer field(TFieldState{"1234", 2, 0});
    EXPECT_TRUE(field.ConvertsWith(U'0', 999));
    for (int i = 0; i < 14; ++i) {
        field.InsertAtCaret(U'9');
    }
    EXPECT_TRUE(field.ConvertsWith(U'9', 999)); // "12" + 15 nines + "34"
    field.InsertAtCaret(U'9');
    EXPECT_FALSE(field.ConvertsWith(U'0', 999));
}

TEST(EditBuffer, learnt_conversion_is_forgotten_when_the_text_around_the_selection_changes) {
    // Each step's answer differs from the one a buffer would give that kept
    // what it learnt before the step.
    TEditBuffer after(TFieldState{"5x", 1, 0});
    EXPECT_FALSE(after.ConvertsWith(U'1', 999)); // "51x"
    after.Select(1, 1);
    EXPECT_TRUE(after.ConvertsWith(U'1', 999)); // "51": the "x" is selected
    after.DeleteForward();
    after.PlaceCaret(0);
    EXPECT_TRUE(after.ConvertsWith(U'1', 999)); // "15"

    TEditBuffer before(TFieldState{"a12", 0, 1});
    EXPECT_TRUE(before.ConvertsWith(U'3', 999)); // "312": the "a" is selected
    before.PlaceCaret(3);
    EXPECT_FALSE(before.ConvertsWith(U'3', 999)); // "a123"
    before.Assign(U"x12");
    before.PlaceCaret(3);
    EXPECT_FALSE(before.ConvertsWith(U'3', 999)); // "x123"
    before.Assign(U"-12");
    EXPECT_TRUE(before.ConvertsWith(U'3', 999)); // "-123", the caret where it was
}

TEST(EditBuffer, counts_the_minuses_through_every_edit) {
    TEditBuffer field(TFieldState{"-1-2-", 0, 2});
    EXPECT_EQ(field.Minuses(), 3);
    field.InsertAtCaret(U'7'); // over "-1"
    EXPECT_EQ(field.Minuses(), 2);
    field.InsertFront(U'-');
    EXPECT_EQ(field.Minuses(), 3);
    field.SelectAll();
    field.RemoveSelection();
    EXPECT_EQ(field.Minuses(), 0);
    field.Assign(U"--");
    EXPECT_EQ(field.Minuses(), 2);
    field.EraseFront();
    EXPECT_EQ(field.Minuses(), 1);
    field.RewriteText([](std::u32string& chars) { chars = U"-9-"; });
    EXPECT_EQ(field.Minuses(), 2);
}

TEST(EditBuffer, front_edits_move_the_selection_with_the_text) {
    TEditBuffer field(TFieldState{"12345", 1, 2});
    field.InsertFront(U'-');
    EXPECT_EQ(field.State(), (TFieldState{"-12345", 2, 2}));
    field.EraseFront();
    EXPECT_EQ(field.State(), (TFieldState{"12345", 1, 2}));
    field.Select(0, 2);
    field.EraseFront(); // the first selected character goes
    EXPECT_EQ(field.State(), (TFieldState{"2345", 0, 1}));
    field.PlaceCaret(0);
    field.EraseFront();
    EXPECT_EQ(field.State(), (TFieldState{"345", 0, 0}));
    EXPECT_TRUE(field.ConvertsWith(U'1', 999)); // "1345"
    field.InsertFront(U'-');
    EXPECT_EQ(field.State(), (TFieldState{"-345", 1, 0}));
    EXPECT_TRUE(field.ConvertsWith(U'1', 999)); // "-1345"
}

TEST(EditBuffer, counts_at_most_the_given_characters_after_the_selection) {
    // "5" then 30 "a": with 0 of them counted, "5" + "1" converts.
    TEditBuffer field(TFieldState{"5" + std::string(30, 'a'), 1, 0});
    EXPECT_FALSE(field.ConvertsWith(U'1', 999));
    EXPECT_TRUE(field.ConvertsWith(U'1', 0));
    EXPECT_FALSE(field.ConvertsWith(U'1', 1));
}

} // namespace
} // namespace flagmill::test
