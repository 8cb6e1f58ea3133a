// Peak memory of reading an SVD file, against the file's size (goal at most
// 4): each file is read by a fresh process, which reports how far its peak
// resident set rose above what it held before it read the file's bytes, so
// that the bytes count too. Files: the vendors' files and ones made from the
// largest by repeating its peripherals, up to 200 MB.
//
//   bench_svd_memory
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "definitions/DefinitionsFile.h"
#include "definitions/SvdDevice.h"

#include "bench/SvdFiles.h"

namespace {

constexpr const char* kChildFlag = "--child";
constexpr double kGoal = 4.0;

// A line "Name:   1234 kB" of /proc/self/status, in bytes.
long long StatusBytes(const char* name) {
    // The colon must follow the name directly, so a longer field that merely begins with the name
    // does not match. For "VmRSS:   1234 kB", atoll skips the blanks, stops at " kB" and gives
    // 1234, returned as 1234 * 1024 = 1263616.
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::size_t length = std::strlen(name);
    while (std::getline(status, line)) {
        if (line.compare(0, length, name) == 0 && line.size() > length && line[length] == ':') {
            return std::atoll(line.c_str() + length + 1) * 1024;
        }
    }
    // Also the result when the file cannot be opened, since the first getline then fails.
    return -1;
}

int Child(const char* path) {
    const long long before = StatusBytes("VmRSS");
    std::string bytes;
    flagmill::TFileStamp stamp;
    if (!flagmill::ReadSvdFileBytes(path, bytes, stamp)) {
        return 2;
    }
    // Kept now, because the move below takes the bytes away and the size is still to be printed.
    const std::size_t size = bytes.size();
    // As the window's look reads it: the bytes let go of once parsed.
    const flagmill::TSvdDevice device = flagmill::TSvdDevice::ReadOwned(std::move(bytes));
    // VmHWM is the kernel's high-water mark of the resident set, so memory that the parse has
    // already given back still counts. It is read before the registers are counted.
    const long long peak = StatusBytes("VmHWM");
    std::size_t registers = 0;
    for (const auto& peripheral : device.Peripherals()) {
        registers += peripheral.registers.size();
    }
    // Measure reads this line back with the same format: the three numbers must keep their order
    // and types in both places.
    std::printf("%lld %zu %zu\n", peak - before, size, registers);
    // A device with a fault still prints its line, but the exit code 3 makes Measure reject it.
    return device.Fault().empty() ? 0 : 3;
}

// Filled by Measure's sscanf, and meaningful only when Measure returned true. Both rise and size
// are in bytes.
struct TResult final {
    long long rise = 0;
    std::size_t size = 0;
    std::size_t registers = 0;
};

bool Measure(const char* self, const std::string& path, TResult& result) {
    int pipes[2];
    if (pipe(pipes) != 0) {
        return false;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipes[1], STDOUT_FILENO);
        close(pipes[0]);
        // A forked copy alone would start with the parent's memory, made files included; exec
        // replaces it with a new image. It returns only on failure, and then _exit ends the copy
        // without flushing the stdio buffers it inherited.
        execl(self, self, kChildFlag, path.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    // While the parent held a write end, the read below would wait forever for a child that ends
    // without printing.
    close(pipes[1]);
    char buffer[256] = {};
    // One byte is held back so that the zeroed buffer stays terminated for sscanf.
    const ssize_t got = read(pipes[0], buffer, sizeof buffer - 1);
    close(pipes[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return got > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
           std::sscanf(buffer, "%lld %zu %zu", &result.rise, &result.size, &result.registers) == 3;
}

} // namespace

int main(int argc, char** argv) {
    // The program plays both parts: Measure starts it again with this flag and one path.
    if (argc == 3 && std::strcmp(argv[1], kChildFlag) == 0) {
        return Child(argv[2]);
    }
    const auto dir = flagmill::RealSvdDir();
    if (!dir) {
        std::printf("the vendors' SVD files (../shared/svd) are not beside this checkout: "
                    "nothing to measure\n");
        return 0;
    }
    std::vector<std::pair<std::string, std::string>> files; // name, path
    std::vector<std::string> made;
    std::string largest;
    for (const std::string& name : flagmill::RealSvdNames()) {
        const auto path = *dir / name;
        if (std::filesystem::exists(path)) {
            files.emplace_back(name, path.string());
            // The last listed file that exists wins; sizes are not compared, so the order of
            // RealSvdNames decides.
            largest = path.string();
        }
    }
    if (!largest.empty()) {
        const std::string bytes = flagmill::FileBytes(largest);
        // The cast rounds down and the 1 makes up for it: a file of 3,000,000 bytes gives 66 + 1 =
        // 67 copies, about 201 MB.
        const int copies200 = static_cast<int>(200.0e6 / static_cast<double>(bytes.size())) + 1;
        for (const int copies : {4, 16, copies200}) {
            const std::string name = "x" + std::to_string(copies) + "-" +
                                     std::filesystem::path(largest).filename().string();
            const std::string path =
                (std::filesystem::temp_directory_path() / ("flagmill-bench-" + name)).string();
            // The unnamed stream is closed at the end of this statement, so the file is complete
            // before a child reads it.
            std::ofstream(path, std::ios::binary) << flagmill::RepeatedPeripherals(bytes, copies);
            files.emplace_back(name, path);
            made.push_back(path);
        }
    }
    std::printf("Peak resident memory a fresh process gains reading an SVD file (its bytes\n"
                "and the device), against the file's size (goal at most %.0f):\n",
                kGoal);
    std::printf("  %-20s %12s %10s %12s %8s\n", "file", "bytes", "registers", "peak rise", "ratio");
    double worst = 0;
    for (const auto& [name, path] : files) {
        TResult result;
        if (!Measure(argv[0], path, result)) {
            std::printf("  %-20s could not be measured\n", name.c_str());
            continue;
        }
        const double ratio = static_cast<double>(result.rise) / static_cast<double>(result.size);
        worst = std::max(worst, ratio);
        std::printf("  %-20s %12zu %10zu %12lld %7.2fx\n", name.c_str(), result.size,
                    result.registers, result.rise, ratio);
    }
    std::printf("  worst: %.2fx the file's size\n", worst);
    // Removed only now, since the children above read these paths.
    for (const std::string& path : made) {
        std::filesystem::remove(path);
    }
    return 0;
}
