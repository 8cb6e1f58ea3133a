// The file work of one code base change (the section list once, then 32 bit
// names per vector group) against its floor measured in the same run: reading
// and scanning the whole file once plus one stat per read made. The file has
// stayed unchanged for a few seconds, as between two choices of a user.
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

#include "definitions/IniFile.h"

namespace {

using flagmill::TIniFile;

constexpr int kGroups = 1000;
constexpr int kBits = 32;
constexpr const char* kFileName = "./Nibwick.ini";
constexpr const char* kCodeBase = "K";
constexpr double kGoal = 2.0;
constexpr double kMinSeconds = 0.3;
constexpr int kRepetitions = 3;
// The reader trusts a file's stat once its times lie two seconds back; the
// change time cannot be set back, so it has to age.
constexpr auto kSettleWait = std::chrono::milliseconds(2500);

std::string Definitions() {
    std::string text = "[CodeBases]\n" + std::string(kCodeBase) + "=\n";
    for (int group = 0; group < kGroups; ++group) {
        // Short names keep all 1,000 groups within the 16,384-byte section list.
        text += "[" + std::string(kCodeBase) + ":G" + std::to_string(group) + "]\n";
        for (int bit = 1; bit <= kBits; ++bit) {
            text += "Bit" + std::to_string(bit) + "=Flag " + std::to_string(bit) + " of group " +
                    std::to_string(group) + "\n";
        }
    }
    return text;
}

// A temporary working directory holding the definitions file, its
// modification time an hour back.
class TBenchDir final {
public:
    TBenchDir() : oldCwd_(std::filesystem::current_path()) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "inifile-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::perror("mkdtemp");
            std::exit(1);
        }
        dir_ = pattern;
        std::filesystem::current_path(dir_);
        std::ofstream(kFileName, std::ios::binary) << Definitions();
        struct stat info {};
        ::stat(kFileName, &info);
        const timespec past[2] = {{info.st_mtim.tv_sec - 3600, 0}, {info.st_mtim.tv_sec - 3600, 0}};
        ::utimensat(AT_FDCWD, kFileName, past, 0);
        std::printf("definitions file: %lld bytes, %d groups x %d bits; waiting %lld ms for it "
                    "to settle\n",
                    static_cast<long long>(info.st_size), kGroups, kBits,
                    static_cast<long long>(kSettleWait.count()));
        std::this_thread::sleep_for(kSettleWait);
    }
    ~TBenchDir() {
        std::filesystem::current_path(oldCwd_);
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    TBenchDir(const TBenchDir&) = delete;
    TBenchDir& operator=(const TBenchDir&) = delete;

private:
    std::filesystem::path oldCwd_;
    std::filesystem::path dir_;
};

struct TBitKeys final {
    std::vector<std::string> keys;
    std::vector<std::string> defaults;
    TBitKeys() {
        for (int bit = 1; bit <= kBits; ++bit) {
            keys.push_back("Bit" + std::to_string(bit));
            defaults.push_back("Bit " + std::to_string(bit));
        }
    }
};

// What a code base change asks of the reader; returns the number of reads.
std::size_t CodeBaseChange(const TIniFile& ini, const TBitKeys& bits) {
    const std::string prefix = std::string(kCodeBase) + ":";
    const std::vector<std::string> sections = ini.ReadSectionNames();
    std::size_t reads = 1;
    for (std::size_t i = 1; i < sections.size(); ++i) {
        if (sections[i].compare(0, prefix.size(), prefix) != 0) {
            continue;
        }
        for (int bit = 0; bit < kBits; ++bit) {
            benchmark::DoNotOptimize(
                ini.ReadValue(sections[i], bits.keys[bit], bits.defaults[bit]));
            ++reads;
        }
    }
    return reads;
}

std::string ReadWholeFile() {
    std::string content;
    const int fd = ::open(kFileName, O_RDONLY | O_CLOEXEC);
    struct stat info {};
    ::fstat(fd, &info);
    content.resize(static_cast<std::size_t>(info.st_size));
    std::size_t length = 0;
    while (length < content.size()) {
        const ssize_t count = ::read(fd, content.data() + length, content.size() - length);
        if (count <= 0) {
            break;
        }
        length += static_cast<std::size_t>(count);
    }
    ::close(fd);
    content.resize(length);
    return content;
}

void BM_Floor(benchmark::State& state) {
    const std::size_t reads = 1 + static_cast<std::size_t>(kGroups) * kBits;
    for (auto _ : state) {
        const std::string content = ReadWholeFile();
        benchmark::DoNotOptimize(std::count(content.begin(), content.end(), '\n'));
        struct stat info {};
        for (std::size_t i = 0; i < reads; ++i) {
            ::stat(kFileName, &info);
            benchmark::DoNotOptimize(info.st_mtim.tv_nsec);
        }
    }
}

// The reader lives as long as the program, as the main window's does.
void BM_CodeBaseChange(benchmark::State& state) {
    const TBitKeys bits;
    const TIniFile ini(kFileName);
    CodeBaseChange(ini, bits);
    std::size_t reads = 0;
    for (auto _ : state) {
        reads = CodeBaseChange(ini, bits);
    }
    state.counters["reads"] = static_cast<double>(reads);
}

// A new reader each time: the parse is part of the cost.
void BM_CodeBaseChangeFreshReader(benchmark::State& state) {
    const TBitKeys bits;
    for (auto _ : state) {
        const TIniFile ini(kFileName);
        CodeBaseChange(ini, bits);
    }
}

// Keeps the fastest repetition of each benchmark for the ratios, in CPU time
// (kernel time included): on a busy machine the wall clock mostly measures
// the wait for a core.
class TRatioReporter final : public benchmark::ConsoleReporter {
public:
    TRatioReporter() : ConsoleReporter(::isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) {
                continue;
            }
            const std::string& name = run.run_name.function_name;
            const double time = run.GetAdjustedCPUTime();
            const auto found = fastest_.find(name);
            if (found == fastest_.end() || time < found->second) {
                fastest_[name] = time;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void PrintRatio(const char* label, const std::string& name, const std::string& floor) const {
        const auto measured = fastest_.find(name);
        const auto base = fastest_.find(floor);
        if (measured == fastest_.end() || base == fastest_.end() || base->second <= 0) {
            return;
        }
        std::printf("%s / floor = %.2fx\n", label, measured->second / base->second);
    }

private:
    std::map<std::string, double> fastest_;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    const TBenchDir dir;
    for (const auto& [name, function] :
         {std::pair{"Floor", BM_Floor}, std::pair{"CodeBaseChange", BM_CodeBaseChange},
          std::pair{"CodeBaseChangeFreshReader", BM_CodeBaseChangeFreshReader}}) {
        benchmark::RegisterBenchmark(name, function)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(kMinSeconds)
            ->Repetitions(kRepetitions);
    }
    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("code base change", "CodeBaseChange", "Floor");
    reporter.PrintRatio("code base change with a fresh reader", "CodeBaseChangeFreshReader",
                        "Floor");
    std::printf("goal: code base change / floor <= %.1fx\n", kGoal);
    benchmark::Shutdown();
    return 0;
}
