// ParseInt64 and FormatDecimal against the standard library's from_chars and
// to_chars on the same mixed values; prints the ratios at the end.
#include <array>
#include <benchmark/benchmark.h>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "numtext/NumText.h"

namespace {

using flagmill::FormatDecimal;
using flagmill::ParseInt64;

// The fixed seed gives the same 4096 values in each run, so results from separate runs compare
// like with like.
std::vector<std::int64_t> MixedValues() {
    std::mt19937_64 random(42);
    std::vector<std::int64_t> values;
    for (int i = 0; i < 4096; ++i) {
        // Every magnitude from one digit to nineteen, both signs.
        const auto v = static_cast<std::int64_t>(random() >> (random() % 64));
        // A shift of 0 keeps all 64 bits, so v can already be negative here; the alternation flips
        // the sign at odd indexes, and small magnitudes get both signs too.
        values.push_back((i % 2 == 0) ? v : -v);
    }
    return values;
}

const std::vector<std::int64_t>& Values() {
    static const std::vector<std::int64_t> values = MixedValues();
    return values;
}

// Built once from Values() through FormatDecimal, so both parse cases read its output. from_chars
// takes a leading minus but no plus sign or blank, so the texts must stay plain decimal for it to
// do the full work.
const std::vector<std::string>& Texts() {
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> out;
        for (const std::int64_t v : Values()) {
            out.push_back(FormatDecimal(v));
        }
        return out;
    }();
    return texts;
}

void BM_ParseInt64(benchmark::State& state) {
    for (auto _ : state) {
        for (const std::string& text : Texts()) {
            // Nothing uses the result, so without this the optimizer could drop the parse being
            // timed.
            benchmark::DoNotOptimize(ParseInt64(text));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(Texts().size()));
}

void BM_FromChars(benchmark::State& state) {
    for (auto _ : state) {
        for (const std::string& text : Texts()) {
            std::int64_t value = 0;
            std::from_chars(text.data(), text.data() + text.size(), value);
            benchmark::DoNotOptimize(value);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(Texts().size()));
}

void BM_FormatDecimal(benchmark::State& state) {
    for (auto _ : state) {
        for (const std::int64_t v : Values()) {
            benchmark::DoNotOptimize(FormatDecimal(v));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(Values().size()));
}

// The floor builds a std::string too, as FormatDecimal must return one.
void BM_ToChars(benchmark::State& state) {
    for (auto _ : state) {
        for (const std::int64_t v : Values()) {
            // The longest value, -9223372036854775808, takes 20 characters, so 24 bytes always
            // suffice and result.ptr marks the end of the text; to_chars writes no terminator.
            std::array<char, 24> buffer{};
            const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v);
            benchmark::DoNotOptimize(std::string(buffer.data(), result.ptr));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(Values().size()));
}

// The function names become the keys main looks up; adding arguments to a case would extend its
// name and break the lookup.
BENCHMARK(BM_ParseInt64);
BENCHMARK(BM_FromChars);
BENCHMARK(BM_FormatDecimal);
BENCHMARK(BM_ToChars);

// Collects each run's time per item so that main can print the ratios.
class RatioReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // This is the time of one pass over all 4096 values. Both sides of a ratio do the same
            // count in the same default unit, so both cancel: 60000 ns against 48000 ns gives
            // 1.25x.
            nsPerIteration_[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
    }
    // Throws std::out_of_range for a case that has not run, for instance one a filter left out.
    double Time(const std::string& name) const { return nsPerIteration_.at(name); }

private:
    std::map<std::string, double> nsPerIteration_;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    // Fills the reporter's map, so it must come before the ratios are read.
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("ParseInt64 / from_chars = %.2fx (goal <= 1.5x)\n",
                reporter.Time("BM_ParseInt64") / reporter.Time("BM_FromChars"));
    std::printf("FormatDecimal / to_chars = %.2fx (goal <= 1.5x)\n",
                reporter.Time("BM_FormatDecimal") / reporter.Time("BM_ToChars"));
    benchmark::Shutdown();
    // The goals are only printed; a ratio above 1.5 still exits with 0.
    return 0;
}
