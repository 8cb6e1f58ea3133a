// Every vector group of the shipped example: a word written as names and read
// back is the word again, for single bits, pairs, and many mixed words.
#include <cstdint>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

#include "definitions/BitExpression.h"
#include "definitions/BitNames.h"
#include "definitions/IniFile.h"

namespace flagmill {
namespace {

struct ExampleGroup {
    std::string section;
    TGroupNames names;
};

// The groups as the window's lists offer them, with the names it reads.
std::vector<ExampleGroup> ExampleGroups() {
    const TIniSnapshot file = TIniFile(FLAGMILL_EXAMPLES_DIR "/Nibwick.ini").Snapshot();
    const std::vector<std::string> sections = file.ReadSectionNames();
    std::vector<ExampleGroup> groups;
    const std::vector<std::string> codeBases = CodeBaseList(file);
    for (std::size_t c = 1; c < codeBases.size(); ++c) {
        const std::vector<std::string> list = VectorGroupList(sections, codeBases[c]);
        TBitNames bitNames;
        bitNames.Fill(file, codeBases[c], list);
        for (std::size_t row = 1; row < list.size(); ++row) {
            ExampleGroup group{codeBases[c] + ":" + list[row], {}};
            for (int bit = 1; bit <= kBitCount; ++bit) {
                group.names[static_cast<std::size_t>(bit)] = bitNames.Name(row, bit);
            }
            groups.push_back(group);
        }
    }
    return groups;
}

std::vector<std::uint32_t> ManyWords() {
    std::vector<std::uint32_t> words{0, 0xFFFFFFFF};
    for (int a = 0; a < kBitCount; ++a) {
        for (int b = a; b < kBitCount; ++b) {
            words.push_back((std::uint32_t{1} << a) | (std::uint32_t{1} << b));
        }
    }
    std::mt19937 random(20261216); // fixed, so a failure repeats
    for (int i = 0; i < 2000; ++i) {
        words.push_back(static_cast<std::uint32_t>(random()));
    }
    return words;
}

TEST(ExampleExpressionsTest, every_group_reads_back_every_word_it_writes) {
    const std::vector<ExampleGroup> groups = ExampleGroups();
    // Every section after [CodeBases] is a group that the lists reach.
    const std::size_t sectionCount =
        TIniFile(FLAGMILL_EXAMPLES_DIR "/Nibwick.ini").ReadSectionNames().size();
    ASSERT_GT(sectionCount, 1U);
    ASSERT_EQ(groups.size(), sectionCount - 1);
    const std::vector<std::uint32_t> words = ManyWords();
    for (const ExampleGroup& group : groups) {
        SCOPED_TRACE(group.section);
        int failures = 0;
        for (const std::uint32_t word : words) {
            const std::string expression = FormatBitExpression(word, group.names);
            const TExpressionReading reading = ReadBitExpression(expression, group.names);
            if (!reading.Understood() || reading.word != word) {
                ADD_FAILURE() << word << " written as \"" << expression << "\" reads as "
                              << reading.word << ": " << DescribeBadTerms(reading.badTerms);
                if (++failures == 3) {
                    break;
                }
            }
        }
    }
}

TEST(ExampleExpressionsTest, the_flags_of_an_open_call_read_as_their_names) {
    // The flags=0x80241 of an open() in a trace: O_WRONLY, O_CREAT, O_TRUNC,
    // O_CLOEXEC.
    for (const ExampleGroup& group : ExampleGroups()) {
        if (group.section == "Linux files:open flags") {
            EXPECT_EQ(FormatBitExpression(0x80241, group.names),
                      "O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC");
            return;
        }
    }
    FAIL() << "no group Linux files:open flags";
}

} // namespace
} // namespace flagmill
