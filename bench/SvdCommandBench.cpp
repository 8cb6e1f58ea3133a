// The command line on a large SVD file, printing figures and ratios:
//
//  - "--group P:R --decode V" on a 2.8 MB file (the vendor's esp32s3.svd)
//    against the same decode on a file of about 2 KB holding only that
//    register, each a fresh process of the built program, alternating;
//    the register is taken from the file's last peripheral, the farthest a
//    search for it goes;
//  - "--dump -" of 100,000 words (gdb's x/4xw lines on the file's
//    registers), in process, against a floor that parses the same lines
//    and looks up a string precomputed for each address.
//
//   bench_svd_commands [runs]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <unordered_map>
#include <vector>

#include "definitions/DefinitionsFile.h"
#include "definitions/FlagWord.h"
#include "definitions/SvdDevice.h"

#include "bench/ProgramRuns.h"
#include "bench/SvdFiles.h"
#include "cli/DumpCommand.h"
#include "cli/LineInput.h"

// POSIX leaves this declaration to the program. It has to stand at global scope, since inside the
// unnamed namespace it would name a different variable.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using namespace flagmill;

// The default for the process runs only; the dump has its own fixed count of rounds.
constexpr int kDefaultRuns = 100;
constexpr std::size_t kDumpWords = 100000;
// Matches the four words of an x/4xw line, so 100,000 words make 25,000 lines.
constexpr std::size_t kWordsPerLine = 4;
constexpr int kDumpRounds = 7;

// Writes lower-case digits without padding, so 255 becomes 0xff. The longest result is 2 + 16
// characters and the terminator, 19 bytes, which fits the buffer.
std::string Hex(std::uint64_t value) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%llx", static_cast<unsigned long long>(value));
    return text;
}

// A device of one peripheral holding only reg, as the large file describes it.
std::string OneRegisterFile(const TSvdPeripheral& peripheral, const TSvdRegister& reg) {
    // Keeps the register at its real address by writing the peripheral's base and the distance
    // from it: a register at 0x60000010 in a peripheral at 0x60000000 gets the offset 0x10.
    std::string text =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<device schemaVersion=\"1.3\">\n"
        "  <name>ONE</name>\n  <size>32</size>\n  <peripherals>\n    <peripheral>\n"
        "      <name>" +
        peripheral.name + "</name>\n      <baseAddress>" + Hex(peripheral.baseAddress) +
        "</baseAddress>\n      <registers>\n        <register>\n          <name>" + reg.name +
        "</name>\n          <addressOffset>" + Hex(reg.address - peripheral.baseAddress) +
        "</addressOffset>\n          <size>" + std::to_string(reg.width) +
        "</size>\n          <fields>\n";
    // A register may come without a field list, and the fields element is then left empty.
    if (reg.fields) {
        for (const TFlagField& field : *reg.fields) {
            // Gives the range as highest bit, then lowest: a mask of 0x70 becomes [6:4].
            text += "            <field><name>" + field.name + "</name><bitRange>[" +
                    std::to_string(HighestBitOf(field.mask)) + ":" +
                    std::to_string(LowestBitOf(field.mask)) + "]</bitRange>";
            if (!field.values.empty()) {
                text += "<enumeratedValues>";
                for (const TFieldValue& value : field.values) {
                    // Shifts the value from its place in the word down to the field's own bit 0,
                    // as SVD counts it. With mask 0x70, 0x30 is written as 3.
                    text += "<enumeratedValue><name>" + value.names.front() + "</name><value>" +
                            std::to_string(value.value >> LowestBitOf(field.mask)) +
                            "</value></enumeratedValue>";
                }
                text += "</enumeratedValues>";
            }
            text += "</field>\n";
        }
    }
    text += "          </fields>\n        </register>\n      </registers>\n    </peripheral>\n"
            "  </peripherals>\n</device>\n";
    return text;
}

