#include <algorithm>
#include <cctype>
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

#include "definitions/FlagGroup.h"
#include "definitions/IniFile.h"
#include "definitions/IniLimits.h"
#include "tests/examples/HeaderConstants.h"

#include "numtext/NumberLiteral.h"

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

// A number without a sign or leading zero, as keys spell bit and field numbers; 0 when text is
// not one.
int KeyNumber(std::string_view text) {
    if (text.empty() || text.size() > 3 || text.front() == '0') {
        return 0;
    }
    int number = 0;
    for (const char digit : text) {
        if (digit < '0' || digit > '9') {
            return 0;
        }
        number = number * 10 + (digit - '0');
    }
    return number;
}

// The number after prefix in key ("Bit7" with "Bit" gives 7), else 0.
int NumberAfter(std::string_view key, std::string_view prefix) {
    return key.substr(0, prefix.size()) == prefix ? KeyNumber(key.substr(prefix.size())) : 0;
}

enum class TKeyKind : std::uint8_t { Unknown, Bit, Alias, Field, FieldValue, Combination, Upper };

// What a key of a group is: BitN and AliasN for N from 1 to 32, FieldK, FieldK.VALUE (VALUE a
// number as the reader reads it), CombinationK, Upper.
TKeyKind KindOfKey(std::string_view key) {
    if (const int bit = NumberAfter(key, "Bit"); bit >= 1 && bit <= kWordBits) {
        return TKeyKind::Bit;
    }
    if (const int bit = NumberAfter(key, "Alias"); bit >= 1 && bit <= kWordBits) {
        return TKeyKind::Alias;
    }
    if (NumberAfter(key, "Combination") > 0) {
        return TKeyKind::Combination;
    }
    if (key == "Upper") {
        return TKeyKind::Upper;
    }
    if (NumberAfter(key, "Field") > 0) {
        return TKeyKind::Field;
    }
    const std::size_t dot = key.find('.');
    if (dot != std::string_view::npos && NumberAfter(key.substr(0, dot), "Field") > 0 &&
        ReadNumberLiteral(key.substr(dot + 1), kWordBits, false).Ok()) {
        return TKeyKind::FieldValue;
    }
    return TKeyKind::Unknown;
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

enum class TNameKind : std::uint8_t { Bit, Alias, Field, FieldValue, Combination };

// One name a group's lines give, and what it stands for in the word.
struct TRawName final {
    std::string key;
    std::string name;
    std::uint64_t value = 0;
    TNameKind kind = TNameKind::Bit;
};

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

std::uint64_t NumberOrZero(std::string_view text) {
    const TNumberReading reading = ReadNumberLiteral(text, kWordBits, false);
    EXPECT_TRUE(reading.Ok()) << "\"" << text << "\" is no number";
    return reading.value;
}

// "MASK NAMES" of a field or combination: the mask, then the names (none for a field without a
// name of its own).
std::pair<std::uint64_t, std::vector<std::string>> MaskAndNames(std::string_view value) {
    const std::size_t blank = value.find(' ');
    const std::uint64_t mask = NumberOrZero(value.substr(0, blank));
    if (blank == std::string_view::npos) {
        return {mask, {}};
    }
    return {mask, SplitNames(value.substr(blank + 1))};
}

// Every name of a group as its lines give it, read without the definitions reader.
std::vector<TRawName> NamesOf(const TRawSection& section) {
    std::vector<TRawName> names;
    for (const auto& [key, value] : section.keys) {
        switch (KindOfKey(key)) {
        case TKeyKind::Bit:
            names.push_back(
                {key, value, std::uint64_t{1} << (NumberAfter(key, "Bit") - 1), TNameKind::Bit});
            break;
        case TKeyKind::Alias:
            for (const std::string& alias : SplitNames(value)) {
                names.push_back({key, alias, std::uint64_t{1} << (NumberAfter(key, "Alias") - 1),
                                 TNameKind::Alias});
            }
            break;
        case TKeyKind::Field: {
            const auto [mask, fieldNames] = MaskAndNames(value);
            for (const std::string& name : fieldNames) {
                names.push_back({key, name, mask, TNameKind::Field});
            }
            break;
        }
        case TKeyKind::FieldValue:
            for (const std::string& name : SplitNames(value)) {
                names.push_back({key, name, NumberOrZero(key.substr(key.find('.') + 1)),
                                 TNameKind::FieldValue});
            }
            break;
        case TKeyKind::Combination: {
            const auto [mask, combinationNames] = MaskAndNames(value);
            for (const std::string& name : combinationNames) {
                names.push_back({key, name, mask, TNameKind::Combination});
            }
            break;
        }
        case TKeyKind::Upper:
        case TKeyKind::Unknown:
            break;
        }
    }
    return names;
}

// The comment above a group as one line of text, without the ";" that start its lines.
std::string CommentText(const TRawSection& section) {
    std::string text;
    for (const std::string& line : section.comment) {
        std::size_t start = 1;
        while (start < line.size() && line[start] == ' ') {
            ++start;
        }
        text += (text.empty() ? "" : " ") + line.substr(start);
    }
    return text;
}

// What a comment says of the group's names.
struct TCommentClaim final {
    enum class TKind : std::uint8_t { NameAtBit, LeftOut, FieldOfBits, ZeroName, AliasOfBit };
    TKind kind = TKind::NameAtBit;
    std::string name;  // empty for an unnamed field
    std::string other; // AliasOfBit: the name whose bit the alias shares
    std::uint64_t bits = 0;
    std::string text; // the words of the comment that claim it
};

bool IsNameChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// The bits of a list such as "0-3 and 12", "4, 5 and 12" or "13-14" at text[at], and where the
// list ends; no bits when none is there.
std::pair<std::uint64_t, std::size_t> ReadBitList(const std::string& text, std::size_t at) {
    std::uint64_t bits = 0;
    std::size_t end = at;
    for (;;) {
        std::size_t digits = end;
        while (digits < text.size() && std::isdigit(static_cast<unsigned char>(text[digits]))) {
            ++digits;
        }
        if (digits == end) {
            return {bits, at};
        }
        const int first = std::stoi(text.substr(end, digits - end));
        int last = first;
        if (digits + 1 < text.size() && text[digits] == '-' &&
            std::isdigit(static_cast<unsigned char>(text[digits + 1]))) {
            std::size_t more = digits + 1;
            while (more < text.size() && std::isdigit(static_cast<unsigned char>(text[more]))) {
                ++more;
            }
            last = std::stoi(text.substr(digits + 1, more - digits - 1));
            digits = more;
        }
        for (int bit = first; bit <= last && bit < 64; ++bit) {
            bits |= std::uint64_t{1} << bit;
        }
        at = digits;
        end = digits;
        for (const std::string_view joint : {", ", " and "}) {
            if (text.compare(end, joint.size(), joint) == 0 && end + joint.size() < text.size() &&
                std::isdigit(static_cast<unsigned char>(text[end + joint.size()]))) {
                end += joint.size();
                break;
            }
        }
        if (end == at) {
            return {bits, at};
        }
    }
}

// The name that ends just before text[end] (blanks not counting), or "".
std::string NameBefore(const std::string& text, std::size_t end) {
    std::size_t start = end;
    while (start > 0 && IsNameChar(text[start - 1])) {
        --start;
    }
    return text.substr(start, end - start);
}

std::string NameAt(const std::string& text, std::size_t start) {
    std::size_t end = start;
    while (end < text.size() && IsNameChar(text[end])) {
        ++end;
    }
    return text.substr(start, end - start);
}

bool LooksLikeConstant(const std::string& name) {
    return name.size() > 1 &&
           std::any_of(name.begin(), name.end(), [](char c) { return c == '_'; });
}

std::vector<TCommentClaim> ClaimsOf(const std::string& text) {
    using TKind = TCommentClaim::TKind;
    std::vector<TCommentClaim> claims;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const auto startsHere = [&](std::string_view words) {
            return text.compare(at, words.size(), words) == 0;
        };
        if (startsHere(" (bit ") || startsHere(" stands at bit ")) {
            // "NAME (bit n)", "NAME stands at bit n"
            const std::size_t number = text.find("bit ", at) + 4;
            const auto [bits, end] = ReadBitList(text, number);
            const std::string name = NameBefore(text, at);
            // A sentence that says its names are left out claims their absence.
            const std::size_t sentenceEnd = std::min(text.find(". ", at), text.size());
            const bool leftOut =
                text.substr(at, sentenceEnd - at).find("left out") != std::string::npos;
            if (bits != 0 && LooksLikeConstant(name)) {
                claims.push_back({leftOut ? TKind::LeftOut : TKind::NameAtBit, name, "", bits,
                                  text.substr(at - name.size(), end - at + name.size())});
            }
        } else if (startsHere(", bits ") && at > 0 && IsNameChar(text[at - 1])) {
            // "(NAME, bits a-b)": the field NAME
            const std::string name = NameBefore(text, at);
            const auto [bits, end] = ReadBitList(text, at + 7);
            if (bits != 0 && at >= name.size() + 1 && text[at - name.size() - 1] == '(') {
                claims.push_back({TKind::FieldOfBits, name, "", bits,
                                  text.substr(at - name.size(), end - at + name.size())});
            }
        } else if (startsHere("bits ") && (at == 0 || text[at - 1] == ' ' || text[at - 1] == '(')) {
            // "bits a-b (NAME)" names a field; "(bits a-b) is a field", "bits a-b carry" do not
            const auto [bits, end] = ReadBitList(text, at + 5);
            if (bits == 0) {
                continue;
            }
            const std::string rest = text.substr(end, 16);
            if (rest.rfind(" (", 0) == 0 && LooksLikeConstant(NameAt(text, end + 2)) &&
                text.compare(end + 2 + NameAt(text, end + 2).size(), 1, ")") == 0) {
                const std::string name = NameAt(text, end + 2);
                claims.push_back({TKind::FieldOfBits, name, "", bits,
                                  text.substr(at, end + 3 + name.size() - at)});
            } else if (rest.rfind(") is a field", 0) == 0 || rest.rfind("), a field", 0) == 0 ||
                       rest.rfind(" carry ", 0) == 0) {
                claims.push_back({TKind::FieldOfBits, "", "", bits, text.substr(at, end - at)});
            }
        } else if (startsHere(" its 0")) {
            // "NAME its 0"
            const std::string name = NameBefore(text, at);
            if (LooksLikeConstant(name) || (!name.empty() && name != "is")) {
                claims.push_back({TKind::ZeroName, name, "", 0, name + " its 0"});
            }
        } else if (startsHere("whose 0 is ")) {
            // "whose 0 is NAME" or "whose 0 is A, B and C"
            std::size_t next = at + 11;
            for (;;) {
                const std::string name = NameAt(text, next);
                if (name.empty()) {
                    break;
                }
                claims.push_back({TKind::ZeroName, name, "", 0, "whose 0 is " + name});
                next += name.size();
                if (text.compare(next, 2, ", ") == 0) {
                    next += 2;
                } else if (text.compare(next, 5, " and ") == 0) {
                    next += 5;
                } else {
                    break;
                }
            }
        } else if (startsHere("'s bit") && at > 0 && IsNameChar(text[at - 1])) {
            // "ALIAS is NAME's bit", "ALIAS (...) shares NAME's bit", "ALIAS, NAME's bit"
            const std::string name = NameBefore(text, at);
            std::size_t before = at - name.size();
            for (const std::string_view joint : {" is ", " shares ", ", "}) {
                if (before >= joint.size() &&
                    text.compare(before - joint.size(), joint.size(), joint) == 0) {
                    before -= joint.size();
                    break;
                }
            }
            if (before > 0 && text[before - 1] == ')') {
                before = text.rfind(" (", before);
            }
            const std::string alias = NameBefore(text, before);
            if (LooksLikeConstant(alias) && LooksLikeConstant(name)) {
                claims.push_back(
                    {TKind::AliasOfBit, alias, name, 0,
                     text.substr(before - alias.size(), at + 6 - (before - alias.size()))});
            }
        }
    }
    return claims;
}

