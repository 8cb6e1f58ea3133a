// Numbers as programmers copy them: C's forms and suffixes, "$" hexadecimal,
// the width of the word, and a message for each number that does not read.
#include "numtext/NumberLiteral.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace flagmill {
namespace {

using F = TNumberFault;

// One case: what goes into ReadNumberLiteral and what must come out. The fault decides how the row
// is judged, because the value counts only where the fault is None.
struct LiteralRow {
    const char* name;
    std::string text;
    int width;
    bool allowNegative;
    TNumberFault fault;
    // Rows that expect a fault leave this out, so it stays 0. It is not compared for them, and the
    // 0 says nothing about what a failed reading holds.
    std::uint64_t value = 0;
};
// GoogleTest finds this overload by the row's type and prints the name when a case fails. Without
// it the failure would show the raw bytes of the struct.
void PrintTo(const LiteralRow& row, std::ostream* out) {
    *out << row.name;
}

class NumberLiteralTest : public testing::TestWithParam<LiteralRow> {};

// The fault is compared first, then Ok() must agree with it, so a reading cannot report a fault
// and still count as good. A row with fault None also needs the exact value.
TEST_P(NumberLiteralTest, reads_the_bits_of_the_word_or_says_why_not) {
    const LiteralRow& row = GetParam();
    const TNumberReading reading = ReadNumberLiteral(row.text, row.width, row.allowNegative);
    EXPECT_EQ(reading.fault, row.fault);
    EXPECT_EQ(reading.Ok(), row.fault == F::None);
    // Only a good reading has its value checked. After a fault, this test leaves the content of
    // value open.
    if (row.fault == F::None) {
        EXPECT_EQ(reading.value, row.value);
    }
}

// Octal rows repeat the literal in C++, so the compiler gives the expected number: "0644" must
// equal 0644, which is 420. Width limits the value, not the count of digits: a hundred zeros and a
// 1 still read as 1. Some texts could earn two faults, and the rows fix which one wins. "-ff" is a
// sign fault, not a missing prefix. "0ff" lacks a prefix, while "09" has a bad octal digit.
// "12abz" is no number at all, since "z" is not even a hexadecimal digit.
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
        LiteralRow{"capability_mask_without_prefix", "000001ffffffffff", 64, false, F::HexNoPrefix},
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

// One case for the wording. No fault is named here, because the test takes it from the reader.
struct MessageRow {
    const char* name;
    std::string text;
    int width;
    bool allowNegative;
    // The whole message, character for character, including the quotes around the user's text. Any
    // change of wording has to be made here too.
    const char* message;
};
void PrintTo(const MessageRow& row, std::ostream* out) {
    *out << row.name;
}

class NumberFaultMessageTest : public testing::TestWithParam<MessageRow> {};

// Reader and message are tested as a pair: the fault from ReadNumberLiteral goes straight into
// DescribeNumberFault. A reader that picks another fault therefore fails here as well, through the
// wrong message.
TEST_P(NumberFaultMessageTest, names_the_text_and_what_would_make_it_a_number) {
    const MessageRow& row = GetParam();
    const TNumberReading reading = ReadNumberLiteral(row.text, row.width, row.allowNegative);
    // The text is handed over again beside the fault, since the message quotes it and may name one
    // digit of it. The width supplies the "32-bit" or "64-bit" in the message for a number that is
    // too wide.
    EXPECT_EQ(DescribeNumberFault(row.text, reading.fault, row.width), row.message);
}

// The bad digit is named as a whole character. In "0x1" followed by the two bytes C3 A9, both
// bytes must appear between the quotes, since one alone would be broken UTF-8. The "09" row also
// expects the reason why the number is octal, which the binary and hexadecimal rows do not have.
INSTANTIATE_TEST_SUITE_P(
    Messages, NumberFaultMessageTest,
    testing::Values(
        MessageRow{"too_wide_names_32_bits", "4294967296", 32, false,
                   "\"4294967296\" does not fit a 32-bit word"},
        MessageRow{"too_wide_names_64_bits", "0x10000000000000000", 64, false,
                   "\"0x10000000000000000\" does not fit a 64-bit word"},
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
        MessageRow{"empty", "", 32, false, "a number is missing"},
        MessageRow{"sign", "-0x1", 32, true,
                   "\"-0x1\" has a sign, which only a decimal number may carry, and only where "
                   "a negative number is allowed"}),
    [](const testing::TestParamInfo<MessageRow>& info) { return info.param.name; });

// This shares only its name with the fixture above. A plain TEST derives from testing::Test, so
// GetParam is not available here and the values come from a loop.
TEST(NumberLiteralTest, every_32_bit_negative_reads_as_its_twos_complement) {
    // State: negative decimals at the edges of the 32-bit range and between.
    // Expected: the bits of the same value held in a signed 32-bit word.
    for (const std::int64_t value : {-1LL, -2LL, -255LL, -65536LL, -2147483647LL, -2147483648LL}) {
        const TNumberReading reading = ReadNumberLiteral(std::to_string(value), 32, true);
        // ASSERT ends the test at the first value that does not read, and the streamed value tells
        // which one it was.
        ASSERT_TRUE(reading.Ok()) << value;
        // Both casts are needed. For -255 the signed 32-bit word is 0xFFFFFF01, and the unsigned
        // cast keeps it there when it is widened to 64 bits. Without that cast the sign would
        // spread and the comparison would expect 0xFFFFFFFFFFFFFF01.
        EXPECT_EQ(reading.value, static_cast<std::uint32_t>(static_cast<std::int32_t>(value)));
    }
}

} // namespace
} // namespace flagmill