// Picks the register, writes the small file, times both decodes and prints the figures. Nothing is
// printed as a result unless both series succeeded.
void OneRegisterDecode(const std::string& program, const std::string& large, int runs) {
    // Must outlive last and reg, which point into it and are used until the figures are printed.
    const TDefinitions definitions = TDefinitionsFile(large).Look();
    const TSvdPeripheral* last = nullptr;
    for (const TSvdPeripheral& peripheral : definitions.Svd()->Peripherals()) {
        if (!peripheral.registers.empty()) {
            last = &peripheral; // the file's order: the last one searched for
        }
    }
    if (last == nullptr) {
        std::printf("no register in %s\n", large.c_str());
        return;
    }
    const TSvdRegister& reg = last->registers.front();
    // The process id keeps two benchmarks running at once from overwriting each other's file.
    const std::string small =
        "/tmp/flagmill-bench-one-register-" + std::to_string(::getpid()) + ".svd";
    const std::string smallText = OneRegisterFile(*last, reg);
    // The stream is a temporary and closes here, so the first child process finds the file
    // complete.
    std::ofstream(small) << smallText;
    // The small file keeps both names, so the same group argument works for either file.
    const std::string group = last->name + ":" + reg.name;
    const std::string value = "0x5";
    std::vector<double> largeMs;
    std::vector<double> smallMs;
    // Taking turns spreads slow changes in machine load or clock speed over both series, where two
    // separate blocks could favour one of them.
    for (int run = 0; run < runs; ++run) {
        largeMs.push_back(
            RunProgramMs({program, "-d", large, "--group", group, "--decode", value}));
        smallMs.push_back(
            RunProgramMs({program, "-d", small, "--group", group, "--decode", value}));
    }
    ::unlink(small.c_str());
    // A negative time stands for a failed run, and one such run makes the least negative, so
    // checking the least covers the whole series. The small file is already deleted here, so the
    // early return leaves nothing behind.
    if (Least(largeMs) < 0 || Least(smallMs) < 0) {
        std::printf("a decode failed\n");
        return;
    }
    std::printf("--group \"%s\" --decode %s, %d runs each, fresh processes\n", group.c_str(),
                value.c_str(), runs);
    std::printf("  %-28s least %7.2f ms  median %7.2f ms\n", "large file (whole size)",
                Least(largeMs), Median(largeMs));
    std::printf("  %-28s least %7.2f ms  median %7.2f ms  (%zu bytes)\n", "one-register file",
                Least(smallMs), Median(smallMs), smallText.size());
    // The least time is the one least disturbed by other work on the machine, and the median shows
    // the usual case. A least of 30 ms against 24 ms gives 1.25.
    std::printf("  ratio large / small: least %.2f, median %.2f (goal <= 1.5)\n",
                Least(largeMs) / Least(smallMs), Median(largeMs) / Median(smallMs));
}

// Output that is counted, not kept, as a terminal or a pipe takes it.
class TCountingBuffer final : public std::streambuf {
public:
    // Sums the newlines from both ways of writing below, so the total does not depend on how the
    // writer splits its output.
    std::size_t lines = 0;

protected:
    // Reports all characters as taken. A smaller count would make the stream set its bad bit and
    // stop the writer.
    std::streamsize xsputn(const char* text, std::streamsize size) override {
        lines += static_cast<std::size_t>(std::count(text, text + size, '\n'));
        return size;
    }
    // The buffer has no storage of its own, so characters put one at a time arrive here instead of
    // in xsputn.
    int overflow(int c) override {
        lines += c == '\n' ? 1 : 0;
        return c;
    }
};

class TCountingStream final : public std::ostream {
public:
    // The base class is constructed before buffer_, so it may only store the address at this
    // point. Nothing can be written until the constructor has finished.
    TCountingStream() : std::ostream(&buffer_) {}
    std::size_t Lines() const { return buffer_.lines; }

private:
    TCountingBuffer buffer_;
};

// The floor's reading of a line: the address, then words in hex.
std::size_t FloorLine(std::string_view line,
                      const std::unordered_map<std::uint64_t, std::string>& strings,
                      std::string& out) {
    // For "0x1000 <sym+4>:" and four words, looks up 0x1000, 0x1004, 0x1008 and 0x100c, appends
    // the strings it finds to out and returns how many addresses had none.
    const char* at = line.data();
    const char* end = line.data() + line.size();
    char* next = nullptr;
    std::uint64_t address = std::strtoull(at, &next, 16);
    at = next;
    // Passes over the symbol between the address and the colon. This relies on the symbol holding
    // no colon itself.
    while (at < end && *at != ':') {
        ++at;
    }
    ++at;
    std::size_t others = 0;
    while (at < end) {
        // The number is parsed for its cost and dropped, since the text to write was made
        // beforehand for the address.
        std::strtoul(at, &next, 16);
        // When no digits were read, strtoul leaves next where it started. Without this stop the
        // loop would stay at the same place forever.
        if (next == at) {
            break;
        }
        at = next;
        const auto found = strings.find(address);
        if (found != strings.end()) {
            out += found->second;
        } else {
            ++others;
        }
        // Moves on by the four bytes of a word whether or not the address was found, so a gap does
        // not shift the words after it.
        address += 4;
    }
    return others;
}

