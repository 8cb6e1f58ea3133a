/*
 * Gives each test an empty directory of its own. SetUp remembers the working directory and moves
 * into a new one, and TearDown moves back before deleting it, so files that WriteFile creates
 * under relative names vanish with it.
 */
#include "tests/definitions/TempDirTest.h"

#include <cstdlib>
#include <fstream>
#include <vector>

namespace flagmill {

void TempDirTest::SetUp() {
    oldCwd_ = std::filesystem::current_path();
    std::string pattern = (std::filesystem::temp_directory_path() / "inifile-test-XXXXXX").string();
    // mkdtemp writes the final name over the X's, so it needs a writable buffer ending in NUL.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    ASSERT_NE(::mkdtemp(buffer.data()), nullptr);
    dir_ = buffer.data();
    std::filesystem::current_path(dir_);
}

void TempDirTest::TearDown() {
    std::filesystem::current_path(oldCwd_);
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
}

void TempDirTest::WriteFile(const std::string& name, std::string_view bytes) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the stream, so the check below also catches a write that fails late.
    out.close();
    ASSERT_TRUE(out) << "cannot write " << name;
}

} // namespace flagmill
