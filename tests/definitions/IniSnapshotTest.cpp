// One look at the file per snapshot: every read of a snapshot comes from the
// version it was taken from, and the next snapshot sees every kind of change.
#include "definitions/IniSnapshot.h"

#include <cctype>
#include <ctime>
#include <fcntl.h>
#include <functional>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <tuple>
#include <vector>

#include "definitions/IniFile.h"
#include "tests/definitions/TempDirTest.h"
#include "tests/support/ExampleDefinitions.h"
#include "tests/support/IniFileAccessCount.h"

namespace flagmill {
namespace {

using Names = std::vector<std::string>;
using test::TIniFileAccessCount;

// These tests write a definitions file into the working directory, take snapshots through
// TIniFile, change the file and compare what older and newer snapshots answer. TIniFileAccessCount
// counts the stats and reads behind those calls, so the cost of a snapshot is checked along with
// its content. Modification times matter throughout: the helpers set them so that a file looks
// fresh, settled or dated in the future. Parameterised suites repeat one test body over rows of
// file contents, section sizes, file states or changes. Each row brings its own action and its
// expected result.
constexpr std::time_t kYearSeconds = 365L * 24 * 3600;

// A file copied from a machine whose clock runs ahead, or unpacked from such
// an archive, never settles: its modification time lies in the future.
void DateAYearAhead(const std::string& name) {
    const timespec ahead = {std::time(nullptr) + kYearSeconds, 0};
    const timespec times[2] = {ahead, ahead};
    // ASSERT_EQ returns from this helper only, so the calling test records the failure but runs
    // on.
    ASSERT_EQ(::utimensat(AT_FDCWD, name.c_str(), times, 0), 0);
}

void SetModificationTime(const std::string& name, const timespec& when) {
    // utimensat takes the access time first and the modification time second. The file's change
    // time cannot be set this way; the system moves it to now.
    const timespec times[2] = {when, when};
    ASSERT_EQ(::utimensat(AT_FDCWD, name.c_str(), times, 0), 0);
}

// EXPECT_EQ is used because the ASSERT macros cannot stand in a function that returns a value. If
// stat fails, the zeroed struct yields time 0.
timespec ModificationTime(const std::string& name) {
    struct stat info {};
    EXPECT_EQ(::stat(name.c_str(), &info), 0);
    return info.st_mtim;
}

class IniSnapshot : public TempDirTest {};

TEST_F(IniSnapshot, KeepsTheVersionItWasTakenFromWhileTheFileChanges) {
    WriteDefinitions("[CodeBases]\nK=\n[K:A]\nBit1=old\n");
    const TIniFile file(kDefinitionsName);
    const TIniSnapshot before = file.Snapshot();
    // The rewrite adds a key, changes a value and adds a section, so each of the three kinds of
    // read below would show it if the old snapshot looked at the file again.
    WriteDefinitions("[CodeBases]\nK=\nL=\n[K:A]\nBit1=new\n[K:B]\n");

    // The extra parentheses keep the preprocessor from splitting the braced list into macro
    // arguments at its comma.
    EXPECT_EQ(before.ReadSectionNames(), (Names{"CodeBases", "K:A"}));
    EXPECT_EQ(before.ReadKeyNames("CodeBases"), Names{"K"});
    EXPECT_EQ(before.ReadValue("K:A", "Bit1", "Bit 1"), "old");

    const TIniSnapshot after = file.Snapshot();
    EXPECT_EQ(after.ReadSectionNames(), (Names{"CodeBases", "K:A", "K:B"}));
    EXPECT_EQ(after.ReadKeyNames("CodeBases"), (Names{"K", "L"}));
    EXPECT_EQ(after.ReadValue("K:A", "Bit1", "Bit 1"), "new");
}

TEST_F(IniSnapshot, OfNoFileGivesEmptyListsAndDefaults) {
    const TIniSnapshot none;
    EXPECT_TRUE(none.ReadSectionNames().empty());
    EXPECT_TRUE(none.ReadKeyNames("CodeBases").empty());
    // The default comes back trimmed: "Bit 1 " with a trailing blank is returned as "Bit 1".
    EXPECT_EQ(none.ReadValue("K:A", "Bit1", "Bit 1 "), "Bit 1");
    // This test writes no file, so the snapshot of an absent file must share its version with a
    // default-constructed one.
    EXPECT_TRUE(none.SharesVersionWith(TIniFile(kDefinitionsName).Snapshot()));
}

// Every read of a snapshot made from bytes equals the file reader's read of a
// file holding those bytes.
class SnapshotOfBytes : public TempDirTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SnapshotOfBytes, ReadsAsTheFileReaderReadsTheSameFile) {
    // The parameter is a C string, so a row's bytes end at the first NUL; contents with an
    // embedded NUL cannot be tested through this suite.
    const std::string bytes = GetParam();
    WriteDefinitions(bytes);
    const TIniFile file(kDefinitionsName);
    const TIniSnapshot snapshot = TIniSnapshot::OfBytes(bytes);

