// The bit panel: a box change rewrites the three texts from all 32 boxes;
// Enter applies a field's text to the boxes, from bit 32 down to bit 1, with
// one rewrite per box that changes.
#include <ostream>

#include <QSignalSpy>
#include <QtTest/QTest>

#include "tests/app/MainWindowTest.h"

namespace flagmill::test {
namespace {

// The binary text a rewrite gives for word 0. A word with a bit set is written without leading
// zeros (9 gives "1001"), so only zero fills all 32 places.
const QString kZeros32(32, u'0');
const QString kOnes32(32, u'1');

class BitPanelTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        OpenWindow();
    }

    // The user puts text into a field, then presses Enter there. Only the press
    // is sent: what the field does on the release is its own rule.
    void EnterInField(const char* name, const QString& text) {
        // Expects the named field to exist in the open window. The setText call replaces the whole
        // content, so an empty text works here too, where typing no keys would leave the old text
        // standing.
        TZelBinHexEdit* field = Field(name);
        FocusByTab(field);
        field->setText(text);
        // Discards the rewrites recorded so far, such as those from setting the boxes beforehand,
        // so the caller's next TakeRewrites holds only what Enter caused.
        TakeRewrites();
        QTest::keyPress(field, Qt::Key_Return);
    }
};

// These starting texts differ from what a rewrite gives for word 0, which is "$0" and 32 zeros.
// The padded hex and the single binary digit therefore show that no rewrite has touched the fields
// yet.
TEST_F(BitPanelTest, fields_start_with_their_stored_texts_and_no_box_ticked) {
    EXPECT_EQ(Texts(), (WordTexts{"0", "$00000000", "0"}));
    EXPECT_EQ(BoxWord(), 0U);
}

// Bits count from 1 and are clicked in the order listed. A bit listed twice is ticked and then
// cleared again.
struct TickCase {
    const char* name;
    std::vector<int> bits;
    WordTexts expected;
};
// GoogleTest finds this by argument-dependent lookup and prints the row's name in place of its raw
// bytes when a test fails.
void PrintTo(const TickCase& row, std::ostream* out) {
    *out << row.name;
}

class TickTest : public BitPanelTest, public testing::WithParamInterface<TickCase> {};

TEST_P(TickTest, ticking_boxes_rewrites_the_three_texts_from_all_boxes) {
    for (int bit : GetParam().bits) {
        // Clicks near the left edge at half height, where the box's indicator is drawn, so the hit
        // does not depend on how long the caption is.
        QTest::mouseClick(Box(bit), Qt::LeftButton, {}, QPoint(6, Box(bit)->height() / 2));
    }
    EXPECT_EQ(Texts(), GetParam().expected);
    // Counts clicks, not distinct bits: {3, 3} needs two rewrites although the word ends where it
    // began.
    EXPECT_EQ(TakeRewrites().size(), GetParam().bits.size());
}

std::vector<int> AllBits() {
    std::vector<int> bits;
    for (int bit = 1; bit <= 32; ++bit) {
        bits.push_back(bit);
    }
    return bits;
}

// Bit n adds 2^(n-1), so bits 1 and 4 give 1 + 8 = 9, "$9" and "1001". Bit 32 alone is 2147483648,
// which a signed 32-bit reading would show as negative. The name generator at the end turns each
// row's name into part of the test's name, so names must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Boxes, TickTest,
    testing::Values(
        TickCase{
            "bit32_alone_is_unsigned", {32}, {"2147483648", "$80000000", "1" + QString(31, u'0')}},
        TickCase{"all_boxes", AllBits(), {"4294967295", "$FFFFFFFF", kOnes32}},
        TickCase{"bits_1_and_4", {1, 4}, {"9", "$9", "1001"}},
        TickCase{"first_change_drops_the_hex_padding", {1}, {"1", "$1", "1"}},
        TickCase{"clearing_the_last_box_gives_32_zeros", {3, 3}, {"0", "$0", kZeros32}}),
    [](const testing::TestParamInfo<TickCase>& info) { return info.param.name; });

// When rewrites is empty, Enter changed no box, and textsAfter keeps the text as entered.
// Otherwise textsAfter equals the last entry of rewrites.
struct ApplyCase {
    const char* name;
    quint32 wordBefore;
    const char* field;
    QString text;
    std::vector<WordTexts> rewrites; // the texts after each box change
    quint32 wordAfter;
    WordTexts textsAfter;
};
void PrintTo(const ApplyCase& row, std::ostream* out) {
    *out << row.name;
}

class ApplyTest : public BitPanelTest, public testing::WithParamInterface<ApplyCase> {};

TEST_P(ApplyTest, enter_sets_the_boxes_from_the_low_32_bits_rewriting_once_per_changed_box) {
    const ApplyCase& c = GetParam();
    // Must come before EnterInField, which throws away the rewrites this call causes. Set
    // afterwards, the word would overwrite the result of Enter.
    SetBoxWord(c.wordBefore);
    EnterInField(c.field, c.text);
    EXPECT_EQ(TakeRewrites(), c.rewrites);
    EXPECT_EQ(BoxWord(), c.wordAfter);
    EXPECT_EQ(Texts(), c.textsAfter);
}

