// Peak memory of reading a definitions file, against the file's size: each
// file of 16 MiB (the read cap) is read by a fresh process, which reports how
// far its peak resident set rose above what it held before the read. Files
// of many tiny lines are the worst case: each line is a section or an entry
// to keep.
//
//   bench_inifile_memory [megabytes]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "definitions/IniFile.h"

namespace {

// First argument of the process that MeasureChild starts from this same executable; main looks for
// it before anything else.
constexpr const char* kChildFlag = "--child";
constexpr std::size_t kDefaultMegabytes = 16;
// Only printed beside the worst ratio; missing it does not change the exit code.
constexpr double kGoal = 8.0;

// One shape of test file. WriteFile puts down the head, then calls piece with 0, 1, 2 and so on
// until the size is reached.
struct TKind final {
    const char* name;
    // One line (or one piece) of the file; called with a counter.
    std::function<std::string(std::size_t)> piece;
    const char* head; // written once before the pieces
};

// Short distinct names for the counter, lowest digit first: 36 gives "01" and 37 gives "11". The
// order does not matter, as different numbers still give different texts. The loop runs at least
// once, so 0 gives "0" and not an empty name.
std::string Base36(std::size_t n) {
    std::string digits;
    do {
        digits += "0123456789abcdefghijklmnopqrstuvwxyz"[n % 36];
        n /= 36;
    } while (n != 0);
    return digits;
}

const std::vector<TKind>& Kinds() {
    static const std::vector<TKind> kinds = {
        {"\"[\" lines", [](std::size_t) { return std::string("[\n"); }, ""},
        {"empty entries \"=\"", [](std::size_t) { return std::string("=\n"); }, "[S]\n"},
        {"one-letter keys \"k=\"", [](std::size_t) { return std::string("k=\n"); }, "[S]\n"},
        {"distinct sections", [](std::size_t i) { return "[" + Base36(i) + "\n"; }, ""},
        {"distinct keys", [](std::size_t i) { return Base36(i) + "=\n"; }, "[S]\n"},
        {"distinct sections, one key each", [](std::size_t i) { return "[" + Base36(i) + "\n=\n"; },
         ""},
        {"sections of one-letter keys",
         [](std::size_t i) {
             // Each run of 27 pieces is one section line and the keys a to z: 27 gives "[r", 28
             // gives "a=" and 53 gives "z=".
             return i % 27 == 0 ? "[" + Base36(i) + "\n"
                                : std::string(1, static_cast<char>('a' + i % 27 - 1)) + "=\n";
         },
         ""},
        {"8-bit \"[\\x80\" lines", [](std::size_t) { return std::string("[\x80\n"); }, ""},
        {"8-bit text, one line", [](std::size_t) { return std::string(4096, '\x80'); }, "[S]\nk="},
        {"one long value", [](std::size_t) { return std::string(4096, 'y'); }, "[S]\nk="},
        {"definitions, 32 bits a group",
         [](std::size_t i) {
             std::string group = "[K:G" + std::to_string(i) + "]\n";
             for (int bit = 1; bit <= 32; ++bit) {
                 group += "Bit" + std::to_string(bit) + "=Flag " + std::to_string(bit) + "\n";
             }
             return group;
         },
         "[CodeBases]\nK=\n"},
    };
    return kinds;
}

// Finds the line that starts with the field, whose colon belongs to the argument, and reads the
// number after it; strtol skips the blanks and stops at the unit. Gives -1 when no line matches.
long StatusKiB(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::size_t length = std::strlen(field);
    while (std::getline(status, line)) {
        if (line.compare(0, length, field) == 0) {
            return std::strtol(line.c_str() + length, nullptr, 10);
        }
    }
    return -1;
}

// Processor time of the whole process, so waiting for the disk or for a core is not counted.
double CpuSeconds() {
    timespec now{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// In the child: read the file, keep the snapshot, report the rise and the
// CPU time the read and parse took.
int RunChild(const char* path) {
    // The current resident size before the read is the base. The later VmHWM is the highest size
    // the process has had, so it also covers buffers already freed by then. That mark never falls
    // by itself, which is why each file needs a new process.
    const long before = StatusKiB("VmRSS:");
    const double start = CpuSeconds();
    const flagmill::TIniFile file(path);
    const flagmill::TIniSnapshot snapshot = file.Snapshot();
    const double seconds = CpuSeconds() - start;
    const std::size_t sections = snapshot.ReadSectionNames().size();
    const long peak = StatusKiB("VmHWM:");
    // MeasureChild parses the first two numbers of this line; keep their order and format in step
    // with its sscanf.
    std::printf("%ld %.3f %zu\n", peak - before, seconds, sections);
    return 0;
}

// Builds the text in memory and cuts it to exactly the given size, head included, so the last
// piece may end in the middle of a line.
std::size_t WriteFile(const std::string& path, const TKind& kind, std::size_t bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    std::string text = kind.head;
    for (std::size_t i = 0; text.size() < bytes; ++i) {
        text += kind.piece(i);
    }
    text.resize(bytes);
    out << text;
    return text.size();
}

struct TSample final {
    long riseKiB = 0;
    double seconds = 0;
};

// Runs this executable again on the file, with its standard output led into a pipe, and parses the
// line it prints. A failed child ends the whole benchmark, since a missing sample would falsify
// the worst ratio.
TSample MeasureChild(const char* self, const std::string& path) {
    int fds[2];
    if (::pipe(fds) != 0) {
        std::perror("pipe");
        std::exit(1);
    }
    // The exec that follows gives the child a new address space, so the parent's memory does not
    // count in its peak. If exec fails, exit code 127 is caught by the status check below.
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(fds[1], STDOUT_FILENO);
        ::close(fds[0]);
        ::close(fds[1]);
        ::execl(self, self, kChildFlag, path.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    // Zeroed, and read one byte short of its size, so the text stays terminated for sscanf.
    char buffer[128] = {};
    // Blocks until the child writes or exits. The parent has closed its own write end first;
    // otherwise a child that died silently would leave this waiting forever.
    const ssize_t got = ::read(fds[0], buffer, sizeof buffer - 1);
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    TSample sample;
    if (got <= 0 || std::sscanf(buffer, "%ld %lf", &sample.riseKiB, &sample.seconds) != 2 ||
        !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "child failed for %s\n", path.c_str());
        std::exit(1);
    }
    return sample;
}

} // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], kChildFlag) == 0) {
        return RunChild(argv[2]);
    }
    // Text that is not a number gives 0 from atoi and is raised to 1, so the file is never empty.
    const std::size_t megabytes =
        argc >= 2 ? static_cast<std::size_t>(std::max(1, std::atoi(argv[1]))) : kDefaultMegabytes;
    std::string self(4096, '\0');
    // readlink adds no terminator and returns the length, which cuts the buffer to the path
    // itself.
    self.resize(static_cast<std::size_t>(::readlink("/proc/self/exe", self.data(), self.size())));
    std::string pattern =
        (std::filesystem::temp_directory_path() / "inifile-memory-XXXXXX").string();
    // Replaces the X's in place, so from here on pattern holds the name of the new directory.
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::string path = pattern + "/Nibwick.ini";

