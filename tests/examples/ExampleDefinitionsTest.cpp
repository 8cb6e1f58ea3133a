#include <csignal>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <map>
#include <pthread.h>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "definitions/IniFile.h"
#include "definitions/IniLimits.h"
#include "tests/examples/ExampleSections.h"
#include "tests/examples/HeaderConstants.h"

namespace flagmill {
namespace {

constexpr int kWordBits = 32;
constexpr std::string_view kCodeBasesSection = "CodeBases";
// "Well under" the list limit: the section list may take at most half of it, so the library can
// grow by as much again before a reader would drop a group.
constexpr std::size_t kSectionListBudget = kIniNameListBytes / 2;

std::string ExampleFileName() {
    return FLAGMILL_EXAMPLES_DIR "/Nibwick.ini";
}

std::string KeyOfBit(int bit) {
    return "Bit" + std::to_string(bit);
}

bool BelongsTo(std::string_view section, std::string_view codeBase) {
    return section.size() > codeBase.size() && section.substr(0, codeBase.size()) == codeBase &&
           section[codeBase.size()] == ':';
}

// The bytes a name list takes in the reader's buffer: each name and its zero byte, and one more
// zero byte that ends the list.
std::size_t NameListBytes(const std::vector<std::string>& names) {
    std::size_t bytes = 1;
    for (const std::string& name : names) {
        bytes += name.size() + 1;
    }
    return bytes;
}

class ExampleDefinitionsFile : public ::testing::Test {
protected:
    // The first section is never taken as a vector group, so only the ones after it can be.
    std::vector<std::string> GroupSections() const {
        return sections_.empty() ? sections_
                                 : std::vector<std::string>(sections_.begin() + 1, sections_.end());
    }

    const THeaderConstant* FindConstant(std::string_view section, std::string_view name) const {
        for (const THeaderConstant& constant : constants_) {
            if (constant.section == section && constant.name == name) {
                return &constant;
            }
        }
        return nullptr;
    }

