/*
 * Decodes a hex memory dump into named register values, using the register addresses of an SVD
 * device. DumpWords hands each input line to a TDumpDecoder, which reads an address and the 32-bit
 * words after it, looks up the registers inside each word and adds one result line per register.
 * Results and messages gather in two strings that are written out as the input is read. Finish
 * must follow the last line, because half of a 64-bit register may still be waiting and the totals
 * are reported only then. Unmatched words and foreign lines are merely counted; a malformed word
 * or an overlong line makes the exit code a failure.
 */
#include "cli/DumpCommand.h"

#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "definitions/DefinitionsFile.h"
#include "definitions/FlagWord.h"
#include "definitions/SvdDevice.h"

#include "cli/DefinitionsFileCheck.h"
#include "cli/ExitCodes.h"
#include "cli/ReadableText.h"
#include "cli/WordCommands.h"
#include "numtext/NumberLiteral.h"
#include "numtext/QuotedInput.h"

namespace flagmill {

namespace {

constexpr int kWordBytes = 4;
constexpr int kByteBits = 8;
constexpr int kLongRegisterBits = 64;
// Sixteen digits fill a std::uint64_t and eight a 32-bit word, so the shifts in ReadHex push no
// digit out at the top. This one also sizes the buffer in AppendHex.
constexpr std::size_t kMaxAddressDigits = 16;
constexpr std::size_t kMaxWordDigits = 8;
// 65536 addresses.
constexpr std::size_t kKeptMisses = std::size_t{1} << 16;

bool IsBlank(char c) {
    // The carriage return is included so that lines ending in CR LF read like others.
    return c == ' ' || c == '\t' || c == '\r';
}

void SkipBlanks(std::string_view& text) {
    std::size_t at = 0;
    while (at < text.size() && IsBlank(text[at])) {
        ++at;
    }
    text.remove_prefix(at);
}

// A hex number with or without "0x" at the start of text, of at most
// maxDigits digits; text is left past it.
bool ReadHex(std::string_view& text, std::size_t maxDigits, std::uint64_t& value) {
    // Works on a copy, so text stays where it was when the read fails; value does not, and holds
    // nothing useful then. From "0x2Fg" it takes 0x2F and leaves "g", so the caller must look at
    // what follows. A bare "0x" fails.
    std::string_view rest = text;
    if (rest.size() >= 2 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X')) {
        rest.remove_prefix(2);
    }
    std::size_t digits = 0;
    value = 0;
    while (digits < rest.size() && HexDigitValue(rest[digits]) >= 0) {
        // One digit too many is an error, not a cut. Leading zeros count, so "000000001" is
        // refused as a word.
        if (digits == maxDigits) {
            return false;
        }
        value = (value << 4) | static_cast<std::uint64_t>(HexDigitValue(rest[digits]));
        ++digits;
    }
    if (digits == 0) {
        return false;
    }
    text = rest.substr(digits);
    return true;
}

void AppendHex(std::string& text, std::uint64_t value) {
    static constexpr char kDigits[] = "0123456789abcdef";
    char digits[kMaxAddressDigits];
    // Eight digits up to 0xFFFFFFFF and sixteen beyond, zero-filled, so 0x100000000 is written as
    // "0x0000000100000000". The digits are filled in from the last one back.
    int count = value > 0xFFFFFFFFu ? 16 : 8;
    for (int i = count - 1; i >= 0; --i) {
        digits[i] = kDigits[value & 0xF];
        value >>= 4;
    }
    text.append("0x").append(digits, static_cast<std::size_t>(count));
}

// One register as the dump writes it: its line's start and its word.
struct TDumpRegister final {
    std::string prefix; // "ADDRESS<tab>PERIPHERAL:REGISTER<tab>"
    TFlagWord word;
    int width = 32;
};

// Its state runs on from line to line: the low half of a 64-bit register may end one line and the
// high half begin the next.
class TDumpDecoder final {
public:
    explicit TDumpDecoder(const TSvdDevice& device) : device_(device) {}

