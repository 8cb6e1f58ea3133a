// The buffer limits: 2,047 bytes a value, 16,384 bytes a name list.
#include <ostream>
#include <string>
#include <vector>

#include "definitions/IniFile.h"
#include "definitions/IniLimits.h"
#include "tests/definitions/TempDirTest.h"

namespace flagmill {
namespace {

// Name i of the given length, distinct from the others where the length allows.
std::string MakeName(std::size_t index, std::size_t length) {
    const char fill = static_cast<char>('a' + index % 26);
    std::string name = "n" + std::to_string(index) + "_";
    if (name.size() >= length) {
        return std::string(length, fill);
    }
    return name + std::string(length - name.size(), fill);
}

std::vector<std::size_t> Repeated(std::size_t length, std::size_t count,
                                  std::vector<std::size_t> tail) {
    std::vector<std::size_t> lengths(count, length);
    lengths.insert(lengths.end(), tail.begin(), tail.end());
    return lengths;
}

// The same name with its letters a to z made Latin-1 letters (0xE0 on), so a
// file of such names is 8-bit text of as many characters as the name.
std::string EightBit(std::string name) {
    for (char& c : name) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(0xE0 + (c - 'a'));
        }
    }
    return name;
}

// Latin-1 text as UTF-8, written out here so that the reader's own decoding
// is checked against something else.
std::string Latin1ToUtf8(std::string_view text) {
    std::string utf8;
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x80) {
            utf8 += c;
        } else {
            utf8 += static_cast<char>(0xC0 | (u >> 6));
            utf8 += static_cast<char>(0x80 | (u & 0x3F));
        }
    }
    return utf8;
}

class IniFileLimits : public TempDirTest {};

struct ListLimitRow {
    const char* name;
    std::vector<std::size_t> lengths;         // of the names in the file
    std::vector<std::size_t> expectedLengths; // of the names listed (prefixes)
};

void PrintTo(const ListLimitRow& row, std::ostream* out) {
    *out << row.name;
}

class NameListLimit : public TempDirTest, public ::testing::WithParamInterface<ListLimitRow> {
protected:
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < GetParam().lengths.size(); ++i) {
            names.push_back(MakeName(i, GetParam().lengths[i]));
        }
        return names;
    }
    std::vector<std::string> Expected() const {
        const std::vector<std::string> names = Names();
        std::vector<std::string> expected;
        for (std::size_t i = 0; i < GetParam().expectedLengths.size(); ++i) {
            expected.push_back(names[i].substr(0, GetParam().expectedLengths[i]));
        }
        return expected;
    }
};

TEST_P(NameListLimit, CutsTheSectionList) {
    std::string file;
    for (const std::string& name : Names()) {
        file += "[" + name + "]\n";
    }
    WriteDefinitions(file);
    EXPECT_EQ(TIniFile(kDefinitionsName).ReadSectionNames(), Expected());
}

TEST_P(NameListLimit, CutsTheSectionListOfAnEightBitFileByItsCharacters) {
    // Each name takes as much of the list as in an ASCII file, though its
    // letters take two bytes each in UTF-8.
    std::string file;
    for (const std::string& name : Names()) {
        file += "[" + EightBit(name) + "]\n";
    }
    WriteDefinitions(file);
    std::vector<std::string> expected;
    for (const std::string& name : Expected()) {
        expected.push_back(Latin1ToUtf8(EightBit(name)));
    }
    EXPECT_EQ(TIniFile(kDefinitionsName).ReadSectionNames(), expected);
}

TEST_P(NameListLimit, CutsTheKeyList) {
    std::string file = "[S]\n";
    for (const std::string& name : Names()) {
        file += name + "=\n";
    }
    WriteDefinitions(file);
    EXPECT_EQ(TIniFile(kDefinitionsName).ReadKeyNames("S"), Expected());
}

