// The integer scan answers what ParseInt64 would, a character or a run at a
// time: checked against ParseInt64Or on every short text over the characters
// the syntax names, and at the limits of the syntax.
#include "numtext/IntegerScan.h"

#include <gtest/gtest.h>
#include <string>

#include "numtext/NumText.h"

namespace flagmill::test {
namespace {

// The same test the decimal rule makes: two defaults no value equals both of.
bool Converts(const std::string& text) {
    return !(ParseInt64Or(text, -1) == -1 && ParseInt64Or(text, 1) == 1);
}

std::u32string Widen(const std::string& text) {
    return {text.begin(), text.end()};
}

// Every way of feeding the text: one character at a time; all at once; and
// split in two, the second part fed as a gathered run.
void ExpectEveryFeedAgrees(const std::string& text) {
    const bool expected = Converts(text);
    const std::u32string chars = Widen(text);
    TIntegerScan byChar;
    for (const char32_t c : chars) {
        byChar.Feed(c);
    }
    EXPECT_EQ(byChar.Converts(), expected) << '"' << text << "\" character by character";
    TIntegerScan whole;
    whole.Feed(chars);
    EXPECT_EQ(whole.Converts(), expected) << '"' << text << "\" at once";
    for (std::size_t split = 0; split <= chars.size(); ++split) {
        const std::u32string_view head = std::u32string_view(chars).substr(0, split);
        const std::u32string_view tail = std::u32string_view(chars).substr(split);
        TIntegerScan scan;
        scan.Feed(head);
        scan.Feed(tail, TIntegerScan::TRun::Of(tail));
        EXPECT_EQ(scan.Converts(), expected) << '"' << text << "\" split at " << split;
    }
}

TEST(IntegerScan, agrees_with_the_parser_on_every_text_of_up_to_five_characters) {
    // The characters the syntax names, a digit of each kind and one it does not.
    const std::string alphabet = " +-$01xXaFg";
    std::string text;
    const auto visit = [&](const auto& self, std::size_t length) -> void {
        ExpectEveryFeedAgrees(text);
        if (length == 5 || testing::Test::HasFailure()) {
            return;
        }
        for (const char c : alphabet) {
            text.push_back(c);
            self(self, length + 1);
            text.pop_back();
        }
    };
    visit(visit, 0);
}

class IntegerScanLimits : public testing::TestWithParam<const char*> {};

TEST_P(IntegerScanLimits, agrees_with_the_parser) {
    ExpectEveryFeedAgrees(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Texts, IntegerScanLimits,
    testing::Values("9223372036854775807", "9223372036854775808", "-9223372036854775808",
                    "-9223372036854775809", "+9223372036854775807", "09223372036854775807",
                    "00000000000000000000000000042", "1000000000000000000", "10000000000000000000",
                    "9999999999999999999", "99999999999999999999", "   -000123", "  - 5",
                    "$7FFFFFFFFFFFFFFF", "$FFFFFFFFFFFFFFFF", "$10000000000000000",
                    "$00000000000000000001", "-0x00000000000000000FFFFFFFFFFFFFFFF",
                    "0x10000000000000000", "0X0", "00x1", "0x", "-$", "$-1", "12a", "007 ", "\t5"));

TEST(IntegerScan, a_character_outside_ascii_never_converts) {
    TIntegerScan scan;
    scan.Feed(U"12");
    EXPECT_TRUE(scan.Converts());
    scan.Feed(U'\uff13'); // a full-width "3"
    EXPECT_FALSE(scan.Converts());
}

} // namespace
} // namespace flagmill::test
