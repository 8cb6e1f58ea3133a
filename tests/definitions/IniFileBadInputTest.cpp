// Whatever stands at the file's name, a read returns promptly and safely.
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "definitions/IniFile.h"
#include "tests/definitions/TempDirTest.h"

namespace flagmill {
namespace {

// A hung read ends the test process instead of the suite waiting forever.
constexpr unsigned kWatchdogSeconds = 20;

// The step that puts the odd thing at the file's name runs inside the test, not when the rows are
// built. The flag marks the row that proves nothing for root.
struct AbsentRow {
    const char* name;
    std::function<void()> make;
    bool rootCanRead;
};

void PrintTo(const AbsentRow& row, std::ostream* out) {
    *out << row.name;
}

// The fixture already brings the test base class, so the parameter comes from the interface alone.
// TestWithParam would add that base a second time.
class NotARegularReadableFile : public TempDirTest,
                                public ::testing::WithParamInterface<AbsentRow> {};

TEST_P(NotARegularReadableFile, ReadsAsAbsent) {
    if (GetParam().rootCanRead && ::geteuid() == 0) {
        GTEST_SKIP() << "root reads files whatever their mode";
    }
    GetParam().make();
    const TIniFile ini(kDefinitionsName);
    ::alarm(kWatchdogSeconds);
    // The alarm ends the process by signal if any of these three reads blocks. The last one must
    // give back the default it was passed, as for a missing file.
    EXPECT_TRUE(ini.ReadSectionNames().empty());
    EXPECT_TRUE(ini.ReadKeyNames("S").empty());
    EXPECT_EQ(ini.ReadValue("S", "k", "Bit 1"), "Bit 1");
    ::alarm(0);
}

// Opening a pipe for reading normally waits for a writer, and /dev/zero never ends, so these two
// rows would hang a careless read. The link to itself cannot be resolved at all.
INSTANTIATE_TEST_SUITE_P(
    Kinds, NotARegularReadableFile,
    ::testing::Values(
        AbsentRow{"Directory", [] { std::filesystem::create_directory(kDefinitionsName); }, false},
        AbsentRow{"NamedPipe", [] { ASSERT_EQ(::mkfifo(kDefinitionsName, 0600), 0); }, false},
        AbsentRow{"LinkToDevZero",
                  [] { std::filesystem::create_symlink("/dev/zero", kDefinitionsName); }, false},
        AbsentRow{"DanglingLink",
                  [] { std::filesystem::create_symlink("gone.ini", kDefinitionsName); }, false},
        AbsentRow{"LinkToItself",
                  [] { std::filesystem::create_symlink("Nibwick.ini", kDefinitionsName); }, false},
        AbsentRow{"UnreadableFile",
                  [] {
                      // The content is valid, so empty results can only come from the mode. The
                      // mode is taken away after writing, as the file could not be opened for
                      // writing afterwards.
                      TempDirTest::WriteFile(kDefinitionsName, "[S]\nk=v\n");
                      ASSERT_EQ(::chmod(kDefinitionsName, 0), 0);
                  },
                  true}),
    [](const ::testing::TestParamInfo<AbsentRow>& info) { return info.param.name; });

class IniFileBadInput : public TempDirTest {};

TEST_F(IniFileBadInput, LinkToARegularFileIsFollowed) {
    WriteFile("real.ini", "[S]\nk=v\n");
    std::filesystem::create_symlink("real.ini", kDefinitionsName);
    EXPECT_EQ(TIniFile(kDefinitionsName).ReadValue("S", "k", "d"), "v");
}

TEST_F(IniFileBadInput, NulBytesEndTheirLineOnly) {
    using namespace std::string_literals;
    // The s suffix keeps the length. A plain literal would end at its first NUL, which is its
    // first character. Cut at their NULs, the lines are: empty, "[S]", empty, "k" without an
    // equals sign, and "j=3".
    WriteDefinitions("\0[X]\n[S]\0junk\n\0k=1\nk\0=2\nj=3\0\0\n"s);
    const TIniFile ini(kDefinitionsName);
    EXPECT_EQ(ini.ReadSectionNames(), std::vector<std::string>{"S"});
    EXPECT_EQ(ini.ReadKeyNames("S"), std::vector<std::string>{"j"});
    EXPECT_EQ(ini.ReadValue("S", "k", "d"), "d");
    EXPECT_EQ(ini.ReadValue("S", "j", "d"), "3");
}

TEST_F(IniFileBadInput, BinaryGarbageDoesNotDerailTheLinesAfterIt) {
    std::mt19937 random(20240607);
    std::uniform_int_distribution<int> byte(0, 255);
    std::string file;
    for (int i = 0; i < (1 << 20); ++i) {
        file.push_back(static_cast<char>(byte(random)));
    }
    // The leading line end closes the last line of garbage, so that the header starts a line of
    // its own.
    file += "\n[After the garbage]\nk=v\n";
    WriteDefinitions(file);
    const TIniFile ini(kDefinitionsName);
    EXPECT_EQ(ini.ReadValue("After the garbage", "k", "d"), "v");
    EXPECT_EQ(ini.ReadKeyNames("After the garbage"), std::vector<std::string>{"k"});
}

} // namespace
} // namespace flagmill