// 15 names of 1,023 characters take 15 * 1,024 = 15,360 bytes with their zero
// bytes; the list's end byte needs one more.
INSTANTIATE_TEST_SUITE_P(
    Boundary, NameListLimit,
    ::testing::Values(ListLimitRow{"ListOfExactly16384BytesIsWhole", Repeated(1023, 15, {1022}),
                                   Repeated(1023, 15, {1022})},
                      ListLimitRow{"OneByteOverCutsTheLastNameByOne", Repeated(1023, 16, {}),
                                   Repeated(1023, 15, {1022})},
                      ListLimitRow{"NamesAfterTheCrossingOneAreDropped", Repeated(1023, 16, {5, 5}),
                                   Repeated(1023, 15, {1022})},
                      ListLimitRow{"NameAfterAnExactFitIsDropped", Repeated(1023, 15, {1022, 1}),
                                   Repeated(1023, 15, {1022})},
                      ListLimitRow{"CrossingNameWithRoomForOneCharacterKeepsOne",
                                   Repeated(1023, 15, {1020, 3}), Repeated(1023, 15, {1020, 1})},
                      ListLimitRow{"CrossingNameWithRoomForNothingIsDropped",
                                   Repeated(1023, 15, {1021, 3}), Repeated(1023, 15, {1021})},
                      ListLimitRow{"SingleHugeNameIsCutToTheBuffer", {20000}, {16382}},
                      ListLimitRow{"ManyShortNamesStopAtTheLimit", Repeated(7, 3000, {}),
                                   Repeated(7, 2047, {6})}),
    [](const ::testing::TestParamInfo<ListLimitRow>& info) { return info.param.name; });

TEST_F(IniFileLimits, CutOfANameNeverSplitsAUtf8Character) {
    // 16,381 'a' leave room for one more character byte: not for half of "é".
    WriteDefinitions("[" + std::string(16381, 'a') + "\xC3\xA9]\n");
    EXPECT_EQ(TIniFile(kDefinitionsName).ReadSectionNames(),
              std::vector<std::string>{std::string(16381, 'a')});
}

struct ValueLimitRow {
    const char* name;
    std::string value;
    std::string expected;
};

void PrintTo(const ValueLimitRow& row, std::ostream* out) {
    *out << row.name;
}

class ValueLimit : public TempDirTest, public ::testing::WithParamInterface<ValueLimitRow> {};

TEST_P(ValueLimit, CutsTheValue) {
    WriteDefinitions("[S]\nk=" + GetParam().value + "\nafter=yes\n");
    const TIniFile ini(kDefinitionsName);
    EXPECT_EQ(ini.ReadValue("S", "k", "d"), GetParam().expected);
    EXPECT_EQ(ini.ReadValue("S", "after", "d"), "yes");
}

TEST_P(ValueLimit, CutsTheValueOfAnEightBitFileByItsCharacters) {
    // The value's letters made Latin-1; "\xFF" after it makes the file 8-bit
    // even where the value is ASCII.
    WriteDefinitions("[S]\nk=" + EightBit(GetParam().value) + "\nafter=\xFF\n");
    const TIniFile ini(kDefinitionsName);
    const std::string expected = GetParam().value.size() > kIniValueMax
                                     ? GetParam().value.substr(0, kIniValueMax)
                                     : GetParam().value;
    EXPECT_EQ(ini.ReadValue("S", "k", "d"), Latin1ToUtf8(EightBit(expected)));
    EXPECT_EQ(ini.ReadValue("S", "after", "d"), "\xC3\xBF");
}

TEST_P(ValueLimit, CutsTheDefault) {
    WriteDefinitions("[S]\n");
    EXPECT_EQ(TIniFile(kDefinitionsName).ReadValue("S", "k", GetParam().value),
              GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Boundary, ValueLimit,
    ::testing::Values(
        ValueLimitRow{"ValueOf2047IsWhole", std::string(2047, 'v'), std::string(2047, 'v')},
        ValueLimitRow{"ValueOf2048LosesOne", std::string(2047, 'v') + "w", std::string(2047, 'v')},
        ValueLimitRow{"ValueOf3000GivesFirst2047", std::string(1000, 'a') + std::string(2000, 'b'),
                      std::string(1000, 'a') + std::string(1047, 'b')},
        ValueLimitRow{"MultiMegabyteLineGivesFirst2047", "x" + std::string(5 << 20, 'y'),
                      "x" + std::string(2046, 'y')},
        ValueLimitRow{"CutNeverSplitsAUtf8Character", std::string(2046, 'a') + "\xC3\xA9",
                      std::string(2046, 'a')}),
    [](const ::testing::TestParamInfo<ValueLimitRow>& info) { return info.param.name; });

TEST_F(IniFileLimits, OnlyTheFirst16MiBOfAHugeFileAreRead) {
    std::string file = "[S]\nearly=1\n";
    file += std::string(kIniFileMaxBytes, '\n');
    file += "late=2\n";
    WriteDefinitions(file);
    const TIniFile ini(kDefinitionsName);
    EXPECT_EQ(ini.ReadValue("S", "early", "d"), "1");
    EXPECT_EQ(ini.ReadValue("S", "late", "d"), "d");
}

} // namespace
} // namespace flagmill
