/*
 * Pins down how 64-bit integers turn into decimal, hexadecimal and binary text and back. Rows of a
 * text and its expected value feed either a parameterized suite, which reports each row as a test
 * of its own, or a loop inside one test. The tables cover limits, wrap-around and refused input by
 * hand. The last test instead sends generated values through a formatter and its parser and
 * expects the same value back, so it relies on both directions agreeing on the bit pattern of
 * negative numbers.
 */
#include "numtext/NumText.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace flagmill {
namespace {

// The ends of the signed range. kMin has no positive counterpart, so negating its pattern
// 0x8000000000000000 modulo 2^64 gives kMin again.
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

std::string Repeat(char c, std::size_t n) {
    return std::string(n, c);
}

// The name becomes part of the test's name, so it must be unique in the table and hold only
// letters, digits and underscores. The value counts only when converts is true; failing rows carry
// a 0 that is not compared.
struct ParseRow {
    const char* name;
    std::string text;
    bool converts;
    std::int64_t value;
};

// Hexadecimal digits are a 64-bit pattern and the sign is applied afterwards: "-$FFFFFFFFFFFFFFFF"
// is the pattern of -1, negated to 1. Leading zeros do not count towards the limit, so
// "$00000000000000000001" reads as 1 while the 17 significant digits of "$10000000000000000" fail.
// Decimal text is held to the signed range instead and never wraps.
const std::vector<ParseRow>& ParseRows() {
    // Built on the first call, so the rows exist when the suite is instantiated, whatever the
    // order of static initialization. In the embedded NUL row the literal is split because "\02"
    // would be a single octal escape, and the length 3 is passed because a plain C string would
    // end at the NUL.
    static const std::vector<ParseRow> rows = {
        {"zero", "0", true, 0},
        {"plain", "123", true, 123},
        {"negative", "-123", true, -123},
        {"plus_sign", "+7", true, 7},
        {"leading_blanks", "   42", true, 42},
        {"trailing_blank_fails", "42 ", false, 0},
        {"leading_zeros", "007", true, 7},
        {"many_leading_zeros", "00000000000000000000000000042", true, 42},
        {"minus_zero", "-0", true, 0},
        {"dollar_upper", "$FF", true, 255},
        {"dollar_lower", "$ff", true, 255},
        {"zero_x_padded", "0x00FF", true, 255},
        {"zero_x", "0x1F", true, 31},
        {"zero_upper_x_mixed_case", "0X1f", true, 31},
        {"negated_dollar", "-$10", true, -16},
        {"negated_zero_x", "-0x10", true, -16},
        {"plus_dollar", "+$7F", true, 127},
        {"hex_32_bits", "$FFFFFFFF", true, 4294967295},
        {"hex_all_ones_is_minus_one", "$FFFFFFFFFFFFFFFF", true, -1},
        {"negated_all_ones_is_one", "-$FFFFFFFFFFFFFFFF", true, 1},
        {"hex_top_bit_is_min", "$8000000000000000", true, kMin},
        {"negated_min_wraps_to_min", "-$8000000000000000", true, kMin},
        {"sixteen_significant_after_zeros", "$00000000000000000001", true, 1},
        {"seventeen_significant_fails", "$10000000000000000", false, 0},
        {"decimal_max", "9223372036854775807", true, kMax},
        {"decimal_max_plus_one_fails", "9223372036854775808", false, 0},
        {"decimal_min", "-9223372036854775808", true, kMin},
        {"decimal_min_minus_one_fails", "-9223372036854775809", false, 0},
        {"overflow_behind_zeros_fails", "0009223372036854775808", false, 0},
        {"huge_decimal_fails", "99999999999999999999999", false, 0},
        {"empty_fails", "", false, 0},
        {"one_blank_fails", " ", false, 0},
        {"sign_alone_fails", "-", false, 0},
        {"dollar_alone_fails", "$", false, 0},
        {"zero_x_alone_fails", "0x", false, 0},
        {"signed_dollar_alone_fails", "-$", false, 0},
        {"blank_after_sign_fails", "- 5", false, 0},
        {"blank_after_prefix_fails", "$ 1", false, 0},
        {"leading_tab_fails", "\t5", false, 0},
        {"x_without_zero_fails", "x10", false, 0},
        {"trailing_letter_fails", "12a", false, 0},
        {"exponent_fails", "1e3", false, 0},
        {"binary_prefix_fails", "0b101", false, 0},
        {"grouped_digits_fail", "1 000", false, 0},
        {"comma_grouping_fails", "1,000", false, 0},
        {"sign_after_prefix_fails", "$-1", false, 0},
        {"two_minus_signs_fail", "--1", false, 0},
        {"mixed_signs_fail", "+-1", false, 0},
        {"hex_letter_in_decimal_fails", "1F", false, 0},
        {"non_hex_letter_fails", "$1G", false, 0},
        {"embedded_nul_fails",
         std::string("1\0"
                     "2",
                     3),
         false, 0},
        {"non_ascii_digit_fails", "\xD9\xA3", false, 0},
        {"non_ascii_after_digits_fails", "12\xC3\xA9", false, 0},
    };
    return rows;
}

class ParseInt64Table : public testing::TestWithParam<ParseRow> {};

TEST_P(ParseInt64Table, ConvertsOrFailsAsTheSyntaxSays) {
    const ParseRow& row = GetParam();
    if (row.converts) {
        EXPECT_EQ(ParseInt64(row.text), row.value);
        // No row expects 77, so a default returned by mistake for a convertible text cannot pass
        // as its value.
        EXPECT_EQ(ParseInt64Or(row.text, 77), row.value);
    } else {
        EXPECT_THROW(ParseInt64(row.text), EConvertError);
        // Two different defaults come back unchanged: the failure is visible.
        EXPECT_EQ(ParseInt64Or(row.text, -1), -1);
        EXPECT_EQ(ParseInt64Or(row.text, 1), 1);
    }
}

// The generator replaces the numeric suffixes with row names, so a failing test says which text it
// was about.
INSTANTIATE_TEST_SUITE_P(Texts, ParseInt64Table, testing::ValuesIn(ParseRows()),
                         [](const testing::TestParamInfo<ParseRow>& info) {
                             return std::string(info.param.name);
                         });

TEST(ParseInt64Message, QuotesTheWholeTextAsPassed) {
    struct Row {
        std::string text;
        std::string message;
    };
    const Row rows[] = {
        {"12a", "'12a' is not a valid integer value"},
        {"", "'' is not a valid integer value"},
        {"  7 ", "'  7 ' is not a valid integer value"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        try {
            ParseInt64(row.text);
            // Reached only when nothing was thrown. The failure is not fatal, so the remaining
            // rows still run.
            ADD_FAILURE() << "no exception";
        } catch (const EConvertError& e) {
            EXPECT_EQ(std::string(e.what()), row.message);
        }
    }
}

// The digits of kMin, 9223372036854775808, are one more than kMax, so a formatter cannot get them
// by negating the signed value.
TEST(FormatDecimal, WritesSignAndDigitsOnly) {
    EXPECT_EQ(FormatDecimal(0), "0");
    EXPECT_EQ(FormatDecimal(255), "255");
    EXPECT_EQ(FormatDecimal(-1), "-1");
    EXPECT_EQ(FormatDecimal(4294967295), "4294967295");
    EXPECT_EQ(FormatDecimal(kMax), "9223372036854775807");
    EXPECT_EQ(FormatDecimal(kMin), "-9223372036854775808");
}

// The top bit counts as +2^63 here, where FormatDecimal would show a minus sign for the same
// pattern.
TEST(UnsignedDecimal, WeighsAll64Bits) {
    EXPECT_EQ(UnsignedDecimal(0), "0");
    EXPECT_EQ(UnsignedDecimal(4294967295U), "4294967295");
    EXPECT_EQ(UnsignedDecimal(std::uint64_t{1} << 63U), "9223372036854775808");
    EXPECT_EQ(UnsignedDecimal(~std::uint64_t{0}), "18446744073709551615");
}

struct HexRow {
    const char* name;
    std::int64_t value;
    std::int32_t minDigits;
    const char* text;
};

class FormatHexTable : public testing::TestWithParam<HexRow> {};

// A minimum outside 1 to 16 is ignored, not clamped: 255 with 17 gives "FF", not sixteen digits. A
// minimum never shortens either: 4294967296 with 8 keeps its nine digits.
TEST_P(FormatHexTable, PadsOnlyForMinimumsOneToSixteen) {
    EXPECT_EQ(FormatHex(GetParam().value, GetParam().minDigits), GetParam().text);
}

// 81985529216486895 is 0x123456789ABCDEF, fifteen digits long, so a minimum of 16 adds one zero
// and a minimum of 20 adds none. Negative values show their two's complement pattern, without a
// sign.
INSTANTIATE_TEST_SUITE_P(
    Values, FormatHexTable,
    testing::Values(
        HexRow{"pad_to_eight", 255, 8, "000000FF"}, HexRow{"min_one", 255, 1, "FF"},
        HexRow{"min_equal_length", 255, 2, "FF"},
        HexRow{"pad_to_sixteen", 255, 16, "00000000000000FF"},
        HexRow{"min_seventeen_adds_nothing", 255, 17, "FF"},
        HexRow{"min_zero_adds_nothing", 255, 0, "FF"},
        HexRow{"negative_min_adds_nothing", 255, -1, "FF"},
        HexRow{"int32_min_adds_nothing", 255, std::numeric_limits<std::int32_t>::min(), "FF"},
        HexRow{"int32_max_adds_nothing", 255, std::numeric_limits<std::int32_t>::max(), "FF"},
        HexRow{"zero_min_one", 0, 1, "0"}, HexRow{"zero_min_zero", 0, 0, "0"},
        HexRow{"zero_min_eight", 0, 8, "00000000"}, HexRow{"upper_case", 31, 1, "1F"},
        HexRow{"bit_31", 2147483648, 1, "80000000"}, HexRow{"word_max", 4294967295, 8, "FFFFFFFF"},
        HexRow{"never_cut", 4294967296, 8, "100000000"},
        HexRow{"sixteen_with_zero", 81985529216486895, 16, "0123456789ABCDEF"},
        HexRow{"twenty_adds_nothing", 81985529216486895, 20, "123456789ABCDEF"},
        HexRow{"minus_one_full_pattern", -1, 8, "FFFFFFFFFFFFFFFF"},
        HexRow{"negative_pattern", -256, 1, "FFFFFFFFFFFFFF00"},
        HexRow{"min_value", kMin, 1, "8000000000000000"}),
    [](const testing::TestParamInfo<HexRow>& info) { return std::string(info.param.name); });

struct BaseRow {
    const char* name;
    std::int64_t value;
    std::string number;
    std::string binary;
    std::string hex;
};

class FormatInBaseTable : public testing::TestWithParam<BaseRow> {};

// The minimum of 8 is passed for every base but shows only in hexadecimal: zero is "0" in decimal
// and binary, yet "$00000000" in hexadecimal.
TEST_P(FormatInBaseTable, WritesEachBaseWithHexMinimumEight) {
    const BaseRow& row = GetParam();
    EXPECT_EQ(FormatInBase(row.value, TBaseFormat::Number, 8), row.number);
    EXPECT_EQ(FormatInBase(row.value, TBaseFormat::Binary, 8), row.binary);
    EXPECT_EQ(FormatInBase(row.value, TBaseFormat::HexaDecimal, 8), row.hex);
    // An unknown base code shows as hexadecimal.
    EXPECT_EQ(FormatInBase(row.value, static_cast<TBaseFormat>(7), 8), row.hex);
}

// Binary text has no leading zeros, so kMax is 63 ones while negative values fill 64 digits. For
// -5 the low three bits are 011 and the 61 above them are ones.
INSTANTIATE_TEST_SUITE_P(
    Values, FormatInBaseTable,
    testing::Values(
        BaseRow{"zero", 0, "0", "0", "$00000000"},
        BaseRow{"byte", 255, "255", "11111111", "$000000FF"},
        BaseRow{"bit_40", 1099511627776, "1099511627776", "1" + Repeat('0', 40), "$10000000000"},
        BaseRow{"minus_one", -1, "-1", Repeat('1', 64), "$FFFFFFFFFFFFFFFF"},
        BaseRow{"minus_five", -5, "-5", Repeat('1', 61) + "011", "$FFFFFFFFFFFFFFFB"},
        BaseRow{"max", kMax, "9223372036854775807", Repeat('1', 63), "$7FFFFFFFFFFFFFFF"},
        BaseRow{"min", kMin, "-9223372036854775808", "1" + Repeat('0', 63), "$8000000000000000"}),
    [](const testing::TestParamInfo<BaseRow>& info) { return std::string(info.param.name); });

// Digits beyond the last 64 carry no weight: 65 ones still give -1, and a one followed by 64 zeros
// gives 0. They are checked all the same, so an "x" left of 70 ones turns the result into 0. A
// result of 0 therefore does not tell a clear value from a rejected text.
TEST(BinTextToInt64, WeighsTheLastSixtyFourDigitsAndRejectsAnyOtherCharacter) {
    struct Row {
        const char* name;
        std::string text;
        std::int64_t value;
    };
    const Row rows[] = {
        {"empty", "", 0},
        {"zero", "0", 0},
        {"five", "101", 5},
        {"leading_zeros", "00101", 5},
        {"seventy_zeros_then_three", Repeat('0', 70) + "11", 3},
        {"sixty_three_ones", Repeat('1', 63), kMax},
        {"sixty_four_ones", Repeat('1', 64), -1},
        {"sixty_five_ones", Repeat('1', 65), -1},
        {"top_bit", "1" + Repeat('0', 63), kMin},
        {"one_beyond_sixty_four", "1" + Repeat('0', 64), 0},
        {"leading_blank", " 101", 0},
        {"trailing_blank", "101 ", 0},
        {"digit_two", "12", 0},
        {"sign", "-1", 0},
        {"dollar", "$1", 0},
        {"bad_char_far_left", "x" + Repeat('1', 70), 0},
        {"nul_byte",
         std::string("1\0"
                     "1",
                     3),
         0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(BinTextToInt64(row.text), row.value);
    }
}

// The text shows the low 32 bits without leading zeros, except that a clear word is written as 32
// zeros. 4294967296 is 2^32 and kMin has only bit 63 set, so both have a clear low word.
TEST(Word32ToBinText, KeepsThirtyTwoZerosForAClearWord) {
    struct Row {
        std::int64_t value;
        std::string text;
    };
    const Row rows[] = {
        {0, Repeat('0', 32)},
        {1, "1"},
        {9, "1001"},
        {31, "11111"},
        {2147483648, "1" + Repeat('0', 31)},
        {4294967295, Repeat('1', 32)},
        {4294967296, Repeat('0', 32)},
        {-1, Repeat('1', 32)},
        {kMin, Repeat('0', 32)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.value);
        EXPECT_EQ(Word32ToBinText(row.value), row.text);
    }
}

// Values spread over every magnitude and sign, plus the edges.
std::vector<std::int64_t> SampleValues() {
    std::vector<std::int64_t> values = {0, 1, -1, kMin, kMax, kMin + 1, kMax - 1};
    // The fixed seed makes each run test the same values, so a failure can be repeated.
    std::mt19937_64 random(20261215);
    // Shifting right by n leaves at most 64 - n bits, so every bit length gets samples; unshifted
    // random values would nearly all be huge.
    for (int shift = 0; shift < 64; ++shift) {
        for (int i = 0; i < 64; ++i) {
            values.push_back(static_cast<std::int64_t>(random() >> shift));
            // A shift of at least 1 keeps the number at or below kMax before it is negated. With
            // shift 0 it could be kMin, whose negation overflows.
            values.push_back(-static_cast<std::int64_t>(random() >> (shift == 0 ? 1 : shift)));
        }
    }
    return values;
}

// ASSERT stops at the first value that fails, which keeps one defect from being reported for
// thousands of samples.
TEST(CodecIdentities, EveryFormatReadsBackToItsValue) {
    for (const std::int64_t v : SampleValues()) {
        SCOPED_TRACE(v);
        ASSERT_EQ(ParseInt64(FormatDecimal(v)), v);
        for (const std::int32_t minDigits : {-5, 0, 1, 8, 16, 17}) {
            ASSERT_EQ(ParseInt64("$" + FormatHex(v, minDigits)), v);
        }
        ASSERT_EQ(BinTextToInt64(Int64ToBinText(v)), v);
        // Only the low word survives this trip, so -1 comes back as 4294967295 and not as -1.
        ASSERT_EQ(BinTextToInt64(Word32ToBinText(v)), static_cast<std::int64_t>(v & 0xFFFFFFFF));
    }
}

} // namespace
} // namespace flagmill
