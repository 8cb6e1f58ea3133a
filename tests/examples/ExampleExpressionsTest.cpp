// Every vector group of the shipped example: a word written as names and read
// back is the word again, for single bits, pairs, and many mixed words.
#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

#include "definitions/BitNames.h"
#include "definitions/FlagWord.h"
#include "definitions/IniFile.h"

namespace flagmill {
namespace {

struct ExampleGroup {
    std::string section;
    TFlagGroup group;
    TFlagGroup upper; // the Upper group's, when the group has one
    bool paired = false;
    TFlagWord word;
};

// The groups as the window's lists offer them, each paired with its Upper
// group as the command line pairs them, read once for all tests.
const std::vector<ExampleGroup>& ExampleGroups() {
    static const std::vector<ExampleGroup> groups = [] {
        const TIniSnapshot file = TIniFile(FLAGMILL_EXAMPLES_DIR "/Nibwick.ini").Snapshot();
        const std::vector<std::string> sections = file.ReadSectionNames();
        std::vector<ExampleGroup> read;
        const std::vector<std::string> codeBases = CodeBaseList(file);
        for (std::size_t c = 1; c < codeBases.size(); ++c) {
            const std::vector<std::string> list = VectorGroupList(sections, codeBases[c]);
            TBitNames bitNames;
            bitNames.Fill(file, codeBases[c], list);
            for (std::size_t row = 1; row < list.size(); ++row) {
                ExampleGroup example{codeBases[c] + ":" + list[row],
                                     bitNames.Group(row),
                                     {},
                                     false,
                                     TFlagWord(bitNames.Group(row))};
                const auto upper =
                    std::find(list.begin() + 1, list.end(), example.group.upperGroup);
                if (!example.group.upperGroup.empty() && upper != list.end()) {
                    example.upper = bitNames.Group(static_cast<std::size_t>(upper - list.begin()));
                    example.paired = true;
                    example.word = TFlagWord(example.group, example.upper);
                }
                read.push_back(std::move(example));
            }
        }
        return read;
    }();
    return groups;
}

// Every value of every field and every combination, alone, with each other
// and with all other bits; single bits and pairs of bits; random words.
std::vector<std::uint64_t> WordsOf(const ExampleGroup& example) {
    const int width = example.word.Width();
    const std::uint64_t all = width == 64 ? ~std::uint64_t{0} : 0xFFFFFFFFU;
    std::vector<std::uint64_t> parts;
    auto addParts = [&](const TFlagGroup& group, int shift) {
        for (const TFlagField& field : group.fields) {
            for (const TFieldValue& value : field.values) {
                parts.push_back(std::uint64_t{value.value} << shift);
                // The value with every bit outside its field set.
                parts.push_back((std::uint64_t{value.value} << shift) |
                                (all & ~(std::uint64_t{field.mask} << shift)));
            }
        }
        for (const TCombination& combination : group.combinations) {
            parts.push_back(std::uint64_t{combination.mask} << shift);
        }
    };
    addParts(example.group, 0);
    if (example.paired) {
        addParts(example.upper, kBitCount);
    }
    std::vector<std::uint64_t> words{0, all};
    words.insert(words.end(), parts.begin(), parts.end());
    for (std::size_t i = 0; i < parts.size(); ++i) {
        for (std::size_t k = i + 1; k < parts.size(); ++k) {
            words.push_back(parts[i] | parts[k]);
        }
    }
    for (int a = 0; a < width; ++a) {
        for (int b = a; b < width; ++b) {
            words.push_back((std::uint64_t{1} << a) | (std::uint64_t{1} << b));
        }
    }
    std::mt19937_64 random(20261216); // fixed, so a failure repeats
    for (int i = 0; i < 2000; ++i) {
        words.push_back(random() & all);
    }
    return words;
}

TEST(ExampleExpressionsTest, every_group_reads_back_every_word_it_writes) {
    const std::vector<ExampleGroup>& groups = ExampleGroups();
    // Every section after [CodeBases] is a group that the lists reach.
    const std::size_t sectionCount =
        TIniFile(FLAGMILL_EXAMPLES_DIR "/Nibwick.ini").ReadSectionNames().size();
    ASSERT_GT(sectionCount, 1U);
    ASSERT_EQ(groups.size(), sectionCount - 1);
    for (const ExampleGroup& example : groups) {
        SCOPED_TRACE(example.section);
        int failures = 0;
        for (const std::uint64_t word : WordsOf(example)) {
            const std::string expression = example.word.Format(word);
            const TExpressionReading reading = example.word.Read(expression);
            if (!reading.Understood() || reading.word != word) {
                ADD_FAILURE() << word << " written as \"" << expression << "\" reads as "
                              << reading.word << ": " << DescribeBadTerms(reading);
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
    for (const ExampleGroup& example : ExampleGroups()) {
        if (example.section == "Linux files:open flags") {
            EXPECT_EQ(TFlagWord(example.group).Format(0x80241),
                      "O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC");
            return;
        }
    }
    FAIL() << "no group Linux files:open flags";
}

} // namespace
} // namespace flagmill
