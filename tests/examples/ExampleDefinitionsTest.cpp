#include <algorithm>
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

// The file as its lines stand, read without the definitions reader, which cuts long values and
// long lists: the limits are measured here before any reader could hide an overflow.
struct TRawSection final {
    std::string name;
    std::vector<std::string> comment;                      // the ";" lines right above it
    std::vector<std::pair<std::string, std::string>> keys; // key, value in file order
};

std::vector<TRawSection> ReadRawSections(const std::string& fileName) {
    std::ifstream file(fileName);
    std::vector<TRawSection> sections;
    std::vector<std::string> comment;
    std::string line;
    while (std::getline(file, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.empty()) {
            comment.clear();
        } else if (line.front() == ';') {
            comment.push_back(line);
        } else if (line.front() == '[' && line.back() == ']') {
            sections.push_back({line.substr(1, line.size() - 2), comment, {}});
            comment.clear();
        } else if (const std::size_t equals = line.find('=');
                   equals != std::string::npos && !sections.empty()) {
            sections.back().keys.emplace_back(line.substr(0, equals), line.substr(equals + 1));
        }
    }
    return sections;
}

// The number of a key's entry ("Bit7" with prefix "Bit" gives 7), 0 when the rest of the key is
// no plain number from 1 to last (no blank, no leading zero).
int NumberAfter(std::string_view key, std::string_view prefix, int last) {
    if (key.substr(0, prefix.size()) != prefix) {
        return 0;
    }
    const std::string_view digits = key.substr(prefix.size());
    if (digits.empty() || digits.size() > 3 || digits.front() == '0') {
        return 0;
    }
    int number = 0;
    for (const char digit : digits) {
        if (digit < '0' || digit > '9') {
            return 0;
        }
        number = number * 10 + (digit - '0');
    }
    return number <= last ? number : 0;
}

// A mask or field value as the file writes it: "$" or "0x" hexadecimal, or decimal. False for
// anything else, so that a typo fails the check instead of reading as some other number.
bool ReadEntryNumber(std::string_view text, std::uint64_t& value) {
    int base = 10;
    if (text.substr(0, 1) == "$") {
        text.remove_prefix(1);
        base = 16;
    } else if (text.substr(0, 2) == "0x") {
        text.remove_prefix(2);
        base = 16;
    }
    if (text.empty() || text.size() > 16) {
        return false;
    }
    value = 0;
    for (const char c : text) {
        int digit = 0;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (base == 16 && c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else if (base == 16 && c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        } else {
            return false;
        }
        value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
    }
    return value <= 0xFFFFFFFFU;
}

std::vector<std::string> SplitNames(std::string_view text) {
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t bar = std::min(text.find('|', start), text.size());
        names.emplace_back(text.substr(start, bar - start));
        start = bar + 1;
    }
    return names;
}

// One name the file gives a value of a group's word: a bit (BitN and AliasN), a field's mask or
// one of its values (FieldK, FieldK.VALUE), or a set of bits (CombinationK).
struct TNamedValue final {
    std::string key;
    std::string name;
    std::uint64_t value = 0;
};

// A group's entries read as names and their values. Entries the format does not know, numbers
// that do not read, values outside their field and combinations of fewer than two bits go into
// faults, one line each.
struct TGroupEntries final {
    std::vector<TNamedValue> names;
    std::string upper; // the group Upper names, empty without one
    std::vector<std::string> faults;
};