    std::printf("peak resident memory added by reading a %zu MiB file, in a fresh process\n",
                megabytes);
    std::printf("%-36s %10s %10s %8s %12s\n", "file", "file MiB", "rise MiB", "ratio",
                "read+parse s");
    double worst = 0;
    for (const TKind& kind : Kinds()) {
        // Each kind overwrites the same path, so only one test file takes up disk space at a time.
        const std::size_t size = WriteFile(path, kind, megabytes << 20);
        const TSample sample = MeasureChild(self.c_str(), path);
        // The rise is in KiB and the size in bytes: 65,536 KiB for a 16 MiB file gives 4.0.
        const double ratio = static_cast<double>(sample.riseKiB) * 1024 / static_cast<double>(size);
        worst = std::max(worst, ratio);
        std::printf("%-36s %10.1f %10.1f %7.2fx %12.3f\n", kind.name,
                    static_cast<double>(size) / (1 << 20),
                    static_cast<double>(sample.riseKiB) / 1024, ratio, sample.seconds);
        // Shows each row as soon as it is measured, even when the output goes to a file or a pipe.
        std::fflush(stdout);
    }
    std::printf("worst: %.2fx the file (goal <= %.0fx)\n", worst, kGoal);
    std::filesystem::remove_all(pattern);
    return 0;
}
