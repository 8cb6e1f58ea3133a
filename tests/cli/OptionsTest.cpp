// The options as written, parsed before any toolkit: which argument is which
// option's value, which goes to Qt as Qt reads it, and which is an operand.
#include "cli/Options.h"

#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/ReadableText.h"

namespace flagmill {
namespace {

// One command line and where its parts must end up. The fields are filled by position in the
// table, so a new one belongs at the end with a default, as list has.
struct ParseRow {
    const char* name;
    std::vector<std::string> arguments;
    std::vector<std::string> definitions; // -d's values
    std::vector<std::string> decode;      // --decode's values
    std::vector<std::string> qt;          // Qt's options as passed on
    std::vector<std::string> operands;
    bool list = false;
};
void PrintTo(const ParseRow& row, std::ostream* out) {
    *out << row.name;
}

class ParseTest : public testing::TestWithParam<ParseRow> {};

TEST_P(ParseTest, tells_each_argument_apart) {
    const ParseRow& row = GetParam();
    TOptions options;
    // ParseOptions gives a message when it fails and nothing when it succeeds; the result itself
    // goes into options.
    const std::optional<std::string> error = ParseOptions(row.arguments, options);
    // The message is read only when the assertion fails, which is just when there is one.
    ASSERT_FALSE(error) << *error;
    // All destinations are compared for each row, so an argument that lands in the wrong place, or
    // in two places, fails.
    EXPECT_EQ(options.Values(TOption::Definitions), row.definitions);
    EXPECT_EQ(options.Values(TOption::Decode), row.decode);
    EXPECT_EQ(options.qtArguments, row.qt);
    EXPECT_EQ(options.operands, row.operands);
    EXPECT_EQ(options.IsSet(TOption::List), row.list);
}

// Qt's options leave in one spelling, a single dash with the value as its own argument:
// "--platform=offscreen" becomes "-platform", "offscreen". A long name wins over an attached
// value, or "-display" would be -d with "isplay". Only the first "=" splits, so
// "--definitions=a=b.ini" gives "a=b.ini". A "--" between --decode and its value is dropped and
// "-1" is still the value; elsewhere it turns what follows into operands.
INSTANTIATE_TEST_SUITE_P(
    Arguments, ParseTest,
    testing::Values(
        ParseRow{"d_and_its_value", {"-d", "a.ini"}, {"a.ini"}, {}, {}, {}},
        ParseRow{"d_with_the_value_attached", {"-da.ini"}, {"a.ini"}, {}, {}, {}},
        ParseRow{
            "d_takes_a_value_that_looks_like_an_option", {"-d", "--list"}, {"--list"}, {}, {}, {}},
        ParseRow{"long_option_with_equals", {"--definitions=a=b.ini"}, {"a=b.ini"}, {}, {}, {}},
        ParseRow{
            "long_option_with_one_dash", {"-definitions", "a", "-list"}, {"a"}, {}, {}, {}, true},
        ParseRow{"display_is_qt_s_not_d_with_isplay",
                 {"-display", ":1"},
                 {},
                 {},
                 {"-display", ":1"},
                 {}},
        ParseRow{"qt_options_in_every_spelling_pass_as_qt_reads_them",
                 {"--platform=offscreen", "--style", "fusion", "-reverse", "--qwindowtitle=a b"},
                 {},
                 {},
                 {"-platform", "offscreen", "-style", "fusion", "-reverse", "-qwindowtitle", "a b"},
                 {}},
        ParseRow{
            "a_negative_number_is_the_value_of_decode", {"--decode", "-1"}, {}, {"-1"}, {}, {}},
        ParseRow{"end_of_options_before_a_value", {"--decode", "--", "-1"}, {}, {"-1"}, {}, {}},
        ParseRow{"end_of_options_makes_the_rest_operands",
                 {"--list", "--", "--decode", "-d"},
                 {},
                 {},
                 {},
                 {"--decode", "-d"},
                 true},
        ParseRow{"a_lone_dash_is_an_operand", {"-"}, {}, {}, {}, {"-"}},
        ParseRow{"bytes_pass_unchanged", {"-d", "latin\xe9.ini"}, {"latin\xe9.ini"}, {}, {}, {}}),
    [](const testing::TestParamInfo<ParseRow>& info) { return info.param.name; });

TEST(ParseTest, keeps_the_last_platform_and_display_as_qt_takes_them) {
    TOptions options;
    // The platform is given twice in two spellings; the later one must win whichever way it is
    // written.
    ASSERT_FALSE(
        ParseOptions({"-platform", "xcb", "--platform=offscreen", "-display", ":2"}, options));
    EXPECT_EQ(options.platform, "offscreen");
    EXPECT_EQ(options.display, ":2");
}

struct ReadableRow {
    const char* name;
    std::string text;
    std::string readable;
};
void PrintTo(const ReadableRow& row, std::ostream* out) {
    *out << row.name;
}

class ReadableTextTest : public testing::TestWithParam<ReadableRow> {};

TEST_P(ReadableTextTest, shows_what_was_given_in_one_short_line) {
    EXPECT_EQ(ReadableText(GetParam().text), GetParam().readable);
}

// Bytes are kept when they form whole UTF-8 characters and escaped one by one when not: e2 82
// begins a three-byte character that never ends, so it becomes "\xe2\x82". In "a\x0ab" the escape
// is \x0a, the newline, and the b is the letter that followed it. The limit is 80 characters, and
// the "…" comes on top of them.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadableTextTest,
    testing::Values(
        ReadableRow{"plain", "open flags.ini", "open flags.ini"},
        ReadableRow{"utf8_kept", "caf\xc3\xa9", "caf\xc3\xa9"},
        ReadableRow{"replacement_character_kept", "\xef\xbf\xbd", "\xef\xbf\xbd"},
        ReadableRow{"latin1_byte_escaped", "latin\xe9.ini", "latin\\xe9.ini"},
        ReadableRow{"cut_sequence_escaped", "a\xe2\x82", "a\\xe2\\x82"},
        ReadableRow{"control_characters_escaped", "a\nb\tc\x7f", "a\\x0ab\\x09c\\x7f"},
        ReadableRow{"eighty_characters_whole", std::string(80, 'x'), std::string(80, 'x')},
        ReadableRow{"longer_cut_at_eighty", std::string(81, 'x'), std::string(80, 'x') + "…"},
        ReadableRow{"characters_not_bytes_count",
                    [] {
                        std::string text;
                        // 90 characters of two bytes are 180 bytes; a limit that counted bytes
                        // would stop after 40 of them.
                        for (int i = 0; i < 90; ++i) {
                            text += "\xc3\xa9";
                        }
                        return text;
                    }(),
                    [] {
                        std::string text;
                        // The first 80 characters, 160 bytes, stay whole before the mark.
                        for (int i = 0; i < 80; ++i) {
                            text += "\xc3\xa9";
                        }
                        return text + "…";
                    }()}),
    [](const testing::TestParamInfo<ReadableRow>& info) { return info.param.name; });

} // namespace
} // namespace flagmill
