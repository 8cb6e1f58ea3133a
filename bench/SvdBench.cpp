// Reading SVD files against one pass of the same XML reader (Expat) over the
// same bytes that reports every token and does nothing with it; a command on
// one register of a large file against the same command on a small file
// holding only that register; and the window's code base change (one look
// at the file, the group list and the first group) against filling the same
// lists from memory. Ratios are printed at the end.
//
//   bench_svd [--benchmark_filter=...]
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <expat.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "definitions/Definitions.h"
#include "definitions/DefinitionsFile.h"
#include "definitions/FlagWord.h"
#include "definitions/SvdDevice.h"

#include "bench/LeastTimes.h"
#include "bench/SvdFiles.h"

namespace {

using flagmill::RecordTime;
using flagmill::Seconds;
using flagmill::ThreadSeconds;
using flagmill::TSvdDevice;

// Holds one input in two forms: bytes feeds the parse-only benchmarks, so no disk access falls in
// their times, and path feeds those that open the file themselves.
struct TFile final {
    std::string name;
    std::string bytes;
    std::string path; // on disk, for the window's look
};

// The benchmarks keep pointers to these elements, so the vector must not grow or be reordered once
// RegisterAll has run. LoadFiles makes every addition.
std::vector<TFile>& Files() {
    static std::vector<TFile> files;
    return files;
}

// Installing handlers, even empty ones, makes Expat split out and deliver each element and text
// run, so the floor includes the cost of the calls a real reader needs.
void XMLCALL NoStart(void*, const XML_Char*, const XML_Char**) {}
void XMLCALL NoEnd(void*, const XML_Char*) {}
void XMLCALL NoText(void*, const XML_Char*, int) {}

// Creates a fresh parser on each pass, because XML_TRUE marks the buffer as the end of the
// document and a finished parser takes no further input. Creating and freeing it both fall inside
// the measured time. The length passes through an int, so one file must stay below 2 GiB.
void BM_ExpatFloor(benchmark::State& state, const TFile* file) {
    for (auto _ : state) {
        const double start = ThreadSeconds();
        XML_Parser parser = XML_ParserCreate(nullptr);
        XML_SetElementHandler(parser, NoStart, NoEnd);
        XML_SetCharacterDataHandler(parser, NoText);
        const auto status =
            XML_Parse(parser, file->bytes.data(), static_cast<int>(file->bytes.size()), XML_TRUE);
        XML_ParserFree(parser);
        RecordTime("floor/" + file->name, ThreadSeconds() - start);
        benchmark::DoNotOptimize(status);
    }
}

// The result lives until the end of the iteration, after RecordTime, so the time covers building
// the device but not destroying it.
void BM_SvdRead(benchmark::State& state, const TFile* file) {
    for (auto _ : state) {
        const double start = ThreadSeconds();
        const TSvdDevice device = TSvdDevice::Read(file->bytes);
        RecordTime("read/" + file->name, ThreadSeconds() - start);
        benchmark::DoNotOptimize(device.Peripherals().size());
    }
}

// The register a command names: the first one of the file's last peripheral,
// the worst place for a reader that stops once it has what it needs.
struct TTarget final {
    std::string peripheral;
    std::string reg;
    std::string smallFile; // an SVD file holding only that register
    std::string smallPath; // the same on disk
};

// LoadFiles, the indexed benchmark and the clean-up in main must all name the same directory,
// hence one function for it.
std::string IndexDir() {
    return (std::filesystem::temp_directory_path() / "flagmill-bench-svd-index").string();
}

// Writes the peripheral and the register at address 0, since the decode finds the register by its
// names and not by its place. Width, fields and named values are carried over, so the formatted
// text has the same material to work from as in the large file.
std::string SmallFileOf(const std::string& peripheral, const flagmill::TSvdRegister& reg) {
    std::string text = "<?xml version=\"1.0\"?>\n<device><name>ONE</name><peripherals>\n"
                       "<peripheral><name>" +
                       peripheral +
                       "</name><baseAddress>0</baseAddress><registers>\n<register><name>" +
                       reg.name + "</name><addressOffset>0</addressOffset><size>" +
                       std::to_string(reg.width) + "</size><fields>\n";
    for (const flagmill::TFlagField& field : *reg.fields) {
        // Turns a mask into offset and width. A mask of 0x70 has lowest bit 4 and highest bit 6,
        // which gives bitOffset 4 and bitWidth 6 - 4 + 1 = 3.
        text += "<field><name>" + field.name + "</name><bitOffset>" +
                std::to_string(flagmill::LowestBitOf(field.mask)) + "</bitOffset><bitWidth>" +
                std::to_string(flagmill::HighestBitOf(field.mask) -
                               flagmill::LowestBitOf(field.mask) + 1) +
                "</bitWidth>";
        if (!field.values.empty()) {
            text += "<enumeratedValues>";
            for (const flagmill::TFieldValue& value : field.values) {
                // Field values are held in their place within the word, while SVD wants them
                // counted from the field's own lowest bit. With mask 0x70, a held value of 0x20 is
                // written as 0x20 >> 4 = 2. Only the first name is written, so names must not be
                // empty.
                text += "<enumeratedValue><name>" + value.names.front() + "</name><value>" +
                        std::to_string(value.value >> flagmill::LowestBitOf(field.mask)) +
                        "</value></enumeratedValue>";
            }
            text += "</enumeratedValues>";
        }
        text += "</field>\n";
    }
    return text + "</fields></register></registers></peripheral></peripherals></device>\n";
}

// Keyed by TFile::name, the same name that ends each key given to RecordTime.
std::map<std::string, TTarget>& Targets() {
    static std::map<std::string, TTarget> targets;
    return targets;
}

// Formats one fixed word, so the different ways of reaching the register are compared on equal
// formatting work. Half the bits of 0x5A5A5A5A are set, which gives fields a mix of set and clear
// bits.
std::string Decode(const flagmill::TDefinitions& definitions, const TTarget& target) {
    return flagmill::TFlagWord(definitions.Group(target.peripheral, target.reg)).Format(0x5A5A5A5A);
}

// The command's work: one look at the file for the code base, the group, one word.
enum class TWay : std::uint8_t { Whole, Indexed, Small };

// One body serves all three ways, which differ only in the path and the index directory. Whole and
// Indexed open the same large file, and Small opens the file made from its target register. Both
// choices are made before the loop, so they cost nothing in the measured time.
void BM_OneRegister(benchmark::State& state, const TFile* file, TWay way) {
    const TTarget& target = Targets()[file->name];
    // Indexed by the numeric value of TWay, so the order must follow the enumerators. PrintRatios
    // looks the times up under these same prefixes.
    static const char* const kNames[] = {"one/", "indexed/", "small/"};
    const std::string& path = way == TWay::Small ? target.smallPath : file->path;
    const std::string indexDir = way == TWay::Indexed ? IndexDir() : std::string();
    for (auto _ : state) {
        const double start = ThreadSeconds();
        const std::string text = Decode(
            flagmill::TDefinitionsFile::LookForCodeBase(path, target.peripheral, indexDir), target);
        RecordTime(kNames[static_cast<int>(way)] + file->name, ThreadSeconds() - start);
        benchmark::DoNotOptimize(text.size());
    }
}

// One look per action: a code base change fills the group list and shows
// the first group's captions.
void BM_CodeBaseChange(benchmark::State& state, const TFile* file, bool floor) {
    // The first look and the copies of all group lists are made before the loop. The floor can
    // then work from memory alone, and the timed looks are repeats on a file object that has
    // looked once already.
    const flagmill::TDefinitionsFile definitions(file->path);
    const flagmill::TDefinitions first = definitions.Look();
    const std::vector<std::string> codeBases = first.CodeBaseList();
    std::map<std::string, std::vector<std::string>> groupLists;
    for (const std::string& codeBase : codeBases) {
        groupLists[codeBase] = first.GroupList(codeBase);
    }
    std::size_t next = 1;
    for (auto _ : state) {
        const std::string& codeBase = codeBases[next];
        // Steps through entries 1 to the last and wraps to 1, leaving out entry 0. With four code
        // bases the order is 1, 2, 3, 1, so with three or more entries each iteration really
        // changes the code base.
        next = next + 1 < codeBases.size() ? next + 1 : 1;
        const double start = ThreadSeconds();
        std::vector<std::string> groups;
        std::string caption;
        if (floor) {
            // The copy is the floor's work: it fills a list of the same strings without looking at
            // the file.
            groups = groupLists[codeBase];
            // Picks entry 1 when there is one and entry 0 otherwise. The other branch makes the
            // same choice, so both sides deal with the same group.
            caption = groups.size() > 1 ? groups[1] : groups[0];
        } else {
            // This object ends with the branch, before RecordTime is called, so destroying it
            // counts as part of the change.
            const flagmill::TDefinitions look = definitions.Look();
            groups = look.GroupList(codeBase);
            caption = look.Group(codeBase, groups.size() > 1 ? groups[1] : groups[0]).Caption(1);
        }
        RecordTime((floor ? "lists/" : "change/") + file->name, ThreadSeconds() - start);
        benchmark::DoNotOptimize(groups.size());
        benchmark::DoNotOptimize(caption.size());
    }
}

// Works in a fixed order: collect the files, add the enlarged one, write a small file for each
// target, wait, then build the indexes. Without the SVD directory it leaves Files() empty, and the
// later steps then have nothing to register or print.
void LoadFiles() {
    const auto dir = flagmill::RealSvdDir();
    if (!dir) {
        std::printf("the vendors' SVD files (../shared/svd) are not beside this checkout: "
                    "nothing to measure\n");
        return;
    }
    for (const std::string& name : flagmill::RealSvdNames()) {
        const auto path = *dir / name;
        if (std::filesystem::exists(path)) {
            Files().push_back({name, flagmill::FileBytes(path), path.string()});
        }
    }
    if (!Files().empty()) {
        // Takes the last file found as the biggest without comparing sizes, so the order of
        // RealSvdNames decides which one is repeated. This is a reference into the vector and must
        // not be used after the push_back below, which may move the elements.
        const TFile& biggest = Files().back();
        TFile repeated{"x4-" + biggest.name, flagmill::RepeatedPeripherals(biggest.bytes, 4), ""};
        repeated.path =
            (std::filesystem::temp_directory_path() / ("flagmill-bench-" + repeated.name)).string();
        // The temporary stream closes at the end of this statement, so the whole file is on disk
        // before anything opens it.
        std::ofstream(repeated.path, std::ios::binary) << repeated.bytes;
        Files().push_back(std::move(repeated));
    }
    for (const TFile& file : Files()) {
        const TSvdDevice device = TSvdDevice::Read(file.bytes);
        // Ends up at the last peripheral that has registers, passing over empty ones at the end of
        // the file. It points into device and is valid only within this pass of the loop.
        const flagmill::TSvdPeripheral* last = nullptr;
        for (const auto& peripheral : device.Peripherals()) {
            if (!peripheral.registers.empty()) {
                last = &peripheral;
            }
        }
        if (last != nullptr) {
            const auto& reg = last->registers.front();
            TTarget target{last->name, reg.name, SmallFileOf(last->name, reg), ""};
            target.smallPath =
                (std::filesystem::temp_directory_path() / ("flagmill-bench-small-" + file.name))
                    .string();
            std::ofstream(target.smallPath, std::ios::binary) << target.smallFile;
            Targets()[file.name] = target;
        }
    }
    // The made files settle (an index is kept of settled files only), then
    // each file's index is made once, as a first command would.
    std::filesystem::create_directories(IndexDir());
    // Stands after every write above and before the first look, so even the file written last is
    // more than two seconds old when its index is made.
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));
    for (const TFile& file : Files()) {
        // The returned definitions are dropped, as the call is made for the index it leaves in the
        // directory.
        flagmill::TDefinitionsFile::LookForCodeBase(file.path, Targets()[file.name].peripheral,
                                                    IndexDir());
    }
}

