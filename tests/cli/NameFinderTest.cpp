// Which groups name a constant: the finder behind --find and Find Name.
#include "definitions/NameFinder.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace flagmill {
namespace {

// Keys count bits from 1, while matches print places from 0: Bit3 has the value 1 << 2 and prints
// as "bit 2 $4". The order here is not the order expected of the results: zeta stands before
// Alpha, open before fcntl and Bit20 before Bit14, so a finder that kept the file's order would
// fail the rows below. Changing a name or value here can change what several rows expect.
const char* const kDefinitions = "[CodeBases]\n"
                                 "zeta=\n"
                                 "Alpha=\n"
                                 "[zeta:flags]\n"
                                 "Bit3=O_CLOEXEC\n"
                                 "Bit7=FLAG_64\n"
                                 "Where=unshare(flags)\n"
                                 "[Alpha:open]\n"
                                 "Bit20=O_CLOEXEC\n"
                                 "Bit14=O_ASYNC\n"
                                 "Alias14=FASYNC\n"
                                 "Bit2=Bit 2\n"
                                 "Field1=$3 O_ACCMODE\n"
                                 "Field1.0=O_RDONLY\n"
                                 "Field2=$C00 MODE\n"
                                 "Field2.$800=MODE_TWO\n"
                                 "Combination1=$101000 O_SYNC\n"
                                 "Where=open(flags) | openat(flags) | /proc/PID/fdinfo/FD flags\n"
                                 "[Alpha:fcntl]\n"
                                 "Bit20=FD_CLOEXEC_LIKE\n"
                                 "Zero=F_NONE\n"
                                 "Where=fcntl(F_GETFL)\n";

// The switch has no default, so a compiler that warns about unhandled enumerators can point here
// when TMatchKind grows.
std::string KindName(TMatchKind kind) {
    switch (kind) {
    case TMatchKind::Bit:
        return "bit";
    case TMatchKind::Field:
        return "field";
    case TMatchKind::FieldValue:
        return "value";
    case TMatchKind::Zero:
        return "zero";
    case TMatchKind::Combination:
        return "combination";
    case TMatchKind::Place:
        return "place";
    }
    // Reached when a kind is none of those above; without it the function would run off its end,
    // which is undefined behaviour. A "?" in a failing comparison then shows the unknown kind.
    return "?";
}

std::string HowName(TMatchHow how) {
    switch (how) {
    case TMatchHow::Value:
        return "by value";
    case TMatchHow::Exact:
        return "exact";
    case TMatchHow::Contains:
        return "contains";
    }
    return "?";
}

// One line per match: where, the place as --find prints it, the name, the
// box of its lowest bit, what it is and how it matched.
std::vector<std::string> Lines(const std::vector<TNameMatch>& matches) {
    std::vector<std::string> lines;
    for (const TNameMatch& m : matches) {
        // The exact flag repeats what how already says, so the two are checked against each other
        // for each match the tests turn into text. EXPECT is needed here, as ASSERT does not
        // compile in a function that returns a value.
        EXPECT_EQ(m.exact, m.how == TMatchHow::Exact) << m.name;
        // Example: "Alpha:open|bit 19 $80000|O_CLOEXEC|20|bit|exact". The 20 is the box counted
        // from 1, the 19 is the same bit counted from 0; a match on a Where place has box 0.
        lines.push_back(m.codeBase + ":" + m.group + "|" + m.place + "|" + m.name + "|" +
                        std::to_string(m.lowestBit) + "|" + KindName(m.kind) + "|" +
                        HowName(m.how));
    }
    return lines;
}

// The name becomes part of the test's name, so it must be unique in the table and hold only
// letters, digits and underscores.
struct FindRow {
    const char* name;
    const char* text;
    // Compared in order and in full; an empty list means that nothing may match.
    std::vector<std::string> expected;
};
// GoogleTest finds this through argument-dependent lookup, so it must stay in the namespace of
// FindRow. Without it a failing row would be printed as raw bytes.
void PrintTo(const FindRow& row, std::ostream* out) {
    *out << row.name;
}

class NameFinderTest : public testing::TestWithParam<FindRow> {};

TEST_P(NameFinderTest, lists_values_then_exact_names_then_names_and_places_containing_the_text) {
    // FindNames gets no group list here and so searches the whole file; the NameFinderGroups tests
    // pass one.
    const TIniSnapshot file = TIniSnapshot::OfBytes(kDefinitions);
    EXPECT_EQ(Lines(FindNames(file, GetParam().text)), GetParam().expected);
}

// Numbers are compared as values in the word. 0x80000, $80000 and 524288 are all 1 << 19, so they
// find Bit20. MODE_TWO is found by 0x800 and not by 2, which is $800 shifted down by the ten bits
// below mask $C00; its box is 11, the lowest bit of that mask, not 12. Text "2" also equals the
// value of Bit2, but "Bit 2" is a default caption and no name. "64" both equals FLAG_64's value
// and occurs in its name, yet gives one match, by value.
INSTANTIATE_TEST_SUITE_P(
    Texts, NameFinderTest,
    testing::Values(
        FindRow{"exact_names_in_every_code_base_before_containing_ones",
                "o_cloexec",
                {"Alpha:open|bit 19 $80000|O_CLOEXEC|20|bit|exact",
                 "zeta:flags|bit 2 $4|O_CLOEXEC|3|bit|exact"}},
        FindRow{"containing_names_by_group_order_then_lowest_bit",
                "CLOEXEC",
                {"Alpha:fcntl|bit 19 $80000|FD_CLOEXEC_LIKE|20|bit|contains",
                 "Alpha:open|bit 19 $80000|O_CLOEXEC|20|bit|contains",
                 "zeta:flags|bit 2 $4|O_CLOEXEC|3|bit|contains"}},
        FindRow{"an_alias_matches_as_itself",
                "fasync",
                {"Alpha:open|bit 13 $2000|FASYNC|14|bit|exact"}},
        FindRow{"a_field_and_its_values",
                "O_",
                {"Alpha:open|field $3|O_ACCMODE|1|field|contains",
                 "Alpha:open|field O_ACCMODE $3|O_RDONLY|1|value|contains",
                 "Alpha:open|combination $101000|O_SYNC|13|combination|contains",
                 "Alpha:open|bit 13 $2000|O_ASYNC|14|bit|contains",
                 "Alpha:open|bit 19 $80000|O_CLOEXEC|20|bit|contains",
                 "zeta:flags|bit 2 $4|O_CLOEXEC|3|bit|contains"}},
        FindRow{"a_place_where_the_word_is_met_has_no_bit",
                "unshare",
                {"zeta:flags|where|unshare(flags)|0|place|contains"}},
        FindRow{"places_match_in_any_letter_case_and_as_a_part",
                "OPEN",
                {"Alpha:open|where|open(flags)|0|place|contains",
                 "Alpha:open|where|openat(flags)|0|place|contains"}},
        FindRow{"a_place_with_blanks_and_slashes",
                "/proc/PID/fdinfo",
                {"Alpha:open|where|/proc/PID/fdinfo/FD flags|0|place|contains"}},
        FindRow{"a_bit_by_its_value_in_hex",
                "0x80000",
                {"Alpha:fcntl|bit 19 $80000|FD_CLOEXEC_LIKE|20|bit|by value",
                 "Alpha:open|bit 19 $80000|O_CLOEXEC|20|bit|by value"}},
        FindRow{"the_same_value_with_a_dollar",
                "$80000",
                {"Alpha:fcntl|bit 19 $80000|FD_CLOEXEC_LIKE|20|bit|by value",
                 "Alpha:open|bit 19 $80000|O_CLOEXEC|20|bit|by value"}},
        FindRow{"the_same_value_in_decimal",
                "524288",
                {"Alpha:fcntl|bit 19 $80000|FD_CLOEXEC_LIKE|20|bit|by value",
                 "Alpha:open|bit 19 $80000|O_CLOEXEC|20|bit|by value"}},
        FindRow{"a_bit_and_its_alias_in_binary",
                "0b10000000000000",
                {"Alpha:open|bit 13 $2000|O_ASYNC|14|bit|by value",
                 "Alpha:open|bit 13 $2000|FASYNC|14|bit|by value"}},
        FindRow{"a_value_in_octal", "04", {"zeta:flags|bit 2 $4|O_CLOEXEC|3|bit|by value"}},
        FindRow{"a_field_value_as_the_word_holds_it",
                "0x800",
                {"Alpha:open|field MODE $C00|MODE_TWO|11|value|by value"}},
        FindRow{"a_field_value_is_not_found_by_its_unshifted_number", "2", {}},
        FindRow{"a_combination_by_its_value",
                "0x101000",
                {"Alpha:open|combination $101000|O_SYNC|13|combination|by value"}},
        FindRow{"a_field_by_its_mask", "3", {"Alpha:open|field $3|O_ACCMODE|1|field|by value"}},
        FindRow{"zero_finds_zero_values_and_the_names_of_the_word_0",
                "0",
                {"Alpha:fcntl|zero|F_NONE|1|zero|by value",
                 "Alpha:open|field O_ACCMODE $3|O_RDONLY|1|value|by value"}},
        FindRow{"a_number_that_is_also_part_of_names_gives_values_first",
                "64",
                {"zeta:flags|bit 6 $40|FLAG_64|7|bit|by value"}},
        FindRow{"a_number_that_is_part_of_a_name_of_another_value",
                "0x40",
                {"zeta:flags|bit 6 $40|FLAG_64|7|bit|by value"}},
        FindRow{"default_captions_are_no_names", "Bit", {}},
        FindRow{"an_empty_text_matches_nothing", "", {}}),
    [](const testing::TestParamInfo<FindRow>& info) { return info.param.name; });

// The list names zeta before Alpha, the reverse of the order a search of the whole file gives, so
// sorting the groups would fail. Alpha:fcntl is left out, and its FD_CLOEXEC_LIKE, which contains
// the text, must not appear.
TEST(NameFinderGroups, searches_only_the_groups_it_is_given_in_their_order) {
    const TIniSnapshot file = TIniSnapshot::OfBytes(kDefinitions);
    EXPECT_EQ(Lines(FindNames(file, "cloexec", {{"zeta", "flags", {}}, {"Alpha", "open", {}}})),
              (std::vector<std::string>{"zeta:flags|bit 2 $4|O_CLOEXEC|3|bit|contains",
                                        "Alpha:open|bit 19 $80000|O_CLOEXEC|20|bit|contains"}));
}

TEST(NameFinderGroups, find_an_upper_half_by_its_value_in_the_whole_word_too) {
    // Upper=high makes [K:high] the upper 32 bits of a 64-bit word whose lower half is [K:low].
    const TIniSnapshot file = TIniSnapshot::OfBytes("[CodeBases]\nK=\n"
                                                    "[K:low]\nBit1=LOW\nUpper=high\n"
                                                    "[K:high]\nBit3=HIGH_3\n"
                                                    "Combination1=$3 HIGH_01\n");
    // The third member names the lower half when the group is an upper one, and is empty
    // otherwise.
    const std::vector<TGroupName> groups = {{"K", "high", "low"}, {"K", "low", {}}};
    // Bit3 of the upper half is $4 in its own word and $4 << 32 = $400000000 in the whole one. The
    // place shows the whole word's bit, 2 + 32 = 34, while the box stays 3, counted within the
    // group.
    EXPECT_EQ(Lines(FindNames(file, "0x400000000", groups)),
              (std::vector<std::string>{"K:high|bit 34 $400000000|HIGH_3|3|bit|by value"}));
    // Combinations shift in the same way: $3 << 32 = $300000000, with box 1 in its own group.
    // HIGH_3 is not part of the value and must not appear.
    EXPECT_EQ(
        Lines(FindNames(file, "0x300000000", groups)),
        (std::vector<std::string>{"K:high|combination $300000000|HIGH_01|1|combination|by value"}));
    // In its own 32 bits, as a group of its own.
    EXPECT_EQ(Lines(FindNames(file, "4", groups)),
              (std::vector<std::string>{"K:high|bit 2 $4|HIGH_3|3|bit|by value"}));
    // A low half is not shifted.
    EXPECT_EQ(Lines(FindNames(file, "0x100000000", groups)), (std::vector<std::string>{}));
}

// BitPlace takes a box counted from 1, so 20 gives bit 19, but WordBitPlace takes the bit counted
// from 0, so 63 gives bit 63. Mixing the two up shifts a place by one. Boxes 32 and bit 63 are the
// top bits, where a shift in a signed or too narrow type would give a wrong value.
TEST(NameFinderPlaces, name_a_bit_from_0_with_its_value) {
    EXPECT_EQ(BitPlace(1), "bit 0 $1");
    EXPECT_EQ(BitPlace(20), "bit 19 $80000");
    EXPECT_EQ(BitPlace(32), "bit 31 $80000000");
    EXPECT_EQ(WordBitPlace(63), "bit 63 $8000000000000000");
}

} // namespace
} // namespace flagmill
