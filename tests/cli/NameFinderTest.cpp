// Which groups name a constant: the finder behind --find and Find Name.
#include "definitions/NameFinder.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace flagmill {
namespace {

// Checks how a search text turns into an ordered list of matches. The definitions below are parsed
// from memory, FindNames searches them, and Lines flattens each match to text so that a row can
// compare whole lists, order included. The input lists zeta before Alpha and open before fcntl, so
// the sorted order expected in the rows cannot come from file order.
const char* const kDefinitions = "[CodeBases]\n"
                                 "zeta=\n"
                                 "Alpha=\n"
                                 "[zeta:flags]\n"
                                 "Bit3=O_CLOEXEC\n"
                                 "[Alpha:open]\n"
                                 "Bit20=O_CLOEXEC\n"
                                 "Bit14=O_ASYNC\n"
                                 "Alias14=FASYNC\n"
                                 "Bit2=Bit 2\n"
                                 "Field1=$3 O_ACCMODE\n"
                                 "Field1.0=O_RDONLY\n"
                                 "Combination1=$101000 O_SYNC\n"
                                 "[Alpha:fcntl]\n"
                                 "Bit20=FD_CLOEXEC_LIKE\n";

std::vector<std::string> Lines(const std::vector<TNameMatch>& matches) {
    std::vector<std::string> lines;
    for (const TNameMatch& m : matches) {
        // A match reads like "Alpha:open|Bit 20|O_CLOEXEC|20|exact", and the last part is there
        // only for an exact match.
        lines.push_back(m.codeBase + ":" + m.group + "|" + m.place + "|" + m.name + "|" +
                        std::to_string(m.lowestBit) + (m.exact ? "|exact" : ""));
    }
    return lines;
}

struct FindRow {
    const char* name;
    const char* text;
    std::vector<std::string> expected;
};
// Needed in this namespace so that GoogleTest shows the row's name in a failure.
void PrintTo(const FindRow& row, std::ostream* out) {
    *out << row.name;
}

class NameFinderTest : public testing::TestWithParam<FindRow> {};

TEST_P(NameFinderTest, lists_exact_names_first_then_names_containing_the_text_in_list_order) {
    const TIniSnapshot file = TIniSnapshot::OfBytes(kDefinitions);
    EXPECT_EQ(Lines(FindNames(file, GetParam().text)), GetParam().expected);
}

// Bits count from 1: mask $3 starts at bit 1, and $101000 has bits 13 and 21, so O_SYNC sorts at
// 13, before O_ASYNC at 14. A field value such as O_RDONLY takes the lowest bit of its field.
// FD_CLOEXEC_LIKE is missing from the first row because it contains D_CLOEXEC, not O_CLOEXEC.
// "Bit2=Bit 2" only repeats the default caption, so it gives no match.
INSTANTIATE_TEST_SUITE_P(
    Texts, NameFinderTest,
    testing::Values(
        FindRow{"exact_names_in_every_code_base_before_containing_ones",
                "o_cloexec",
                {"Alpha:open|Bit 20|O_CLOEXEC|20|exact", "zeta:flags|Bit 3|O_CLOEXEC|3|exact"}},
        FindRow{"containing_names_by_group_order_then_lowest_bit",
                "CLOEXEC",
                {"Alpha:fcntl|Bit 20|FD_CLOEXEC_LIKE|20", "Alpha:open|Bit 20|O_CLOEXEC|20",
                 "zeta:flags|Bit 3|O_CLOEXEC|3"}},
        FindRow{"an_alias_matches_as_itself", "fasync", {"Alpha:open|Bit 14|FASYNC|14|exact"}},
        FindRow{"a_field_and_its_values",
                "O_",
                {"Alpha:open|field $3|O_ACCMODE|1", "Alpha:open|field O_ACCMODE $3|O_RDONLY|1",
                 "Alpha:open|combination $101000|O_SYNC|13", "Alpha:open|Bit 14|O_ASYNC|14",
                 "Alpha:open|Bit 20|O_CLOEXEC|20", "zeta:flags|Bit 3|O_CLOEXEC|3"}},
        FindRow{"default_captions_are_no_names", "Bit", {}},
        FindRow{"an_empty_text_matches_nothing", "", {}}),
    [](const testing::TestParamInfo<FindRow>& info) { return info.param.name; });

} // namespace
} // namespace flagmill
