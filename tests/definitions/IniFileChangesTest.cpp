// Every read sees the file as it is at that moment, whatever the cache holds.
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "definitions/IniFile.h"
#include "tests/definitions/TempDirTest.h"

namespace flagmill {
namespace {

class IniFileChanges : public TempDirTest {};

TEST_F(IniFileChanges, MissingFileGivesEmptyListsAndDefaults) {
    // A file of that name one directory up is not looked at.
    WriteDefinitions("[CodeBases]\nKernel=\n[Kernel:G]\nBit1=x\n");
    // The working directory moves below the one that holds the file. Should a reader search
    // upwards, it would return "x" and the last check would fail.
    std::filesystem::create_directory("empty");
    std::filesystem::current_path("empty");
    const TIniFile ini(kDefinitionsName);
    EXPECT_TRUE(ini.ReadSectionNames().empty());
    EXPECT_TRUE(ini.ReadKeyNames("CodeBases").empty());
    // The default differs from the value in the file above, so the result shows which of the two
    // was used.
    EXPECT_EQ(ini.ReadValue("Kernel:G", "Bit1", "Bit 1"), "Bit 1");
}

TEST_F(IniFileChanges, CreatingTheFileIsNotNeededToConstructTheReader) {
    // The reader is built while no file exists, so construction may neither fail nor settle that
    // the file is missing.
    const TIniFile ini(kDefinitionsName);
    WriteDefinitions("[S]\nk=v\n");
    EXPECT_EQ(ini.ReadValue("S", "k", "d"), "v");
}

TEST_F(IniFileChanges, EditWhileRunningIsSeenByTheNextRead) {
    WriteDefinitions("[CodeBases]\nKernel=\n[Kernel:G]\nBit1=old\n");
    const TIniFile ini(kDefinitionsName);
    ASSERT_EQ(ini.ReadValue("Kernel:G", "Bit1", "Bit 1"), "old");
    // The new text also adds a code base and a section, so the lists of keys and sections must be
    // as fresh as the value.
    WriteDefinitions("[CodeBases]\nKernel=\nNet=\n[Kernel:G]\nBit1=renamed\n[Net:L]\n");
    EXPECT_EQ(ini.ReadValue("Kernel:G", "Bit1", "Bit 1"), "renamed");
    EXPECT_EQ(ini.ReadKeyNames("CodeBases"), (std::vector<std::string>{"Kernel", "Net"}));
    EXPECT_EQ(ini.ReadSectionNames(), (std::vector<std::string>{"CodeBases", "Kernel:G", "Net:L"}));
}

TEST_F(IniFileChanges, SameSizeRewritesInQuickSuccessionAreAllSeen) {
    // Rewrites within one tick of the file clock leave size and times equal.
    const TIniFile ini(kDefinitionsName);
    for (int i = 0; i < 50; ++i) {
        // One digit keeps the size the same, and neighbouring rounds always differ, also from 9 to
        // 0, so a stale answer is seen at once.
        const std::string value = std::to_string(i % 10);
        WriteDefinitions("[S]\nk=" + value + "\n");
        ASSERT_EQ(ini.ReadValue("S", "k", "d"), value) << "after rewrite " << i;
    }
}

TEST_F(IniFileChanges, ChangeThatLeavesTheStatAsItWasIsSeen) {
    // A second store into a page already dirtied through a shared mapping
    // changes the content but neither the size nor the times.
    const std::string file = "[S]\nk=1\n";
    // The offset is 6 in this text. The store through the mapping replaces that one byte, so the
    // file stays 8 bytes long.
    const std::size_t valueAt = file.find('1');
    WriteDefinitions(file);
    const int fd = ::open(kDefinitionsName, O_RDWR | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    // MAP_SHARED makes the stores visible to whoever reads the file; a private mapping would keep
    // them to itself. The mapping outlives the descriptor, which can be closed straight away.
    void* mapped = ::mmap(nullptr, file.size(), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    ::close(fd);
    ASSERT_NE(mapped, MAP_FAILED);
    char* const bytes = static_cast<char*>(mapped);
    // This store writes the value already there. It is needed to dirty the page before the first
    // read, so that the later store no longer touches the times.
    bytes[valueAt] = '1';

    const TIniFile ini(kDefinitionsName);
    EXPECT_EQ(ini.ReadValue("S", "k", "d"), "1");
    bytes[valueAt] = '2';
    EXPECT_EQ(ini.ReadValue("S", "k", "d"), "2");
    ::munmap(mapped, file.size());
}

TEST_F(IniFileChanges, RenameOverTheFileIsSeen) {
    WriteDefinitions("[S]\nk=1\n");
    const TIniFile ini(kDefinitionsName);
    ASSERT_EQ(ini.ReadValue("S", "k", "d"), "1");
    WriteFile("next.ini", "[S]\nk=2\n");
    // The path now leads to a different file of the same size, so a reader that held on to the old
    // one would still answer "1".
    std::filesystem::rename("next.ini", kDefinitionsName);
    EXPECT_EQ(ini.ReadValue("S", "k", "d"), "2");
}

TEST_F(IniFileChanges, RemovalIsSeenAndSoIsTheReturn) {
    WriteDefinitions("[S]\nk=1\n");
    const TIniFile ini(kDefinitionsName);
    ASSERT_EQ(ini.ReadValue("S", "k", "d"), "1");
    std::filesystem::remove(kDefinitionsName);
    // A missing file must give the default and not the last value read; the return with "3" shows
    // that the absence is not remembered either.
    EXPECT_EQ(ini.ReadValue("S", "k", "d"), "d");
    EXPECT_TRUE(ini.ReadSectionNames().empty());
    WriteDefinitions("[S]\nk=3\n");
    EXPECT_EQ(ini.ReadValue("S", "k", "d"), "3");
}

TEST_F(IniFileChanges, ChangeOfWorkingDirectoryReadsTheFileThere) {
    for (const char* dir : {"a", "b"}) {
        std::filesystem::create_directory(dir);
        WriteFile(std::string(dir) + "/Nibwick.ini", std::string("[S]\nk=") + dir + "\n");
    }
    // The reader is built in the parent directory, which has no such file. Its relative name has
    // to be resolved at each read: "a", then "b", and back in the parent the default "d".
    const TIniFile ini(kDefinitionsName);
    std::filesystem::current_path("a");
    ASSERT_EQ(ini.ReadValue("S", "k", "d"), "a");
    std::filesystem::current_path("../b");
    EXPECT_EQ(ini.ReadValue("S", "k", "d"), "b");
    std::filesystem::current_path("..");
    EXPECT_EQ(ini.ReadValue("S", "k", "d"), "d");
}

TEST_F(IniFileChanges, CopyOfTheReaderAlsoSeesLaterEdits) {
    WriteDefinitions("[S]\nk=1\n");
    const TIniFile original(kDefinitionsName);
    ASSERT_EQ(original.ReadValue("S", "k", "d"), "1");
    // The copy is made after a read, so it starts with whatever the original held at that time and
    // still has to notice the edit.
    const TIniFile copy = original;
    WriteDefinitions("[S]\nk=22\n");
    EXPECT_EQ(copy.ReadValue("S", "k", "d"), "22");
    EXPECT_EQ(original.ReadValue("S", "k", "d"), "22");
}

// Slow (waits for the file to settle): once a file is old the reader trusts
// its stat, which must still tell a rewrite whose modification time was put
// back, as copying tools do.
TEST_F(IniFileChanges, SettledFileRewrittenWithItsOldModificationTimeIsSeen) {
    WriteDefinitions("[S]\nk=1\n");
    struct stat before {};
    ASSERT_EQ(::stat(kDefinitionsName, &before), 0);
    // Both times, access and modification, are set to a whole second one hour back, so the very
    // same values can be put back after the rewrite.
    const timespec past[2] = {{before.st_mtim.tv_sec - 3600, 0}, {before.st_mtim.tv_sec - 3600, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, kDefinitionsName, past, 0), 0);
    // Setting the times moves the file's change time to now, so the file is not old yet and the
    // test has to wait.
    if (!WaitUntilSettled(kDefinitionsName)) {
        GTEST_SKIP() << "the file's change time stays ahead of this machine's clock";
    }

    const TIniFile ini(kDefinitionsName);
    ASSERT_EQ(ini.ReadValue("S", "k", "d"), "1");
    // The second read is one that may rely on the stat alone, with the content known from the
    // first.
    ASSERT_EQ(ini.ReadValue("S", "k", "d"), "1");
    WriteDefinitions("[S]\nk=2\n");
    // Size and modification time are now as they were. The change time cannot be set this way and
    // moves forward, so it can still tell the rewrite.
    ASSERT_EQ(::utimensat(AT_FDCWD, kDefinitionsName, past, 0), 0);
    EXPECT_EQ(ini.ReadValue("S", "k", "d"), "2");
}

} // namespace
} // namespace flagmill