// The order of rewrites shows the walk from the top bit down: $1F on word 0 sets bits 5, 4, 3, 2
// and 1, giving 16, 24, 28, 30 and 31. 4294967297 is 2^32 + 1, so its low 32 bits are 1. On word 0
// that ticks box 1 and the text becomes "1"; on word 1 nothing changes and the long text stays.
// Word 5 has bits 3 and 1 set, so clearing it passes through 1 before 0.
INSTANTIATE_TEST_SUITE_P(
    Texts, ApplyTest,
    testing::Values(ApplyCase{"hex_1F_sets_five_boxes_from_the_top",
                              0,
                              "editHex",
                              "$1F",
                              {{"16", "$10", "10000"},
                               {"24", "$18", "11000"},
                               {"28", "$1C", "11100"},
                               {"30", "$1E", "11110"},
                               {"31", "$1F", "11111"}},
                              0x1F,
                              {"31", "$1F", "11111"}},
                    ApplyCase{"decimal_beyond_32_bits_keeps_the_low_bits",
                              0,
                              "editDecimal",
                              "4294967297",
                              {{"1", "$1", "1"}},
                              1,
                              {"1", "$1", "1"}},
                    ApplyCase{"no_box_changes_so_the_typed_text_stays",
                              1,
                              "editDecimal",
                              "4294967297",
                              {},
                              1,
                              {"4294967297", "$1", "1"}},
                    ApplyCase{"minus_one_sets_all_boxes", 0, "editDecimal", "-1",
                              [] {
                                  // Builds the 32 expected rewrites by adding bits from the top:
                                  // 2147483648 first, then 3221225472 ("$C0000000"), and
                                  // 4294967295 last.
                                  std::vector<WordTexts> rewrites;
                                  quint64 word = 0;
                                  for (int bit = 32; bit >= 1; --bit) {
                                      // The 1 has to be 64 bits wide: an int shifted by 31 turns
                                      // negative, and widening it would also set the upper 32 bits
                                      // of word.
                                      word |= quint64{1} << (bit - 1);
                                      rewrites.push_back(
                                          {QString::number(word),
                                           QStringLiteral("$%1").arg(word, 0, 16).toUpper(),
                                           QString::number(word, 2)});
                                  }
                                  return rewrites;
                              }(),
                              0xFFFFFFFF, WordTexts{"4294967295", "$FFFFFFFF", kOnes32}},
                    ApplyCase{"empty_decimal_clears_box_3_then_box_1",
                              5,
                              "editDecimal",
                              "",
                              {{"1", "$1", "1"}, {"0", "$0", kZeros32}},
                              0,
                              {"0", "$0", kZeros32}},
                    ApplyCase{"empty_decimal_on_word_0_writes_nothing",
                              0,
                              "editDecimal",
                              "",
                              {},
                              0,
                              {"", "$00000000", "0"}},
                    ApplyCase{"dollar_alone_reads_as_0",
                              5,
                              "editHex",
                              "$",
                              {{"1", "$1", "1"}, {"0", "$0", kZeros32}},
                              0,
                              {"0", "$0", kZeros32}},
                    ApplyCase{"padded_hex_of_the_same_word_stays_padded",
                              5,
                              "editHex",
                              "$00000005",
                              {},
                              5,
                              {"5", "$00000005", "101"}},
                    ApplyCase{"hex_0x_prefix",
                              0,
                              "editHex",
                              "0x3",
                              {{"2", "$2", "10"}, {"3", "$3", "11"}},
                              3,
                              {"3", "$3", "11"}},
                    ApplyCase{"binary_text",
                              0,
                              "editBinary",
                              "101",
                              {{"4", "$4", "100"}, {"5", "$5", "101"}},
                              5,
                              {"5", "$5", "101"}},
                    ApplyCase{"binary_with_a_foreign_character_reads_as_0",
                              1,
                              "editBinary",
                              "1x",
                              {{"0", "$0", kZeros32}},
                              0,
                              {"0", "$0", kZeros32}}),
    [](const testing::TestParamInfo<ApplyCase>& info) { return info.param.name; });

TEST_F(BitPanelTest, a_rewrite_leaves_a_field_whose_text_it_would_not_change_untouched) {
    // State: word 0; "1" typed into editDecimal, the caret moved before it.
    // Action: Enter, which ticks box 1 and rewrites the texts once.
    // Expected: hex and binary change once each; editDecimal, already "1", raises
    // no change and keeps its caret.
    TZelBinHexEdit* decimal = Field("editDecimal");
    FocusByTab(decimal);
    // Selects the starting "0" so that the typed "1" replaces it and does not join it.
    decimal->selectAll();
    QTest::keyClicks(decimal, QStringLiteral("1"));
    ASSERT_EQ(decimal->text(), QLatin1String("1"));
    decimal->setCursorPosition(0);
    // The spies start after the typing, so they count only the changes that Enter brings.
    QSignalSpy decimalChanges(decimal, &QLineEdit::textChanged);
    QSignalSpy hexChanges(Field("editHex"), &QLineEdit::textChanged);
    QSignalSpy binaryChanges(Field("editBinary"), &QLineEdit::textChanged);

    QTest::keyPress(decimal, Qt::Key_Return);

    EXPECT_EQ(BoxWord(), 1U);
    EXPECT_EQ(Texts(), (WordTexts{"1", "$1", "1"}));
    EXPECT_EQ(decimalChanges.count(), 0);
    EXPECT_EQ(hexChanges.count(), 1);
    EXPECT_EQ(binaryChanges.count(), 1);
    // QLineEdit::setText with an equal text raises no textChanged but moves the caret to the end.
    // The count of 0 alone would miss such a call; the caret still at 0 rules it out.
    EXPECT_EQ(decimal->cursorPosition(), 0);
}

} // namespace
} // namespace flagmill::test
