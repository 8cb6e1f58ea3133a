/*
 * Moves the process into a newly made directory for each test, so relative names passed to the
 * helpers land there. The working directory belongs to the whole process, so tests in one process
 * must not overlap. SetUp records the old directory before it changes it, and TearDown relies on
 * that record.
 */
#include "tests/definitions/TempDirTest.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace flagmill {

void TempDirTest::SetUp() {
    oldCwd_ = std::filesystem::current_path();
    std::string pattern = (std::filesystem::temp_directory_path() / "inifile-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs a writable, null-terminated copy, from which
    // the final name is then read.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    ASSERT_NE(::mkdtemp(buffer.data()), nullptr);
    dir_ = buffer.data();
    std::filesystem::current_path(dir_);
}

void TempDirTest::TearDown() {
    // Leaves the directory before deleting it; the error code keeps a failed removal from
    // throwing.
    std::filesystem::current_path(oldCwd_);
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
}

void TempDirTest::WriteFile(const std::string& name, std::string_view bytes) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so the check below also sees a late write error.
    out.close();
    ASSERT_TRUE(out) << "cannot write " << name;
}

bool TempDirTest::WaitUntilSettled(const char* name) {
    // The reader's two seconds, and a margin for coarse clocks.
    constexpr std::int64_t kSettledNanoseconds = 2'200'000'000;
    constexpr auto kPoll = std::chrono::milliseconds(50);
    // 600 polls of 50 ms give up after about 30 seconds.
    constexpr int kPolls = 600;
    const auto nanoseconds = [](const timespec& t) {
        return std::int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec;
    };
    for (int poll = 0; poll < kPolls; ++poll) {
        struct stat status {};
        timespec now{};
        if (::stat(name, &status) != 0 || ::clock_gettime(CLOCK_REALTIME, &now) != 0) {
            return false;
        }
        const std::int64_t latest =
            std::max(nanoseconds(status.st_mtim), nanoseconds(status.st_ctim));
        if (nanoseconds(now) - latest >= kSettledNanoseconds) {
            return true;
        }
        std::this_thread::sleep_for(kPoll);
    }
    return false;
}

} // namespace flagmill
