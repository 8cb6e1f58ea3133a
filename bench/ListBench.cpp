// "flagmill --list" as a one-shot process against a Python script that reads
// the same file and prints the same lines (bench/list_definitions.py), at 10,
// 100, 1,000 and 10,000 groups; and the command's own part, in-process
// (ListDefinitions from the file to a string stream), without the process
// start. Prints the least wall time of each and the ratio to Python (goal:
// at most 1.5). The section list holds about 1,300 of these group names, so
// the largest file is mostly read and reported, not listed.
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "bench/LeastTimes.h"
#include "cli/DefinitionsCommands.h"

// POSIX has the program declare environ itself. RunOnce passes it to posix_spawn, so the child
// runs with this process's environment.
extern char** environ;

namespace {

using namespace flagmill;

// main's check, the registered cases and the closing table all loop over these sizes. The size is
// part of the key a time is stored under, so a size missing from one loop would leave the table
// without its time.
constexpr int kSizes[] = {10, 100, 1000, 10000};
constexpr int kCodeBases = 4;

// The static is set on the first call only, so every later call gets the same directory until main
// removes it. mkdtemp writes the final name over the X's, hence the modifiable string.
std::filesystem::path Directory() {
    static const std::filesystem::path dir = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "flagmill-bench-list-XXXXXX").string();
        return std::filesystem::path(mkdtemp(pattern.data()));
    }();
    return dir;
}

// groups vector groups over a few code bases, each with the entries a
// library group has: bits, aliases, a field with values, a combination, places.
std::string FileOf(int groups) {
    const std::filesystem::path path = Directory() / ("groups" + std::to_string(groups) + ".ini");
    // A size is written once and then reused. main's check asks for each file first, so the
    // benchmarks find it on disk and both programs read the same bytes.
    if (std::filesystem::exists(path)) {
        return path.string();
    }
    std::ofstream file(path);
    file << "[CodeBases]\n";
    for (int c = 0; c < kCodeBases; ++c) {
        file << "Code base " << c << "=\n";
    }
    for (int g = 0; g < groups; ++g) {
        // Code bases take turns while the group numbers count down. With 10 groups, g = 0 gives
        // "Code base 0:group 10" and g = 9 gives "Code base 1:group 1", so a code base's groups
        // stand in descending order in the file.
        file << "\n[Code base " << g % kCodeBases << ":group " << (groups - g) << "]\n";
        for (int bit = 3; bit <= 16; ++bit) {
            file << "Bit" << bit << "=G" << g << "_FLAG_" << bit << "\n";
        }
        file << "Alias5=G" << g << "_OTHER_5\nAlias6=G" << g << "_OTHER_6\n";
        file << "Field1=$3 G" << g << "_MODE\nField1.0=G" << g << "_M0\nField1.1=G" << g
             << "_M1\nField1.2=G" << g << "_M2\n";
        file << "Combination1=$30 G" << g << "_BOTH\n";
        file << "Where=call" << g << "(flags) | /proc/PID/g" << g << "\n";
    }
    return path.string();
}

// Runs argv with its output to /dev/null; the wall time in seconds.
double RunOnce(const std::vector<std::string>& arguments) {
    // The pointers borrow the strings of arguments, which outlive the child's start. The null
    // pointer ends the list, as posix_spawn requires.
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // The clock starts after the argument list and redirections are ready, so it covers creating
    // the process, its run and its exit.
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    // posix_spawn does not search PATH, so argv[0] has to be a path. It returns an error number,
    // with 0 for success.
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        std::fprintf(stderr, "cannot run %s\n", argv[0]);
        std::exit(1);
    }
    int status = 0;
    // Waiting brings the child's whole life into the measured time and reaps it, so repeated runs
    // leave no zombies behind.
    waitpid(pid, &status, 0);
    const auto end = std::chrono::steady_clock::now();
    posix_spawn_file_actions_destroy(&actions);
    return std::chrono::duration<double>(end - start).count();
}