const TRawName* FindName(const std::vector<TRawName>& names, std::string_view name) {
    for (const TRawName& candidate : names) {
        if (candidate.name == name) {
            return &candidate;
        }
    }
    return nullptr;
}

// The masks of a group's fields, named or not.
std::vector<std::uint64_t> FieldMasksOf(const TRawSection& section) {
    std::vector<std::uint64_t> masks;
    for (const auto& [key, value] : section.keys) {
        if (KindOfKey(key) == TKeyKind::Field) {
            masks.push_back(MaskAndNames(value).first);
        }
    }
    return masks;
}

bool BearsOut(const TRawSection& section, const TCommentClaim& claim) {
    using TKind = TCommentClaim::TKind;
    const std::vector<TRawName> names = NamesOf(section);
    const TRawName* name = FindName(names, claim.name);
    switch (claim.kind) {
    case TKind::NameAtBit:
        return name != nullptr && name->value == claim.bits;
    case TKind::LeftOut:
        return name == nullptr;
    case TKind::FieldOfBits:
        if (!claim.name.empty()) {
            return name != nullptr && name->kind == TNameKind::Field && name->value == claim.bits;
        } else {
            const std::vector<std::uint64_t> masks = FieldMasksOf(section);
            return std::find(masks.begin(), masks.end(), claim.bits) != masks.end();
        }
    case TKind::ZeroName:
        return name != nullptr && name->kind == TNameKind::FieldValue && name->value == 0;
    case TKind::AliasOfBit: {
        const TRawName* other = FindName(names, claim.other);
        return name != nullptr && other != nullptr && name->kind == TNameKind::Alias &&
               name->value == other->value;
    }
    }
    return false;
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

TEST_F(ExampleDefinitionsFile, UsesOnlyTheKeysOfTheDefinitionsFormat) {
    // Action: read every key of every vector group, line by line.
    // Expected: BitN and AliasN (N from 1 to 32), FieldK, FieldK.VALUE, CombinationK and Upper;
    // each key once; every group names at least one bit.
    for (const TRawSection& section : rawSections_) {
        if (section.name == kCodeBasesSection) {
            continue;
        }
        int bits = 0;
        std::set<std::string> keys;
        for (const auto& [key, value] : section.keys) {
            EXPECT_TRUE(keys.insert(key).second) << "[" << section.name << "] " << key << " twice";
            const TKeyKind kind = KindOfKey(key);
            EXPECT_NE(kind, TKeyKind::Unknown) << "[" << section.name << "] " << key;
            bits += kind == TKeyKind::Bit ? 1 : 0;
        }
        EXPECT_GT(bits, 0) << "[" << section.name << "] names no bit";
    }
}

TEST_F(ExampleDefinitionsFile, GivesEveryNameTheValueOfItsHeaderConstant) {
    // Action: take every name of every group from the file's lines: bit names, aliases, field
    // names, field values, combinations.
    // Expected: each is a header constant checked for that group, with the value the group
    // gives the name: its bit, its field's mask or value, its combination's bits.
    for (const TRawSection& section : rawSections_) {
        for (const TRawName& name : NamesOf(section)) {
            const THeaderConstant* constant = FindConstant(section.name, name.name);
            if (constant == nullptr) {
                ADD_FAILURE() << "[" << section.name << "] " << name.key << ": " << name.name
                              << " is no header constant of that group";
                continue;
            }
            EXPECT_EQ(constant->value, name.value)
                << "[" << section.name << "] " << name.key << ": " << name.name;
        }
    }
}

TEST_F(ExampleDefinitionsFile, NamesEveryHeaderConstantWithItsValue) {
    // Expected: each constant of the table is a name of its group, with the header's value.
    std::map<std::string, std::vector<TRawName>> namesBySection;
    for (const TRawSection& section : rawSections_) {
        namesBySection[section.name] = NamesOf(section);
    }
    for (const THeaderConstant& constant : constants_) {
        const auto section = namesBySection.find(std::string(constant.section));
        if (section == namesBySection.end()) {
            ADD_FAILURE() << "no group [" << constant.section << "] for " << constant.name;
            continue;
        }
        bool found = false;
        for (const TRawName& name : section->second) {
            if (name.name == constant.name) {
                found = true;
                EXPECT_EQ(name.value, constant.value)
                    << "[" << constant.section << "] " << name.key << ": " << constant.name;
            }
        }
        EXPECT_TRUE(found) << "[" << constant.section << "] does not name " << constant.name;
    }
}

TEST_F(ExampleDefinitionsFile, HasACheckForEveryNameAndNoCheckTwice) {
    // Action: count the file's names, line by line of the file, so that a group the reader
    // would not list is counted too, and the table's checks of them.
    // Expected: every name of every group has its check; no check stands twice in the table,
    // so none can hide a second, different value for the same name.
    std::size_t names = 0;
    std::size_t checked = 0;
    std::size_t groups = 0;
    std::map<TNameKind, std::size_t> namesByKind;
    for (const TRawSection& section : rawSections_) {
        if (section.name == kCodeBasesSection) {
            continue;
        }
        ++groups;
        for (const TRawName& name : NamesOf(section)) {
            ++names;
            ++namesByKind[name.kind];
            checked += FindConstant(section.name, name.name) != nullptr ? 1 : 0;
        }
    }
    std::set<std::pair<std::string_view, std::string_view>> checks;
    for (const THeaderConstant& constant : constants_) {
        EXPECT_TRUE(checks.insert({constant.section, constant.name}).second)
            << "[" << constant.section << "] " << constant.name << " is checked twice";
    }
    EXPECT_EQ(checked, names);
    EXPECT_EQ(checks.size(), names) << "checks of names the file does not have";
    RecordProperty("code_bases", static_cast<int>(codeBases_.size()));
    RecordProperty("vector_groups", static_cast<int>(groups));
    RecordProperty("names", static_cast<int>(names));
    std::cout << "example definitions: " << codeBases_.size() << " code bases, " << groups
              << " vector groups, " << names << " names (" << namesByKind[TNameKind::Bit]
              << " bits, " << namesByKind[TNameKind::Alias] << " aliases, "
              << namesByKind[TNameKind::Field] << " fields, " << namesByKind[TNameKind::FieldValue]
              << " field values, " << namesByKind[TNameKind::Combination] << " combinations), "
              << checked << " of them checked\n";
}

TEST_F(ExampleDefinitionsFile, GivesNoNameTwiceInAGroup) {
    // Expected: within a group, no name stands for two things (a bit and a field value, two
    // bits, a name and its own alias), so every name reads back as one value.
    for (const TRawSection& section : rawSections_) {
        std::map<std::string, std::string> keyOfName;
        for (const TRawName& name : NamesOf(section)) {
            const auto [where, inserted] = keyOfName.emplace(name.name, name.key);
            EXPECT_TRUE(inserted) << "[" << section.name << "] " << name.name << " in "
                                  << where->second << " and " << name.key;
        }
    }
}

TEST_F(ExampleDefinitionsFile, ReadsEveryGroupWithoutAProblemAndAsItsLinesSay) {
    // Action: read every group with the definitions reader.
    // Expected: no entry is skipped, and the reader gives every name the value the file's
    // lines give it: the captions, aliases, fields and combinations are all taken.
    const TIniSnapshot snapshot = file_.Snapshot();
    for (const TRawSection& section : rawSections_) {
        if (section.name == kCodeBasesSection) {
            continue;
        }
        const TFlagGroup group = ReadFlagGroup(snapshot, section.name);
        for (const TDefinitionProblem& problem : group.problems) {
            ADD_FAILURE() << "[" << section.name << "] " << problem.key << ": " << problem.message;
        }
        std::multiset<std::pair<std::string, std::uint64_t>> read;
        for (int bit = 1; bit <= kWordBits; ++bit) {
            const std::uint64_t value = std::uint64_t{1} << (bit - 1);
            const std::string& caption = group.captions[static_cast<std::size_t>(bit)];
            if (!file_.ReadValue(section.name, KeyOfBit(bit), "").empty()) {
                read.emplace(caption, value);
            }
            for (const std::string& alias : group.aliases[static_cast<std::size_t>(bit)]) {
                read.emplace(alias, value);
            }
        }
        for (const TFlagField& field : group.fields) {
            if (!field.name.empty()) {
                read.emplace(field.name, field.mask);
            }
            for (const TFieldValue& value : field.values) {
                for (const std::string& name : value.names) {
                    read.emplace(name, value.value);
                }
            }
        }
        for (const TCombination& combination : group.combinations) {
            for (const std::string& name : combination.names) {
                read.emplace(name, combination.mask);
            }
        }
        std::multiset<std::pair<std::string, std::uint64_t>> written;
        for (const TRawName& name : NamesOf(section)) {
            written.emplace(name.name, name.value);
        }
        EXPECT_EQ(read, written) << "[" << section.name << "]";
    }
}

TEST_F(ExampleDefinitionsFile, PairsEveryUpperHalfWithALowerHalfOfItsCodeBase) {
    // Expected: every Upper names a group of the same code base, and every group of bits
    // 32-63 is the upper half of some group, so that its 64-bit word reads in one piece.
    std::set<std::string> sectionNames;
    for (const TRawSection& section : rawSections_) {
        sectionNames.insert(section.name);
    }
    std::set<std::string> uppers;
    for (const TRawSection& section : rawSections_) {
        for (const auto& [key, value] : section.keys) {
            if (KindOfKey(key) != TKeyKind::Upper) {
                continue;
            }
            const std::string upper = section.name.substr(0, section.name.find(':') + 1) + value;
            EXPECT_EQ(sectionNames.count(upper), 1U) << "[" << section.name << "] Upper=" << value;
            EXPECT_NE(upper, section.name) << "[" << section.name << "] is its own upper half";
            uppers.insert(upper);
        }
    }
    for (const std::string& name : sectionNames) {
        if (name.size() > 6 && name.compare(name.size() - 6, 6, " 32-63") == 0) {
            EXPECT_EQ(uppers.count(name), 1U) << "[" << name << "] is no group's upper half";
        }
    }
}

TEST_F(ExampleDefinitionsFile, BacksEveryClaimOfAGroupsCommentWithItsNames) {
    // Action: find, in the comment above each group, what it says of its names: "NAME (bit n)",
    // "NAME stands at bit n", "(NAME, bits a-b)" and "bits a-b (NAME)" of a field, "(bits a-b)
    // is a field", "NAME its 0" and "whose 0 is NAME, ...", "ALIAS is NAME's bit"; "NAME (bit n)
    // ... left out" claims that the group lacks NAME.
    // Expected: the group's names bear each claim out.
    std::size_t claims = 0;
    for (const TRawSection& section : rawSections_) {
        for (const TCommentClaim& claim : ClaimsOf(CommentText(section))) {
            ++claims;
            EXPECT_TRUE(BearsOut(section, claim))
                << "[" << section.name << "] claims " << claim.text;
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
