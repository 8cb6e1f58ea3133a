// The shipped example definitions file, checked name by name against the system headers (and
// the public documents of registers no header names), and against the limits of its readers.
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <map>
#include <pthread.h>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "definitions/FlagGroup.h"
#include "definitions/IniFile.h"
#include "definitions/IniFlagGroup.h"
#include "definitions/IniLimits.h"
#include "tests/examples/CommentClaims.h"
#include "tests/examples/ExampleSections.h"
#include "tests/examples/HeaderConstants.h"

namespace flagmill {
namespace {

constexpr int kWordBits = 32;
constexpr std::string_view kCodeBasesSection = "CodeBases";
// "Well under" the list limit: the section list may take at most half of it, so the library can
// grow by as much again before a reader would drop a group.
constexpr std::size_t kSectionListBudget = kIniNameListBytes / 2;

std::string KeyOfBit(int bit) {
    return "Bit" + std::to_string(bit);
}

bool BelongsTo(std::string_view section, std::string_view codeBase) {
    return section.size() > codeBase.size() && section.substr(0, codeBase.size()) == codeBase &&
           section[codeBase.size()] == ':';
}

std::string CodeBaseOf(const std::string& section) {
    return section.substr(0, section.find(':'));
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

// The first bit of a group named for a range of a longer word ("capabilities 32-63" gives 32);
// -1 for another name.
int FirstBitOfRange(const std::string& section) {
    static const std::regex range(R"( ([0-9]+)-([0-9]+)$)");
    std::smatch match;
    if (!std::regex_search(section, match, range) ||
        std::stoi(match[2]) - std::stoi(match[1]) != kWordBits - 1) {
        return -1;
    }
    return std::stoi(match[1]);
}

class ExampleDefinitionsFile : public ::testing::Test {
protected:
    // The first section is never taken as a vector group, so only the ones after it can be.
    std::vector<std::string> GroupSections() const {
        return sections_.empty() ? sections_
                                 : std::vector<std::string>(sections_.begin() + 1, sections_.end());
    }

    // The vector groups as the file's lines give them, so that a group a reader would not list
    // is checked too.
    std::vector<const TRawSection*> RawGroups() const {
        std::vector<const TRawSection*> groups;
        for (const TRawSection& section : rawSections_) {
            if (section.name != kCodeBasesSection) {
                groups.push_back(&section);
            }
        }
        return groups;
    }

    TFlagGroup Group(const std::string& section) const { return ReadFlagGroup(snapshot_, section); }

    const THeaderConstant* FindConstant(std::string_view section, std::string_view name) const {
        for (const THeaderConstant& constant : constants_) {
            if (constant.section == section && constant.name == name) {
                return &constant;
            }
        }
        return nullptr;
    }

    const TIniFile file_{ExampleFileName()};
    const TIniSnapshot snapshot_ = file_.Snapshot();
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

TEST_F(ExampleDefinitionsFile, UsesOnlyTheKeysOfTheDefinitionsFormatEachOnce) {
    // Action: read every key of every vector group, line by line (the reader passes over keys
    // it does not know, for other readers).
    // Expected: BitN and AliasN (N from 1 to 32), FieldK, FieldK.VALUE, CombinationK, Zero,
    // Upper, Where, OctalBits and TraceStyle;
    // each key once; every group gives a name or the group of its upper half.
    static const std::regex keyOfTheFormat(
        R"((Bit|Alias)([1-9]|[12][0-9]|3[0-2])|Field[1-9][0-9]*(\.[^ ]+)?|Combination[1-9][0-9]*|Zero|Upper|Where|OctalBits|TraceStyle)");
    for (const TRawSection* section : RawGroups()) {
        std::set<std::string> keys;
        for (const auto& [key, value] : section->keys) {
            EXPECT_TRUE(keys.insert(key).second) << "[" << section->name << "] " << key << " twice";
            EXPECT_TRUE(std::regex_match(key, keyOfTheFormat))
                << "[" << section->name << "] " << key;
        }
        const TFlagGroup group = Group(section->name);
        EXPECT_FALSE(NamesOf(group).empty() && group.upperGroup.empty())
            << "[" << section->name << "] names nothing";
    }
}

TEST_F(ExampleDefinitionsFile, ReadsEveryGroupWithoutAProblem) {
    // Action: read every group with the definitions reader.
    // Expected: no entry is skipped: no number that does not read, no field that overlaps, no
    // value outside its mask, no name that two bits, values or combinations share.
    for (const TRawSection* section : RawGroups()) {
        for (const TDefinitionProblem& problem : Group(section->name).problems) {
            ADD_FAILURE() << "[" << section->name << "] " << problem.key << ": " << problem.message;
        }
    }
}

TEST_F(ExampleDefinitionsFile, GivesEveryNameTheValueOfItsHeaderConstant) {
    // Action: take every name of every group as the reader takes it: bit names, aliases, field
    // names, field values (0 too), combinations.
    // Expected: each is a header constant checked for that group, with the value the group
    // gives the name: its bit, its field's mask or value, its combination's bits.
    for (const TRawSection* section : RawGroups()) {
        for (const TNamedValue& named : NamesOf(Group(section->name))) {
            const THeaderConstant* constant = FindConstant(section->name, named.name);
            if (constant == nullptr) {
                ADD_FAILURE() << "[" << section->name << "] " << named.where << ": " << named.name
                              << " is no header constant of that group";
                continue;
            }
            EXPECT_EQ(constant->value, named.value)
                << "[" << section->name << "] " << named.where << ": " << named.name;
        }
    }
}

TEST_F(ExampleDefinitionsFile, NamesEveryHeaderConstantWithItsValue) {
    // Expected: each constant of the table is a name of its group, with the header's value.
    std::map<std::string, std::vector<TNamedValue>> namesBySection;
    for (const TRawSection* section : RawGroups()) {
        namesBySection[section->name] = NamesOf(Group(section->name));
    }
    for (const THeaderConstant& constant : constants_) {
        const auto section = namesBySection.find(std::string(constant.section));
        if (section == namesBySection.end()) {
            ADD_FAILURE() << "no group [" << constant.section << "] for " << constant.name;
            continue;
        }
        bool found = false;
        for (const TNamedValue& named : section->second) {
            if (named.name == constant.name) {
                found = true;
                EXPECT_EQ(named.value, constant.value)
                    << "[" << constant.section << "] " << named.where << ": " << constant.name;
            }
        }
        EXPECT_TRUE(found) << "[" << constant.section << "] does not name " << constant.name;
    }
}

TEST_F(ExampleDefinitionsFile, HasACheckForEveryNameAndNoCheckTwice) {
    // Action: count the groups' names by kind, and the table's checks of them.
    // Expected: every name of every group has its check; no check stands twice in the table,
    // so none can hide a second, different value for the same name.
    std::size_t names = 0;
    std::size_t checked = 0;
    std::size_t groups = 0;
    std::map<TNameKind, std::size_t> namesByKind;
    for (const TRawSection* section : RawGroups()) {
        ++groups;
        std::set<std::string> namesOfGroup;
        for (const TNamedValue& named : NamesOf(Group(section->name))) {
            // A caption that is also its field's value is one name with one check.
            if (!namesOfGroup.insert(named.name).second) {
                continue;
            }
            ++names;
            ++namesByKind[named.kind];
            checked += FindConstant(section->name, named.name) != nullptr ? 1 : 0;
        }
    }
    std::set<std::pair<std::string_view, std::string_view>> checks;
    for (const THeaderConstant& constant : constants_) {
        EXPECT_TRUE(checks.insert({constant.section, constant.name}).second)
            << "[" << constant.section << "] " << constant.name << " is checked twice";
    }
    EXPECT_EQ(checked, names);
    EXPECT_EQ(checks.size(), names) << "checks of names the file does not give";
    RecordProperty("code_bases", static_cast<int>(codeBases_.size()));
    RecordProperty("vector_groups", static_cast<int>(groups));
    RecordProperty("names", static_cast<int>(names));
    std::cout << "example definitions: " << codeBases_.size() << " code bases, " << groups
              << " vector groups, " << names << " names (" << namesByKind[TNameKind::Bit]
              << " bits, " << namesByKind[TNameKind::Alias] << " aliases, "
              << namesByKind[TNameKind::Field] << " fields, " << namesByKind[TNameKind::FieldValue]
              << " field values, " << namesByKind[TNameKind::Combination] << " combinations, "
              << namesByKind[TNameKind::Zero] << " names of the word 0), " << checked
              << " of them checked\n";
}

TEST_F(ExampleDefinitionsFile, GivesNoNameTwiceInAGroup) {
    // Expected: within a group, no name stands for two things (two bits, a name and its own
    // alias), so every name reads back as one value. The repeats allowed are a bit's caption
    // that is also its field's one-bit value (O_WRONLY), so that the box keeps its name, and a
    // field's name that is also its value of all the field's bits (O_ACCMODE, as traces write
    // the access mode 3).
    for (const TRawSection* section : RawGroups()) {
        std::map<std::string, TNamedValue> firstOfName;
        for (const TNamedValue& named : NamesOf(Group(section->name))) {
            const auto [first, inserted] = firstOfName.emplace(named.name, named);
            const bool sameValue =
                named.kind == TNameKind::FieldValue && first->second.value == named.value;
            const bool captionOfItsValue = sameValue && first->second.kind == TNameKind::Bit;
            const bool fieldOfItsFullValue = sameValue && first->second.kind == TNameKind::Field;
            EXPECT_TRUE(inserted || captionOfItsValue || fieldOfItsFullValue)
                << "[" << section->name << "] " << named.name << " in " << first->second.where
                << " and " << named.where;
        }
    }
}

TEST_F(ExampleDefinitionsFile, PairsEveryHalfOfA64BitWordExactlyOnce) {
    // Expected: every Upper names another group of the same code base that has no Upper of its
    // own, and no group is the upper half of two; a group of bits 32-63 (of 96-127, ...) is
    // some group's upper half, and a group of bits 0-31 (of 64-95, ...) has one, so that each
    // 64-bit word reads in one piece.
    std::set<std::string> sectionNames;
    for (const TRawSection* section : RawGroups()) {
        sectionNames.insert(section->name);
    }
    std::map<std::string, std::string> lowerOfUpper;
    for (const TRawSection* section : RawGroups()) {
        const TFlagGroup group = Group(section->name);
        const int first = FirstBitOfRange(section->name);
        if (group.upperGroup.empty()) {
            EXPECT_FALSE(first >= 0 && first % 64 == 0)
                << "[" << section->name << "] has no upper half";
            continue;
        }
        const std::string upper = CodeBaseOf(section->name) + ":" + group.upperGroup;
        EXPECT_NE(upper, section->name) << "[" << section->name << "] is its own upper half";
        if (sectionNames.count(upper) == 0) {
            ADD_FAILURE() << "[" << section->name << "] Upper=" << group.upperGroup
                          << " names no group of its code base";
            continue;
        }
        EXPECT_TRUE(Group(upper).upperGroup.empty())
            << "[" << upper << "] is an upper half with an upper half of its own";
        const auto [other, inserted] = lowerOfUpper.emplace(upper, section->name);
        EXPECT_TRUE(inserted) << "[" << upper << "] is the upper half of [" << other->second
                              << "] and of [" << section->name << "]";
    }
    std::size_t pairs = 0;
    for (const std::string& section : sectionNames) {
        const int first = FirstBitOfRange(section);
        if (first >= 0 && first % 64 == 32) {
            EXPECT_EQ(lowerOfUpper.count(section), 1U) << "[" << section << "] is no upper half";
        }
        pairs += lowerOfUpper.count(section);
    }
    std::cout << "64-bit words in two groups: " << pairs << "\n";
}

TEST_F(ExampleDefinitionsFile, BacksEveryClaimOfAGroupsCommentWithItsNames) {
    // Action: find, in the comment above each group, what it says of its names (CommentClaims.h).
    // Expected: the group's names bear each claim out.
    std::size_t claims = 0;
    for (const TRawSection* section : RawGroups()) {
        const TFlagGroup group = Group(section->name);
        for (const TCommentClaim& claim : ClaimsOf(CommentText(*section))) {
            ++claims;
            EXPECT_TRUE(BearsOut(group, claim))
                << "[" << section->name << "] claims " << claim.text;
        }
    }
    EXPECT_GT(claims, 0U);
    std::cout << "comment claims checked: " << claims << "\n";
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
    const std::size_t margin = bytes < kSectionListBudget ? kSectionListBudget - bytes : 0;
    RecordProperty("section_list_bytes", static_cast<int>(bytes));
    RecordProperty("section_list_margin", static_cast<int>(margin));
    std::cout << "section list: " << bytes << " of " << kIniNameListBytes << " bytes, " << margin
              << " bytes under half of it\n";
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

TEST_F(ExampleDefinitionsFile, GivesEveryCodeBaseAndGroupAUniqueName) {
    // Expected: no code base or section stands twice (a reader would merge or drop one).
    std::set<std::string> sectionNames;
    for (const TRawSection& section : rawSections_) {
        EXPECT_TRUE(sectionNames.insert(section.name).second) << "[" << section.name << "] twice";
    }
    EXPECT_EQ(std::set<std::string>(codeBases_.begin(), codeBases_.end()).size(),
              codeBases_.size());
}

TEST_F(ExampleDefinitionsFile, PrecedesEveryGroupWithACommentNamingItsSource) {
    // Expected: the comment right above each group names the header its names come from, or
    // the public document for a word that no header names: a processor manual or the kernel's
    // Documentation/.
    for (const TRawSection* section : RawGroups()) {
        const std::string comment = CommentText(*section);
        const std::size_t header = comment.find(".h>");
        const bool namesHeader =
            header != std::string::npos && comment.rfind('<', header) != std::string::npos;
        const bool namesDocument = comment.find("Manual") != std::string::npos ||
                                   comment.find("Documentation/") != std::string::npos;
        EXPECT_TRUE(namesHeader || namesDocument)
            << "[" << section->name << "] has no comment naming its source: " << comment;
    }
}

TEST_F(ExampleDefinitionsFile, GivesEveryCodeBaseGroupAndEntryANonEmptyName) {
    // Expected: no code base or vector group name, and no value of a group's keys, is empty.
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
    // State: this thread blocks SIGHUP, SIGUSR2, SIGWINCH and the real-time signals 40 and 64
    // (the kernel's SIGRTMIN+8 and SIGRTMAX), and nothing else.
    // Action: read SigBlk, the blocked set, from /proc, and look up the names of its bits: bits
    // 0-31 in signals 1-32, bits 32-63 in its upper half, signals 33-64.
    // Expected: the two groups name exactly those five signals at the bits /proc sets.
    constexpr int kRealTime40 = 40;
    constexpr int kRealTime64 = 64;
    sigset_t blocked;
    sigemptyset(&blocked);
    for (const int signal : {SIGHUP, SIGUSR2, SIGWINCH, kRealTime40, kRealTime64}) {
        ASSERT_EQ(sigaddset(&blocked, signal), 0) << "signal " << signal;
    }
    sigset_t previous;
    ASSERT_EQ(pthread_sigmask(SIG_SETMASK, &blocked, &previous), 0);
    const std::uint64_t mask = ProcSignalSet("SigBlk");
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);

    const std::string lower = "Linux signals:signals 1-32";
    const std::string upper = "Linux signals:" + Group(lower).upperGroup;
    std::set<std::string> names;
    for (int bit = 0; bit < 2 * kWordBits; ++bit) {
        if ((mask >> bit & 1U) != 0) {
            const bool high = bit >= kWordBits;
            names.insert(file_.ReadValue(high ? upper : lower,
                                         KeyOfBit(bit - (high ? kWordBits : 0) + 1), ""));
        }
    }
    EXPECT_EQ(names,
              (std::set<std::string>{"SIGHUP", "SIGUSR2", "SIGWINCH", "SIGRTMIN+8", "SIGRTMAX"}))
        << "SigBlk " << std::hex << mask;
}

} // namespace
} // namespace flagmill
