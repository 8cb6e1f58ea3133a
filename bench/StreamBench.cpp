// "--decode -" on 1,000,000 numbers, through the command line's own stream
// path (in-process, on string streams), against a floor that reads the same
// lines in the same chunks, parses each with std::from_chars and writes a
// precomputed string of the same size as the real output line. Prints both
// times and the ratio (goal: at most 3).
//
// Then one line of 100 MB, for --decode - and --encode -, made as it is read
// (never held): prints the growth of the peak resident size that reading it
// cost (goal: bounded, a few hundred kilobytes whatever the length), the
// bytes of its message (goal: at most a few hundred), and the time against a
// floor that only looks for the line's end in the same chunks.
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <vector>

#include "definitions/IniFile.h"

#include "cli/GroupWord.h"
#include "cli/LineInput.h"
#include "cli/WordCommands.h"

namespace {

using namespace flagmill;

constexpr std::size_t kLines = 1000000;
constexpr int kRounds = 5;
constexpr std::size_t kChunkSize = 64 * 1024;

// Flag words of open() calls as a trace shows them, and a few odd ones.
std::vector<std::uint32_t> Words() {
    const std::uint32_t common[] = {0x80000, 0x80241, 0x0,     0x241,   0x42,      0x800,
                                    0x90800, 0x80002, 0x20000, 0x88000, 0x80000000};
    std::vector<std::uint32_t> words;
    words.reserve(kLines);
    std::uint32_t state = 12345;
    for (std::size_t i = 0; i < kLines; ++i) {
        state = state * 1664525U + 1013904223U;
        words.push_back(i % 8 == 7 ? state : common[(state >> 16) % std::size(common)]);
    }
    return words;
}

double Seconds(const std::chrono::steady_clock::duration& elapsed) {
    return std::chrono::duration<double>(elapsed).count();
}

// The floor: the same reads and writes around from_chars and a copy.
// The sum of the parsed values keeps the parse from being optimised away.
std::string Floor(const std::string& input, const std::vector<std::string>& lines,
                  std::uint64_t& sum) {
    std::istringstream in(input);
    std::ostringstream out;
    std::vector<char> chunk(kChunkSize);
    std::string partial;
    std::string results;
    std::size_t index = 0;
    const auto line = [&](std::string_view text) {
        std::uint64_t value = 0;
        std::from_chars(text.data(), text.data() + text.size(), value);
        sum += value;
        results += lines[index++ % lines.size()];
        results += '\n';
    };
    for (;;) {
        in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        const auto got = static_cast<std::size_t>(in.gcount());
        if (got == 0) {
            break;
        }
        std::string_view rest(chunk.data(), got);
        for (std::size_t end = rest.find('\n'); end != std::string_view::npos;
             end = rest.find('\n')) {
            if (partial.empty()) {
                line(rest.substr(0, end));
            } else {
                partial.append(rest.substr(0, end));
                line(partial);
                partial.clear();
            }
            rest.remove_prefix(end + 1);
        }
        partial.append(rest);
        out.write(results.data(), static_cast<std::streamsize>(results.size()));
        out.flush();
        results.clear();
    }
    return out.str();
}

constexpr std::size_t kLongLineBytes = 100 * 1000 * 1000;

// A line of length bytes of fill and its "\n", produced as it is read.
TChunkReader LongLine(std::size_t length, char fill) {
    auto left = std::make_shared<std::size_t>(length + 1);
    return [left, fill](char* buffer, std::size_t size) -> std::size_t {
        const std::size_t count = std::min(size, *left);
        std::memset(buffer, fill, count);
        *left -= count;
        if (*left == 0 && count > 0) {
            buffer[count - 1] = '\n';
        }
        return count;
    };
}

long PeakKilobytes() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void LongLineRound(const char* what, char fill,
                   int (*lines)(const TFlagWord&, const TChunkReader&, std::ostream&, std::ostream&,
                                TUnprefixedBase, TOutputFormat),
                   const TFlagWord& word) {
    const long before = PeakKilobytes();
    std::ostringstream out;
    std::ostringstream err;
    const auto start = std::chrono::steady_clock::now();
    lines(word, LongLine(kLongLineBytes, fill), out, err, TUnprefixedBase::C,
          TOutputFormat::Standard);
    const double seconds = Seconds(std::chrono::steady_clock::now() - start);
    const long growth = PeakKilobytes() - before;

    const TChunkReader floorRead = LongLine(kLongLineBytes, fill);
    std::vector<char> chunk(kChunkSize);
    std::size_t ends = 0;
    const auto floorStart = std::chrono::steady_clock::now();
    for (std::size_t got = floorRead(chunk.data(), chunk.size()); got != 0;
         got = floorRead(chunk.data(), chunk.size())) {
        ends += std::memchr(chunk.data(), '\n', got) != nullptr ? 1 : 0;
    }
    const double floorSeconds = Seconds(std::chrono::steady_clock::now() - floorStart);
    std::printf("%s of one line of %zu bytes of '%c': peak resident size grew by %ld KB, "
                "%zu bytes of messages; %.1f ms against %.1f ms to find its end (ratio %.1f)%s\n",
                what, kLongLineBytes, fill, growth, err.str().size(), seconds * 1e3,
                floorSeconds * 1e3, seconds / floorSeconds, ends == 1 ? "" : " (no end found)");
}

} // namespace

int main() {
    const TIniSnapshot file = TIniFile(FLAGMILL_EXAMPLES_DIR "/Nibwick.ini").Snapshot();
    const TGroupWord group = FindGroupWord(file, "Linux files:open flags");
    if (!group.word) {
        std::fprintf(stderr, "%s\n", group.error.c_str());
        return 1;
    }
    // First, while the peak resident size is still that of the start.
    LongLineRound("decode", '7', DecodeLines, *group.word);
    LongLineRound("encode", 'f', EncodeLines, *group.word);

    const std::vector<std::uint32_t> words = Words();
    std::string input;
    for (const std::uint32_t word : words) {
        input += std::to_string(word);
        input += '\n';
    }
    // The floor's lines: the size of each real output line, precomputed.
    std::vector<std::string> floorLines;
    floorLines.reserve(words.size());
    for (const std::uint32_t word : words) {
        floorLines.emplace_back(group.word->Format(word).size(), 'x');
    }

    double best = 1e9;
    double bestFloor = 1e9;
    std::size_t outputSize = 0;
    std::size_t floorSize = 0;
    for (int round = 0; round < kRounds; ++round) {
        std::istringstream in(input);
        std::ostringstream out;
        std::ostringstream err;
        const auto start = std::chrono::steady_clock::now();
        DecodeLines(*group.word, ChunksOf(in), out, err);
        best = std::min(best, Seconds(std::chrono::steady_clock::now() - start));
        outputSize = out.str().size();

        const auto floorStart = std::chrono::steady_clock::now();
        std::uint64_t sum = 0;
        floorSize = Floor(input, floorLines, sum).size();
        if (sum == 0) {
            std::printf("(no number parsed)\n");
        }
        bestFloor = std::min(bestFloor, Seconds(std::chrono::steady_clock::now() - floorStart));
    }
    std::printf("decode stream of %zu numbers: %.1f ms (%zu bytes out)\n", kLines, best * 1e3,
                outputSize);
    std::printf("floor (from_chars and a copy):   %.1f ms (%zu bytes out)\n", bestFloor * 1e3,
                floorSize);
    std::printf("ratio: %.2f (goal <= 3)\n", best / bestFloor);
    return 0;
}
