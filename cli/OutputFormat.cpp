#include "cli/OutputFormat.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

#include "cli/WordForms.h"

namespace flagmill {

namespace {

struct TFormatName final {
    std::string_view name;
    TOutputFormat format;
};

constexpr std::array<TFormatName, 4> kFormats = {{{"c", TOutputFormat::C},
                                                  {"decimal", TOutputFormat::Decimal},
                                                  {"hex", TOutputFormat::Hex},
                                                  {"strace", TOutputFormat::Strace}}};

constexpr std::string_view kJoiner = " | ";
constexpr char kTraceJoiner = '|';

std::string LowerHex(std::uint64_t value) {
    char digits[24];
    const int length =
        std::snprintf(digits, sizeof digits, "%llx", static_cast<unsigned long long>(value));
    return std::string(digits, static_cast<std::size_t>(length));
}

// A trace's mode bits: octal with a leading 0, at least three digits.
std::string TraceOctal(std::uint64_t value) {
    char digits[32];
    const int length =
        std::snprintf(digits, sizeof digits, "%#03llo", static_cast<unsigned long long>(value));
    return std::string(digits, static_cast<std::size_t>(length));
}

// The standard text's terms joined without blanks, its "$" literal as 0x…
// and last. highestFirst: the names from the highest bit down, as a trace
// writes a mode (the file type, then set-user-ID, set-group-ID, sticky).
std::string TraceTerms(std::string_view text, bool highestFirst) {
    std::vector<std::string> names;
    std::string literal;
    for (;;) {
        const std::size_t end = text.find(kJoiner);
        const std::string_view term = text.substr(0, end);
        if (!term.empty() && term.front() == '$') {
            literal = "0x";
            for (const char c : term.substr(1)) {
                literal += static_cast<char>(c >= 'A' && c <= 'F' ? c - 'A' + 'a' : c);
            }
        } else {
            names.emplace_back(term);
        }
        if (end == std::string_view::npos) {
            break;
        }
        text.remove_prefix(end + kJoiner.size());
    }
    if (highestFirst) {
        std::reverse(names.begin(), names.end());
    }
    if (!literal.empty()) {
        names.push_back(std::move(literal));
    }
    std::string trace;
    for (const std::string& name : names) {
        if (!trace.empty()) {
            trace += kTraceJoiner;
        }
        trace += name;
    }
    return trace;
}

int BitCount(std::uint64_t value) {
    int count = 0;
    for (; value != 0; value &= value - 1) {
        ++count;
    }
    return count;
}

// A bit's own name, or nothing when the word writes it as a number.
std::string BitName(const TFlagWord& word, int bit) {
    std::string name = word.Format(std::uint64_t{1} << bit);
    return !name.empty() && name.front() == '$' ? std::string() : name;
}

// A capability set as a trace writes it: 1<<CAP_CHOWN|1<<CAP_KILL.
std::string TraceShifts(const TFlagWord& word, std::uint64_t value) {
    std::string trace;
    std::uint64_t unnamed = 0;
    for (int bit = 0; bit < word.Width(); ++bit) {
        if (((value >> bit) & 1U) == 0) {
            continue;
        }
        const std::string name = BitName(word, bit);
        if (name.empty()) {
            unnamed |= std::uint64_t{1} << bit;
            continue;
        }
        trace += (trace.empty() ? "1<<" : "|1<<") + name;
    }
    if (unnamed != 0) {
        trace += (trace.empty() ? "0x" : "|0x") + LowerHex(unnamed);
    }
    return trace.empty() ? "0" : trace;
}

// A signal set as a trace writes it: [HUP INT], an unnamed signal by its
// number; of a 64-bit set with more than half the signals, ~[…] names those
// that are not in it.
std::string TraceSignals(const TFlagWord& word, std::uint64_t value) {
    const int width = word.Width();
    const std::uint64_t all = width == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << width) - 1;
    value &= all;
    const bool complement = width == 64 && BitCount(value) > width / 2;
    const std::uint64_t listed = complement ? ~value & all : value;
    std::string trace = complement ? "~[" : "[";
    bool first = true;
    for (int bit = 0; bit < width; ++bit) {
        if (((listed >> bit) & 1U) == 0) {
            continue;
        }
        std::string name = BitName(word, bit);
        if (name.empty()) {
            name = std::to_string(bit + 1);
        } else if (name.rfind("SIG", 0) == 0 && name.size() > 3) {
            name.erase(0, 3);
        }
        trace += (first ? "" : " ") + name;
        first = false;
    }
    return trace + "]";
}

std::string TraceText(const TFlagWord& word, std::uint64_t value) {
    if (word.TraceStyle() == TTraceStyle::Shifts) {
        return TraceShifts(word, value);
    }
    if (word.TraceStyle() == TTraceStyle::Signals) {
        return TraceSignals(word, value);
    }
    const std::uint64_t octalBits = word.OctalBits();
    const std::uint64_t named = value & ~octalBits;
    std::string trace = TraceTerms(word.Format(named), octalBits != 0);
    if (octalBits == 0) {
        return trace;
    }
    const std::string octal = TraceOctal(value & octalBits);
    // The word 0 of the other bits, unless a name says it, is left out.
    if (named == 0 && trace == "0") {
        return octal;
    }
    return trace + kTraceJoiner + octal;
}

} // namespace

std::optional<TOutputFormat> OutputFormatNamed(std::string_view name) {
    for (const TFormatName& known : kFormats) {
        if (known.name == name) {
            return known.format;
        }
    }
    return std::nullopt;
}

const char* OutputFormatNames() {
    return "c, decimal, hex or strace";
}

bool DecodeWrites(TOutputFormat format) {
    return format == TOutputFormat::Standard || format == TOutputFormat::Strace;
}

bool EncodeWrites(TOutputFormat format) {
    return format != TOutputFormat::Strace;
}

std::string DecodedText(const TFlagWord& word, std::uint64_t value, TOutputFormat format) {
    return format == TOutputFormat::Strace ? TraceText(word, value) : word.Format(value);
}

std::string EncodedText(std::uint64_t word, int widthBits, TOutputFormat format, char separator) {
    switch (format) {
    case TOutputFormat::C:
        return "0x" + LowerHex(word);
    case TOutputFormat::Decimal:
        return DecimalForm(word, widthBits);
    case TOutputFormat::Hex:
        return HexForm(word, widthBits);
    default:
        return EncodedForms(word, widthBits, separator);
    }
}

} // namespace flagmill
