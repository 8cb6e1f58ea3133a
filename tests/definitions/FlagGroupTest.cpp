// A group's section read whole: the captions as the window reads them, and
// the aliases, fields, values, combinations and Upper that only expressions
// use; a bad entry is skipped with a problem, and the rest stands.
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

#include "definitions/BitNames.h"
#include "definitions/IniFlagGroup.h"

namespace flagmill {

// This operator and the PrintTo below stand outside the unnamed namespace because the templates of
// the standard library and GoogleTest find them by argument-dependent lookup, which searches the
// namespace of TDefinitionProblem itself.
bool operator==(const TDefinitionProblem& a, const TDefinitionProblem& b) {
    return a.key == b.key && a.message == b.message;
}
// GoogleTest calls this for each element when a vector of problems differs, so a failure shows key
// and message instead of raw bytes.
void PrintTo(const TDefinitionProblem& problem, std::ostream* out) {
    *out << "{" << problem.key << ": " << problem.message << "}";
}

namespace {

// The body must end with a line break. Without one, its last entry and the header [Linux:other]
// would share a line, and the next section would not begin where it should.
TFlagGroup GroupOf(const std::string& body) {
    const TIniSnapshot file = TIniSnapshot::OfBytes("[CodeBases]\nLinux=\n[Linux:open flags]\n" +
                                                    body + "[Linux:other]\nBit1=Other\n");
    return ReadFlagGroup(file, "Linux:open flags");
}

TEST(ReadFlagGroupTest, reads_the_captions_as_the_window_does_defaults_and_shared_names_included) {
    // State: bits 1 and 3 named alike, bit 2 empty, the rest absent.
    const TFlagGroup group = GroupOf("Bit1=Reserved\nBit2=\nBit3=Reserved\n");
    EXPECT_EQ(group.captions[1], "Reserved");
    // An entry that is present but empty stays an empty caption, while an absent one, such as bit
    // 4 below, gets the default "Bit 4". The array is indexed by bit number, counted from 1, so 32
    // is the last bit.
    EXPECT_EQ(group.captions[2], "");
    EXPECT_EQ(group.captions[3], "Reserved");
    EXPECT_EQ(group.captions[4], "Bit 4");
    EXPECT_EQ(group.captions[32], "Bit 32");
    EXPECT_EQ(group.captions,
              ReadGroupCaptions(TIniSnapshot::OfBytes("[CodeBases]\nLinux=\n[Linux:open flags]\n"
                                                      "Bit1=Reserved\nBit2=\nBit3=Reserved\n"),
                                "Linux:open flags"));
}

TEST(ReadFlagGroupTest, reads_aliases_fields_values_combinations_and_upper) {
    // The entries vary their spelling on purpose: blanks around bars, values out of order, a
    // lower-case key, and numbers written with $, 0x and 0b.
    const TFlagGroup group = GroupOf("Bit14=O_ASYNC\n"
                                     "Alias14= FASYNC |  O_FASYNC_TOO \n"
                                     "Field1=$3 O_ACCMODE\n"
                                     "Field1.2=O_RDWR\n"
                                     "Field1.0=O_RDONLY\n"
                                     "Field1.0x1=O_WRONLY\n"
                                     "Field2=0xC00000\n"
                                     "field2.$400000=HALF|ALSO_HALF\n"
                                     "Combination1=$101000 O_SYNC\n"
                                     "Combination2=0b110000000000000000000000000 BOTH | AND\n"
                                     "Upper=open flags 32-63\n"
                                     "Zero=O_NOTHING | O_NONE\n"
                                     "Where= open(flags) |openat2(struct open_how.flags) \n");
    EXPECT_EQ(group.aliases[14], (TNameList{"FASYNC", "O_FASYNC_TOO"}));
    ASSERT_EQ(group.fields.size(), 2U);
    EXPECT_EQ(group.fields[0].mask, 0x3U);
    EXPECT_EQ(group.fields[0].name, "O_ACCMODE");
    ASSERT_EQ(group.fields[0].values.size(), 3U);
    // Values come out ordered by number, not as written: the file names 2, 0 and 0x1, and the list
    // holds 0, 1 and 2.
    EXPECT_EQ(group.fields[0].values[0].value, 0U);
    EXPECT_EQ(group.fields[0].values[0].names, TNameList{"O_RDONLY"});
    EXPECT_EQ(group.fields[0].values[1].value, 1U);
    EXPECT_EQ(group.fields[0].values[1].names, TNameList{"O_WRONLY"});
    EXPECT_EQ(group.fields[0].values[2].value, 2U);
    EXPECT_EQ(group.fields[1].mask, 0xC00000U);
    // A mask with nothing after it is a valid field whose name is empty. A combination without a
    // name is a problem instead, as the table below shows.
    EXPECT_EQ(group.fields[1].name, "");
    // The key field2.$400000 differs from Field2 in letter case and still joins it. $400000 lies
    // within the mask 0xC00000, so the value is accepted.
    ASSERT_EQ(group.fields[1].values.size(), 1U);
    EXPECT_EQ(group.fields[1].values[0].names, (TNameList{"HALF", "ALSO_HALF"}));
    ASSERT_EQ(group.combinations.size(), 2U);
    EXPECT_EQ(group.combinations[0].mask, 0x101000U);
    EXPECT_EQ(group.combinations[0].names, TNameList{"O_SYNC"});
    // The binary number has its two ones at bits 26 and 27, counted from 1: 0x2000000 + 0x4000000
    // = 0x6000000.
    EXPECT_EQ(group.combinations[1].mask, 0x6000000U);
    EXPECT_EQ(group.combinations[1].names, (TNameList{"BOTH", "AND"}));
    EXPECT_EQ(group.zeroNames, (TNameList{"O_NOTHING", "O_NONE"}));
    // The name is kept as written and not looked up here: GroupOf's file has no such section, and
    // still no problem is reported.
    EXPECT_EQ(group.upperGroup, "open flags 32-63");
    // Blanks are cut only around each part between bars. The one inside "struct open_how.flags"
    // stays.
    EXPECT_EQ(group.places, (TNameList{"open(flags)", "openat2(struct open_how.flags)"}));
    EXPECT_EQ(group.problems, std::vector<TDefinitionProblem>{});
}

TEST(ReadFlagGroupTest, a_section_without_the_new_entries_gives_its_captions_alone) {
    // "Field1" stands in the value of an unrelated key, so a reader that searched the text rather
    // than the keys would find a field here.
    const TFlagGroup group = GroupOf("Bit1=O_WRONLY\nComment=Field1 is not here\n");
    EXPECT_EQ(group.captions[1], "O_WRONLY");
    EXPECT_TRUE(group.fields.empty());
    EXPECT_TRUE(group.combinations.empty());
    EXPECT_EQ(group.upperGroup, "");
    for (const TNameList& aliases : group.aliases) {
        EXPECT_TRUE(aliases.empty());
    }
    EXPECT_TRUE(group.problems.empty());
}

TEST(ReadFlagGroupTest, an_absent_section_gives_the_default_captions_and_nothing_else) {
    const TFlagGroup group =
        ReadFlagGroup(TIniSnapshot::OfBytes("[CodeBases]\nLinux=\n"), "Linux:nowhere");
    // An absent section is no problem in itself. The caller gets a usable group with the default
    // captions and cannot tell from the problems that nothing was there.
    EXPECT_EQ(group.captions, UnnamedGroup());
    EXPECT_TRUE(group.fields.empty());
    EXPECT_TRUE(group.problems.empty());
}

// The name becomes part of the test's name, so it has to be unique and made of letters, digits and
// underscores. The problems are the full expected list in order, not a selection.
struct ProblemRow {
    const char* name;
    std::string body;
    std::vector<TDefinitionProblem> problems;
};
// This one may stay in the unnamed namespace, because ProblemRow is declared there too and lookup
// by argument finds it.
void PrintTo(const ProblemRow& row, std::ostream* out) {
    *out << row.name;
}

class FlagGroupProblemTest : public testing::TestWithParam<ProblemRow> {};

TEST_P(FlagGroupProblemTest, skips_a_bad_entry_and_says_which_and_why) {
    // Whole vectors are compared, so a second, unexpected problem fails a row as much as a missing
    // one. What the group keeps is not looked at here but in the test after the table.
    EXPECT_EQ(GroupOf(GetParam().body).problems, GetParam().problems);
}

// Some rows fix an order of checks. $3 and $6 share bit 2, and the later field is the one blamed.
// $30 equals $10 | $20, and its combination is written before both fields, so it can be judged
// only once all fields are known. Values are compared as numbers, so Field1.01 repeats Field1.1.
// When a value and a combination share a name, the value gets the report, so combinations claim
// their names first; bits come before aliases, values and Zero.
INSTANTIATE_TEST_SUITE_P(
    BadEntries, FlagGroupProblemTest,
    testing::Values(
        ProblemRow{
            "field_mask_zero", "Field1=0 NOTHING\n", {{"Field1", "the mask $0 holds no bit"}}},
        ProblemRow{"field_overlapping_an_earlier_field",
                   "Field1=$3\nField2=$6\n",
                   {{"Field2", "the mask $6 overlaps field 1"}}},
        ProblemRow{"combination_within_the_fields",
                   "Combination1=$30 BOTH\nField1=$10\nField2=$20\n",
                   {{"Combination1", "the mask $30 lies within the fields: name it as a value"}}},
        ProblemRow{"value_outside_its_mask",
                   "Field1=$3\nField1.4=FOUR\n",
                   {{"Field1.4", "the value $4 lies outside the mask $3 of field 1"}}},
        ProblemRow{"value_of_a_field_that_is_not_there",
                   "Field3.1=ONE\n",
                   {{"Field3.1", "there is no field 3"}}},
        ProblemRow{"duplicate_value",
                   "Field1=$3\nField1.1=ONE\nField1.01=UNO\n",
                   {{"Field1.01", "the value $1 of field 1 is named by Field1.1 already"}}},
        ProblemRow{"value_without_a_name",
                   "Field1=$3\nField1.1= | \n",
                   {{"Field1.1", "the value $1 has no name"}}},
        ProblemRow{"combination_of_one_bit",
                   "Combination1=$8 ONE\n",
                   {{"Combination1", "the mask $8 holds fewer than 2 bits"}}},
        ProblemRow{"combination_without_a_name",
                   "Combination1=$18\n",
                   {{"Combination1", "the combination $18 has no name"}}},
        ProblemRow{"unreadable_mask",
                   "Field1=ff\n",
                   {{"Field1", "\"ff\" is not a number; hexadecimal needs a prefix: 0xff"}}},
        ProblemRow{"unreadable_value",
                   "Field1=$3\nField1.09=X\n",
                   {{"Field1.09", "\"09\" is not a number: \"9\" is not an octal digit (a "
                                  "leading 0 makes a number octal)"}}},
        ProblemRow{"mask_wider_than_the_group",
                   "Combination1=$100000000 TOO_WIDE\n",
                   {{"Combination1", "\"$100000000\" does not fit a 32-bit word"}}},
        ProblemRow{"alias_naming_another_bit",
                   "Bit1=O_WRONLY\nBit2=O_RDWR\nAlias2=O_WRONLY|O_RDWR_TOO\n",
                   {{"Alias2", "\"O_WRONLY\" is already the name of bit 1"}}},
        ProblemRow{"value_named_like_a_bit",
                   "Bit3=O_CREAT\nField1=$3\nField1.1=O_CREAT\n",
                   {{"Field1.1", "\"O_CREAT\" is already the name of bit 3"}}},
        ProblemRow{"combination_named_like_a_value",
                   "Field1=$3\nField1.0=ZERO\nCombination1=$30 ZERO\n",
                   {{"Field1.0", "\"ZERO\" is already the name of combination 1"}}},
        ProblemRow{"zero_named_like_a_bit",
                   "Bit1=PROT_READ\nZero=PROT_NONE|PROT_READ\n",
                   {{"Zero", "\"PROT_READ\" is already the name of bit 1"}}},
        ProblemRow{"shared_caption_reported_but_kept",
                   "Bit1=Reserved\nBit2=Reserved\n",
                   {{"Bit2", "\"Reserved\" is also the name of bit 1, so expressions write both "
                             "bits as a number"}}},
        ProblemRow{"alias_of_a_bit_past_32",
                   "Alias33=FAR\n",
                   {{"Alias33", "the entry's number is not one this file format knows"}}},
        ProblemRow{"field_numbered_with_a_leading_zero",
                   "Field01=$3\n",
                   {{"Field01", "the entry's number is not one this file format knows"}}}),
    [](const testing::TestParamInfo<ProblemRow>& info) { return info.param.name; });

TEST(ReadFlagGroupTest, the_rest_of_a_group_stands_around_a_bad_entry) {
    // The mask $6 is bits 2 and 3. The value 4 lies inside it, while 8 does not and is dropped
    // alone, leaving its field in place. Field2=$3 shares bit 2 with Field1 and is dropped whole.
    // $30 touches neither, so the combination stands.
    const TFlagGroup group = GroupOf("Bit1=O_WRONLY\nField1=$6\nField1.4=GOOD\nField1.8=BAD\n"
                                     "Field2=$3\nCombination1=$30 BOTH\nAlias1=ALSO\n");
    EXPECT_EQ(group.captions[1], "O_WRONLY");
    EXPECT_EQ(group.aliases[1], TNameList{"ALSO"});
    ASSERT_EQ(group.fields.size(), 1U);
    ASSERT_EQ(group.fields[0].values.size(), 1U);
    EXPECT_EQ(group.fields[0].values[0].names, TNameList{"GOOD"});
    ASSERT_EQ(group.combinations.size(), 1U);
    // The two are Field1.8 and Field2. The good entries between and after them must not add any.
    EXPECT_EQ(group.problems.size(), 2U);
}

TEST(ReadFlagGroupTest, a_repeated_key_counts_once_as_its_first_entry) {
    // Lookups take the first entry of a key, whatever its letter case.
    const TFlagGroup group = GroupOf("Alias1=FIRST\nalias1=SECOND\n");
    // The second spelling is neither merged into the list nor reported as a problem.
    EXPECT_EQ(group.aliases[1], TNameList{"FIRST"});
    EXPECT_TRUE(group.problems.empty());
}

} // namespace
} // namespace flagmill