    // The file reader's lists drive both loops. Comparing the lists first catches sections or keys
    // that only the snapshot has, which the loops would not visit.
    const Names sections = file.ReadSectionNames();
    EXPECT_EQ(snapshot.ReadSectionNames(), sections);
    for (const std::string& section : sections) {
        const Names keys = file.ReadKeyNames(section);
        EXPECT_EQ(snapshot.ReadKeyNames(section), keys) << section;
        for (const std::string& key : keys) {
            EXPECT_EQ(snapshot.ReadValue(section, key, "\n"), file.ReadValue(section, key, "\n"))
                << section << " " << key;
        }
    }
}

// Besides the example, the rows hold a byte order mark with CRLF, a quoted value, a section
// repeated in the other case and no final line break; bytes above 0x7F that are not valid UTF-8; a
// key before any section, a comment, a line without "=", an empty key and an empty section name;
// and an empty file.
INSTANTIATE_TEST_SUITE_P(Files, SnapshotOfBytes,
                         ::testing::Values(test::kExampleDefinitions,
                                           "\xEF\xBB\xBF[S]\r\nk = ' v '\r\n[s]\r\nk=2\r\nK=3",
                                           "[\xDC]\n\xC4=\xD6\n[\xDC:G]\nBit1=Gr\xFC\x80\n",
                                           "k=v\n[A]\n;c=1\nx\n=e\n[]\nq=1", ""));

// Short sections are searched entry by entry, long ones through a hash table:
// both find the first entry of a key, in that section only.
class LookupInSectionsOfAnySize : public ::testing::TestWithParam<int> {};

TEST_P(LookupInSectionsOfAnySize, FindsTheFirstEntryOfAKeyInItsOwnSection) {
    const int keys = GetParam();
    std::string file;
    for (const char* section : {"[A]\n", "[B]\n"}) {
        file += section;
        for (int key = 0; key < keys; ++key) {
            // section[1] is the letter between the brackets, appended as a character: key 3 of
            // "[A]" becomes "key3=A3". The letter in the value tells which section answered.
            file += "key" + std::to_string(key) + "=" + section[1] + std::to_string(key) + "\n";
        }
        // Repeats key0 in capitals with another value; since names match without regard to case, a
        // lookup that took the last entry would return "later".
        file += "KEY0=later\n";
    }
    // A second section that differs from "[A]" only in case. Neither its key0 nor its "only" may
    // be found, because the first section of a name answers.
    file += "[a]\nkey0=duplicate section\nonly=here\n";
    const TIniSnapshot snapshot = TIniSnapshot::OfBytes(file);

    // Alternating sections, then all of one section in a row (as a group's
    // 32 names are read), backwards.
    for (int key = 0; key < keys; ++key) {
        const std::string name = "Key" + std::to_string(key);
        EXPECT_EQ(snapshot.ReadValue("a", name, "d"), "A" + std::to_string(key)) << name;
        EXPECT_EQ(snapshot.ReadValue("B", name, "d"), "B" + std::to_string(key)) << name;
    }
    for (const char* section : {"A", "b"}) {
        for (int key = keys - 1; key >= 0; --key) {
            // The leading blank and the mixed case check that a key name is trimmed and matched
            // without regard to case.
            const std::string name = " kEy" + std::to_string(key);
            EXPECT_EQ(snapshot.ReadValue(section, name, "d"),
                      static_cast<char>(std::toupper(section[0])) + std::to_string(key))
                << section << name;
        }
        EXPECT_EQ(snapshot.ReadValue(section, "only", "d"), "d");
        // One past the last key: with 64 keys these are key0 to key63, and key64 must give the
        // default.
        EXPECT_EQ(snapshot.ReadValue(section, "key" + std::to_string(keys), "d"), "d");
    }
    // The list keeps repeated keys, so KEY0 counts besides key0, and the second section "[a]" adds
    // nothing.
    EXPECT_EQ(snapshot.ReadKeyNames("A").size(), static_cast<std::size_t>(keys) + 1);
}

// Because of the extra KEY0 line a section holds one entry more than the parameter: 63, 64 and 65
// give 64, 65 and 66 entries.
INSTANTIATE_TEST_SUITE_P(Sizes, LookupInSectionsOfAnySize,
                         ::testing::Values(1, 32, 63, 64, 65, 500),
                         [](const ::testing::TestParamInfo<int>& info) {
                             // Test names may hold only letters, digits and underscores and must
                             // differ from each other; 32 gives "32Keys".
                             return std::to_string(info.param) + "Keys";
                         });

struct AccessRow {
    const char* name;
    // Called in the test body, not while the rows are built, so that the file lands in the test's
    // own directory.
    std::function<void()> makeFile;
    int reads; // at most one, and only when the file may have changed
};

// GoogleTest finds this overload through the namespace of AccessRow, so it must stay in the same
// one; otherwise a failing row prints as raw bytes.
void PrintTo(const AccessRow& row, std::ostream* out) {
    *out << row.name;
}

class SnapshotAccess : public TempDirTest, public ::testing::WithParamInterface<AccessRow> {};

TEST_P(SnapshotAccess, StatsTheFileOnceReadsItAtMostOnceAndServesEveryReadFromMemory) {
    // State: the row's file, looked at once before. Action: take a snapshot
    // and read from it what a code base change reads. Expected: one stat, the
    // row's reads, and nothing more for the reads.
    GetParam().makeFile();
    const TIniFile file(kDefinitionsName);
    // The result is dropped on purpose: this first look lets the file object remember a version,
    // so the counted snapshot below is a second look.
    file.Snapshot();
    const TIniFileAccessCount count;

    const TIniSnapshot snapshot = file.Snapshot();
    EXPECT_EQ(count.Stats(), 1);
    EXPECT_EQ(count.Reads(), GetParam().reads);

    snapshot.ReadKeyNames("CodeBases");
    for (const std::string& section : snapshot.ReadSectionNames()) {
        for (int bit = 1; bit <= 32; ++bit) {
            snapshot.ReadValue(section, "Bit" + std::to_string(bit), "d");
        }
    }
    EXPECT_EQ(count.Stats(), 1);
    EXPECT_EQ(count.Reads(), GetParam().reads);
}

INSTANTIATE_TEST_SUITE_P(
    Files, SnapshotAccess,
    ::testing::Values(
        AccessRow{"NoFile", [] {}, 0},
        AccessRow{"Directory", [] { std::filesystem::create_directory(kDefinitionsName); }, 0},
        AccessRow{"JustWritten", [] { TempDirTest::WriteDefinitions(test::kExampleDefinitions); },
                  1},
        AccessRow{"DatedAYearAhead",
                  [] {
                      TempDirTest::WriteDefinitions(test::kExampleDefinitions);
                      // The dating must follow the write, since writing sets the modification time
                      // to now.
                      DateAYearAhead(kDefinitionsName);
                  },
                  1}),
    [](const ::testing::TestParamInfo<AccessRow>& info) { return info.param.name; });

TEST_F(IniSnapshot, SingleReadsEachLookAtTheFileAfresh) {
    WriteDefinitions(test::kExampleDefinitions);
    const TIniFile file(kDefinitionsName);
    // Counting starts after the file object exists, so the three stats and three reads belong to
    // the three calls below, one of each per call.
    const TIniFileAccessCount count;
    file.ReadSectionNames();
    file.ReadKeyNames("CodeBases");
    file.ReadValue("Kernel:Process flags", "Bit1", "Bit 1");
    EXPECT_EQ(count.Stats(), 3);
    EXPECT_EQ(count.Reads(), 3);
}

TEST_F(IniSnapshot, FutureDatedFileIsParsedAgainOnlyWhenItsBytesChange) {
    WriteDefinitions("[S]\nk=1\n");
    DateAYearAhead(kDefinitionsName);
    const TIniFile file(kDefinitionsName);
    const TIniSnapshot first = file.Snapshot();
    // The date never lets the file settle, so its bytes are looked at again; as they are equal,
    // the earlier parsed version is handed out.
    const TIniSnapshot unchanged = file.Snapshot();
    EXPECT_TRUE(unchanged.SharesVersionWith(first));

    // "k=2" is as long as "k=1", so the size gives no hint and only the bytes tell the two files
    // apart.
    WriteDefinitions("[S]\nk=2\n");
    DateAYearAhead(kDefinitionsName);
    const TIniSnapshot changed = file.Snapshot();
    EXPECT_FALSE(changed.SharesVersionWith(first));
    EXPECT_EQ(changed.ReadValue("S", "k", "d"), "2");
    // The changed version has replaced the first as the one that later looks are compared with.
    EXPECT_TRUE(file.Snapshot().SharesVersionWith(changed));
}

TEST_F(IniSnapshot, SameLettersFromAnotherEncodingAreParsedAgain) {
    // The texts agree, but an 8-bit file's limits count its characters.
    WriteDefinitions("[S]\nk=\xE9\n");
    const TIniFile file(kDefinitionsName);
    const TIniSnapshot eightBit = file.Snapshot();
    // C3 A9 is the UTF-8 form of the letter that the single byte E9 stands for in Latin-1, so the
    // value read is equal although the bytes differ.
    WriteDefinitions("[S]\nk=\xC3\xA9\n");
    const TIniSnapshot utf8 = file.Snapshot();
    EXPECT_FALSE(utf8.SharesVersionWith(eightBit));
    EXPECT_EQ(utf8.ReadValue("S", "k", "d"), eightBit.ReadValue("S", "k", "d"));
}

// Slow (waits for the file to settle): a settled file costs one stat.
TEST_F(IniSnapshot, SettledFileIsStatButNotRead) {
    WriteDefinitions(test::kExampleDefinitions);
    // Moves only the modification time back by an hour. The change time is still now, which is why
    // the test has to wait next.
    SetModificationTime(kDefinitionsName, {std::time(nullptr) - 3600, 0});
    if (!WaitUntilSettled(kDefinitionsName)) {
        GTEST_SKIP() << "the file's change time stays ahead of this machine's clock";
    }
    const TIniFile file(kDefinitionsName);
    // Taken before counting starts: this look may read the file, the second one must not.
    const TIniSnapshot first = file.Snapshot();

    const TIniFileAccessCount count;
    const TIniSnapshot second = file.Snapshot();
    EXPECT_EQ(count.Stats(), 1);
    EXPECT_EQ(count.Reads(), 0);
    EXPECT_TRUE(second.SharesVersionWith(first));
}

enum class TDating { Recent, AYearAhead };

struct ChangeRow {
    const char* name;
    // Changes "[S] k=1" in the working directory; the file it leaves is dated
    // as the first one was.
    std::function<void(TDating)> change;
    const char* expected; // k afterwards, "d" for no file
};

// GoogleTest prints a tuple element by element, so this also serves the tuple parameters below.
void PrintTo(const ChangeRow& row, std::ostream* out) {
    *out << row.name;
}

void WriteDated(const std::string& name, std::string_view bytes, TDating dating) {
    TempDirTest::WriteFile(name, bytes);
    if (dating == TDating::AYearAhead) {
        DateAYearAhead(name);
    }
}

const ChangeRow kChanges[] = {
    {"EqualSizeRewriteWithTheSameTimes",
     [](TDating) {
         // Restoring the time after an equally long rewrite leaves size and modification time as
         // they were. The dating argument is not needed, as the restored time already carries it.
         const timespec before = ModificationTime(kDefinitionsName);
         TempDirTest::WriteDefinitions("[S]\nk=2\n");
         SetModificationTime(kDefinitionsName, before);
     },
     "2"},
    {"RenameOverTheFile",
     [](TDating dating) {
         // The new file is dated before the rename, which keeps its modification time while
         // replacing the old file in one step.
         WriteDated("next.ini", "[S]\nk=renamed\n", dating);
         std::filesystem::rename("next.ini", kDefinitionsName);
     },
     "renamed"},
    {"Removal", [](TDating) { std::filesystem::remove(kDefinitionsName); }, "d"},
    {"ChangeOfWorkingDirectory",
     [](TDating dating) {
         std::filesystem::create_directory("other");
         // Written by its path from the old directory, before the switch. The file object holds a
         // relative name, so after the switch its next look must find this file.
         WriteDated("other/Nibwick.ini", "[S]\nk=other\n", dating);
         std::filesystem::current_path("other");
     },
     "other"},
};

class ChangeBetweenSnapshots
    : public TempDirTest,
      public ::testing::WithParamInterface<std::tuple<ChangeRow, TDating>> {};

TEST_P(ChangeBetweenSnapshots, IsSeenByTheNextSnapshot) {
    const auto& [row, dating] = GetParam();
    WriteDated(kDefinitionsName, "[S]\nk=1\n", dating);
    const TIniFile file(kDefinitionsName);
    const TIniSnapshot before = file.Snapshot();
    // Makes the file object hold the first version before the change; without this look there
    // would be nothing stale to return.
    ASSERT_EQ(before.ReadValue("S", "k", "d"), "1");

    row.change(dating);

    EXPECT_EQ(file.Snapshot().ReadValue("S", "k", "d"), row.expected);
    EXPECT_EQ(before.ReadValue("S", "k", "d"), "1");
}

// Four changes times two datings make eight tests.
INSTANTIATE_TEST_SUITE_P(
    Changes, ChangeBetweenSnapshots,
    ::testing::Combine(::testing::ValuesIn(kChanges),
                       ::testing::Values(TDating::Recent, TDating::AYearAhead)),
    [](const ::testing::TestParamInfo<std::tuple<ChangeRow, TDating>>& info) {
        // Starting from std::string makes the plus signs join text instead of acting on pointers.
        // Removal yields "Removal" and "RemovalOfAFileDatedAYearAhead".
        return std::string(std::get<0>(info.param).name) +
               (std::get<1>(info.param) == TDating::Recent ? "" : "OfAFileDatedAYearAhead");
    });

} // namespace
} // namespace flagmill
