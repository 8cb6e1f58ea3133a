// Find Name and --find over the shipped library: every name of every group is found, under its
// group, and a search for a whole name puts its exact matches first.
#include <cstddef>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "definitions/IniFile.h"
#include "definitions/IniFlagGroup.h"
#include "definitions/NameFinder.h"
#include "tests/examples/ExampleSections.h"

namespace flagmill {
namespace {

std::string SectionOf(const TNameMatch& match) {
    return match.codeBase + ":" + match.group;
}

TEST(ExampleFind, finds_every_name_of_every_group_under_its_group) {
    // State: the shipped library, one snapshot of it.
    // Action: search once for each character that starts a name (each search finds every name
    // that holds the character), rather than once per name, which would read every group
    // thousands of times.
    // Expected: each name of each group, as the reader takes it, is among the matches of its
    // first character, under its own group.
    const TIniSnapshot file = TIniFile(ExampleFileName()).Snapshot();
    std::map<char, std::set<std::pair<std::string, std::string>>> wanted;
    std::size_t names = 0;
    for (const TRawSection& section : ReadRawSections(ExampleFileName())) {
        if (section.name == "CodeBases") {
            continue;
        }
        for (const TNamedValue& named : NamesOf(ReadFlagGroup(file, section.name))) {
            wanted[named.name.front()].insert({section.name, named.name});
            ++names;
        }
    }
    ASSERT_GT(names, 3000U);
    for (const auto& [first, expected] : wanted) {
        std::set<std::pair<std::string, std::string>> found;
        for (const TNameMatch& match : FindNames(file, std::string(1, first))) {
            found.insert({SectionOf(match), match.name});
        }
        for (const auto& name : expected) {
            EXPECT_EQ(found.count(name), 1U) << "[" << name.first << "] " << name.second;
        }
    }
}

struct TExactRow final {
    const char* name;
    const char* text;
    const char* section; // among the exact matches, before every partial one
    const char* place;
};

class ExampleFindExact : public testing::TestWithParam<TExactRow> {};

TEST_P(ExampleFindExact, puts_the_groups_that_name_it_first) {
    const TIniSnapshot file = TIniFile(ExampleFileName()).Snapshot();
    const std::vector<TNameMatch> matches = FindNames(file, GetParam().text);
    ASSERT_FALSE(matches.empty());
    bool seenPartial = false;
    bool found = false;
    for (const TNameMatch& match : matches) {
        EXPECT_FALSE(seenPartial && match.exact) << "an exact match after a partial one";
        seenPartial = seenPartial || !match.exact;
        if (match.exact && SectionOf(match) == GetParam().section) {
            found = true;
            EXPECT_EQ(match.place, GetParam().place);
        }
    }
    EXPECT_TRUE(found) << GetParam().section;
}

INSTANTIATE_TEST_SUITE_P(
    Names, ExampleFindExact,
    testing::Values(
        TExactRow{"bit", "O_CLOEXEC", "Linux files:open flags", "bit 19 $80000"},
        TExactRow{"alias_in_other_case", "fasync", "Linux files:open flags", "bit 13 $2000"},
        TExactRow{"field_value", "O_RDONLY", "Linux files:open flags", "field O_ACCMODE $3"},
        TExactRow{"combination", "O_TMPFILE", "Linux files:open flags", "combination $410000"},
        TExactRow{"zero", "PROT_NONE", "Linux memory:mmap prot", "zero"},
        TExactRow{"processor_feature", "vmx", "x86:CPUID 1 ECX", "bit 5 $20"}),
    [](const testing::TestParamInfo<TExactRow>& info) { return info.param.name; });

} // namespace
} // namespace flagmill
