// The groups the command line offers and the word --group names: short
// names, sound and unsound Upper pairs, and the names the list limits cut.
#include "cli/GroupWord.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "definitions/IniLimits.h"

namespace flagmill {
namespace {

// The names are chosen to collide. "stat mode" is in two code bases, "open flags" and "Open flags"
// differ only in case, and "Odd: base" holds a colon itself, so cutting a full name at its first
// colon would give the wrong code base.
const char* const kGroups = "[CodeBases]\n"
                            "Linux files=\n"
                            "Linux process=\n"
                            "Odd: base=\n"
                            "[Linux files:open flags]\nBit1=O_WRONLY\n"
                            "[Linux files:stat mode]\nBit1=S_IXOTH\n"
                            "[Linux process:clone flags]\nBit9=CLONE_VM\n"
                            "[Linux process:Open flags]\nBit1=X\n"
                            "[Odd: base:stat mode]\nBit1=Y\n"
                            "[Odd: base:it's]\nBit1=Z\n";

// What the user types and what must come of it. A row with an empty section expects an error, and
// its parts may stand in the error or in the hint.
struct ResolveRow {
    const char* name;
    const char* text;
    const char* section; // the group chosen, "None", or empty for an error
    std::vector<const char*> errorParts;
};
void PrintTo(const ResolveRow& row, std::ostream* out) {
    *out << row.name;
}

class GroupResolveTest : public testing::TestWithParam<ResolveRow> {};

TEST_P(GroupResolveTest, takes_the_full_name_then_a_unique_short_one) {
    const TGroupDirectory directory(TIniSnapshot::OfBytes(kGroups));
    const TGroupChoice choice = directory.Resolve(GetParam().text);
    // None is asked first because it is a valid choice without a group. Otherwise group is an
    // index into Groups() of the same directory, and its section name is compared.
    const std::string chosen = choice.none    ? "None"
                               : choice.group ? directory.Groups()[*choice.group].section
                                              : "";
    EXPECT_EQ(chosen, GetParam().section);
    // Joined so that a row need not say which of the two texts holds a part. No part contains a
    // newline, so none can match across the join.
    const std::string message = choice.error + "\n" + choice.hint;
    for (const char* part : GetParam().errorParts) {
        EXPECT_NE(message.find(part), std::string::npos) << message;
    }
    // An error has to be there exactly when nothing was chosen, which also catches a choice that
    // comes with an error.
    EXPECT_EQ(choice.error.empty(), !chosen.empty()) << choice.error;
}

// The rows fix an order of matching. "open flags" fits one group exactly and is taken, although
// "Open flags" fits when case is ignored. "OPEN FLAGS" fits none exactly and two without case, so
// it is refused. "open" is only a part of names and leads to suggestions, never to a choice. For
// "Linux files:stat" the one suggestion comes from the code base that was given, though "Odd:
// base" has a "stat mode" too.
INSTANTIATE_TEST_SUITE_P(
    Names, GroupResolveTest,
    testing::Values(
        ResolveRow{"full_name", "Linux files:open flags", "Linux files:open flags", {}},
        ResolveRow{"full_name_whose_code_base_holds_a_colon",
                   "Odd: base:stat mode",
                   "Odd: base:stat mode",
                   {}},
        ResolveRow{"none_of_a_code_base", "Linux files:None", "None", {}},
        ResolveRow{"none_alone", "None", "None", {}},
        ResolveRow{
            "group_name_without_its_code_base", "clone flags", "Linux process:clone flags", {}},
        ResolveRow{"group_name_with_a_quote", "it's", "Odd: base:it's", {}},
        ResolveRow{"group_name_of_two_code_bases",
                   "stat mode",
                   "",
                   {"\"stat mode\" names 2 vector groups", "\"Linux files:stat mode\"",
                    "\"Odd: base:stat mode\"", "give the code base too"}},
        ResolveRow{"group_name_in_its_own_case_before_other_cases",
                   "open flags",
                   "Linux files:open flags",
                   {}},
        ResolveRow{"group_name_in_other_case_matching_two",
                   "OPEN FLAGS",
                   "",
                   {"names 2 vector groups", "\"Linux process:Open flags\""}},
        ResolveRow{"full_name_in_other_case",
                   "linux PROCESS:Clone Flags",
                   "Linux process:clone flags",
                   {}},
        ResolveRow{"a_part_of_a_name_suggests_the_names_that_hold_it",
                   "open",
                   "",
                   {"unknown vector group \"open\"",
                    "did you mean \"Linux files:open flags\", \"Linux process:Open flags\"?"}},
        ResolveRow{"unknown_group_of_a_known_code_base",
                   "Linux files:stat",
                   "",
                   {"unknown vector group \"stat\" of code base \"Linux files\"",
                    "did you mean \"Linux files:stat mode\"?"}},
        ResolveRow{"unknown_code_base",
                   "Windows:open flags",
                   "",
                   {"unknown code base \"Windows\"", "did you mean \"Linux files:open flags\""}},
        ResolveRow{"nothing_like_it", "zzz", "", {"unknown vector group \"zzz\""}}),
    [](const testing::TestParamInfo<ResolveRow>& info) { return info.param.name; });

TEST(GroupResolveCandidates, names_at_most_ten_and_counts_the_rest) {
    std::string file = "[CodeBases]\nK=\n";
    // Makes the groups "flags 10" to "flags 22". None is called just "flags", so all 13 are
    // candidates for the hint.
    for (int i = 0; i < 13; ++i) {
        file += "[K:flags " + std::to_string(i + 10) + "]\nBit1=A\n";
    }
    const TGroupDirectory directory(TIniSnapshot::OfBytes(file));
    const TGroupChoice choice = directory.Resolve("flags");
    // The ten names shown are 10 to 19 in the order of the file, which leaves 20, 21 and 22 as the
    // 3 more.
    EXPECT_NE(choice.hint.find("\"K:flags 19\" and 3 more?"), std::string::npos) << choice.hint;
    EXPECT_EQ(choice.hint.find("\"K:flags 20\""), std::string::npos) << choice.hint;
}

TEST(GroupResolveCandidates, quote_at_most_80_characters_of_the_name) {
    const TGroupDirectory directory(TIniSnapshot::OfBytes(kGroups));
    const std::string name(1000, 'q');
    const TGroupChoice choice = directory.Resolve(name);
    // The ellipsis takes the place of the last character allowed: with a limit of 80, 79 letters
    // and the ellipsis stand between the quotes.
    EXPECT_NE(choice.error.find("\"" + std::string(kQuotedInputChars - 1, 'q') + "…\""),
              std::string::npos);
    // Counted in bytes, where the ellipsis takes three in UTF-8. The bound shows that the long
    // name is not repeated elsewhere in the error.
    EXPECT_LT(choice.error.size(), 200U);
}

// One group looked up in a small file, with the width its word must get. At most one warning is
// expected, and an unsound Upper is a warning and not an error.
struct PairRow {
    const char* name;
    const char* sections; // after "[CodeBases]\nK=\n"
    const char* group;
    int width;
    const char* warning; // a part of the one warning, or empty for none
};
void PrintTo(const PairRow& row, std::ostream* out) {
    *out << row.name;
}

class GroupPairTest : public testing::TestWithParam<PairRow> {};

TEST_P(GroupPairTest, joins_a_sound_upper_pair_and_keeps_any_other_group_32_bits_wide) {
    // K is the only code base listed for every row, so a section such as [L:h] belongs to none.
    const TIniSnapshot file =
        TIniSnapshot::OfBytes(std::string("[CodeBases]\nK=\n") + GetParam().sections);
    const TGroupWord word = FindGroupWord(file, GetParam().group);
    // The word must exist even when Upper cannot be followed; the group then keeps its own 32
    // bits.
    ASSERT_TRUE(word.word) << word.error;
    EXPECT_EQ(word.word->Width(), GetParam().width);
    const std::string warning = GetParam().warning;
    if (warning.empty()) {
        // GoogleTest evaluates the streamed text only when the check fails, and then there is a
        // first warning to show.
        EXPECT_TRUE(word.warnings.empty()) << word.warnings.front();
    } else {
        // Stops the test here when the count is wrong, because front() on an empty list is
        // undefined.
        ASSERT_EQ(word.warnings.size(), 1U);
        EXPECT_NE(word.warnings.front().find(warning), std::string::npos) << word.warnings.front();
    }
}

// A group that is the upper half of another is never joined to one of its own. In the chain a, b,
// c the word of a is 64 bits wide from a and b, while b alone stays at 32 bits. In a cycle both
// groups are upper halves, so neither is joined. When two groups name the same upper half, the
// first in the file keeps it. A bit name found in both halves leaves the width at 64 and only
// gives a warning.
INSTANTIATE_TEST_SUITE_P(
    Pairs, GroupPairTest,
    testing::Values(
        PairRow{"sound_pair", "[K:low]\nBit1=A\nUpper=high\n[K:high]\nBit1=B\n", "K:low", 64, ""},
        PairRow{"upper_half_alone", "[K:low]\nBit1=A\nUpper=high\n[K:high]\nBit1=B\n", "K:high", 32,
                ""},
        PairRow{"upper_names_the_group_itself", "[K:self]\nBit1=A\nUpper=self\n", "K:self", 32,
                "K:self: Upper: names the group itself; the word stays 32 bits wide"},
        PairRow{"upper_names_a_missing_group", "[K:g]\nBit1=A\nUpper=gone\n", "K:g", 32,
                "names \"gone\", which is no vector group of code base \"K\""},
        PairRow{"upper_names_a_group_of_another_code_base",
                "[K:g]\nBit1=A\nUpper=h\n[L:h]\nBit1=B\n", "K:g", 32, "no vector group"},
        PairRow{"cycle_first", "[K:a]\nBit1=A\nUpper=b\n[K:b]\nBit1=B\nUpper=a\n", "K:a", 32,
                "this group is the upper half of another group itself"},
        PairRow{"cycle_second", "[K:a]\nBit1=A\nUpper=b\n[K:b]\nBit1=B\nUpper=a\n", "K:b", 32,
                "this group is the upper half of another group itself"},
        PairRow{"chain_start", "[K:a]\nUpper=b\n[K:b]\nUpper=c\n[K:c]\nBit1=C\n", "K:a", 64, ""},
        PairRow{"chain_middle_stays_32_bits_alone",
                "[K:a]\nUpper=b\n[K:b]\nUpper=c\n[K:c]\nBit1=C\n", "K:b", 32,
                "this group is the upper half of another group itself"},
        PairRow{"upper_already_another_groups_upper_half",
                "[K:a]\nUpper=h\n[K:b]\nUpper=h\n[K:h]\nBit1=H\n", "K:b", 32,
                "names \"h\", which is the upper half of \"K:a\" already"},
        PairRow{"the_first_group_keeps_the_shared_upper_half",
                "[K:a]\nUpper=h\n[K:b]\nUpper=h\n[K:h]\nBit1=H\n", "K:a", 64, ""},
        PairRow{"a_name_of_both_halves", "[K:low]\nBit1=SAME\nUpper=high\n[K:high]\nBit5=SAME\n",
                "K:low", 64, "\"SAME\" is a name of both halves (also of \"K:high\")"}),
    [](const testing::TestParamInfo<PairRow>& info) { return info.param.name; });

TEST(GroupPairNames, a_name_of_both_halves_is_written_as_a_number) {
    const TIniSnapshot file = TIniSnapshot::OfBytes(
        "[CodeBases]\nK=\n[K:low]\nBit1=SAME\nUpper=high\n[K:high]\nBit5=SAME\nBit6=OTHER\n");
    const TGroupWord word = FindGroupWord(file, "K:low");
    ASSERT_TRUE(word.word);
    // Bits count from 1 and the upper half starts at bit 32 of the word, so its Bit5 is 1 << 36
    // and its Bit6 is 1 << 37. SAME could also mean the lowest bit, so 1 << 36 is written as
    // $1000000000, while OTHER is unique and keeps its name.
    EXPECT_EQ(word.word->Format((std::uint64_t{1} << 36) | (std::uint64_t{1} << 37)),
              "OTHER | $1000000000");
}

// A file whose section list ends inside the name of its last listed section:
// room bytes are left for it, and its name is longer.
std::string FileCutInside(std::size_t& listed) {
    std::string file = "[CodeBases]\nS=\n";
    // Counts the bytes of the section list as the names are added, each with one byte for its
    // terminator; [CodeBases] is the first, with 9 + 1.
    std::size_t used = std::string("CodeBases").size() + 1;
    listed = 0;
    for (;; ++listed) {
        const std::string name = "S:group" + std::to_string(10000 + listed);
        // Stops before the first name that would not fit whole. For a list of 16384 bytes, with 13
        // bytes for each name, 1259 groups fit and 16377 bytes are used.
        if (used + name.size() + 1 > kIniNameListBytes - 1) {
            break;
        }
        used += name.size() + 1;
        file += "[" + name + "]\nBit1=N\n";
    }
    // What is left for the last name, 16383 - 16377 = 6 bytes in that example. The next section
    // name is room + 7 characters long, so it is cut whatever room is; here "S:gggg" remains of
    // it.
    const std::size_t room = kIniNameListBytes - 1 - used;
    file += "[S:" + std::string(room + 5, 'g') + "]\nBit1=Cut\n";
    // A whole section after the cut, which the list cannot reach at all.
    file += "[S:past]\nBit1=Past\n";
    return file;
}

TEST(GroupListLimits, leave_out_a_name_cut_short_and_name_what_lies_past_them) {
    std::size_t listed = 0;
    const std::string text = FileCutInside(listed);
    const TIniSnapshot file = TIniSnapshot::OfBytes(text);
    const TGroupDirectory directory(file);
    // The format's list holds the cut name; the command line's does not.
    const std::vector<std::string> sections = file.ReadSectionNames();
    // The two beyond the groups are [CodeBases] at the front and the cut name at the end, which
    // back() takes below.
    ASSERT_EQ(sections.size(), listed + 2);
    const std::string cut = sections.back();
    EXPECT_EQ(directory.Groups().size(), listed);
    // The section whose name was cut and [S:past] after it.
    EXPECT_EQ(directory.SectionReach().Missing(), 2U);
    EXPECT_TRUE(directory.SectionReach().lastCut);
    for (const TListedGroup& group : directory.Groups()) {
        EXPECT_NE(group.section, cut);
    }
    // The cut name is in the format's list, so a user may have copied it from there. It must not
    // select a group, and the error says why.
    const TGroupChoice cutChoice = directory.Resolve(cut);
    EXPECT_FALSE(cutChoice.group);
    EXPECT_NE(cutChoice.error.find("the start of a longer section name"), std::string::npos)
        << cutChoice.error;
    // This name is whole and its section exists, so the error gives the list's limit as the reason
    // instead of calling it unknown.
    const TGroupChoice past = directory.Resolve("S:past");
    EXPECT_FALSE(past.group);
    EXPECT_NE(past.error.find("lies past the 16384 bytes of the section list"), std::string::npos)
        << past.error;
}

TEST(GroupListLimits, an_empty_section_name_ends_the_list) {
    const TGroupDirectory directory(
        TIniSnapshot::OfBytes("[CodeBases]\nS=\n[S:a]\nBit1=A\n[]\n[S:b]\nBit1=B\n"));
    // Only S:a comes before the empty name. The file is far below the size limit, so the end of
    // the list is due to that name alone.
    ASSERT_EQ(directory.Groups().size(), 1U);
    EXPECT_EQ(directory.SectionReach().end, TListEnd::EmptyName);
    // Both the empty section and [S:b] after it count as missing.
    EXPECT_EQ(directory.SectionReach().Missing(), 2U);
    EXPECT_NE(directory.Resolve("S:b").error.find("past the empty section name"),
              std::string::npos);
}

TEST(GroupListLimits, a_section_before_the_cut_is_not_said_to_lie_past_it) {
    // The list is cut, but this section is listed: its code base is unknown.
    std::size_t listed = 0;
    // The first 15 characters of the generated file are its own "[CodeBases]\nS=\n", dropped
    // because that header is written here already. T is left out of it on purpose.
    const std::string text =
        "[CodeBases]\nS=\n[T:orphan]\nBit1=O\n" + FileCutInside(listed).substr(15);
    const TGroupDirectory directory(TIniSnapshot::OfBytes(text));
    // The list must really be cut, or the test would not show that the unknown code base is
    // reported in spite of the cut.
    ASSERT_GT(directory.SectionReach().Missing(), 0U);
    const TGroupChoice choice = directory.Resolve("T:orphan");
    EXPECT_NE(choice.error.find("unknown code base \"T\""), std::string::npos) << choice.error;
}

TEST(GroupListLimits, an_unknown_code_base_says_that_the_code_base_list_left_some_out) {
    std::string file = "[CodeBases]\n";
    // Each name takes 15 characters and a terminator, so the 2000 names would need 32000 bytes,
    // more than the code base list takes in.
    for (int i = 0; i < 2000; ++i) {
        file += "Code base " + std::to_string(10000 + i) + "=\n";
    }
    // 11999 is the last code base written, so it is among those left out although the file does
    // name it.
    file += "[Code base 11999:g]\nBit1=A\n";
    const TGroupDirectory directory(TIniSnapshot::OfBytes(file));
    EXPECT_GT(directory.CodeBaseReach().Missing(), 0U);
    const TGroupChoice choice = directory.Resolve("Code base 11999:g");
    EXPECT_FALSE(choice.group);
    // The error has to mention the names left out, since the code base is in the file and calling
    // it unknown without more would mislead.
    EXPECT_NE(choice.error.find("the code base list leaves"), std::string::npos) << choice.error;
}

} // namespace
} // namespace flagmill