// popen hands the command to a shell, which is why main can quote the file name and redirect
// stderr. If the pipe cannot be opened the result is empty, which main rejects for flagmill's
// listing.
std::string Output(const std::string& command) {
    std::string text;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t got = 0;
        while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
            text.append(buffer, got);
        }
        pclose(pipe);
    }
    return text;
}

// Gives for example "python/1000". The benchmarks and the table in main must use the same kind
// strings, or the table looks up a time nobody recorded.
std::string Key(const char* kind, int groups) {
    return std::string(kind) + "/" + std::to_string(groups);
}

void Process(benchmark::State& state, const char* kind, std::vector<std::string> arguments) {
    for (auto _ : state) {
        const double seconds = RunOnce(arguments);
        // The library gets every iteration's time for its own report, while RecordTime keeps just
        // the least one for the ratio.
        state.SetIterationTime(seconds);
        RecordTime(Key(kind, static_cast<int>(state.range(0))), seconds);
    }
}

void BM_FlagmillList(benchmark::State& state) {
    Process(state, "flagmill",
            {FLAGMILL_PROGRAM, "-d", FileOf(static_cast<int>(state.range(0))), "--list"});
}

void BM_PythonList(benchmark::State& state) {
    Process(state, "python",
            {"/usr/bin/python3", FLAGMILL_LIST_SCRIPT, FileOf(static_cast<int>(state.range(0)))});
}

void BM_ListInProcess(benchmark::State& state) {
    const std::string file = FileOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // New streams each time keep one listing from piling up on the last; they are made before
        // the clock starts.
        std::ostringstream out;
        std::ostringstream err;
        const auto start = std::chrono::steady_clock::now();
        ListDefinitions(file, out, err);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        RecordTime(Key("in-process", static_cast<int>(state.range(0))), seconds);
        benchmark::DoNotOptimize(out.str().size());
    }
}

void Sizes(benchmark::internal::Benchmark* bench) {
    for (const int size : kSizes) {
        bench->Arg(size);
    }
    // Manual time makes the library count the seconds passed to SetIterationTime. Its default CPU
    // time would miss the work done in the child processes.
    bench->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(0.5);
}

BENCHMARK(BM_FlagmillList)->Apply(Sizes);
BENCHMARK(BM_PythonList)->Apply(Sizes);
BENCHMARK(BM_ListInProcess)->Apply(Sizes);

} // namespace

int main(int argc, char** argv) {
    for (const int size : kSizes) {
        const std::string file = FileOf(size);
        const std::string ours =
            Output(std::string(FLAGMILL_PROGRAM) + " -d '" + file + "' --list 2>/dev/null");
        const std::string python =
            Output(std::string("/usr/bin/python3 ") + FLAGMILL_LIST_SCRIPT + " '" + file + "'");
        // Timing makes sense only if both programs do the same work, so differing listings end the
        // run before any benchmark. The test for empty catches two failures that would otherwise
        // compare equal.
        if (ours != python || ours.empty()) {
            std::fprintf(stderr, "the two listings of %d groups differ\n", size);
            return 1;
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    std::printf("\n%8s %14s %12s %8s %18s\n", "groups", "flagmill ms", "python ms", "ratio",
                "in-process ms");
    for (const int size : kSizes) {
        // Seconds become milliseconds: 0.003 s against 0.012 s prints 3.00, 12.00 and a ratio of
        // 0.25. A case that did not run, say because of a benchmark filter, has no entry, and the
        // lookup adds it as 0.
        const double ours = Seconds()[Key("flagmill", size)] * 1e3;
        const double python = Seconds()[Key("python", size)] * 1e3;
        const double inProcess = Seconds()[Key("in-process", size)] * 1e3;
        std::printf("%8d %14.2f %12.2f %8.2f %18.3f\n", size, ours, python, ours / python,
                    inProcess);
    }
    std::printf("(least wall times; goal: ratio at most 1.5)\n");
    std::filesystem::remove_all(Directory());
    return 0;
}