TGroupEntries ReadGroupEntries(const TRawSection& section) {
    TGroupEntries entries;
    std::map<int, std::uint64_t> fieldMasks;
    const auto fault = [&](const std::string& key, const std::string& why) {
        entries.faults.push_back("[" + section.name + "] " + key + ": " + why);
    };
    const auto addNames = [&](const std::string& key, std::string_view text, std::uint64_t value) {
        for (const std::string& name : SplitNames(text)) {
            entries.names.push_back({key, name, value});
        }
    };
    // Fields first, so that a value may stand above or below its field's entry.
    for (const auto& [key, value] : section.keys) {
        if (const int field = NumberAfter(key, "Field", 999); field != 0) {
            const std::size_t blank = value.find(' ');
            std::uint64_t mask = 0;
            if (!ReadEntryNumber(std::string_view(value).substr(0, blank), mask) || mask == 0) {
                fault(key, "no mask");
                continue;
            }
            fieldMasks[field] = mask;
            if (blank != std::string::npos) {
                addNames(key, std::string_view(value).substr(blank + 1), mask);
            }
        }
    }
    for (const auto& [key, value] : section.keys) {
        if (const int bit = NumberAfter(key, "Bit", kWordBits); bit != 0) {
            entries.names.push_back({key, value, std::uint64_t{1} << (bit - 1)});
        } else if (const int alias = NumberAfter(key, "Alias", kWordBits); alias != 0) {
            addNames(key, value, std::uint64_t{1} << (alias - 1));
        } else if (NumberAfter(key, "Field", 999) != 0) {
            continue;
        } else if (const int combination = NumberAfter(key, "Combination", 999); combination != 0) {
            const std::size_t blank = value.find(' ');
            std::uint64_t mask = 0;
            if (blank == std::string::npos ||
                !ReadEntryNumber(std::string_view(value).substr(0, blank), mask) ||
                (mask & (mask - 1)) == 0) {
                fault(key, "not a mask of two or more bits and a name");
                continue;
            }
            addNames(key, std::string_view(value).substr(blank + 1), mask);
        } else if (key == "Upper") {
            entries.upper = value;
        } else if (const std::size_t dot = key.find('.'); dot != std::string::npos) {
            const int field = NumberAfter(std::string_view(key).substr(0, dot), "Field", 999);
            std::uint64_t fieldValue = 0;
            const auto mask = fieldMasks.find(field);
            if (field == 0 || mask == fieldMasks.end()) {
                fault(key, "a value of no field");
            } else if (!ReadEntryNumber(std::string_view(key).substr(dot + 1), fieldValue) ||
                       (fieldValue & ~mask->second) != 0) {
                fault(key, "not a value within the field's mask");
            } else {
                addNames(key, value, fieldValue);
            }
        } else {
            fault(key, "not an entry of the format");
        }
    }
    return entries;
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
    // Each group's entries by section, from the file's own lines.
    const std::map<std::string, TGroupEntries> entries_ = [this] {
        std::map<std::string, TGroupEntries> entries;
        for (const TRawSection& section : rawSections_) {
            if (section.name != kCodeBasesSection) {
                entries.emplace(section.name, ReadGroupEntries(section));
            }
        }
        return entries;
    }();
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

TEST_F(ExampleDefinitionsFile, NamesEveryValueAfterTheHeaderConstantOfThatValue) {
    // Action: read every entry of every vector group.
    // Expected: only entries of the format (BitN, AliasN, FieldK, FieldK.VALUE, CombinationK,
    // Upper), each naming the header constant whose value is that entry's bit, field value,
    // mask or set of bits; the reader sees each BitN as the file writes it.
    for (const TRawSection& section : rawSections_) {
        if (section.name == kCodeBasesSection) {
            continue;
        }
        EXPECT_FALSE(section.keys.empty()) << "[" << section.name << "] names no bit";
        const TGroupEntries& entries = entries_.at(section.name);
        for (const std::string& fault : entries.faults) {
            ADD_FAILURE() << fault;
        }
        for (const TNamedValue& entry : entries.names) {
            const THeaderConstant* constant = FindConstant(section.name, entry.name);
            if (constant == nullptr) {
                ADD_FAILURE() << "[" << section.name << "] " << entry.key << " " << entry.name
                              << " is no header constant of that group";
                continue;
            }
            EXPECT_EQ(constant->value, entry.value)
                << "[" << section.name << "] " << entry.key << " " << entry.name;
        }
        for (const auto& [key, value] : section.keys) {
            if (NumberAfter(key, "Bit", kWordBits) != 0) {
                EXPECT_EQ(file_.ReadValue(section.name, key, ""), value)
                    << "[" << section.name << "] " << key;
            }
        }
    }
}

TEST_F(ExampleDefinitionsFile, PairsEveryUpperHalfWithAGroupOfTheSameCodeBase) {
    // Expected: Upper names another group of the same code base, and no group is the upper
    // half of two.
    std::set<std::string> uppers;
    for (const auto& [section, entries] : entries_) {
        if (entries.upper.empty()) {
            continue;
        }
        const std::string upper = section.substr(0, section.find(':') + 1) + entries.upper;
        EXPECT_NE(upper, section) << "[" << section << "] is its own upper half";
        EXPECT_EQ(entries_.count(upper), 1U) << "[" << section << "] Upper=" << entries.upper;
        EXPECT_TRUE(uppers.insert(upper).second) << "[" << upper << "] is paired twice";
    }
}

TEST_F(ExampleDefinitionsFile, NamesEveryHeaderConstantWhereItsValueStands) {
    // Expected: each constant of the table stands in its group once, as a bit, an alias, a
    // field, a field value or a combination, at the value the header gives it.
    for (const THeaderConstant& constant : constants_) {
        const auto group = entries_.find(std::string(constant.section));
        std::vector<const TNamedValue*> places;
        if (group != entries_.end()) {
            for (const TNamedValue& entry : group->second.names) {
                if (entry.name == constant.name) {
                    places.push_back(&entry);
                }
            }
        }
        if (places.size() != 1) {
            ADD_FAILURE() << "[" << constant.section << "] " << constant.name << " stands "
                          << places.size() << " times";
            continue;
        }
        EXPECT_EQ(places.front()->value, constant.value)
            << "[" << constant.section << "] " << places.front()->key << " " << constant.name;
    }
}

TEST_F(ExampleDefinitionsFile, HasACheckForEveryNameAndNoCheckTwice) {
    // Action: count the file's names and the table's checks of them, line by line of the file,
    // so that a group the reader would not list is counted too.
    // Expected: every name of every group has its check; no check stands twice in the table,
    // so none can hide a second, different value for the same name.
    std::size_t names = 0;
    std::size_t checkedNames = 0;
    for (const auto& [section, entries] : entries_) {
        for (const TNamedValue& entry : entries.names) {
            ++names;
            if (FindConstant(section, entry.name) != nullptr) {
                ++checkedNames;
            } else {
                ADD_FAILURE() << "[" << section << "] " << entry.key << " " << entry.name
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
    RecordProperty("vector_groups", static_cast<int>(entries_.size()));
    RecordProperty("names", static_cast<int>(names));
    std::cout << "example definitions: " << codeBases_.size() << " code bases, " << entries_.size()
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

TEST_F(ExampleDefinitionsFile, GivesEveryCodeBaseGroupAndNameAUniqueName) {
    // Expected: no code base or section stands twice (a reader would merge or drop one), no key
    // stands twice in a section, and no two bits, values or combinations of a group share a
    // name.
    std::set<std::string> sectionNames;
    for (const TRawSection& section : rawSections_) {
        EXPECT_TRUE(sectionNames.insert(section.name).second) << "[" << section.name << "] twice";
        std::set<std::string> keys;
        for (const auto& [key, value] : section.keys) {
            EXPECT_TRUE(keys.insert(key).second) << "[" << section.name << "] " << key << " twice";
        }
    }
    for (const auto& [section, entries] : entries_) {
        std::set<std::string> names;
        for (const TNamedValue& entry : entries.names) {
            EXPECT_TRUE(names.insert(entry.name).second)
                << "[" << section << "] gives two values the name " << entry.name;
        }
    }
    EXPECT_EQ(std::set<std::string>(codeBases_.begin(), codeBases_.end()).size(),
              codeBases_.size());
}

TEST_F(ExampleDefinitionsFile, PrecedesEveryGroupWithACommentNamingItsSource) {
    // Expected: the comment right above each group names the header its names come from, or
    // the public document (a processor manual, the kernel's Documentation/) for a word that no
    // installed header names.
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
        const bool namesDocument = comment.find("Manual") != std::string::npos ||
                                   comment.find("Documentation/") != std::string::npos;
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