void RegisterAll() {
    for (const TFile& file : Files()) {
        // The benchmarks run after this function has returned, so they get the address of the
        // vector's element. A pointer to a copy made in the loop would dangle by then.
        const TFile* f = &file;
        // Fixes the count at 10 iterations, so the library does not stretch the slow whole-file
        // reads to fill its usual minimum time.
        auto add = [&](const std::string& name, auto&&... args) {
            benchmark::RegisterBenchmark((name + "/" + file.name).c_str(), args...)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(10);
        };
        add("ExpatFloor", BM_ExpatFloor, f);
        add("SvdRead", BM_SvdRead, f);
        add("OneRegister", BM_OneRegister, f, TWay::Whole);
        add("OneRegisterIndexed", BM_OneRegister, f, TWay::Indexed);
        add("OneRegisterSmallFile", BM_OneRegister, f, TWay::Small);
        // Registered without the helper because these much shorter steps take 200 iterations,
        // which also lets them walk through many code bases.
        benchmark::RegisterBenchmark(("CodeBaseListsFloor/" + file.name).c_str(), BM_CodeBaseChange,
                                     f, true)
            ->Iterations(200);
        benchmark::RegisterBenchmark(("CodeBaseChange/" + file.name).c_str(), BM_CodeBaseChange, f,
                                     false)
            ->Iterations(200);
    }
}