    // Reads "ADDRESS <label>: WORD WORD ...", the label being optional. "0x40021000 <x>: 0x83 0x1"
    // puts 0x83 at 0x40021000 and 0x1 at 0x40021004. A line that does not get as far as the colon,
    // an empty one included, is counted and otherwise ignored.
    void Line(std::string_view line, std::size_t number) {
        std::string_view rest = line;
        SkipBlanks(rest);
        std::uint64_t address = 0;
        if (!ReadHex(rest, kMaxAddressDigits, address)) {
            ++otherLines_;
            return;
        }
        SkipBlanks(rest);
        if (!rest.empty() && rest.front() == '<') {
            const std::size_t close = rest.find('>');
            if (close == std::string_view::npos) {
                ++otherLines_;
                return;
            }
            rest.remove_prefix(close + 1);
        }
        if (rest.empty() || rest.front() != ':') {
            ++otherLines_;
            return;
        }
        rest.remove_prefix(1);
        for (;;) {
            SkipBlanks(rest);
            if (rest.empty()) {
                return;
            }
            std::uint64_t word = 0;
            // Kept because ReadHex moves rest even when junk follows the digits; for "12zz" the
            // message can then quote the whole of it.
            std::string_view token = rest;
            if (!ReadHex(rest, kMaxWordDigits, word) || (!rest.empty() && !IsBlank(rest[0]))) {
                const std::size_t end = token.find_first_of(" \t\r");
                AppendMessage(messages_, "line " + std::to_string(number) + ": ",
                              QuotedInput(token.substr(0, end)) + " is no 32-bit hex word");
                // The words before this one are already decoded and stay in the results. The rest
                // of the line is dropped, since it returns here, and the next line is read as
                // usual.
                failed_ = true;
                return;
            }
            Word(address, static_cast<std::uint32_t>(word));
            address += kWordBytes;
        }
    }

    void LongLine(std::size_t number) {
        AppendMessage(messages_, "line " + std::to_string(number) + ": ",
                      "longer than " + std::to_string(kWholeLineBytes) + " bytes; passed over");
        failed_ = true;
    }

    std::string& Results() { return results_; }
    std::string& Messages() { return messages_; }

    // The counts of what was passed over, for the end.
    void Finish() {
        // A low half whose high half never came has given no result, so it joins the unmatched
        // words. The messages added here still need a flush by the caller.
        if (pending_) {
            ++otherWords_;
            pending_.reset();
        }
        if (otherWords_ != 0) {
            AppendMessage(messages_, {},
                          std::to_string(otherWords_) +
                              (otherWords_ == 1 ? " word falls" : " words fall") +
                              " on no register");
        }
        if (otherLines_ != 0) {
            AppendMessage(messages_, {},
                          std::to_string(otherLines_) +
                              (otherLines_ == 1 ? " line holds" : " lines hold") + " no dump");
        }
    }

    bool Failed() const { return failed_; }

private:
    // reg points into registers_, where each register sits behind its own unique_ptr and so stays
    // in place while the map grows.
    struct TPending final {
        std::uint64_t next = 0; // the address of the high word
        std::uint32_t low = 0;
        const TDumpRegister* reg = nullptr;
    };

    void Word(std::uint64_t address, std::uint32_t word) {
        if (pending_) {
            // Copied and cleared first, as the wait lasts for one word only. If that word lies at
            // another address, the waiting half counts as unmatched and the new word is handled
            // from the start.
            const TPending pending = *pending_;
            pending_.reset();
            if (pending.next == address) {
                // The word at the lower address is the low half, so this one goes above it.
                Decode(*pending.reg, pending.low | (std::uint64_t{word} << kBitCount));
                return;
            }
            ++otherWords_;
        }
        bool decoded = false;
        // Tries each byte of the word as the start of a register, lowest byte first. With 16-bit
        // registers at 0x40000000 and 0x40000002, the word 0xABCD1234 gives 0x1234 to the first
        // and, shifted by 16, 0xABCD to the second.
        for (int offset = 0; offset < kWordBytes; ++offset) {
            const TDumpRegister* reg = RegisterAt(address + static_cast<std::uint64_t>(offset));
            if (reg == nullptr) {
                continue;
            }
            // Only a 64-bit register that starts with the word can wait for its other half; at a
            // later offset the width test below passes it over.
            if (reg->width == kLongRegisterBits && offset == 0) {
                pending_ = TPending{address + kWordBytes, word, reg};
                return;
            }
            if (offset * kByteBits + reg->width > kWordBytes * kByteBits) {
                continue; // its bytes reach past the word
            }
            // Computed in 64 bits, because a 32-bit register shifts by 32, which is undefined for
            // a 32-bit type. The test above has ruled out wider registers.
            const std::uint64_t mask = (std::uint64_t{1} << reg->width) - 1;
            Decode(*reg, (word >> (offset * kByteBits)) & mask);
            decoded = true;
            if (offset == 0 && reg->width == kWordBytes * kByteBits) {
                break; // the word is this register's alone
            }
        }
        // A word that only touches registers reaching past it is counted as well.
        if (!decoded) {
            ++otherWords_;
        }
    }

    void Decode(const TDumpRegister& reg, std::uint64_t value) {
        results_.append(reg.prefix);
        reg.word.AppendFormat(results_, value);
        results_ += '\n';
    }

