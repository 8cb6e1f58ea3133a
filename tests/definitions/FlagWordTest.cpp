// A word written as names and read back: the order and kinds of terms, the
// names that are written as numbers because they would not read back, the
// reading of every kind of term, and bounded messages for bad text.
#include "definitions/FlagWord.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "definitions/IniFlagGroup.h"

#include "numtext/NumberLiteral.h"

namespace flagmill {

// This stands outside the unnamed namespace because the comparison of two vectors looks for it in
// the namespace of TBadTerm, where names of an unnamed namespace are not found.
bool operator==(const TBadTerm& a, const TBadTerm& b) {
    return a.term == b.term && a.fault == b.fault && a.bits == b.bits && a.detail == b.detail;
}
// Found by GoogleTest through the argument's namespace, as the comparison is. The fault is printed
// as its number, and the bits are not printed, so two terms that differ only in their bits look
// alike in a message.
void PrintTo(const TBadTerm& bad, std::ostream* out) {
    *out << "{\"" << bad.term << "\", fault " << static_cast<int>(bad.fault) << ", \"" << bad.detail
         << "\"}";
}

namespace {

// The body holds just the keys of the group; the code base and the section header that
// ReadFlagGroup is asked for are put before it here.
TFlagGroup GroupOf(const std::string& body) {
    return ReadFlagGroup(TIniSnapshot::OfBytes("[CodeBases]\nLinux=\n[Linux:g]\n" + body),
                         "Linux:g");
}

// The flags of open() as a trace decodes them.
const TFlagGroup& OpenFlags() {
    // The group is read once, at the first call, and the reference stays valid for the rest of the
    // run. Bits count from 1, so Bit20 is 0x80000. Field1 covers bits 1 and 2, which have names of
    // their own as well, and the combination $101000 is made of bits 13 and 21, $410000 of bits 17
    // and 23.
    static const TFlagGroup group = GroupOf("Bit1=O_WRONLY\nBit2=O_RDWR\nBit7=O_CREAT\n"
                                            "Bit10=O_TRUNC\nBit13=O_DSYNC\nBit14=O_ASYNC\n"
                                            "Alias14=FASYNC\nBit17=O_DIRECTORY\nBit20=O_CLOEXEC\n"
                                            "Bit21=__O_SYNC\nBit23=__O_TMPFILE\n"
                                            "Field1=$3 O_ACCMODE\nField1.0=O_RDONLY\n"
                                            "Field1.1=O_WRONLY\nField1.2=O_RDWR\n"
                                            "Combination1=$101000 O_SYNC\n"
                                            "Combination2=$410000 O_TMPFILE\n");
    return group;
}

// The word of clone(): its low byte is the exit signal.
const TFlagGroup& CloneFlags() {
    // The keys of the field's values are decimal here: 17 is 0x11. The value 0 has no name, which
    // sets this field apart from O_ACCMODE, where 0 is O_RDONLY.
    static const TFlagGroup group = GroupOf("Bit9=CLONE_VM\nBit22=CLONE_CHILD_CLEARTID\n"
                                            "Bit25=CLONE_CHILD_SETTID\nField1=$FF CSIGNAL\n"
                                            "Field1.9=SIGKILL\nField1.17=SIGCHLD\n");
    return group;
}

// Names that could not be read back as their own bits, and two that could.
const TFlagGroup& NastyNames() {
    static const TFlagGroup group = [] {
        // Each name fails in its own way: "$4" on bit 1 would read back as bit 3, "0" as no bit at
        // all, and "Bit 7" on bit 5 as bit 7. "Bit 40" does no harm in a 32-bit word, which has no
        // such bit, and "-1" is not accepted as a literal, so both can serve as names.
        TFlagGroup nasty =
            GroupOf("Bit1=$4\nBit2=0\nBit3=A|B\nBit4=\" PADDED\"\nBit5=Bit 7\nBit6=Reserved\n"
                    "Bit7=Reserved\nBit10=NINE\nBit12=Bit 40\nBit13=-1\n");
        // Built by hand: a file's reading would skip an alias that another bit has.
        nasty.aliases[11] = {"NINE"};
        return nasty;
    }();
    return group;
}

// Combinations that share bits.
const TFlagGroup& Combinations() {
    // $3 and $6 share bit 2, and $30 lies wholly within $F0, so both a partial and a full overlap
    // are there to be decided.
    static const TFlagGroup group =
        GroupOf("Bit3=THIRD\nCombination1=$3 LOW_PAIR\nCombination2=$6 HIGH_PAIR\n"
                "Combination3=$30 PAIR_OF_FOUR\nCombination4=$F0 FOUR\n");
    return group;
}

// A domain field and flags, with personas that are one domain with some flags: a combination
// that holds a field's value.
const TFlagGroup& Personas() {
    // $4100001 is the field's value 1 with bits 21 and 27. $7000003 and $6000003 both hold the
    // value 3 and differ in bit 25 alone, so the word 0x7000003 contains all the bits of both.
    static const TFlagGroup group = GroupOf(
        "Bit21=MMAP_PAGE_ZERO\nBit25=SHORT_INODE\nBit26=WHOLE_SECONDS\nBit27=STICKY_TIMEOUTS\n"
        "Field1=$FF PER_MASK\nField1.0=PER_LINUX\nField1.1=PER_SVR4&PER_MASK\n"
        "Field1.3=PER_SCOSVR3&PER_MASK\n"
        "Combination1=$4100001 PER_SVR4\nCombination2=$7000003 PER_SCOSVR3\n"
        "Combination3=$6000003 PER_OSR5\n");
    return group;
}

// Independent flags whose word 0 has a name of its own.
const TFlagGroup& Protection() {
    // There is no field here, so nothing but the Zero key can name the word 0.
    static const TFlagGroup group =
        GroupOf("Bit1=PROT_READ\nBit2=PROT_WRITE\nBit3=PROT_EXEC\nZero=PROT_NONE\n");
    return group;
}

// Bits 1 to 32 of the capabilities, and bits 33 to 64 in their Upper group.
TFlagWord Capabilities() {
    // The second group counts its bits from 1 again: its Bit1 is bit 33 of the word and its Bit9
    // is bit 41.
    return TFlagWord(GroupOf("Bit1=CAP_CHOWN\nBit32=CAP_SETFCAP\nUpper=capabilities 32-63\n"),
                     GroupOf("Bit1=CAP_MAC_OVERRIDE\nBit9=CAP_CHECKPOINT_RESTORE\n"));
}

// Rows name their group by this value, so the table of rows can be built without reading any
// group; WordOf makes the word when a test runs.
enum class TSample { Open, Clone, Nasty, Combinations, Personas, Protection, None };

TFlagWord WordOf(TSample sample) {
    // There is no default label, so a compiler that warns about unhandled enumerators can point
    // out a sample added without a case.
    switch (sample) {
    case TSample::Open:
        return TFlagWord(OpenFlags());
    case TSample::Clone:
        return TFlagWord(CloneFlags());
    case TSample::Nasty:
        return TFlagWord(NastyNames());
    case TSample::Combinations:
        return TFlagWord(Combinations());
    case TSample::Personas:
        return TFlagWord(Personas());
    case TSample::Protection:
        return TFlagWord(Protection());
    // None leaves the switch and gets the word built without any group, which is 32 bits wide.
    case TSample::None:
        break;
    }
    return TFlagWord();
}

// The name becomes part of the test's name, so it has to be unique in the table and made of
// letters, digits and underscores.
struct FormatRow {
    const char* name;
    TSample group;
    std::uint64_t word;
    const char* expected;
};
// Without this, GoogleTest would show the parameter as raw bytes.
void PrintTo(const FormatRow& row, std::ostream* out) {
    *out << row.name;
}

class FormatTest : public testing::TestWithParam<FormatRow> {};

TEST_P(FormatTest, writes_terms_by_their_lowest_bit_then_the_uncovered_bits_as_one_literal) {
    const FormatRow& row = GetParam();
    const TFlagWord word = WordOf(row.group);
    EXPECT_EQ(word.Format(row.word), row.expected);
    // The expected text is read, not the one Format just gave, so the reading is checked on its
    // own even when the writing has failed.
    const TExpressionReading reading = word.Read(row.expected);
    EXPECT_TRUE(reading.Understood()) << DescribeBadTerms(reading);
    EXPECT_EQ(reading.word, row.word);
}

using S = TSample;

// In 0x490002 the field holds 2, so O_RDWR comes first; $410000 is whole and starts at bit 17, so
// O_TMPFILE stands before O_CLOEXEC at bit 20 although it reaches up to bit 23. In 0x80000043 the
// field's value 3 has no name and bit 32 has none either, so both join in the one literal
// $80000003 after O_CREAT. For 0x70, FOUR lacks 0x80, so PAIR_OF_FOUR takes 0x30 and $40 is left.
// For 0x7, LOW_PAIR takes bits 1 and 2, which rules out HIGH_PAIR, and bit 3 is written as THIRD.
INSTANTIATE_TEST_SUITE_P(
    Words, FormatTest,
    testing::Values(
        FormatRow{"openat_read_only_close_on_exec", S::Open, 0x80000, "O_RDONLY | O_CLOEXEC"},
        FormatRow{"zero_named_by_its_field", S::Open, 0, "O_RDONLY"},
        FormatRow{"field_value_then_bits", S::Open, 0x80241,
                  "O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC"},
        FormatRow{"field_value_of_one_bit_named_like_the_bit", S::Open, 0x2, "O_RDWR"},
        FormatRow{"unnamed_field_value_goes_into_the_literal", S::Open, 0x3, "$3"},
        FormatRow{"unnamed_field_value_with_other_bits", S::Open, 0x80000043,
                  "O_CREAT | $80000003"},
        FormatRow{"combination_instead_of_its_bits", S::Open, 0x101000, "O_RDONLY | O_SYNC"},
        FormatRow{"part_of_a_combination_is_its_bit", S::Open, 0x1000, "O_RDONLY | O_DSYNC"},
        FormatRow{"combination_at_its_lowest_bit", S::Open, 0x490002,
                  "O_RDWR | O_TMPFILE | O_CLOEXEC"},
        FormatRow{"first_name_written_not_the_alias", S::Open, 0x2000, "O_RDONLY | O_ASYNC"},
        FormatRow{"clone_exit_signal_and_flags", S::Clone, 0x1200011,
                  "SIGCHLD | CLONE_CHILD_CLEARTID | CLONE_CHILD_SETTID"},
        FormatRow{"clone_signal_value_without_a_name", S::Clone, 0x105, "CLONE_VM | $5"},
        FormatRow{"clone_zero_unnamed_is_zero", S::Clone, 0, "0"},
        FormatRow{"clone_zero_signal_writes_nothing_for_it", S::Clone, 0x1000000,
                  "CLONE_CHILD_SETTID"},
        FormatRow{"name_that_reads_as_a_hex_number", S::Nasty, 0x1, "$1"},
        FormatRow{"name_that_reads_as_zero", S::Nasty, 0x2, "$2"},
        FormatRow{"name_that_reads_as_a_number_beside_its_number", S::Nasty, 0x5, "$5"},
        FormatRow{"name_holding_a_bar", S::Nasty, 0x4, "$4"},
        FormatRow{"name_with_a_blank_at_its_end", S::Nasty, 0x8, "$8"},
        FormatRow{"name_that_reads_as_another_bit", S::Nasty, 0x10, "$10"},
        FormatRow{"name_of_two_bits", S::Nasty, 0x60, "$60"},
        FormatRow{"name_that_is_another_bits_alias", S::Nasty, 0x600, "$600"},
        FormatRow{"name_that_reads_as_a_bit_of_a_wider_word", S::Nasty, 0x800, "Bit 40"},
        FormatRow{"name_with_a_sign", S::Nasty, 0x1000, "-1"},
        FormatRow{"combinations_never_share_a_bit", S::Combinations, 0x7, "LOW_PAIR | THIRD"},
        FormatRow{"larger_combination_first", S::Combinations, 0xF0, "FOUR"},
        FormatRow{"smaller_combination_when_the_larger_is_not_whole", S::Combinations, 0x70,
                  "PAIR_OF_FOUR | $40"},
        FormatRow{"combination_holding_a_field_value_instead_of_value_and_bits", S::Personas,
                  0x4100001, "PER_SVR4"},
        FormatRow{"combination_holding_a_field_value_beside_other_bits", S::Personas, 0x4140001,
                  "PER_SVR4 | $40000"},
        FormatRow{"field_value_when_a_bit_of_the_combination_is_clear", S::Personas, 0x4000001,
                  "PER_SVR4&PER_MASK | STICKY_TIMEOUTS"},
        FormatRow{"no_combination_for_another_value_of_its_field", S::Personas, 0x4100000,
                  "PER_LINUX | MMAP_PAGE_ZERO | STICKY_TIMEOUTS"},
        FormatRow{"larger_combination_holding_a_field_value_first", S::Personas, 0x7000003,
                  "PER_SCOSVR3"},
        FormatRow{"smaller_combination_holding_the_same_value", S::Personas, 0x6000003, "PER_OSR5"},
        FormatRow{"zero_named_by_the_group", S::Protection, 0, "PROT_NONE"},
        FormatRow{"group_zero_name_only_for_the_word_0", S::Protection, 0x3,
                  "PROT_READ | PROT_WRITE"},
        FormatRow{"group_zero_name_never_beside_a_literal", S::Protection, 0x10, "$10"},
        FormatRow{"no_names_zero", S::None, 0, "0"},
        FormatRow{"no_names_unpadded", S::None, 0x4, "$4"},
        FormatRow{"no_names_all_bits", S::None, 0xFFFFFFFF, "$FFFFFFFF"}),
    [](const testing::TestParamInfo<FormatRow>& info) { return info.param.name; });

TEST(FlagWordTest, a_pair_of_groups_writes_and_reads_one_64_bit_word) {
    // State: capabilities 0-31 with its Upper group, capabilities 32-63.
    const TFlagWord word = Capabilities();
    EXPECT_EQ(word.Width(), 64);
    // The low half sets bits 1 and 32, the high half its bits 1, 9 and 32. The last of these is
    // bit 64 of the word, which has no name and so ends up in the literal.
    const std::uint64_t value = 0x80000101'80000001;
    EXPECT_EQ(word.Format(value),
              "CAP_CHOWN | CAP_SETFCAP | CAP_MAC_OVERRIDE | CAP_CHECKPOINT_RESTORE | "
              "$8000000000000000");
    EXPECT_EQ(word.Read(word.Format(value)).word, value);
    // "Bit n" counts through the whole pair, so "Bit 64" is the top bit of the second group; the
    // literal likewise spans both halves, and the two terms are joined by OR.
    EXPECT_EQ(word.Read("Bit 64 | 0x000001ffffffffff").word, 0x800001FF'FFFFFFFF);
    EXPECT_EQ(TFlagWord().Width(), 32);
}

// A row for good text leaves bad out and gets an empty list. A row for bad text gives nullopt,
// which the test also takes to mean that the reading's word is 0.
struct ReadRow {
    const char* name;
    std::string text;
    std::optional<std::uint64_t> word; // empty: not understood
    std::vector<TBadTerm> bad = {};
};
void PrintTo(const ReadRow& row, std::ostream* out) {
    *out << row.name;
}

class ReadTest : public testing::TestWithParam<ReadRow> {};

// The group mixes names that compete: Bit9 is called "Bit 3" and Bit10 is called "16", both forms
// that can be read without any group, while bits 5 and 6 share one name. Field2 covers bits 9 and
// 10, and its key $100 is the value in place, not shifted down to 1.
TEST_P(ReadTest, reads_the_word_or_names_the_terms_it_did_not_understand) {
    const ReadRow& row = GetParam();
    const TFlagGroup group = GroupOf("Bit1=O_WRONLY\nBit2=O_RDWR\nBit5=SHARED\nBit6=SHARED\n"
                                     "Bit7=O_CREAT\nAlias7=O_CREATE\nBit32=TOP\n"
                                     "Bit9=Bit 3\nBit10=16\n"
                                     "Field2=$300\nField2.0=LOW_ZERO\nField2.$100=LOW_ONE\n"
                                     "Combination1=$C00 BOTH\n");
    const TExpressionReading reading = TFlagWord(group).Read(row.text);
    EXPECT_EQ(reading.Understood(), row.word.has_value());
    // One bad term makes the whole word 0: the last row also holds O_WRONLY, yet none of its bits
    // come through.
    EXPECT_EQ(reading.word, row.word.value_or(0));
    EXPECT_EQ(reading.badTerms, row.bad);
    // The rows stay within the number of bad terms that are kept, so nothing may be left over to
    // count.
    EXPECT_EQ(reading.moreBadTerms, 0U);
}

using F = TTermFault;

// A fixed form wins over a name: "Bit 3" gives 0x4, not bit 9's 0x100, and "16" gives 0x10, not
// bit 10's 0x200. Literals may overlap names and each other because terms are joined by OR: 0x1,
// 0xF00 and 0x40 make 0xF41. A term that starts with a digit is taken for a number, so "1f" is a
// bad number, while "ff" is an unknown name. Blank text as a whole is NoText; a gap beside a bar
// is Empty. Ambiguous terms list their bits counted from 1.
INSTANTIATE_TEST_SUITE_P(
    Terms, ReadTest,
    testing::Values(
        ReadRow{"one_name", "O_RDWR", 0x2}, ReadRow{"names_joined", "O_WRONLY|O_CREAT", 0x41},
        ReadRow{"names_in_any_order", "O_CREAT | O_WRONLY", 0x41},
        ReadRow{"blanks_tabs_and_line_ends_around_terms", "  O_WRONLY\t|\r\n O_CREAT \n", 0x41},
        ReadRow{"duplicate_names_count_once", "O_WRONLY | O_WRONLY", 0x1},
        ReadRow{"alias", "O_CREATE", 0x40}, ReadRow{"field_value", "LOW_ONE", 0x100},
        ReadRow{"field_zero_value", "LOW_ZERO", 0x0},
        ReadRow{"field_zero_value_with_a_bit", "LOW_ZERO | TOP", 0x80000000},
        ReadRow{"combination", "BOTH", 0xC00},
        ReadRow{"name_case_counts", "o_wronly", std::nullopt, {{"o_wronly", F::Unknown, {}, ""}}},
        ReadRow{"blank_inside_a_name_counts",
                "O_ WRONLY",
                std::nullopt,
                {{"O_ WRONLY", F::Unknown, {}, ""}}},
        ReadRow{"shared_name_is_ambiguous",
                "SHARED",
                std::nullopt,
                {{"SHARED", F::Ambiguous, {5, 6}, ""}}},
        ReadRow{"default_caption_of_a_named_bit", "Bit 1", 0x1},
        ReadRow{"default_caption_wins_over_a_name_like_it", "Bit 3", 0x4},
        ReadRow{"number_wins_over_a_name_like_it", "16", 0x10},
        ReadRow{"default_caption_of_bit_32", "Bit 32", 0x80000000},
        ReadRow{"bit_33_is_unknown", "Bit 33", std::nullopt, {{"Bit 33", F::Unknown, {}, ""}}},
        ReadRow{"bit_0_is_unknown", "Bit 0", std::nullopt, {{"Bit 0", F::Unknown, {}, ""}}},
        ReadRow{"bit_with_leading_zero_is_unknown",
                "Bit 07",
                std::nullopt,
                {{"Bit 07", F::Unknown, {}, ""}}},
        ReadRow{"decimal", "12", 12}, ReadRow{"zero", "0", 0},
        ReadRow{"octal_by_leading_zero", "0644", 0644},
        ReadRow{"dollar_hex", "$80000000", 0x80000000},
        ReadRow{"hex_with_c_suffix", "0x80000000UL", 0x80000000}, ReadRow{"binary", "0b101", 0x5},
        ReadRow{"literal_with_names", "O_WRONLY | $F00 | 0b1000000", 0xF41},
        ReadRow{
            "hex_without_prefix",
            "1f",
            std::nullopt,
            {{"1f", F::BadNumber, {}, "\"1f\" is not a number; hexadecimal needs a prefix: 0x1f"}}},
        ReadRow{"letters_only_are_a_name_not_a_number",
                "ff",
                std::nullopt,
                {{"ff", F::Unknown, {}, ""}}},
        ReadRow{"bad_octal_digit",
                "09",
                std::nullopt,
                {{"09",
                  F::BadNumber,
                  {},
                  "\"09\" is not a number: \"9\" is not an octal digit (a leading 0 makes a "
                  "number octal)"}}},
        ReadRow{"beyond_the_word",
                "$100000000",
                std::nullopt,
                {{"$100000000", F::BeyondWord, {}, "\"$100000000\" does not fit a 32-bit word"}}},
        ReadRow{"signed_literal",
                "-1",
                std::nullopt,
                {{"-1",
                  F::BadNumber,
                  {},
                  "\"-1\" has a sign, which only a decimal number may carry, and only where a "
                  "negative number is allowed"}}},
        ReadRow{"empty_text", "", std::nullopt, {{"", F::NoText, {}, ""}}},
        ReadRow{"blank_text", " \t\n", std::nullopt, {{"", F::NoText, {}, ""}}},
        ReadRow{"empty_term_between_bars",
                "O_WRONLY || O_CREAT",
                std::nullopt,
                {{"", F::Empty, {}, ""}}},
        ReadRow{"trailing_bar", "O_WRONLY |", std::nullopt, {{"", F::Empty, {}, ""}}},
        ReadRow{
            "every_bad_term_named",
            "FOO | O_WRONLY | SHARED | 0x1FFFFFFFF",
            std::nullopt,
            {{"FOO", F::Unknown, {}, ""},
             {"SHARED", F::Ambiguous, {5, 6}, ""},
             {"0x1FFFFFFFF", F::BeyondWord, {}, "\"0x1FFFFFFFF\" does not fit a 32-bit word"}}}),
    [](const testing::TestParamInfo<ReadRow>& info) { return info.param.name; });

TEST(BoundedReadingTest, a_text_of_bars_keeps_the_first_bad_terms_and_counts_the_rest) {
    // State: 16 MiB of "|", one empty term more than bars.
    const std::size_t bars = 16U << 20U;
    // No term here holds a character, so each of the 16777217 terms is a bad one. Only the first
    // kKeptBadTerms are stored, which keeps the result small however long the text is.
    const TExpressionReading reading = TFlagWord(OpenFlags()).Read(std::string(bars, '|'));
    EXPECT_EQ(reading.badTerms.size(), kKeptBadTerms);
    // Kept and counted terms together must give bars + 1, so none is lost between the list and the
    // count.
    EXPECT_EQ(reading.moreBadTerms, bars + 1 - kKeptBadTerms);
    EXPECT_EQ(reading.word, 0U);
}

TEST(BoundedReadingTest, a_long_term_is_kept_cut_with_an_ellipsis_whole_characters_only) {
    // State: a megabyte of "A", and a term of two-byte characters.
    const TFlagWord word(OpenFlags());
    const TExpressionReading letters = word.Read(std::string(1U << 20U, 'A'));
    ASSERT_EQ(letters.badTerms.size(), 1U);
    // The ellipsis counts as one of the kept characters, hence one letter fewer than the limit.
    EXPECT_EQ(letters.badTerms[0].term, std::string(kKeptTermChars - 1, 'A') + "…");

    std::string accents;
    // One character above the limit is the shortest term that gets cut. Each takes two bytes, so a
    // cut by bytes would keep half as many, or could split one in the middle.
    for (std::size_t i = 0; i < kKeptTermChars + 1; ++i) {
        accents += "\xC3\xA9";
    }
    const TExpressionReading wide = word.Read(accents);
    ASSERT_EQ(wide.badTerms.size(), 1U);
    // The limit counts characters, so the kept part is twice as many bytes long, without the three
    // bytes of the ellipsis.
    EXPECT_EQ(wide.badTerms[0].term, accents.substr(0, 2 * (kKeptTermChars - 1)) + "…");

    // A term exactly at the limit stays whole and gets no ellipsis.
    const std::string exact(kKeptTermChars, 'B');
    EXPECT_EQ(word.Read(exact).badTerms.at(0).term, exact);
}

TEST(BoundedReadingTest, a_long_number_is_described_by_its_kept_part) {
    // The term is a well-formed decimal number, so the fault is its size and not its digits. The
    // message must quote the cut term, or it would be a megabyte long itself.
    const TExpressionReading reading = TFlagWord().Read(std::string(1U << 20U, '7'));
    ASSERT_EQ(reading.badTerms.size(), 1U);
    EXPECT_EQ(reading.badTerms[0].fault, TTermFault::BeyondWord);
    EXPECT_EQ(reading.badTerms[0].detail,
              "\"" + std::string(kKeptTermChars - 1, '7') + "…\" does not fit a 32-bit word");
}

TEST(DescribeBadTermsTest, says_for_each_bad_term_what_is_wrong_on_a_line_of_its_own) {
    const TFlagGroup group = GroupOf("Bit5=SHARED\nBit6=SHARED\n");
    // Five terms, each with a different fault: 4294967296 is 2 to the power 32, one more than the
    // word can hold, and the bar at the end leaves an empty fifth term behind it.
    const TExpressionReading reading = TFlagWord(group).Read("FOO | SHARED | $1G | 4294967296 |");
    // Lines are joined by line ends, with none after the last one.
    EXPECT_EQ(DescribeBadTerms(reading),
              "\"FOO\" is not a name of this group, \"Bit n\" or a number\n"
              "\"SHARED\" names more than one bit: Bit 5, Bit 6\n"
              "\"$1G\" is not a number: \"G\" is not a hexadecimal digit\n"
              "\"4294967296\" does not fit a 32-bit word\n"
              "an empty term: nothing stands between two bars, or before or after one");
    // A blank text says what a blank number says.
    EXPECT_EQ(DescribeBadTerms(TFlagWord().Read("")),
              DescribeNumberFault("", ReadNumberLiteral("", 32, false).fault, 32));
    for (const char* blank : {"", " \t "}) {
        EXPECT_EQ(DescribeBadTerms(TFlagWord().Read(blank)), "nothing to read");
    }
}

TEST(DescribeBadTermsTest, names_the_kept_terms_and_counts_the_rest) {
    // 1000 bars stand between 1001 empty terms, which is where the 1001 in the expected count
    // comes from.
    const TExpressionReading reading = TFlagWord().Read(std::string(1000, '|'));
    const std::string empty =
        "an empty term: nothing stands between two bars, or before or after one\n";
    std::string expected;
    for (std::size_t i = 0; i < kKeptBadTerms; ++i) {
        // Each kept line keeps its line end here because the line with the count follows it.
        expected += empty;
    }
    EXPECT_EQ(DescribeBadTerms(reading),
              expected + "… and " + std::to_string(1001 - kKeptBadTerms) + " more");
}

} // namespace
} // namespace flagmill
