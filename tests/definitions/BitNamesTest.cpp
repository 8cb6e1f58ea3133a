// The code base and vector group lists and the bit-name table, read from a
// definitions file in a temporary working directory.
#include "definitions/BitNames.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

#include "definitions/Definitions.h"
#include "definitions/FlagGroup.h"
#include "definitions/IniFile.h"
#include "tests/definitions/TempDirTest.h"
#include "tests/support/ExampleDefinitions.h"

namespace flagmill {
namespace {

using Names = std::vector<std::string>;

struct CodeBaseCase {
    const char* name;
    const char* file; // nullptr: no definitions file at all
    Names expected;
};
void PrintTo(const CodeBaseCase& row, std::ostream* out) {
    *out << row.name;
}

class CodeBaseListTest : public TempDirTest, public testing::WithParamInterface<CodeBaseCase> {};

TEST_P(CodeBaseListTest, lists_none_first_then_the_code_bases_sorted_without_case) {
    if (GetParam().file != nullptr) {
        WriteDefinitions(GetParam().file);
    }
    EXPECT_EQ(CodeBaseList(TIniFile(kDefinitionsName).Snapshot()), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Files, CodeBaseListTest,
    testing::Values(
        CodeBaseCase{"example_file", test::kExampleDefinitions, {"None", "Kernel", "Network"}},
        CodeBaseCase{"case_ignored",
                     "[CodeBases]\nZeta=\nalpha=\nBeta=\n",
                     {"None", "alpha", "Beta", "Zeta"}},
        CodeBaseCase{
            "equal_names_kept_in_file_order", "[CodeBases]\nb=\nA=\na=\n", {"None", "A", "a", "b"}},
        CodeBaseCase{"code_base_named_none_listed_twice",
                     "[CodeBases]\nZeta=\nNone=\n",
                     {"None", "None", "Zeta"}},
        CodeBaseCase{"code_bases_after_other_sections",
                     "[Kernel:X]\nBit1=a\n[CodeBases]\nK=\n",
                     {"None", "K"}},
        CodeBaseCase{"no_code_bases_section", "[Kernel:X]\nBit1=a\n", {"None"}},
        CodeBaseCase{"no_file", nullptr, {"None"}}),
    [](const testing::TestParamInfo<CodeBaseCase>& info) { return info.param.name; });

struct GroupCase {
    const char* name;
    Names sections;
    const char* codeBase;
    Names expected;
};
void PrintTo(const GroupCase& row, std::ostream* out) {
    *out << row.name;
}

class VectorGroupListTest : public testing::TestWithParam<GroupCase> {};

TEST_P(VectorGroupListTest, lists_none_first_then_the_code_bases_groups_sorted_without_case) {
    EXPECT_EQ(VectorGroupList(GetParam().sections, GetParam().codeBase), GetParam().expected);
}

// All code bases' lists at once give each one's list, whatever the others are:
// code bases that hold the separator, share a start, or are given twice.
TEST_P(VectorGroupListTest, lists_of_several_code_bases_at_once_are_each_ones_list) {
    const Names codeBases{GetParam().codeBase, "Kernel", "Kernel:a", "Net", "",
                          GetParam().codeBase};
    const std::vector<Names> lists = VectorGroupLists(GetParam().sections, codeBases);
    ASSERT_EQ(lists.size(), codeBases.size());
    for (std::size_t k = 0; k < codeBases.size(); ++k) {
        EXPECT_EQ(lists[k], VectorGroupList(GetParam().sections, codeBases[k])) << codeBases[k];
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sections, VectorGroupListTest,
    testing::Values(
        GroupCase{
            "example_file",
            {"CodeBases", "Kernel:Process flags", "Kernel:Memory flags", "Network:Link state"},
            "Kernel",
            {"None", "Memory flags", "Process flags"}},
        GroupCase{"first_section_never_a_group",
                  {"Kernel:First", "CodeBases", "Kernel:Second"},
                  "Kernel",
                  {"None", "Second"}},
        GroupCase{"prefix_needs_the_colon",
                  {"CodeBases", "SubNet:B", "Net:A", "Network:C"},
                  "Net",
                  {"None", "A"}},
        GroupCase{"prefix_respects_case",
                  {"CodeBases", "kernel:Flags", "Kernel:Real"},
                  "Kernel",
                  {"None", "Real"}},
        GroupCase{"empty_group_sorts_right_after_none",
                  {"CodeBases", "Kernel:b", "Kernel:", "Kernel:A"},
                  "Kernel",
                  {"None", "", "A", "b"}},
        GroupCase{"group_named_none", {"CodeBases", "Kernel:None"}, "Kernel", {"None", "None"}},
        GroupCase{"colon_in_group_name", {"CodeBases", "Kernel:a:b"}, "Kernel", {"None", "a:b"}},
        GroupCase{"none_as_code_base", {"CodeBases", "Kernel:A"}, "None", {"None"}},
        GroupCase{"typed_text_is_the_empty_code_base",
                  {"CodeBases", ":Odd", "Kernel:A"},
                  "",
                  {"None", "Odd"}},
        GroupCase{"no_sections", {}, "Kernel", {"None"}}),
    [](const testing::TestParamInfo<GroupCase>& info) { return info.param.name; });

class BitNamesTest : public TempDirTest {};

TEST_F(BitNamesTest, fills_one_row_per_listed_group_with_names_or_default_captions) {
    // State: the example file; the list of Kernel's groups.
    // Action: fill the table for Kernel.
    // Expected: row k holds the names of entry k, absent keys give "Bit n".
    WriteDefinitions(test::kExampleDefinitions);
    const TIniSnapshot file = TIniFile(kDefinitionsName).Snapshot();
    const Names groups = VectorGroupList(file.ReadSectionNames(), "Kernel");
    TBitNames names;
    names.Fill(file, "Kernel", groups);

    ASSERT_EQ(names.RowCount(), 3U);
    EXPECT_EQ(names.Name(1, 1), "Dirty"); // Memory flags
    EXPECT_EQ(names.Name(1, 2), "Bit 2");
    EXPECT_EQ(names.Name(2, 1), "Running"); // Process flags
    EXPECT_EQ(names.Name(2, 2), "Sleeping");
    EXPECT_EQ(names.Name(2, 3), "Bit 3");
    EXPECT_EQ(names.Name(2, 31), "Bit 31");
    EXPECT_EQ(names.Name(2, 32), "Zombie");
    EXPECT_EQ(names.Name(0, 1), ""); // the row of "None" is never read
}

TEST_F(BitNamesTest, empty_value_and_other_letter_case_of_the_key) {
    // State: bit 5 keyed "bit5", bit 7 present with an empty value.
    // Expected: bit 5 found, bit 7 named by the empty text, not "Bit 7".
    WriteDefinitions("[CodeBases]\nK=\n[K:G]\nbit5=Five\nBit7=\n");
    const TIniSnapshot file = TIniFile(kDefinitionsName).Snapshot();
    TBitNames names;
    names.Fill(file, "K", {"None", "G"});

    EXPECT_EQ(names.Name(1, 5), "Five");
    EXPECT_EQ(names.Name(1, 7), "");
    EXPECT_EQ(names.Name(1, 8), "Bit 8");
}

TEST_F(BitNamesTest, refilling_reads_the_file_afresh_and_resizes_the_table) {
    // State: a table filled for a code base with two groups.
    // Action: the file changes, the table is filled again for another code base.
    // Expected: one row per new entry, with the new names.
    WriteDefinitions("[CodeBases]\nA=\n[A:One]\nBit1=old\n[A:Two]\nBit1=x\n");
    const TIniFile file(kDefinitionsName);
    TBitNames names;
    const TIniSnapshot first = file.Snapshot();
    names.Fill(first, "A", VectorGroupList(first.ReadSectionNames(), "A"));
    ASSERT_EQ(names.RowCount(), 3U);

    WriteDefinitions("[CodeBases]\nA=\n[A:One]\nBit1=new name\n");
    const TIniSnapshot second = file.Snapshot();
    names.Fill(second, "A", VectorGroupList(second.ReadSectionNames(), "A"));

    ASSERT_EQ(names.RowCount(), 2U);
    EXPECT_EQ(names.Name(1, 1), "new name");
}

TEST_F(BitNamesTest, a_code_base_without_groups_leaves_one_empty_row) {
    // State: a table filled for Kernel's three entries.
    // Action: fill it for a code base that has no vector group section.
    // Expected: the one row of "None", never read, so its names stay empty.
    WriteDefinitions(test::kExampleDefinitions);
    const TIniSnapshot file = TIniFile(kDefinitionsName).Snapshot();
    TBitNames names;
    names.Fill(file, "Kernel", VectorGroupList(file.ReadSectionNames(), "Kernel"));
    ASSERT_EQ(names.RowCount(), 3U);

    const Names groups = VectorGroupList(file.ReadSectionNames(), "CodeBases");
    ASSERT_EQ(groups, Names{"None"});
    names.Fill(file, "CodeBases", groups);

    ASSERT_EQ(names.RowCount(), 1U);
    for (int bit = 1; bit <= kBitCount; ++bit) {
        EXPECT_EQ(names.Name(0, bit), "") << bit;
    }
}

TEST_F(BitNamesTest, filled_from_the_file_the_table_keeps_the_version_of_that_moment) {
    // State: the example file. Action: fill the table from the reader, then
    // rewrite the file before a row is shown. Expected: the first version's names.
    WriteDefinitions(test::kExampleDefinitions);
    const TIniFile file(kDefinitionsName);
    EXPECT_EQ(CodeBaseList(file), (Names{"None", "Kernel", "Network"}));
    TBitNames names;
    names.Fill(file, "Kernel", VectorGroupList(file.ReadSectionNames(), "Kernel"));

    WriteDefinitions("[CodeBases]\nKernel=\n[Kernel:Memory flags]\nBit1=Clean\n"
                     "[Kernel:Process flags]\nBit1=Runnable\n");

    ASSERT_EQ(names.RowCount(), 3U);
    EXPECT_EQ(names.Name(1, 1), "Dirty");
    EXPECT_EQ(names.Name(2, 1), "Running");
}

TEST_F(BitNamesTest, a_rows_group_comes_from_the_version_the_table_was_filled_from) {
    // State: a group with an alias and a field. Action: fill the table, then
    // rewrite the file before the group is asked for. Expected: the first
    // version's group, with the names of the row; "None" gives the default
    // captions alone.
    WriteDefinitions("[CodeBases]\nK=\n[K:G]\nBit1=Running\nAlias1=Runnable\n"
                     "Field1=$6 STATE\nField1.0=IDLE\n");
    const TIniFile file(kDefinitionsName);
    TBitNames names;
    names.Fill(file, "K", VectorGroupList(file.ReadSectionNames(), "K"));

    WriteDefinitions("[CodeBases]\nK=\n[K:G]\nBit1=Changed\n");

    const TFlagGroup& group = names.Group(1);
    EXPECT_EQ(group.captions[1], "Running");
    EXPECT_EQ(group.aliases[1], TNameList{"Runnable"});
    ASSERT_EQ(group.fields.size(), 1U);
    EXPECT_EQ(group.fields[0].values.at(0).names, TNameList{"IDLE"});
    EXPECT_EQ(names.Name(1, 1), "Running");
    EXPECT_EQ(&names.Group(1), &group); // read once
    EXPECT_EQ(names.Group(0).captions, UnnamedGroup());
    EXPECT_TRUE(names.Group(0).fields.empty());
}

TEST(BitNamesOfSvd, a_registers_row_holds_its_field_captions_and_its_model) {
    // State: a register of two fields, one of a bit and one of three.
    const TDefinitions definitions = TDefinitions::OfBytes(
        "<device><name>D</name><peripherals><peripheral><name>P</name>"
        "<baseAddress>0</baseAddress><registers><register><name>R</name>"
        "<addressOffset>0</addressOffset><size>16</size><fields>"
        "<field><name>EN</name><bitOffset>0</bitOffset><bitWidth>1</bitWidth></field>"
        "<field><name>DIV</name><bitRange>[6:4]</bitRange></field>"
        "</fields></register></registers></peripheral></peripherals></device>");
    TBitNames names;
    names.Fill(definitions, "P", definitions.GroupList("P"));
    ASSERT_EQ(names.RowCount(), 2U);
    const std::vector<std::pair<int, std::string>> captions{
        {1, "EN"}, {2, "Bit 2"}, {5, "DIV[0]"}, {7, "DIV[2]"}, {8, "Bit 8"}, {17, "Bit 17"}};
    for (const auto& [bit, caption] : captions) {
        EXPECT_EQ(names.Name(1, bit), caption) << bit;
    }
    EXPECT_EQ(names.Group(1).width, 16);
    EXPECT_TRUE(names.Group(1).registerFields);
    EXPECT_EQ(names.Group(1).fields.size(), 2U);
    EXPECT_EQ(names.Group(0).captions, UnnamedGroup());
}

} // namespace
} // namespace flagmill