    const TIniFile file_{ExampleFileName()};
    const std::vector<std::string> sections_ = file_.ReadSectionNames();
    const std::vector<std::string> codeBases_ = file_.ReadKeyNames(kCodeBasesSection);
    const std::vector<THeaderConstant> constants_ = AllHeaderConstants();
    const std::vector<TRawSection> rawSections_ = ReadRawSections(ExampleFileName());
};

TEST_F(ExampleDefinitionsFile, OpensWithTheListOfCodeBases) {
    // State: the shipped file. Action: list its sections and code bases.
    // Expected: [CodeBases] stands first, so no vector group is lost there, and names some.
    ASSERT_FALSE(sections_.empty()) << "cannot read " << ExampleFileName();
    EXPECT_EQ(sections_.front(), kCodeBasesSection);
    EXPECT_FALSE(codeBases_.empty());
}

TEST_F(ExampleDefinitionsFile, FilesEveryVectorGroupUnderExactlyOneCodeBase) {
    // Expected: no group section is out of reach of the code base list (or under two code
    // bases), and no code base offers an empty group list.
    std::set<std::string> codeBasesWithGroups;
    for (const std::string& section : GroupSections()) {
        std::vector<std::string> owners;
        for (const std::string& codeBase : codeBases_) {
            if (BelongsTo(section, codeBase)) {
                owners.push_back(codeBase);
            }
        }
        EXPECT_EQ(owners.size(), 1U) << "section [" << section << "]";
        codeBasesWithGroups.insert(owners.begin(), owners.end());
    }
    for (const std::string& codeBase : codeBases_) {
        EXPECT_EQ(codeBasesWithGroups.count(codeBase), 1U) << "code base " << codeBase;
    }
}

TEST_F(ExampleDefinitionsFile, NamesEveryBitValueAndCombinationAfterItsHeaderConstant) {
    // Action: read every entry of every vector group: BitN, AliasN, FieldK, FieldK.VALUE,
    // CombinationK and Upper.
    // Expected: no other key; each name is the header constant whose value is the bit, field
    // mask, field value or set of bits the entry gives it.
    for (const TRawSection& section : rawSections_) {
        if (section.name == kCodeBasesSection) {
            continue;
        }
        EXPECT_FALSE(section.keys.empty()) << "[" << section.name << "] names no bit";
        const TGroupEntries entries = EntriesOf(section);
        for (const std::string& fault : entries.faults) {
            ADD_FAILURE() << "[" << section.name << "] " << fault;
        }
        for (const TNamedValue& named : entries.names) {
            const THeaderConstant* constant = FindConstant(section.name, named.name);
            if (constant == nullptr) {
                ADD_FAILURE() << "[" << section.name << "] " << named.key << "=" << named.name
                              << " is no header constant of that group";
                continue;
            }
            EXPECT_EQ(constant->value, named.value)
                << "[" << section.name << "] " << named.key << "=" << named.name;
        }
    }
}

TEST_F(ExampleDefinitionsFile, NamesEveryHeaderConstantWhereItsValueStands) {
    // Expected: each constant of the table is a name of its group, at the bit, field mask,
    // field value or combination whose value the header gives it.
    std::map<std::string, std::map<std::string, std::uint64_t>> valuesByName;
    for (const TRawSection& section : rawSections_) {
        for (const TNamedValue& named : EntriesOf(section).names) {
            valuesByName[section.name].emplace(named.name, named.value);
        }
    }
    for (const THeaderConstant& constant : constants_) {
        const auto& names = valuesByName[std::string(constant.section)];
        const auto found = names.find(std::string(constant.name));
        if (found == names.end()) {
            ADD_FAILURE() << "[" << constant.section << "] does not name " << constant.name;
            continue;
        }
        EXPECT_EQ(found->second, constant.value)
            << "[" << constant.section << "] " << constant.name;
    }
}

TEST_F(ExampleDefinitionsFile, PairsEveryUpperGroupWithAGroupOfItsCodeBase) {
    // Expected: Upper names a group of the same code base that is no group's lower half
    // itself, so a 64-bit word reads as exactly two groups.
    std::set<std::string> sectionNames;
    for (const TRawSection& section : rawSections_) {
        sectionNames.insert(section.name);
    }
    for (const TRawSection& section : rawSections_) {
        const std::string upper = EntriesOf(section).upperGroup;
        if (upper.empty()) {
            continue;
        }
        const std::string codeBase = section.name.substr(0, section.name.find(':'));
        const std::string upperSection = codeBase + ":" + upper;
        EXPECT_NE(upperSection, section.name) << "[" << section.name << "] is its own upper half";
        ASSERT_EQ(sectionNames.count(upperSection), 1U)
            << "[" << section.name << "] Upper=" << upper << " names no group";
        for (const TRawSection& other : rawSections_) {
            if (other.name == upperSection) {
                EXPECT_TRUE(EntriesOf(other).upperGroup.empty())
                    << "[" << upperSection << "] has an upper half of its own";
            }
        }
    }
}

TEST_F(ExampleDefinitionsFile, HasACheckForEveryNameAndNoCheckTwice) {
    // Action: count the file's names (of bits, aliases, fields, field values and combinations)
    // and the table's checks of them, line by line of the file, so that a group the reader
    // would not list is counted too.
    // Expected: every name of every group has its check; no check stands twice in the table,
    // so none can hide a second, different value for the same name.
    std::size_t names = 0;
    std::size_t checkedNames = 0;
    std::size_t groups = 0;
    for (const TRawSection& section : rawSections_) {
        if (section.name == kCodeBasesSection) {
            continue;
        }
        ++groups;
        for (const TNamedValue& named : EntriesOf(section).names) {
            ++names;
            if (FindConstant(section.name, named.name) != nullptr) {
                ++checkedNames;
            } else {
                ADD_FAILURE() << "[" << section.name << "] " << named.key << "=" << named.name
                              << " has no header check";
            }
        }
    }
    std::set<std::pair<std::string_view, std::string_view>> checks;
    for (const THeaderConstant& constant : constants_) {
        EXPECT_TRUE(checks.insert({constant.section, constant.name}).second)
            << "[" << constant.section << "] " << constant.name << " is checked twice";
    }
    EXPECT_EQ(checkedNames, names);
    EXPECT_EQ(checks.size(), names) << "checks of names the file does not give";
    RecordProperty("code_bases", static_cast<int>(codeBases_.size()));
    RecordProperty("vector_groups", static_cast<int>(groups));
    RecordProperty("names", static_cast<int>(names));
    std::cout << "example definitions: " << codeBases_.size() << " code bases, " << groups
              << " vector groups, " << names << " names, " << checkedNames << " of them checked\n";
}

TEST_F(ExampleDefinitionsFile, KeepsTheSectionListWellUnderTheListLimit) {
    // Action: measure the section list as the reader's buffer holds it, from the file's own
    // lines, and compare it with what the reader lists.
    // Expected: at most half of the limit, so nothing is dropped now or after the library
    // doubles; the reader lists every section of the file.
    std::vector<std::string> rawNames;
    for (const TRawSection& section : rawSections_) {
        rawNames.push_back(section.name);
    }
    const std::size_t bytes = NameListBytes(rawNames);
    EXPECT_LE(bytes, kSectionListBudget);
    EXPECT_EQ(sections_, rawNames);
    const std::size_t margin = bytes < kIniNameListBytes ? kIniNameListBytes - bytes : 0;
    RecordProperty("section_list_bytes", static_cast<int>(bytes));
    RecordProperty("section_list_margin", static_cast<int>(margin));
    std::cout << "section list: " << bytes << " of " << kIniNameListBytes << " bytes, margin "
              << margin << " bytes\n";
}

TEST_F(ExampleDefinitionsFile, KeepsEveryKeyListAndValueUnderTheReadersLimits) {
    // Expected: no section's key list comes near the list limit, and no value reaches the
    // longest value a reader delivers, so none is cut.
    for (const TRawSection& section : rawSections_) {
        std::vector<std::string> keys;
        for (const auto& [key, value] : section.keys) {
            keys.push_back(key);
            EXPECT_LT(value.size(), kIniValueMax) << "[" << section.name << "] " << key;
        }
        EXPECT_LE(NameListBytes(keys), kSectionListBudget) << "[" << section.name << "]";
    }
}

TEST_F(ExampleDefinitionsFile, GivesEveryCodeBaseGroupAndBitAUniqueName) {
    // Expected: no code base or section stands twice (a reader would merge or drop one), and
    // no two bits of a group share a name.
    std::set<std::string> sectionNames;
    for (const TRawSection& section : rawSections_) {
        EXPECT_TRUE(sectionNames.insert(section.name).second) << "[" << section.name << "] twice";
        std::set<std::string> keys;
        for (const auto& [key, value] : section.keys) {
            EXPECT_TRUE(keys.insert(key).second) << "[" << section.name << "] " << key << " twice";
        }
        if (section.name == kCodeBasesSection) {
            continue;
        }
        std::set<std::string> names;
        for (const TNamedValue& named : EntriesOf(section).names) {
            EXPECT_TRUE(names.insert(named.name).second)
                << "[" << section.name << "] gives the name " << named.name << " twice";
        }
    }
    EXPECT_EQ(std::set<std::string>(codeBases_.begin(), codeBases_.end()).size(),
              codeBases_.size());
}

TEST_F(ExampleDefinitionsFile, PrecedesEveryGroupWithACommentNamingItsSource) {
    // Expected: the comment right above each group names the header its names come from, or
    // the public document for a register that no header names.
    for (const TRawSection& section : rawSections_) {
        if (section.name == kCodeBasesSection) {
            continue;
        }
        std::string comment;
        for (const std::string& line : section.comment) {
            comment += line + "\n";
        }
        const std::size_t header = comment.find(".h>");
        const bool namesHeader =
            header != std::string::npos && comment.rfind('<', header) != std::string::npos;
        const bool namesDocument = comment.find("Manual") != std::string::npos;
        EXPECT_TRUE(namesHeader || namesDocument)
            << "[" << section.name << "] has no comment naming its header:\n"
            << comment;
    }
}

TEST_F(ExampleDefinitionsFile, GivesEveryCodeBaseGroupAndBitANonEmptyName) {
    // Expected: no code base, vector group or bit name is empty. Whether a name shows whole in
    // its list or bit box is measured in the window itself (tests/app/ExampleNamesFitTest.cpp).
    for (const std::string& codeBase : codeBases_) {
        EXPECT_FALSE(codeBase.empty()) << "empty code base";
    }
    for (const std::string& section : GroupSections()) {
        const std::size_t colon = section.find(':');
        EXPECT_TRUE(colon != std::string::npos && colon + 1 < section.size())
            << "[" << section << "] names no vector group";
        for (const std::string& key : file_.ReadKeyNames(section)) {
            EXPECT_FALSE(file_.ReadValue(section, key, "").empty())
                << "[" << section << "] " << key << " is empty";
        }
    }
}

// The signal set in /proc/<pid>/status of the calling thread, as the kernel writes it.
std::uint64_t ProcSignalSet(std::string_view field) {
    std::ifstream status("/proc/thread-self/status");
    std::string line;
    const std::string prefix = std::string(field) + ":";
    while (std::getline(status, line)) {
        if (line.rfind(prefix, 0) == 0) {
            return std::stoull(line.substr(prefix.size()), nullptr, 16);
        }
    }
    ADD_FAILURE() << "no " << field << " in /proc/thread-self/status";
    return 0;
}

TEST_F(ExampleDefinitionsFile, NamesTheSignalsAtTheBitsWhereProcShowsThemBlocked) {
    // State: this thread blocks SIGHUP, SIGUSR2 and SIGWINCH, and nothing else.
    // Action: read SigBlk, the blocked set, from /proc, and look up the names of its bits.
    // Expected: the signal group names exactly those three signals at the bits /proc sets.
    sigset_t blocked;
    sigemptyset(&blocked);
    for (const int signal : {SIGHUP, SIGUSR2, SIGWINCH}) {
        sigaddset(&blocked, signal);
    }
    sigset_t previous;
    ASSERT_EQ(pthread_sigmask(SIG_SETMASK, &blocked, &previous), 0);
    const std::uint64_t mask = ProcSignalSet("SigBlk");
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);

    std::set<std::string> names;
    for (int bit = 1; bit <= kWordBits; ++bit) {
        if ((mask >> (bit - 1) & 1U) != 0) {
            names.insert(file_.ReadValue("Linux signals:signals 1-32", KeyOfBit(bit), ""));
        }
    }
    EXPECT_EQ(names, (std::set<std::string>{"SIGHUP", "SIGUSR2", "SIGWINCH"}))
        << "SigBlk " << std::hex << mask;
}

} // namespace
} // namespace flagmill
