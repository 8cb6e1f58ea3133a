#include <cstddef>
#include <cstdint>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "definitions/IniFile.h"
#include "tests/examples/HeaderConstants.h"

namespace flagmill {
namespace {

// A bit box is 160 px wide, which leaves about 140 px for its caption; at the 11 px font a
// constant's upper-case letters take about 7 px each, so 19 characters is the most a caption
// shows whole. The code base and vector group lists show mixed-case names of that length too.
constexpr std::size_t kLongestName = 19;
constexpr int kWordBits = 32;
constexpr std::string_view kCodeBasesSection = "CodeBases";

std::string ExampleFileName() {
    return FLAGMILL_EXAMPLES_DIR "/Nibwick.ini";
}

std::string KeyOfBit(int bit) {
    return "Bit" + std::to_string(bit);
}

// The bit number of a key written "Bit1" to "Bit32" (no blank, no leading zero), else 0.
int BitNumberOfKey(std::string_view key) {
    constexpr std::string_view prefix = "Bit";
    if (key.substr(0, prefix.size()) != prefix) {
        return 0;
    }
    const std::string_view digits = key.substr(prefix.size());
    if (digits.empty() || digits.size() > 2 || digits.front() == '0') {
        return 0;
    }
    int bit = 0;
    for (const char digit : digits) {
        if (digit < '0' || digit > '9') {
            return 0;
        }
        bit = bit * 10 + (digit - '0');
    }
    return bit <= kWordBits ? bit : 0;
}

// The bit number (1 to 32) whose value, 2^(n-1), is exactly value; 0 when value is no single
// bit of the word.
int BitNumberOfValue(std::uint64_t value) {
    for (int bit = 1; bit <= kWordBits; ++bit) {
        if (value == std::uint64_t{1} << (bit - 1)) {
            return bit;
        }
    }
    return 0;
}

bool BelongsTo(std::string_view section, std::string_view codeBase) {
    return section.size() > codeBase.size() && section.substr(0, codeBase.size()) == codeBase &&
           section[codeBase.size()] == ':';
}

class ExampleDefinitionsFile : public ::testing::Test {
protected:
    ExampleDefinitionsFile() {
        constants_ = CLibraryHeaderConstants();
        const std::vector<THeaderConstant> kernel = KernelHeaderConstants();
        constants_.insert(constants_.end(), kernel.begin(), kernel.end());
    }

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
    std::vector<THeaderConstant> constants_;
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

TEST_F(ExampleDefinitionsFile, NamesEveryBitAfterTheHeaderConstantOfThatBit) {
    // Action: read every key of every vector group.
    // Expected: only keys Bit1 to Bit32, each once, each naming the header constant whose
    // value is that key's bit.
    for (const std::string& section : GroupSections()) {
        const std::vector<std::string> keys = file_.ReadKeyNames(section);
        EXPECT_FALSE(keys.empty()) << "[" << section << "] names no bit";
        std::set<int> bitsSeen;
        for (const std::string& key : keys) {
            const int bit = BitNumberOfKey(key);
            if (bit == 0) {
                ADD_FAILURE() << "[" << section << "] " << key << " is not a key Bit1 to Bit32";
                continue;
            }
            EXPECT_TRUE(bitsSeen.insert(bit).second) << "[" << section << "] " << key << " twice";
            const std::string name = file_.ReadValue(section, key, "");
            const THeaderConstant* constant = FindConstant(section, name);
            if (constant == nullptr) {
                ADD_FAILURE() << "[" << section << "] " << key << "=" << name
                              << " is no header constant of that group";
                continue;
            }
            EXPECT_EQ(constant->value, std::uint64_t{1} << (bit - 1))
                << "[" << section << "] " << key << "=" << name;
        }
    }
}

TEST_F(ExampleDefinitionsFile, NamesEveryHeaderConstantAtItsBit) {
    // Expected: each constant of the table is one bit of the 32-bit word, and the file's key
    // for that bit in the constant's group holds its name.
    for (const THeaderConstant& constant : constants_) {
        const int bit = BitNumberOfValue(constant.value);
        if (bit == 0) {
            ADD_FAILURE() << constant.name << " = " << constant.value
                          << " is not a single bit of a 32-bit word";
            continue;
        }
        EXPECT_EQ(file_.ReadValue(constant.section, KeyOfBit(bit), ""), constant.name)
            << "[" << constant.section << "] " << KeyOfBit(bit);
    }
}

TEST_F(ExampleDefinitionsFile, KeepsEveryNameShortEnoughToShowWhole) {
    // Expected: code base, vector group and bit names are neither empty nor longer than a
    // list entry or a bit box caption shows.
    const auto expectShowable = [](std::string_view what, std::string_view name) {
        EXPECT_FALSE(name.empty()) << "empty " << what;
        EXPECT_LE(name.size(), kLongestName) << what << " " << name;
    };
    for (const std::string& codeBase : codeBases_) {
        expectShowable("code base", codeBase);
    }
    for (const std::string& section : GroupSections()) {
        const std::size_t colon = section.find(':');
        expectShowable("vector group", colon == std::string::npos
                                           ? std::string_view{}
                                           : std::string_view{section}.substr(colon + 1));
        for (const std::string& key : file_.ReadKeyNames(section)) {
            expectShowable("bit name", file_.ReadValue(section, key, ""));
        }
    }
}

} // namespace
} // namespace flagmill
