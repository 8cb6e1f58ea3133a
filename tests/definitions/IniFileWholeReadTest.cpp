// A read that overlaps a change of the file is never taken for a version of
// it: the file is read again, and a file that keeps changing gives the last
// whole version read, or none.
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

#include "definitions/IniFile.h"
#include "tests/definitions/TempDirTest.h"
#include "tests/support/IniFileAccessCount.h"

namespace flagmill {
namespace {

using test::TIniFileAccessCount;

// Writes bytes over the start of the file without truncating it, as a
// program that rewrites a file of the same size in place does.
void OverwriteInPlace(const char* name, std::string_view bytes) {
    const int fd = ::open(name, O_WRONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::pwrite(fd, bytes.data(), bytes.size(), 0), static_cast<ssize_t>(bytes.size()));
    ::close(fd);
}

void Append(const char* name, std::string_view bytes) {
    const int fd = ::open(name, O_WRONLY | O_APPEND | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    ::close(fd);
}

// Runs action the first time only.
std::function<void()> Once(std::function<void()> action) {
    return [action = std::move(action), done = false]() mutable {
        if (!done) {
            done = true;
            action();
        }
    };
}

struct ChangeDuringReadRow {
    const char* name;
    // Changes "[S] k=1" while it is being read.
    std::function<void()> change;
    int reads;
    int discards;
    const char* expected; // k as the action reads it
};

void PrintTo(const ChangeDuringReadRow& row, std::ostream* out) {
    *out << row.name;
}

class ChangeDuringRead : public TempDirTest,
                         public ::testing::WithParamInterface<ChangeDuringReadRow> {};

TEST_P(ChangeDuringRead, GivesTheActionOneWholeVersion) {
    // State: "[S] k=1". Action: take a snapshot; the row's change happens
    // once the file is open and before its bytes are read. Expected: the row's
    // value, reads and discards.
    WriteDefinitions("[S]\nk=1\n");
    const TIniFile ini(kDefinitionsName);
    TIniFileAccessCount count;
    count.DuringReads(Once(GetParam().change));

    const TIniSnapshot snapshot = ini.Snapshot();
    EXPECT_EQ(snapshot.ReadValue("S", "k", "d"), GetParam().expected);
    EXPECT_EQ(count.Stats(), 1);
    EXPECT_EQ(count.Reads(), GetParam().reads);
    EXPECT_EQ(count.Discards(), GetParam().discards);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ChangeDuringRead,
    ::testing::Values(
        ChangeDuringReadRow{"SameSizeOverwriteInPlaceIsReadAgain",
                            [] { OverwriteInPlace(kDefinitionsName, "[S]\nk=2\n"); }, 2, 1, "2"},
        ChangeDuringReadRow{"TruncationAndLongerRewriteIsReadAgain",
                            [] { TempDirTest::WriteDefinitions("[S]\nk=22\n"); }, 2, 1, "22"},
        ChangeDuringReadRow{"TruncationAloneIsReadAgainAsEmpty",
                            [] { std::filesystem::resize_file(kDefinitionsName, 0); }, 2, 1, "d"},
        ChangeDuringReadRow{"AppendIsReadAgain", [] { Append(kDefinitionsName, "[T]\n"); }, 2, 1,
                            "1"},
        ChangeDuringReadRow{"ModeChangeIsReadAgain", [] { ::chmod(kDefinitionsName, S_IRUSR); }, 2,
                            1, "1"},
        // The replaced file loses its name, which changes it too.
        ChangeDuringReadRow{"RenameOfANewFileOverItIsReadAgainAsTheNewFile",
                            [] {
                                TempDirTest::WriteFile("next.ini", "[S]\nk=3\n");
                                std::filesystem::rename("next.ini", kDefinitionsName);
                            },
                            2, 1, "3"}),
    [](const ::testing::TestParamInfo<ChangeDuringReadRow>& info) { return info.param.name; });

class IniFileWholeRead : public TempDirTest {};

TEST_F(IniFileWholeRead, ChangeDuringTheReadIsSeenByThatActionNotOnlyTheNext) {
    // State: "[S] k=1", read once. Action: rewrite it while the next action
    // reads it. Expected: that action shows the rewrite; so does the one after.
    WriteDefinitions("[S]\nk=1\n");
    const TIniFile ini(kDefinitionsName);
    ASSERT_EQ(ini.ReadValue("S", "k", "d"), "1");
    TIniFileAccessCount count;
    count.DuringReads(Once([] { OverwriteInPlace(kDefinitionsName, "[S]\nk=2\n"); }));
    EXPECT_EQ(ini.ReadValue("S", "k", "d"), "2");
    EXPECT_EQ(count.Discards(), 1);
    EXPECT_EQ(ini.ReadValue("S", "k", "d"), "2");
}

struct KeepsChangingRow {
    const char* name;
    bool readBefore;
    const char* expected; // k as the action reads it
};

void PrintTo(const KeepsChangingRow& row, std::ostream* out) {
    *out << row.name;
}

class FileThatKeepsChanging : public TempDirTest,
                              public ::testing::WithParamInterface<KeepsChangingRow> {};

TEST_P(FileThatKeepsChanging, GivesTheLastWholeVersionReadOrNone) {
    // State: "[S] k=1", read once or not at all. Action: take a snapshot while
    // every read of it overlaps a rewrite. Expected: a bounded number of reads,
    // all dropped, and the row's value; the next quiet look reads the file.
    WriteDefinitions("[S]\nk=1\n");
    const TIniFile ini(kDefinitionsName);
    if (GetParam().readBefore) {
        ASSERT_EQ(ini.ReadValue("S", "k", "d"), "1");
    }
    TIniFileAccessCount count;
    int rewrites = 0;
    count.DuringReads([&rewrites] {
        ++rewrites;
        OverwriteInPlace(kDefinitionsName, "[S]\nk=" + std::to_string(2 + rewrites % 2) + "\n");
    });

    const TIniSnapshot snapshot = ini.Snapshot();
    EXPECT_EQ(snapshot.ReadValue("S", "k", "d"), GetParam().expected);
    EXPECT_GT(count.Reads(), 1);
    EXPECT_LE(count.Reads(), 16);
    EXPECT_EQ(count.Discards(), count.Reads());

    count.DuringReads({});
    EXPECT_EQ(ini.ReadValue("S", "k", "d"), std::to_string(2 + rewrites % 2));
}

INSTANTIATE_TEST_SUITE_P(
    States, FileThatKeepsChanging,
    ::testing::Values(KeepsChangingRow{"ReadBeforeGivesThatVersion", true, "1"},
                      KeepsChangingRow{"NeverReadGivesNoFile", false, "d"}),
    [](const ::testing::TestParamInfo<KeepsChangingRow>& info) { return info.param.name; });

TEST_F(IniFileWholeRead, FileReplacedWhileItKeepsChangingGivesTheLastWholeVersionAtItsName) {
    // State: "[S] k=1" read once; then another file is renamed into its place.
    // Action: a snapshot while every read of the new file overlaps a rewrite.
    // Expected: the whole version read before, of the file that was replaced,
    // rather than no file; the next quiet look reads the new file.
    WriteDefinitions("[S]\nk=1\n");
    const TIniFile ini(kDefinitionsName);
    ASSERT_EQ(ini.ReadValue("S", "k", "d"), "1");
    WriteFile("next.ini", "[S]\nk=5\n");
    std::filesystem::rename("next.ini", kDefinitionsName);
    TIniFileAccessCount count;
    count.DuringReads([] { OverwriteInPlace(kDefinitionsName, "[S]\nk=6\n"); });
    EXPECT_EQ(ini.ReadValue("S", "k", "d"), "1");
    EXPECT_EQ(count.Discards(), count.Reads());
    count.DuringReads({});
    EXPECT_EQ(ini.ReadValue("S", "k", "d"), "6");
}

TEST_F(IniFileWholeRead, FileWrittenMomentsAgoIsReadOnceWithoutADiscard) {
    // A file saved just before an action is waited for, not read twice.
    const TIniFile ini(kDefinitionsName);
    for (int i = 0; i < 5; ++i) {
        WriteDefinitions("[S]\nk=" + std::to_string(i) + "\n");
        const TIniFileAccessCount count;
        ASSERT_EQ(ini.ReadValue("S", "k", "d"), std::to_string(i));
        EXPECT_EQ(count.Reads(), 1);
        EXPECT_EQ(count.Discards(), 0);
    }
}

} // namespace
} // namespace flagmill
