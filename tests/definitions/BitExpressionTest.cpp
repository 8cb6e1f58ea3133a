// A word written as the names of its bits and read back: the expression's
// form, the reading of every kind of term, and the messages for bad ones.
#include "definitions/BitExpression.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace flagmill {

// Found by argument lookup, for the comparisons of the reading table.
bool operator==(const TBadTerm& a, const TBadTerm& b) {
    // The bits are compared too, so a reading that finds the right term and fault but lists only
    // bit 5 for "SHARED", where bits 5 and 6 are expected, still counts as different.
    return a.term == b.term && a.fault == b.fault && a.bits == b.bits;
}
// The fault appears as its number in the enum and the bits are left out, so a failure that shows
// two equal texts is a difference in the bits.
void PrintTo(const TBadTerm& bad, std::ostream* out) {
    *out << "{\"" << bad.term << "\", fault " << static_cast<int>(bad.fault) << "}";
}

namespace {

// A group that names bits 1, 2, 7 and 32, leaves bit 3 empty, gives bit 4 its
// default caption, and names bits 5 and 6 alike.
TGroupNames SampleGroup() {
    // Entries are indexed by bit number, so entry n stands for the mask 1 << (n - 1): entry 7 is
    // 0x40 and entry 32 is 0x80000000. Entries not set below keep the caption "Bit n".
    TGroupNames names = UnnamedGroup();
    names[1] = "O_WRONLY";
    names[2] = "O_RDWR";
    // An empty caption and a default one are two separate ways for a bit to count as unnamed when
    // a word is written. Entries 3 and 4 cover one each and come out as $4 and $8.
    names[3] = "";
    names[4] = "Bit 4";
    names[5] = "SHARED";
    // Writing gives the shared caption once for each set bit, but reading it cannot choose between
    // 0x10 and 0x20 and reports both positions.
    names[6] = "SHARED";
    names[7] = "O_CREAT";
    names[32] = "TOP";
    return names;
}

struct FormatRow {
    // Becomes the end of the test's name, so it must be unique within its table and hold only
    // letters, digits and underscores.
    const char* name;
    std::uint32_t word;
    bool sampleGroup; // else no names, as under "None"
    const char* expected;
};
// Without a PrintTo, GoogleTest shows a row as raw bytes when a test fails.
void PrintTo(const FormatRow& row, std::ostream* out) {
    *out << row.name;
}

class FormatTest : public testing::TestWithParam<FormatRow> {};

TEST_P(FormatTest, writes_named_bits_from_bit_one_up_then_the_unnamed_ones_as_one_hex_literal) {
    const FormatRow& row = GetParam();
    // The whole text is compared, so the rows also fix the " | " between terms, the upper-case hex
    // digits and the lack of leading zeros.
    EXPECT_EQ(FormatBitExpression(row.word, row.sampleGroup ? SampleGroup() : UnnamedGroup()),
              row.expected);
}

// 0x80000F71 shows the order: bits 1, 5, 6, 7 and 32 have names and come first, and the unnamed
// bits 9 to 12 are gathered into $F00 at the end, although they lie below bit 32. Zero has rows of
// its own because no bit is set and the text must still hold a term.
INSTANTIATE_TEST_SUITE_P(
    Words, FormatTest,
    testing::Values(FormatRow{"zero_is_zero", 0, true, "0"},
                    FormatRow{"zero_without_names_is_zero", 0, false, "0"},
                    FormatRow{"one_name", 0x1, true, "O_WRONLY"},
                    FormatRow{"names_in_bit_order", 0x43, true, "O_WRONLY | O_RDWR | O_CREAT"},
                    FormatRow{"top_bit_named", 0x80000000, true, "TOP"},
                    FormatRow{"empty_name_is_unnamed", 0x4, true, "$4"},
                    FormatRow{"default_caption_is_unnamed", 0x8, true, "$8"},
                    FormatRow{"unnamed_gathered_after_names", 0x80000F71, true,
                              "O_WRONLY | SHARED | SHARED | O_CREAT | TOP | $F00"},
                    FormatRow{"unnamed_only", 0x0000000C, true, "$C"},
                    FormatRow{"no_names_top_bit", 0x80000000, false, "$80000000"},
                    FormatRow{"no_names_all_bits", 0xFFFFFFFF, false, "$FFFFFFFF"},
                    FormatRow{"no_names_unpadded", 0x4, false, "$4"}),
    [](const testing::TestParamInfo<FormatRow>& info) { return info.param.name; });

// An understood text gives the word and leaves the bad terms at their empty default; a refused one
// gives std::nullopt and lists its faults in the order of the terms.
struct ReadRow {
    const char* name;
    // A std::string because some rows build their digits at run time, such as "0b1" followed by 32
    // zeros.
    std::string text;
    std::optional<std::uint32_t> word; // empty: not understood
    std::vector<TBadTerm> bad = {};
};
void PrintTo(const ReadRow& row, std::ostream* out) {
    *out << row.name;
}

class ReadTest : public testing::TestWithParam<ReadRow> {};

TEST_P(ReadTest, reads_the_word_or_names_every_term_it_did_not_understand) {
    const ReadRow& row = GetParam();
    const TExpressionReading reading = ReadBitExpression(row.text, SampleGroup());
    EXPECT_EQ(reading.Understood(), row.word.has_value());
    // One bad term voids the whole word: "FOO | O_WRONLY | SHARED | 0x1FFFFFFFF" holds a good
    // name, yet the word must be 0 and not 0x1.
    EXPECT_EQ(reading.word, row.word.value_or(0));
    EXPECT_EQ(reading.badTerms, row.bad);
}

using F = TTermFault;

// Terms are combined with OR, so "O_WRONLY | $F00 | 0b1000000" gives 0x1 + 0xF00 + 0x40 = 0xF41
// and a repeated name changes nothing. A literal that fits 64 bits but not 32 is BeyondWord, while
// one of 17 significant hex digits is BadNumber, as are signs and bare prefixes. "Bit 33" and "Bit
// 07" are Unknown, since they are taken for names and not for numbers. A wholly blank text is
// NoText; Empty is kept for a gap beside a bar.
INSTANTIATE_TEST_SUITE_P(
    Terms, ReadTest,
    testing::Values(
        ReadRow{"one_name", "O_RDWR", 0x2}, ReadRow{"names_joined", "O_WRONLY|O_CREAT", 0x41},
        ReadRow{"names_in_any_order", "O_CREAT | O_WRONLY", 0x41},
        ReadRow{"blanks_tabs_and_line_ends_around_terms", "  O_WRONLY\t|\r\n O_CREAT \n", 0x41},
        ReadRow{"duplicate_names_count_once", "O_WRONLY | O_WRONLY", 0x1},
        ReadRow{"name_case_counts", "o_wronly", std::nullopt, {{"o_wronly", F::Unknown, {}}}},
        ReadRow{"blank_inside_a_name_counts",
                "O_ WRONLY",
                std::nullopt,
                {{"O_ WRONLY", F::Unknown, {}}}},
        ReadRow{
            "shared_name_is_ambiguous", "SHARED", std::nullopt, {{"SHARED", F::Ambiguous, {5, 6}}}},
        ReadRow{"default_caption_of_a_named_bit", "Bit 1", 0x1},
        ReadRow{"default_caption_of_an_unnamed_bit", "Bit 3", 0x4},
        ReadRow{"default_caption_of_bit_32", "Bit 32", 0x80000000},
        ReadRow{"bit_33_is_unknown", "Bit 33", std::nullopt, {{"Bit 33", F::Unknown, {}}}},
        ReadRow{"bit_0_is_unknown", "Bit 0", std::nullopt, {{"Bit 0", F::Unknown, {}}}},
        ReadRow{"bit_100_is_unknown", "Bit 100", std::nullopt, {{"Bit 100", F::Unknown, {}}}},
        ReadRow{"bit_with_letter_is_unknown", "Bit 3x", std::nullopt, {{"Bit 3x", F::Unknown, {}}}},
        ReadRow{"bit_in_other_case_is_unknown", "bit 3", std::nullopt, {{"bit 3", F::Unknown, {}}}},
        ReadRow{"bit_with_leading_zero_is_unknown",
                "Bit 07",
                std::nullopt,
                {{"Bit 07", F::Unknown, {}}}},
        ReadRow{"decimal", "12", 12}, ReadRow{"zero", "0", 0},
        ReadRow{"dollar_hex", "$80000000", 0x80000000}, ReadRow{"zero_x_hex", "0x80241", 0x80241},
        ReadRow{"upper_zero_x_hex", "0XfF", 0xFF}, ReadRow{"binary", "0b101", 0x5},
        ReadRow{"upper_binary", "0B11", 0x3},
        ReadRow{"literal_with_names", "O_WRONLY | $F00 | 0b1000000", 0xF41},
        ReadRow{"largest_word", "$FFFFFFFF", 0xFFFFFFFF},
        ReadRow{"largest_decimal", "4294967295", 0xFFFFFFFF},
        ReadRow{"decimal_beyond_32_bits",
                "4294967296",
                std::nullopt,
                {{"4294967296", F::BeyondWord, {}}}},
        ReadRow{
            "hex_beyond_32_bits", "$100000000", std::nullopt, {{"$100000000", F::BeyondWord, {}}}},
        ReadRow{"binary_beyond_32_bits",
                "0b1" + std::string(32, '0'),
                std::nullopt,
                {{"0b1" + std::string(32, '0'), F::BeyondWord, {}}}},
        ReadRow{"negative_hex_pattern",
                "$FFFFFFFFFFFFFFFF",
                std::nullopt,
                {{"$FFFFFFFFFFFFFFFF", F::BeyondWord, {}}}},
        ReadRow{"signed_literal", "-1", std::nullopt, {{"-1", F::BadNumber, {}}}},
        ReadRow{"plus_literal", "+1", std::nullopt, {{"+1", F::BadNumber, {}}}},
        ReadRow{"bad_hex_digit", "$1G", std::nullopt, {{"$1G", F::BadNumber, {}}}},
        ReadRow{"prefix_alone", "0x", std::nullopt, {{"0x", F::BadNumber, {}}}},
        ReadRow{"binary_prefix_alone", "0b", std::nullopt, {{"0b", F::BadNumber, {}}}},
        ReadRow{"bad_binary_digit", "0b102", std::nullopt, {{"0b102", F::BadNumber, {}}}},
        ReadRow{"hex_beyond_64_bits",
                "$1" + std::string(16, '0'),
                std::nullopt,
                {{"$1" + std::string(16, '0'), F::BadNumber, {}}}},
        ReadRow{"empty_text", "", std::nullopt, {{"", F::NoText, {}}}},
        ReadRow{"blank_text", " \t\n", std::nullopt, {{"", F::NoText, {}}}},
        ReadRow{
            "empty_term_between_bars", "O_WRONLY || O_CREAT", std::nullopt, {{"", F::Empty, {}}}},
        ReadRow{"trailing_bar", "O_WRONLY |", std::nullopt, {{"", F::Empty, {}}}},
        ReadRow{"every_bad_term_named",
                "FOO | O_WRONLY | SHARED | 0x1FFFFFFFF",
                std::nullopt,
                {{"FOO", F::Unknown, {}},
                 {"SHARED", F::Ambiguous, {5, 6}},
                 {"0x1FFFFFFFF", F::BeyondWord, {}}}}),
    [](const testing::TestParamInfo<ReadRow>& info) { return info.param.name; });

TEST(ReadNamesFirstTest, a_name_that_reads_as_another_term_means_its_own_bit) {
    // State: bit 9 is named "Bit 3" and bit 10 "16", bits 3 and 5 are unnamed.
    // Expected: those terms read as bits 9 and 10, so that writing and reading
    // back keeps the word.
    TGroupNames names = UnnamedGroup();
    names[9] = "Bit 3";
    names[10] = "16";
    EXPECT_EQ(ReadBitExpression("Bit 3", names).word, 0x100U);
    EXPECT_EQ(ReadBitExpression("16", names).word, 0x200U);
    // 0x314 sets bits 3, 5, 9 and 10. The last two are written by their names and the first two as
    // 0x4 + 0x10 = $14.
    const std::uint32_t word = 0x314;
    EXPECT_EQ(FormatBitExpression(word, names), "Bit 3 | 16 | $14");
    // If the default captions and numbers were tried before the names, "Bit 3" would give 0x4 and
    // "16" would give 0x10, and the text would read back as 0x14.
    EXPECT_EQ(ReadBitExpression(FormatBitExpression(word, names), names).word, word);
}

struct NumberRow {
    const char* name;
    std::string text;
    // Signed and 64 bits wide, as a number may be negative here; std::nullopt means the text is
    // refused.
    std::optional<std::int64_t> value;
};
void PrintTo(const NumberRow& row, std::ostream* out) {
    *out << row.name;
}

class NumberTextTest : public testing::TestWithParam<NumberRow> {};

// ParseNumberText is wider than the terms of an expression: it takes "-1", which ReadBitExpression
// refuses as BadNumber.
TEST_P(NumberTextTest, reads_a_number_as_a_typed_number_is_read) {
    EXPECT_EQ(ParseNumberText(GetParam().text), GetParam().value);
}

// Binary digits are counted after the leading zeros, so 70 zeros and a 1 give 1, while a 1 with 64
// zeros needs 65 bits and is refused. Sixty-four ones fill the word and read as the two's
// complement pattern -1. Blanks are allowed in front but not behind, and a minus sign may stand
// before "$" but not before "0b".
INSTANTIATE_TEST_SUITE_P(
    Numbers, NumberTextTest,
    testing::Values(NumberRow{"decimal", "524865", 524865}, NumberRow{"negative_decimal", "-1", -1},
                    NumberRow{"leading_blanks", "  7", 7},
                    NumberRow{"dollar_hex", "$80241", 0x80241},
                    NumberRow{"zero_x_hex", "0x80241", 0x80241},
                    NumberRow{"negated_hex", "-$10", -16}, NumberRow{"binary", "0b1001", 9},
                    NumberRow{"binary_leading_zeros", "0b" + std::string(70, '0') + "1", 1},
                    NumberRow{"binary_64_digits_is_a_pattern", "0b" + std::string(64, '1'), -1},
                    NumberRow{"binary_65_digits", "0b1" + std::string(64, '0'), std::nullopt},
                    NumberRow{"binary_with_blank", "0b1 1", std::nullopt},
                    NumberRow{"binary_with_sign", "-0b1", std::nullopt},
                    NumberRow{"decimal_beyond_64_bits", "9223372036854775808", std::nullopt},
                    NumberRow{"trailing_blank", "1 ", std::nullopt},
                    NumberRow{"word", "flags", std::nullopt}, NumberRow{"empty", "", std::nullopt}),
    [](const testing::TestParamInfo<NumberRow>& info) { return info.param.name; });

TEST(DescribeBadTermsTest, says_for_each_bad_term_what_is_wrong_on_a_line_of_its_own) {
    // The bar at the end opens a fifth term with nothing in it, which accounts for the fifth
    // message.
    const TExpressionReading reading =
        ReadBitExpression("FOO | SHARED | $1G | 4294967296 |", SampleGroup());
    // Line ends stand between the messages only; the last one has none.
    EXPECT_EQ(DescribeBadTerms(reading.badTerms),
              "\"FOO\" is not a name of this group, \"Bit 1\" to \"Bit 32\" or a number.\n"
              "\"SHARED\" names more than one bit: Bit 5, Bit 6.\n"
              "\"$1G\" is not a valid number.\n"
              "\"4294967296\" lies outside 0 to $FFFFFFFF.\n"
              "An empty term: nothing stands between two bars, or before or after one.");
    EXPECT_EQ(DescribeBadTerms(ReadBitExpression("", SampleGroup()).badTerms),
              "There is nothing to read: the text is empty.");
}

TEST(DescribeBadTermsTest, names_the_first_terms_and_counts_the_rest_past_its_limit) {
    // A pasted text of many bars holds one empty term more than bars.
    const TExpressionReading reading = ReadBitExpression(std::string(1000, '|'), SampleGroup());
    // Bars separate terms, so n bars give n + 1 of them, and each gap is reported by itself.
    ASSERT_EQ(reading.badTerms.size(), 1001U);
    const std::string text = DescribeBadTerms(reading.badTerms, 3);
    const std::string empty =
        "An empty term: nothing stands between two bars, or before or after one.\n";
    // Past the limit each listed message keeps its line end and the remainder is counted: 1001 - 3
    // = 998.
    EXPECT_EQ(text, empty + empty + empty + "… and 998 more.");
    // A limit equal to the number of terms leaves none to count, so the closing line must be
    // absent.
    EXPECT_EQ(DescribeBadTerms(reading.badTerms, 1001).find("more"), std::string::npos);
}

} // namespace
} // namespace flagmill