// Builds one input text and the floor's strings first, outside all timing, then lets both sides
// read that same text in each round.
void Dump(const std::string& large) {
    const TDefinitions definitions = TDefinitionsFile(large).Look();
    std::vector<std::uint64_t> starts;
    for (const TSvdPeripheral& peripheral : definitions.Svd()->Peripherals()) {
        for (const TSvdRegister& reg : peripheral.registers) {
            // Only 32-bit registers start a line, to match the four-byte words of the dump.
            if (reg.width == 32) {
                starts.push_back(reg.address);
            }
        }
    }
    std::string input;
    std::unordered_map<std::uint64_t, std::string> strings;
    std::uint32_t value = 0x12345678;
    for (std::size_t word = 0, line = 0; word < kDumpWords; ++line) {
        // Steps seven registers on per line and wraps, so lines do not follow each other in
        // address order. With ten starts the picks are 0, 7, 4, 1 and so on.
        const std::uint64_t address = starts[(line * 7) % starts.size()];
        input += Hex(address) + " <sym+4>:";
        // Counts the word in both loops, so the total is exact even if it were not a multiple of
        // the line's length; the last line would just be shorter.
        for (std::size_t k = 0; k < kWordsPerLine && word < kDumpWords; ++k, ++word) {
            // Unsigned arithmetic wraps at 32 bits, and the fixed starting value makes the input
            // the same on every run.
            value = value * 1664525u + 1013904223u;
            char text[16];
            std::snprintf(text, sizeof text, "\t0x%08x", value);
            input += text;
            const std::uint64_t at = address + 4 * k;
            // Only the line's first word is sure to be a register's address. The ones at 4, 8 and
            // 12 bytes further may hit none; they get no string, and the floor counts them as
            // others.
            if (const auto place = definitions.RegisterAt(at)) {
                // The line of the first word seen there: as long as the
                // lines the command writes.
                if (strings.count(at) == 0) {
                    const TFlagWord flagWord(definitions.Group(place->codeBase, place->group));
                    // Has the form of address, tab, code base and group joined by a colon, tab,
                    // decoded word and newline. Later words at the same address reuse it, though
                    // their values differ.
                    strings.emplace(at, Hex(at) + "\t" + place->codeBase + ":" + place->group +
                                            "\t" + flagWord.Format(value) + "\n");
                }
            }
        }
        input += '\n';
    }
    std::vector<double> oursMs;
    std::vector<double> floorMs;
    std::size_t lines = 0;
    for (int round = 0; round < kDumpRounds; ++round) {
        {
            // Each round needs a new stream, as the last one was read to its end. It is made
            // before the clock starts, so copying the input is not timed.
            std::istringstream in(input);
            TCountingStream out;
            std::ostringstream err;
            const Clock::time_point start = Clock::now();
            DumpWords(definitions, ChunksOf(in), out, err);
            oursMs.push_back(
                std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            // Every round reads the same input, so the count kept from the last round stands for
            // all of them.
            lines = out.Lines();
        }
        {
            std::istringstream in(input);
            TCountingStream out;
            const Clock::time_point start = Clock::now();
            std::string text;
            std::size_t others = 0;
            TLineHandlers handlers;
            // Collects the output of a whole chunk in text, which chunkDone then writes in one
            // piece and empties for the next chunk.
            handlers.line = [&](std::string_view line, std::size_t) {
                others += FloorLine(line, strings, text);
            };
            // The lines built above have at most 18 + 9 + 4 * 11 = 71 characters, so the floor has
            // no work to do for long ones.
            handlers.longLinePiece = [](std::string_view) {};
            handlers.longLineEnd = [](std::size_t) {};
            handlers.chunkDone = [&] {
                out.write(text.data(), static_cast<std::streamsize>(text.size()));
                text.clear();
            };
            ForEachLine(ChunksOf(in), handlers);
            floorMs.push_back(
                std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            // Checked after the time is taken. If no word was found, the floor wrote nothing and
            // its ratio would mean little, so the output says so.
            if (others == kDumpWords) {
                std::printf("(no word fell on a register)\n");
            }
        }
    }
    std::printf("--dump - of %zu words (%zu input bytes, %zu lines decoded), %d rounds\n",
                kDumpWords, input.size(), lines, kDumpRounds);
    std::printf("  %-28s least %7.2f ms  median %7.2f ms\n", "--dump", Least(oursMs),
                Median(oursMs));
    std::printf("  %-28s least %7.2f ms  median %7.2f ms\n", "floor (parse + lookup)",
                Least(floorMs), Median(floorMs));
    std::printf("  ratio --dump / floor: least %.2f, median %.2f (goal <= 3)\n",
                Least(oursMs) / Least(floorMs), Median(oursMs) / Median(floorMs));
}

} // namespace

// An argument that is not a number reads as 0 and is raised to 1, so at least one run of each file
// takes place.
int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : kDefaultRuns;
    const auto dir = RealSvdDir();
    // Tests dir before using it, and returns 0 because a missing vendor file means there is
    // nothing to measure, which is not a failure.
    if (!dir || !std::filesystem::exists(*dir / "esp32s3.svd")) {
        std::printf("no ../shared/svd/esp32s3.svd beside the checkout: nothing to measure\n");
        return 0;
    }
    const std::string large = (*dir / "esp32s3.svd").string();
    // The program's path is fixed when the benchmark is built, while the run count comes from the
    // command line and applies to this part alone.
    OneRegisterDecode(FLAGMILL_PROGRAM, large, runs);
    Dump(large);
    return 0;
}
