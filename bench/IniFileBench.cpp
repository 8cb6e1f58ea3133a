// The file work of one code base change (the section list once, then 32 bit
// names per vector group, 32,001 reads) against floors measured in the same
// run, the file unchanged for a few seconds, as between two choices of a user:
// - from one snapshot, as the window reads: against one stat plus as many
//   lookups in a hash map of every name, built beforehand;
// - with single reads, each looking at the file: against one stat per read
//   plus reading and scanning the whole file once;
// - from a new reader each time, so that reading and parsing the file count:
//   against reading and scanning the whole file once.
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
#include <unordered_map>
#include <utility>
#include <vector>

#include "definitions/IniFile.h"

namespace {

using flagmill::TIniFile;
using flagmill::TIniSnapshot;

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

// What a code base change asks of the reader, a TIniFile or a snapshot;
// returns the number of reads.
template <typename Reader> std::size_t CodeBaseChange(const Reader& ini, const TBitKeys& bits) {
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

std::size_t ScanWholeFile() {
    const std::string content = ReadWholeFile();
    return static_cast<std::size_t>(std::count(content.begin(), content.end(), '\n'));
}

void BM_FloorReadAndScan(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(ScanWholeFile());
    }
}

void BM_FloorStatPerRead(benchmark::State& state) {
    const std::size_t reads = 1 + static_cast<std::size_t>(kGroups) * kBits;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ScanWholeFile());
        struct stat info {};
        for (std::size_t i = 0; i < reads; ++i) {
            ::stat(kFileName, &info);
            benchmark::DoNotOptimize(info.st_mtim.tv_nsec);
        }
    }
}

// Every "section/key" of the file in a hash map: as fast as names in memory
// are found without parsing anything.
void BM_FloorHashMapLookups(benchmark::State& state) {
    const TBitKeys bits;
    std::unordered_map<std::string, std::string> names;
    std::vector<std::string> sections = {"CodeBases"};
    for (int group = 0; group < kGroups; ++group) {
        sections.push_back(std::string(kCodeBase) + ":G" + std::to_string(group));
        for (int bit = 0; bit < kBits; ++bit) {
            names[sections.back() + "/" + bits.keys[bit]] = "Flag";
        }
    }
    std::string name;
    for (auto _ : state) {
        struct stat info {};
        ::stat(kFileName, &info);
        benchmark::DoNotOptimize(info.st_mtim.tv_nsec);
        const std::vector<std::string> listed = sections;
        for (std::size_t i = 1; i < listed.size(); ++i) {
            for (int bit = 0; bit < kBits; ++bit) {
                name.assign(listed[i]).append("/").append(bits.keys[bit]);
                const auto found = names.find(name);
                benchmark::DoNotOptimize(found == names.end() ? bits.defaults[bit]
                                                              : std::string(found->second));
            }
        }
    }
}

// The reader lives as long as the program, as the main window's does; one
// snapshot serves the change.
void BM_SnapshotChange(benchmark::State& state) {
    const TBitKeys bits;
    const TIniFile ini(kFileName);
    CodeBaseChange(ini.Snapshot(), bits);
    std::size_t reads = 0;
    for (auto _ : state) {
        reads = CodeBaseChange(ini.Snapshot(), bits);
    }
    state.counters["reads"] = static_cast<double>(reads);
}

// Single reads, each one looking at the file afresh.
void BM_SingleReadsChange(benchmark::State& state) {
    const TBitKeys bits;
    const TIniFile ini(kFileName);
    CodeBaseChange(ini, bits);
    for (auto _ : state) {
        CodeBaseChange(ini, bits);
    }
}

// A new reader each time: reading and parsing the file are part of the cost.
void BM_SnapshotChangeFreshReader(benchmark::State& state) {
    const TBitKeys bits;
    for (auto _ : state) {
        const TIniFile ini(kFileName);
        CodeBaseChange(ini.Snapshot(), bits);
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
        std::printf("%s = %.2fx\n", label, measured->second / base->second);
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
         {std::pair{"FloorReadAndScan", BM_FloorReadAndScan},
          std::pair{"FloorStatPerRead", BM_FloorStatPerRead},
          std::pair{"FloorHashMapLookups", BM_FloorHashMapLookups},
          std::pair{"SnapshotChange", BM_SnapshotChange},
          std::pair{"SingleReadsChange", BM_SingleReadsChange},
          std::pair{"SnapshotChangeFreshReader", BM_SnapshotChangeFreshReader}}) {
        benchmark::RegisterBenchmark(name, function)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(kMinSeconds)
            ->Repetitions(kRepetitions);
    }
    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("code base change from one snapshot / one stat and hash map lookups",
                        "SnapshotChange", "FloorHashMapLookups");
    reporter.PrintRatio("code base change by single reads / one stat a read and one scan",
                        "SingleReadsChange", "FloorStatPerRead");
    reporter.PrintRatio("code base change with a fresh reader / reading and scanning the file",
                        "SnapshotChangeFreshReader", "FloorReadAndScan");
    std::printf("goal: each code base change / its floor <= %.1fx, save the fresh reader's, "
                "which shows the cost of parsing\n",
                kGoal);
    benchmark::Shutdown();
    return 0;
}
