// Numbers as programmers copy them: C's forms and suffixes, "$" hexadecimal,
// the width of the word, and a message for each number that does not read.
#include "numtext/NumberLiteral.h"

#include <cstdint>
#include <fstream>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

#include "numtext/QuotedInput.h"

namespace flagmill {
namespace {

using F = TNumberFault;

// Input and expected outcome of one reading. Rows that expect a fault leave the value out, since
// it is compared only when the fault is None.
struct LiteralRow {
    const char* name;
    std::string text;
    int width;
    // False refuses a plus sign as well: "+1" then gives the same fault as "-1".
    bool allowNegative;
    TNumberFault fault;
    std::uint64_t value = 0;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the row
// type. Without it a failing row would be printed as raw bytes, which for a string include
// addresses that change between runs.
void PrintTo(const LiteralRow& row, std::ostream* out) {
    *out << row.name;
}

class NumberLiteralTest : public testing::TestWithParam<LiteralRow> {};

// Ok() is checked against the fault on every row, so the two ways of asking for success cannot
// drift apart. The value is left unchecked after a fault.
TEST_P(NumberLiteralTest, reads_the_bits_of_the_word_or_says_why_not) {
    const LiteralRow& row = GetParam();
    const TNumberReading reading = ReadNumberLiteral(row.text, row.width, row.allowNegative);
    EXPECT_EQ(reading.fault, row.fault);
    EXPECT_EQ(reading.Ok(), row.fault == F::None);
    if (row.fault == F::None) {
        EXPECT_EQ(reading.value, row.value);
    }
}

// Expected values are written in the base of the text where that helps: 0644 is octal in both and
// equals 420. A suffix may hold one u and one unbroken run of up to two l, so "1lul" fails, while
// "0xfull" is the digit f followed by ull. The width decides what fits: "0b1" with 32 zeros is
// 2^32 and needs 33 bits. Negative decimals reach down to the lowest signed value of the width and
// read as two's complement bits, so "-1" is 0xFFFFFFFF in 32 bits and "-2147483649" is too wide.
INSTANTIATE_TEST_SUITE_P(
    Forms, NumberLiteralTest,
    testing::Values(
        LiteralRow{"decimal", "524865", 32, false, F::None, 524865},
        LiteralRow{"zero", "0", 32, false, F::None, 0},
        LiteralRow{"octal_by_leading_zero", "0644", 32, false, F::None, 0644},
        LiteralRow{"octal_file_mode", "0100644", 32, false, F::None, 0100644},
        LiteralRow{"octal_zeros", "000", 32, false, F::None, 0},
        LiteralRow{"zero_o_octal", "0o755", 32, false, F::None, 0755},
        LiteralRow{"zero_upper_o_octal", "0O17", 32, false, F::None, 017},
        LiteralRow{"zero_x_hex", "0x80241", 32, false, F::None, 0x80241},
        LiteralRow{"zero_upper_x_mixed_digits", "0XfF", 32, false, F::None, 0xFF},
        LiteralRow{"dollar_hex", "$80000000", 32, false, F::None, 0x80000000},
        LiteralRow{"binary", "0b101", 32, false, F::None, 5},
        LiteralRow{"upper_binary", "0B11", 32, false, F::None, 3},
        LiteralRow{"many_leading_zeros", "0x" + std::string(100, '0') + "1", 32, false, F::None, 1},
        LiteralRow{"suffix_ul", "0x80000000UL", 32, false, F::None, 0x80000000},
        LiteralRow{"suffix_u", "10u", 32, false, F::None, 10},
        LiteralRow{"suffix_lu_mixed_case", "10lU", 32, false, F::None, 10},
        LiteralRow{"suffix_ull", "0xfull", 64, false, F::None, 0xF},
        LiteralRow{"suffix_llu", "7LLu", 64, false, F::None, 7},
        LiteralRow{"suffix_on_octal", "0644L", 32, false, F::None, 0644},
        LiteralRow{"suffix_on_zero", "0u", 32, false, F::None, 0},
        LiteralRow{"largest_32_bit", "4294967295", 32, false, F::None, 0xFFFFFFFF},
        LiteralRow{"largest_64_bit", "18446744073709551615", 64, false, F::None,
                   0xFFFFFFFFFFFFFFFF},
        LiteralRow{"capabilities_in_64_bits", "0x000001ffffffffff", 64, false, F::None,
                   0x1FFFFFFFFFF},
        LiteralRow{"negative_one_in_32_bits", "-1", 32, true, F::None, 0xFFFFFFFF},
        LiteralRow{"negative_one_in_64_bits", "-1", 64, true, F::None, 0xFFFFFFFFFFFFFFFF},
        LiteralRow{"lowest_32_bit", "-2147483648", 32, true, F::None, 0x80000000},
        LiteralRow{"lowest_64_bit", "-9223372036854775808", 64, true, F::None, 0x8000000000000000},
        LiteralRow{"minus_zero", "-0", 32, true, F::None, 0},
        LiteralRow{"plus_decimal", "+5", 32, true, F::None, 5},
        LiteralRow{"empty", "", 32, false, F::Empty},
        LiteralRow{"word", "flags", 32, false, F::NotANumber},
        LiteralRow{"prefix_alone", "0x", 32, false, F::NotANumber},
        LiteralRow{"dollar_alone", "$", 32, false, F::NotANumber},
        LiteralRow{"sign_alone", "-", 32, true, F::NotANumber},
        LiteralRow{"suffix_alone", "UL", 32, false, F::NotANumber},
        LiteralRow{"blank_inside", "1 2", 32, false, F::NotANumber},
        LiteralRow{"two_u_suffixes", "1uu", 32, false, F::NotANumber},
        LiteralRow{"three_l_suffixes", "1lll", 32, false, F::NotANumber},
        LiteralRow{"split_l_suffixes", "1lul", 32, false, F::NotANumber},
        LiteralRow{"letters_past_the_digits", "12abz", 32, false, F::NotANumber},
        LiteralRow{"hex_letters_without_prefix", "ff", 32, false, F::HexNoPrefix},
        LiteralRow{"hex_digits_without_prefix", "1f", 32, false, F::HexNoPrefix},
        LiteralRow{"hex_with_leading_zero_without_prefix", "0ff", 32, false, F::HexNoPrefix},
        LiteralRow{"capability_mask_without_prefix", "000001ffffffffff", 64, false,
                   F::MaskNoPrefix},
        LiteralRow{"nine_in_octal", "09", 32, false, F::BadDigit},
        LiteralRow{"two_in_binary", "0b102", 32, false, F::BadDigit},
        LiteralRow{"eight_in_zero_o_octal", "0o8", 32, false, F::BadDigit},
        LiteralRow{"letter_in_hex", "$1G", 32, false, F::BadDigit},
        LiteralRow{"decimal_beyond_32_bits", "4294967296", 32, false, F::TooWide},
        LiteralRow{"hex_beyond_32_bits", "$100000000", 32, false, F::TooWide},
        LiteralRow{"binary_beyond_32_bits", "0b1" + std::string(32, '0'), 32, false, F::TooWide},
        LiteralRow{"octal_beyond_32_bits", "040000000000", 32, false, F::TooWide},
        LiteralRow{"decimal_beyond_64_bits", "18446744073709551616", 64, false, F::TooWide},
        LiteralRow{"hex_beyond_64_bits", "$1" + std::string(16, '0'), 64, false, F::TooWide},
        LiteralRow{"very_long_decimal", std::string(1000, '9'), 64, false, F::TooWide},
        LiteralRow{"below_lowest_32_bit", "-2147483649", 32, true, F::TooWide},
        LiteralRow{"below_lowest_64_bit", "-9223372036854775809", 64, true, F::TooWide},
        LiteralRow{"negative_where_no_sign_may_stand", "-1", 32, false, F::NegativeNotDec},
        LiteralRow{"plus_where_no_sign_may_stand", "+1", 32, false, F::NegativeNotDec},
        LiteralRow{"negative_hex", "-0x10", 32, true, F::NegativeNotDec},
        LiteralRow{"negative_dollar_hex", "-$10", 32, true, F::NegativeNotDec},
        LiteralRow{"negative_octal", "-0644", 32, true, F::NegativeNotDec},
        LiteralRow{"negative_hex_letters", "-ff", 32, true, F::NegativeNotDec}),
    [](const testing::TestParamInfo<LiteralRow>& info) { return info.param.name; });

// One text together with the complete message expected for it. The message is compared as a whole,
// so any change of wording must be made here too.
struct MessageRow {
    const char* name;
    std::string text;
    int width;
    bool allowNegative;
    const char* message;
};
// Needed for each row type separately, since GoogleTest picks the printer by the type of the
// parameter.
void PrintTo(const MessageRow& row, std::ostream* out) {
    *out << row.name;
}

class NumberFaultMessageTest : public testing::TestWithParam<MessageRow> {};

// The fault comes from the reader and is not written in the row, so a text put in the wrong class
// shows up as the wrong message. Reading and describing must be given the same width, because the
// message names it.
TEST_P(NumberFaultMessageTest, names_the_text_and_what_would_make_it_a_number) {
    const MessageRow& row = GetParam();
    const TNumberReading reading = ReadNumberLiteral(row.text, row.width, row.allowNegative);
    EXPECT_EQ(DescribeNumberFault(row.text, reading.fault, row.width), row.message);
}

// The article follows the spoken number: "a 32-bit" but "an 8-bit" and "an 11-bit". The too-wide
// rows sit just past their limits, as 8 bits end at 255 and 11 bits at 2047. The offending digit
// is quoted as a whole character: the two bytes C3 A9 are one UTF-8 letter, and quoting the first
// alone would make the message invalid UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Messages, NumberFaultMessageTest,
    testing::Values(
        MessageRow{"too_wide_names_32_bits", "4294967296", 32, false,
                   "\"4294967296\" does not fit a 32-bit word"},
        MessageRow{"too_wide_names_64_bits", "0x10000000000000000", 64, false,
                   "\"0x10000000000000000\" does not fit a 64-bit word"},
        MessageRow{"too_wide_says_an_8_bit_word", "256", 8, false,
                   "\"256\" does not fit an 8-bit word"},
        MessageRow{"too_wide_says_an_11_bit_word", "2048", 11, false,
                   "\"2048\" does not fit an 11-bit word"},
        MessageRow{"hex_without_prefix_suggests_one", "ff", 32, false,
                   "\"ff\" is not a number; hexadecimal needs a prefix: 0xff"},
        MessageRow{"octal_digit_named", "09", 32, false,
                   "\"09\" is not a number: \"9\" is not an octal digit (a leading 0 makes a "
                   "number octal)"},
        MessageRow{"binary_digit_named", "0b102", 32, false,
                   "\"0b102\" is not a number: \"2\" is not a binary digit"},
        MessageRow{"whole_character_named", "0x1\xC3\xA9", 32, false,
                   "\"0x1\xC3\xA9\" is not a number: \"\xC3\xA9\" is not a hexadecimal digit"},
        MessageRow{"not_a_number", "flags", 32, false, "\"flags\" is not a number"},
        MessageRow{"empty", "", 32, false, "nothing to read"},
        MessageRow{"sign", "-0x1", 32, true,
                   "\"-0x1\" has a sign, which only a decimal number may carry, and only where "
                   "a negative number is allowed"}),
    [](const testing::TestParamInfo<MessageRow>& info) { return info.param.name; });

using B = TUnprefixedBase;

// Carries no width and no sign permission, because the test fixes both for the whole table. As
// above, the value is left out where a fault is expected.
struct UnprefixedRow {
    const char* name;
    std::string text;
    // Decides how digits without a prefix are read. A prefix such as 0x or $ still wins: "0x1f" is
    // 31 even when octal is asked for.
    TUnprefixedBase unprefixed;
    TNumberFault fault;
    std::uint64_t value = 0;
};
// Shows the row's name in failure output in place of a dump of its bytes.
void PrintTo(const UnprefixedRow& row, std::ostream* out) {
    *out << row.name;
}

class UnprefixedNumberTest : public testing::TestWithParam<UnprefixedRow> {};

// Signs are allowed in this call, so where "-1" is refused as hexadecimal or octal the refusal
// comes from the base and not from the caller's setting.
TEST_P(UnprefixedNumberTest, reads_in_the_base_asked_for_or_refuses_to_guess) {
    const UnprefixedRow& row = GetParam();
    const TNumberReading reading = ReadNumberLiteral(row.text, 64, true, row.unprefixed);
    EXPECT_EQ(reading.fault, row.fault);
    if (row.fault == F::None) {
        EXPECT_EQ(reading.value, row.value);
    }
}

// With C's rules, 8 or 16 digits that begin with 0 look like a mask and are refused if octal and
// hexadecimal would disagree. "00000400" is refused, but "0000000000000007" is 7 either way and
// reads. Texts of 7, 9 or 17 digits, or with a suffix, stay octal. In hexadecimal the doubt lies
// with 0b: "0b000000" has 8 characters and could be a mask or a binary number, one more digit
// makes it binary, and the f in "0b00000000000f00" makes it hexadecimal. Asking for octal settles
// the question, so a mask-shaped text reads as octal there.
INSTANTIATE_TEST_SUITE_P(
    Bases, UnprefixedNumberTest,
    testing::Values(
        // C's rules, where /proc's masks would be misread.
        UnprefixedRow{"c_signal_mask_is_ambiguous", "0000000000010000", B::C, F::MaskNoPrefix},
        UnprefixedRow{"c_short_mask_is_ambiguous", "00000400", B::C, F::MaskNoPrefix},
        UnprefixedRow{"c_mask_with_nine", "0000000000000900", B::C, F::MaskNoPrefix},
        UnprefixedRow{"c_capability_mask", "000001ffffffffff", B::C, F::MaskNoPrefix},
        UnprefixedRow{"c_zero_mask_reads", "0000000000000000", B::C, F::None, 0},
        UnprefixedRow{"c_short_zero_mask_reads", "00000000", B::C, F::None, 0},
        UnprefixedRow{"c_mask_of_one_low_digit_reads", "0000000000000007", B::C, F::None, 7},
        UnprefixedRow{"c_mask_of_digit_eight", "0000000000000008", B::C, F::MaskNoPrefix},
        UnprefixedRow{"c_octal_of_7_digits", "0100644", B::C, F::None, 0100644},
        UnprefixedRow{"c_octal_of_9_digits", "010000000", B::C, F::None, 010000000},
        UnprefixedRow{"c_octal_of_17_digits", "00000000000010000", B::C, F::None, 010000},
        UnprefixedRow{"c_octal_mode", "0644", B::C, F::None, 0644},
        UnprefixedRow{"c_octal_with_suffix", "00000100u", B::C, F::None, 0100},
        UnprefixedRow{"c_signed_mask_shape", "-0000000000010000", B::C, F::NegativeNotDec},
        UnprefixedRow{"c_decimal_of_16_digits", "8000001000004200", B::C, F::None,
                      8000001000004200},
        UnprefixedRow{"c_decimal_mode_stays_decimal", "4755", B::C, F::None, 4755},
        UnprefixedRow{"c_prefixed_mask", "0x0000000000010000", B::C, F::None, 0x10000},
        // Hexadecimal, as /proc prints masks.
        UnprefixedRow{"hex_signal_mask", "0000000000010000", B::Hex, F::None, 0x10000},
        UnprefixedRow{"hex_mask_with_letters", "000001ffffffffff", B::Hex, F::None, 0x1FFFFFFFFFF},
        UnprefixedRow{"hex_real_time_mask", "8000001000004200", B::Hex, F::None,
                      0x8000001000004200},
        UnprefixedRow{"hex_mask_beginning_0b", "0b00000000000f00", B::Hex, F::None,
                      0x0b00000000000f00},
        UnprefixedRow{"hex_mask_of_0b_and_binary_digits", "0b000000", B::Hex, F::MaskNoPrefix},
        UnprefixedRow{"hex_longer_binary", "0b0000000", B::Hex, F::None, 0},
        UnprefixedRow{"hex_short_number", "ff", B::Hex, F::None, 0xFF},
        UnprefixedRow{"hex_number_with_suffix", "10UL", B::Hex, F::None, 0x10},
        UnprefixedRow{"hex_prefixed_binary", "0b101", B::Hex, F::None, 5},
        UnprefixedRow{"hex_prefixed_octal", "0o17", B::Hex, F::None, 017},
        UnprefixedRow{"hex_dollar", "$ff", B::Hex, F::None, 0xFF},
        UnprefixedRow{"hex_no_sign", "-1", B::Hex, F::NegativeNotDec},
        UnprefixedRow{"hex_bad_digit", "fg", B::Hex, F::BadDigit},
        UnprefixedRow{"hex_too_wide", "10000000000000000", B::Hex, F::TooWide},
        // Octal, as stat -c %a prints a mode.
        UnprefixedRow{"octal_mode", "4755", B::Octal, F::None, 04755},
        UnprefixedRow{"octal_mode_with_zero", "0644", B::Octal, F::None, 0644},
        UnprefixedRow{"octal_mask_shape", "0000000000010000", B::Octal, F::None, 010000},
        UnprefixedRow{"octal_digit_eight", "8", B::Octal, F::BadDigit},
        UnprefixedRow{"octal_hex_letters", "ff", B::Octal, F::HexNoPrefix},
        UnprefixedRow{"octal_prefixed_hex", "0x1f", B::Octal, F::None, 0x1F},
        UnprefixedRow{"octal_no_sign", "-1", B::Octal, F::NegativeNotDec}),
    [](const testing::TestParamInfo<UnprefixedRow>& info) { return info.param.name; });

// A plain TEST may share the name of the fixture above, because the parameterized tests are
// registered under their instantiation's prefix, as Bases/UnprefixedNumberTest.
TEST(UnprefixedNumberTest, messages_say_how_to_write_a_mask_and_quote_at_most_80_characters) {
    struct Row {
        std::string text;
        TUnprefixedBase unprefixed;
        std::string message;
    };
    // With a character or two added this is longer than the 80 characters a message quotes, and
    // too long to have the shape of a mask.
    const std::string zeros(100, '0');
    // Each suggested spelling must itself read without doubt. For "0b000001" the binary form gains
    // a zero, "0b0000001", because nine characters no longer look like a mask. Texts that are cut
    // get advice in words, "write 0x before it", since a spelling built from a shortened text
    // would be a different number. For the same reason a bad digit in a cut text is mentioned but
    // not quoted, as it may lie beyond the part shown.
    const std::vector<Row> rows = {
        {"0000000000010000", B::C,
         "\"0000000000010000\" is ambiguous: /proc writes masks in hexadecimal, and C reads a "
         "leading 0 as octal; write 0x0000000000010000 or 0o0000000000010000"},
        {"000001ffffffffff", B::C,
         "\"000001ffffffffff\" needs a prefix: /proc writes masks in hexadecimal; write "
         "0x000001ffffffffff"},
        {"0b000001", B::Hex,
         "\"0b000001\" is ambiguous: /proc writes masks in hexadecimal, and 0b begins a binary "
         "number; write 0x0b000001 or 0b0000001"},
        {"8", B::Octal,
         "\"8\" is not a number: \"8\" is not an octal digit (numbers without a prefix are read "
         "as octal)"},
        {zeros + "ff", B::C,
         "\"" + std::string(79, '0') +
             "…\" is not a number; hexadecimal needs a prefix: write 0x before it"},
        {zeros + "9", B::C,
         "\"" + std::string(79, '0') +
             "…\" is not a number: a digit in it is not an octal digit (a leading 0 makes a "
             "number octal)"},
        {"1" + zeros, B::C, "\"1" + std::string(78, '0') + "…\" does not fit a 64-bit word"},
        {"x" + zeros, B::C, "\"x" + std::string(78, '0') + "…\" is not a number"},
    };
    for (const Row& row : rows) {
        const TNumberReading reading = ReadNumberLiteral(row.text, 64, false, row.unprefixed);
        // The base must be the one used for reading, because one fault has several wordings: a bad
        // octal digit is explained by the leading 0 under C's rules, but by the chosen base when
        // octal was asked for.
        EXPECT_EQ(DescribeNumberFault(row.text, reading.fault, 64, row.unprefixed), row.message)
            << row.text;
    }
}

// The mask lines of /proc/PID/status as a process printed them: each value,
// read as hexadecimal, is the mask it stands for; with C's rule, one that
// begins with 0 is an error or, where both readings agree, the same number.
// (One that begins with another digit and holds no hex letter is a decimal
// number to C, as the rows above say.)
struct StatusLine {
    // The whole line with its name, colon and tab, so that the recorded rows go through ValueOf
    // just as live lines do.
    const char* line;
    std::uint64_t mask;
};
// Signal n is bit n - 1: signal 17 is 1 << 16, or 0x10000, and signal 13 is 1 << 12, or 0x1000.
// Capabilities count from bit 0, so 0x1FFFFFFFFFF holds the 41 capabilities 0 to 40.
const StatusLine kRecordedStatusLines[] = {
    {"SigPnd:\t0000000000000000", 0},
    {"ShdPnd:\t0000000000000000", 0},
    {"SigBlk:\t0000000000010000", 0x10000},            // SIGCHLD (17)
    {"SigIgn:\t0000000000001000", 0x1000},             // SIGPIPE (13)
    {"SigCgt:\t8000001000004200", 0x8000001000004200}, // SIGINT, SIGTERM, 37, 64
    {"CapInh:\t0000000000000000", 0},
    {"CapPrm:\t000001ffffffffff", 0x1FFFFFFFFFF},
    {"CapEff:\t000001ffffffffff", 0x1FFFFFFFFFF},
    {"CapBnd:\t000001ffffffffff", 0x1FFFFFFFFFF},
    {"CapAmb:\t0000000000000000", 0},
};

// Returns what follows the first tab. Without a tab, find gives npos, adding 1 wraps to 0 and the
// whole line comes back, so callers must make sure that a tab is there.
std::string ValueOf(const std::string& line) {
    return line.substr(line.find('\t') + 1);
}

// Tells the signal and capability masks from the other lines of the status file, many of which
// hold no hexadecimal number.
bool IsMaskLine(const std::string& line) {
    for (const char* name : {"SigPnd:", "ShdPnd:", "SigBlk:", "SigIgn:", "SigCgt:", "CapInh:",
                             "CapPrm:", "CapEff:", "CapBnd:", "CapAmb:"}) {
        // Searching backwards from position 0 can match only at the start of the line, so a name
        // further along does not count.
        if (line.rfind(name, 0) == 0) {
            return true;
        }
    }
    return false;
}

// Checks one value under both rules. Hexadecimal must give exactly the mask; C's rule may either
// agree or refuse, but must not quietly give another number. The value must not be empty, since
// its first character is looked at.
void ExpectReadsAsMask(const std::string& value, std::uint64_t mask) {
    const TNumberReading hex = ReadNumberLiteral(value, 64, false, B::Hex);
    // A failed ASSERT leaves only this helper, not the test that called it, so the caller goes on
    // with its next line. It also requires the helper to return void.
    ASSERT_TRUE(hex.Ok()) << value;
    EXPECT_EQ(hex.value, mask) << value;
    // Without a leading 0, C's rule takes a value made of decimal digits as decimal:
    // "8000001000004200" would read without a fault but as a different number, so comparing it
    // would fail for no good reason.
    if (value.front() != '0') {
        return;
    }
    const TNumberReading c = ReadNumberLiteral(value, 64, false, B::C);
    // A zero mask takes this branch, being 0 in both bases. "0000000000010000" takes the other: as
    // octal it would be 4096, not 0x10000.
    if (c.Ok()) {
        EXPECT_EQ(c.value, mask) << value << " read as something else by C's rule";
    } else {
        EXPECT_EQ(c.fault, F::MaskNoPrefix) << value;
    }
}

// Uses recorded text only, so it checks the rule even on systems without /proc.
TEST(ProcStatusMasks, recorded_lines_read_as_their_masks) {
    for (const StatusLine& row : kRecordedStatusLines) {
        ExpectReadsAsMask(ValueOf(row.line), row.mask);
    }
}

// Checks the assumption behind the mask rule against the running kernel: masks are printed as 16
// hexadecimal digits, padded with zeros.
TEST(ProcStatusMasks, this_process_status_lines_have_the_shape_the_rule_expects) {
    std::ifstream status("/proc/self/status");
    // Systems without /proc skip the test instead of failing it.
    if (!status) {
        GTEST_SKIP() << "/proc/self/status cannot be read here";
    }
    int masks = 0;
    for (std::string line; std::getline(status, line);) {
        // The tab is checked here because ValueOf would return the whole line without one.
        if (!IsMaskLine(line) || line.find('\t') == std::string::npos) {
            continue;
        }
        ++masks;
        const std::string value = ValueOf(line);
        // A different length would mean that the rule no longer recognizes these masks by their
        // shape. The check is not fatal, so the reading below is still tried.
        EXPECT_EQ(value.size(), 16U) << line;
        // The live value is whatever it is: the two rules must only agree on it.
        const TNumberReading hex = ReadNumberLiteral(value, 64, false, B::Hex);
        ASSERT_TRUE(hex.Ok()) << line;
        // The expected mask is the hexadecimal reading just made, so what this call really tests
        // is that C's rule agrees with it or refuses.
        ExpectReadsAsMask(value, hex.value);
    }
    // With no mask line found, nothing was compared, and a pass would claim too much.
    if (masks == 0) {
        GTEST_SKIP() << "this kernel's /proc/self/status shows no signal or capability masks";
    }
}

// The limit counts characters, not bytes. A text of 80 characters is kept whole; a longer one
// keeps its first 79 and gets an ellipsis as the 80th, so 81 letters become 79 and "…".
TEST(QuotedInput, keeps_at_most_80_characters_and_never_splits_one) {
    const std::string accent = "\xC3\xA9";
    struct Row {
        std::string text;
        std::string kept;
    };
    std::string accents80;
    std::string accents79;
    // Builds 80 and 79 copies of a two-byte letter. The 80 take 160 bytes and must still be kept
    // whole, which a limit counted in bytes would not allow.
    for (int i = 0; i < 80; ++i) {
        accents80 += accent;
        if (i < 79) {
            accents79 += accent;
        }
    }
    // In the last row the letter and three continuation bytes make one character, because a UTF-8
    // character has at most four bytes. The other 97 bytes count one each, 98 characters in all,
    // so the text is cut after 1 + 78 of them.
    const std::vector<Row> rows = {
        {"", ""},
        {std::string(80, 'a'), std::string(80, 'a')},
        {std::string(81, 'a'), std::string(79, 'a') + "…"},
        {accents80, accents80},
        {accents80 + "b", accents79 + "…"},
        // Bytes that continue no character count one each.
        {std::string(81, '\x80'), std::string(79, '\x80') + "…"},
        // "a" and 3 of them are one character, the next 78 one each.
        {"a" + std::string(100, '\x80'), "a" + std::string(3 + 78, '\x80') + "…"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(KeptInput(row.text), row.kept) << row.text.size();
        // IsKeptWhole must give the same verdict as comparing KeptInput with the text, or a caller
        // could treat a cut text as complete.
        EXPECT_EQ(IsKeptWhole(row.text), row.kept == row.text) << row.text.size();
        EXPECT_EQ(QuotedInput(row.text), "\"" + row.kept + "\"");
    }
}

// A suite of its own next to the parameterized one, which is registered as
// Forms/NumberLiteralTest.
TEST(NumberLiteralTest, every_32_bit_negative_reads_as_its_twos_complement) {
    // State: negative decimals at the edges of the 32-bit range and between.
    // Expected: the bits of the same value held in a signed 32-bit word.
    for (const std::int64_t value : {-1LL, -2LL, -255LL, -65536LL, -2147483647LL, -2147483648LL}) {
        const TNumberReading reading = ReadNumberLiteral(std::to_string(value), 32, true);
        ASSERT_TRUE(reading.Ok()) << value;
        // The cast through the unsigned 32-bit type leaves the upper half of the 64-bit result
        // clear: -1 must read as 0x00000000FFFFFFFF. Converting the value straight to 64 bits
        // would set the upper half too.
        EXPECT_EQ(reading.value, static_cast<std::uint32_t>(static_cast<std::int32_t>(value)));
    }
}

} // namespace
} // namespace flagmill