// Gives 0 instead of dividing when the floor has no time, for example when the filter left its
// benchmark out. Otherwise 12 ms over a floor of 8 ms gives 1.5.
double Ratio(const std::string& a, const std::string& b) {
    const double floor = Seconds()[b];
    return floor > 0 ? Seconds()[a] / floor : 0;
}

void PrintRatios() {
    std::printf("\nLeast CPU time of an iteration, and ratios to the floors:\n"
                "  read: a whole file against an Expat pass that reads every token (goal <= 2)\n"
                "  one: a one-register decode from the file (the last peripheral's first\n"
                "       register): reading the whole file, or with its kept index, against the\n"
                "       same decode of an SVD file holding only that register (goal <= 1.5)\n"
                "  change: a code base change (look, group list, first group) against filling\n"
                "       the same lists from memory (goal <= 2)\n");
    std::printf("  %-16s %9s %9s %6s %9s %9s %9s %7s %7s %9s %9s %6s\n", "file", "read", "floor",
                "ratio", "one", "indexed", "small", "ratio", "ratio", "change", "lists", "ratio");
    // The keys must match the names passed to RecordTime letter for letter. Times are held in
    // seconds: 0.0042 times 1e3 prints as 4.20 ms, and the two list columns use 1e6 for
    // microseconds.
    for (const TFile& file : Files()) {
        const std::string& n = file.name;
        std::printf("  %-16s %6.2f ms %6.2f ms %5.2fx %6.2f ms %6.3f ms %6.3f ms %6.1fx %6.2fx "
                    "%6.1f us %6.1f us %5.2fx\n",
                    n.c_str(), Seconds()["read/" + n] * 1e3, Seconds()["floor/" + n] * 1e3,
                    Ratio("read/" + n, "floor/" + n), Seconds()["one/" + n] * 1e3,
                    Seconds()["indexed/" + n] * 1e3, Seconds()["small/" + n] * 1e3,
                    Ratio("one/" + n, "small/" + n), Ratio("indexed/" + n, "small/" + n),
                    Seconds()["change/" + n] * 1e6, Seconds()["lists/" + n] * 1e6,
                    Ratio("change/" + n, "lists/" + n));
    }
}

} // namespace

// Initialize comes first so that the library takes its own flags from argv. The files must be
// loaded before registration, which makes one set of benchmarks per file, and the ratios can be
// printed only after the run has recorded its times.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    LoadFiles();
    RegisterAll();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintRatios();
    for (const TFile& file : Files()) {
        // Only the enlarged copy is deleted here, known by its prefix. The other paths are the
        // vendors' own files and must stay.
        if (file.name.rfind("x4-", 0) == 0) {
            std::filesystem::remove(file.path);
        }
        std::filesystem::remove(Targets()[file.name].smallPath);
    }
    std::filesystem::remove_all(IndexDir());
    return 0;
}
