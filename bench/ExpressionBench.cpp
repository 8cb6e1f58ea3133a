// Reading a 16 MiB names expression, as a pasted clipboard or a stream gives
// it: bad texts (all bars, one term of letters) and good ones (a literal
// repeated, names repeated), each against a floor measured in the same run
// that takes the text and splits it once at "|". Also the peak memory that a
// reading allocates, against the text's size. Ratios are printed at the end.
//
// Times are the thread's CPU time, the least of the iterations, so that other
// work on a shared machine does not blur the ratios. Memory is counted by
// this program's own operator new, so it is exact and needs no fresh process.
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <map>
#include <new>
#include <string>
#include <string_view>

#include "definitions/FlagWord.h"
#include "definitions/IniFlagGroup.h"

#include "bench/LeastTimes.h"

namespace {

constexpr std::size_t kTextBytes = 16U << 20U;

// --- Allocation count --------------------------------------------------------

std::size_t gLiveBytes = 0;
std::size_t gPeakBytes = 0;

void* Allocate(std::size_t size) {
    // The size is kept in front of the block, so that delete knows it.
    auto* block = static_cast<std::size_t*>(std::malloc(size + sizeof(std::max_align_t)));
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    *block = size;
    gLiveBytes += size;
    gPeakBytes = std::max(gPeakBytes, gLiveBytes);
    return reinterpret_cast<char*>(block) + sizeof(std::max_align_t);
}

void Free(void* pointer) {
    if (pointer == nullptr) {
        return;
    }
    auto* block =
        reinterpret_cast<std::size_t*>(static_cast<char*>(pointer) - sizeof(std::max_align_t));
    gLiveBytes -= *block;
    std::free(block);
}

} // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void operator delete(void* pointer) noexcept {
    Free(pointer);
}
void operator delete[](void* pointer) noexcept {
    Free(pointer);
}
void operator delete(void* pointer, std::size_t) noexcept {
    Free(pointer);
}
void operator delete[](void* pointer, std::size_t) noexcept {
    Free(pointer);
}

namespace {

using flagmill::RecordTime;
using flagmill::Seconds;
using flagmill::ThreadSeconds;

using flagmill::TFlagWord;

// The flags of open(), with a field, its zero name and a combination.
const flagmill::TFlagGroup& OpenFlags() {
    static const flagmill::TFlagGroup group = flagmill::ReadFlagGroup(
        flagmill::TIniSnapshot::OfBytes(
            "[CodeBases]\nLinux=\n[Linux:open flags]\nBit1=O_WRONLY\nBit2=O_RDWR\n"
            "Bit7=O_CREAT\nBit10=O_TRUNC\nBit13=O_DSYNC\nBit14=O_ASYNC\nAlias14=FASYNC\n"
            "Bit17=O_DIRECTORY\nBit20=O_CLOEXEC\nBit21=__O_SYNC\nBit23=__O_TMPFILE\n"
            "Field1=$3 O_ACCMODE\nField1.0=O_RDONLY\nField1.1=O_WRONLY\nField1.2=O_RDWR\n"
            "Combination1=$101000 O_SYNC\nCombination2=$410000 O_TMPFILE\n"),
        "Linux:open flags");
    return group;
}

struct TTextKind final {
    const char* name;
    const char* piece; // repeated to 16 MiB
};

const TTextKind kKinds[] = {
    {"bad/bars", "|"},
    {"bad/letters", "A"},
    {"good/literal", "$40 | "},
    {"good/names", "O_CREAT | FASYNC | O_SYNC | O_CLOEXEC | "},
};

std::string TextOf(const TTextKind& kind) {
    std::string text;
    text.reserve(kTextBytes + 64);
    while (text.size() < kTextBytes) {
        text += kind.piece;
    }
    // A good text ends in a term, not in a bar.
    if (text.size() >= 3 && text.compare(text.size() - 3, 3, " | ") == 0) {
        text += "O_CREAT";
    }
    return text;
}

// The largest allocation peak per case.
std::map<std::string, std::size_t>& PeakRise() {
    static std::map<std::string, std::size_t> rise;
    return rise;
}

void Record(const std::string& name, double elapsed, std::size_t rise) {
    RecordTime(name, elapsed);
    std::size_t& peak = PeakRise()[name];
    peak = std::max(peak, rise);
}

// The floor: one pass that finds every "|" and looks at each piece once.
void BM_SplitFloor(benchmark::State& state, TTextKind kind) {
    const std::string text = TextOf(kind);
    for (auto _ : state) {
        const std::size_t before = gLiveBytes;
        gPeakBytes = before;
        const double start = ThreadSeconds();
        std::size_t pieces = 0;
        std::size_t pieceBytes = 0;
        const std::string_view view(text);
        for (std::size_t from = 0; from <= view.size();) {
            std::size_t bar = view.find('|', from);
            if (bar == std::string_view::npos) {
                bar = view.size();
            }
            ++pieces;
            pieceBytes += bar - from;
            from = bar + 1;
        }
        benchmark::DoNotOptimize(pieces);
        benchmark::DoNotOptimize(pieceBytes);
        Record(std::string("floor/") + kind.name, ThreadSeconds() - start, gPeakBytes - before);
    }
}

void BM_ReadExpression(benchmark::State& state, TTextKind kind) {
    const std::string text = TextOf(kind);
    const TFlagWord word(OpenFlags());
    std::size_t badTerms = 0;
    for (auto _ : state) {
        const std::size_t before = gLiveBytes;
        gPeakBytes = before;
        const double start = ThreadSeconds();
        const flagmill::TExpressionReading reading = word.Read(text);
        const double elapsed = ThreadSeconds() - start;
        badTerms = reading.badTerms.size() + reading.moreBadTerms;
        benchmark::DoNotOptimize(reading.word);
        Record(kind.name, elapsed, gPeakBytes - before);
    }
    state.counters["bad terms"] = static_cast<double>(badTerms);
}

void RegisterAll() {
    for (const TTextKind& kind : kKinds) {
        benchmark::RegisterBenchmark((std::string("SplitFloor/") + kind.name).c_str(),
                                     BM_SplitFloor, kind)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(5);
        benchmark::RegisterBenchmark((std::string("ReadExpression/") + kind.name).c_str(),
                                     BM_ReadExpression, kind)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(5);
    }
}

void PrintRatios() {
    std::printf("\n16 MiB expression, least CPU time of an iteration; ratio to the floor that\n"
                "splits the text once at \"|\" (goal at most 3), and the peak memory a reading\n"
                "allocates against the text's size (goal at most 2):\n");
    std::printf("  %-14s %10s %10s %7s %14s %9s\n", "case", "read", "floor", "ratio", "peak rise",
                "of text");
    double worst = 0;
    double worstMemory = 0;
    for (const TTextKind& kind : kKinds) {
        const double seconds = Seconds()[kind.name];
        const double floor = Seconds()[std::string("floor/") + kind.name];
        const double ratio = floor > 0 ? seconds / floor : std::numeric_limits<double>::infinity();
        const std::size_t rise = PeakRise()[kind.name];
        const double ofText = static_cast<double>(rise) / static_cast<double>(kTextBytes);
        worst = std::max(worst, ratio);
        worstMemory = std::max(worstMemory, ofText);
        std::printf("  %-14s %7.2f ms %7.2f ms %6.1fx %11zu B %8.4fx\n", kind.name, seconds * 1e3,
                    floor * 1e3, ratio, rise, ofText);
    }
    std::printf("  worst time ratio: %.1fx; worst memory rise: %.4fx the text\n", worst,
                worstMemory);
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RegisterAll();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintRatios();
    return 0;
}