    // The register whose first byte is at address; built once each, so
    // that the cache holds no more than the file's registers.
    const TDumpRegister* RegisterAt(std::uint64_t address) {
        // A kept entry may hold null, which means that the address is known to have no register.
        const auto kept = registers_.find(address);
        if (kept != registers_.end()) {
            return kept->second.get();
        }
        const std::optional<TSvdDevice::TPlace> place = device_.RegisterAt(address);
        if (!place) {
            // Addresses without a register are kept too, up to a bound, as
            // dumps read the same places again and again.
            if (misses_ < kKeptMisses) {
                // Once the bound is reached, further misses are looked up in the device each time;
                // only speed changes, not the result.
                ++misses_;
                registers_.emplace(address, nullptr);
            }
            return nullptr;
        }
        std::string prefix;
        AppendHex(prefix, address);
        prefix.append(1, '\t').append(place->peripheral->name).append(1, ':');
        prefix.append(place->reg->name).append(1, '\t');
        // Built whole at once: a default word would cost as much as this one.
        auto reg = std::make_unique<TDumpRegister>(
            TDumpRegister{std::move(prefix), WordOf(*place->reg), place->reg->width});
        return registers_.emplace(address, std::move(reg)).first->second.get();
    }

    // The copies of an array of registers share their fields, and so their
    // word; registers without fields share one word per width.
    TFlagWord WordOf(const TSvdRegister& reg) {
        // The address of the shared field list serves as its identity, which holds only while the
        // device lives. The width belongs to the key because registers without fields all have the
        // same null pointer.
        const auto key = std::make_pair(reg.fields.get(), reg.width);
        const auto kept = words_.find(key);
        if (kept != words_.end()) {
            return kept->second;
        }
        return words_.emplace(key, SvdRegisterWord(reg)).first->second;
    }

    // Not owned; the device must outlive the decoder.
    const TSvdDevice& device_;
    std::unordered_map<std::uint64_t, std::unique_ptr<TDumpRegister>> registers_;
    std::map<std::pair<const void*, int>, TFlagWord> words_;
    std::size_t misses_ = 0;
    std::optional<TPending> pending_;
    std::string results_;
    std::string messages_;
    std::size_t otherWords_ = 0;
    std::size_t otherLines_ = 0;
    bool failed_ = false;
};

// Clearing the text after writing lets the same string go on collecting without anything being
// written twice.
void Flush(std::string& text, std::ostream& stream) {
    if (!text.empty()) {
        stream.write(text.data(), static_cast<std::streamsize>(text.size()));
        stream.flush();
        text.clear();
    }
}

} // namespace

int DumpWords(const TDefinitions& definitions, const TChunkReader& in, std::ostream& out,
              std::ostream& err) {
    // This overload checks only the format; the one that takes a file name has also made sure that
    // the device gave no fault and lists peripherals.
    if (definitions.Format() != TDefinitions::TFormat::Svd) {
        std::string text;
        AppendMessage(text, {}, "--dump needs an SVD file: only its registers have addresses");
        Flush(text, err);
        return kExitFailure;
    }
    TDumpDecoder decoder(*definitions.Svd());
    // Messages go first, so those of a stretch of input appear ahead of its results when both
    // streams share a terminal.
    const auto flush = [&] {
        Flush(decoder.Messages(), err);
        Flush(decoder.Results(), out);
    };
    TLineHandlers handlers;
    handlers.line = [&](std::string_view line, std::size_t number) { decoder.Line(line, number); };
    // The pieces of an overlong line are thrown away, so none of its words is decoded; only its
    // end is reported.
    handlers.longLinePiece = [](std::string_view) {};
    handlers.longLineEnd = [&](std::size_t number) { decoder.LongLine(number); };
    handlers.chunkDone = flush;
    try {
        ForEachLine(in, handlers);
    } catch (const EInputError& e) {
        // Writes what was decoded before the input failed, so that the error message comes after
        // it. The totals still follow, and the exit code is a failure whatever was decoded.
        flush();
        AppendMessage(decoder.Messages(), {}, e.what());
        decoder.Finish();
        flush();
        return kExitFailure;
    }
    decoder.Finish();
    flush();
    return decoder.Failed() ? kExitFailure : kExitSuccess;
}

int DumpWords(const std::string& fileName, const TChunkReader& in, std::ostream& out,
              std::ostream& err) {
    // Held in a local for the whole call, as the decoder keeps a reference to the device inside.
    const TDefinitions definitions = TDefinitionsFile(fileName).Look();
    if (const std::optional<std::string> why = WhyNoDefinitions(fileName, definitions)) {
        std::string text;
        AppendMessage(text, {}, "no definitions in " + ReadableText(fileName) + ": " + *why);
        Flush(text, err);
        return kExitFailure;
    }
    return DumpWords(definitions, in, out, err);
}

} // namespace flagmill
