/*
 * Writes a 32-bit word as a text of bit names and reads such a text back. FormatBitExpression
 * walks the bits and gathers those without an own name into one literal. ReadBitExpression cuts
 * the text at the bars and tries each term as a group name, then as a default caption, then as a
 * number through ParseNumberText. HasOwnName settles for both directions which names count, so the
 * two must keep sharing it. Terms that fail are collected as faults, which DescribeBadTerms turns
 * into sentences.
 */
#include "definitions/BitExpression.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "numtext/NumText.h"

namespace flagmill {

namespace {

constexpr char kBar = '|';
constexpr std::string_view kJoiner = " | ";
constexpr std::string_view kBlanks = " \t\r\n";
constexpr std::int64_t kWordMax = std::numeric_limits<std::uint32_t>::max();
constexpr std::size_t kMaxBinaryDigits = 64;

std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return {};
    }
    const std::size_t last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

bool HasOwnName(const TGroupNames& names, int bit) {
    const std::string& name = names[static_cast<std::size_t>(bit)];
    // The name is compared with the caption of this very bit, so a bit 5 named "Bit 3" does have a
    // name of its own.
    return !Trimmed(name).empty() && name != DefaultBitCaption(bit);
}

std::uint32_t BitValue(int bit) {
    // The bit must lie between 1 and 32: bit 0 would shift by -1, which is undefined.
    return std::uint32_t{1} << (bit - 1);
}

std::string HexLiteral(std::uint32_t word) {
    return "$" + FormatHex(word, 1);
}

// The bits whose own name is the term.
std::vector<int> BitsNamed(std::string_view term, const TGroupNames& names) {
    std::vector<int> bits;
    for (int bit = 1; bit <= kBitCount; ++bit) {
        // The table's name is trimmed because the caller has trimmed the term; a name stored with
        // blanks around it would otherwise not match.
        if (HasOwnName(names, bit) && Trimmed(names[static_cast<std::size_t>(bit)]) == term) {
            bits.push_back(bit);
        }
    }
    return bits;
}

// n of a term "Bit n" written as the default caption writes it (no leading
// zero, n from 1 to 32), or 0.
int DefaultCaptionBit(std::string_view term) {
    constexpr std::string_view prefix = "Bit ";
    // One or two characters may follow the prefix, so "Bit 7" and "Bit 32" go on while "Bit 07"
    // and "Bit 100" stop here.
    if (term.size() <= prefix.size() || term.size() > prefix.size() + 2 ||
        term.substr(0, prefix.size()) != prefix || term[prefix.size()] == '0') {
        return 0;
    }
    int bit = 0;
    for (const char digit : term.substr(prefix.size())) {
        if (std::isdigit(static_cast<unsigned char>(digit)) == 0) {
            return 0;
        }
        bit = bit * 10 + (digit - '0');
    }
    // "Bit 33" passes the checks above and is turned away only here.
    return bit <= kBitCount ? bit : 0;
}

bool LooksLikeNumber(std::string_view term) {
    // The term must not be empty, since front() of an empty view is undefined; ReadBitExpression
    // deals with empty terms before it asks.
    const char first = term.front();
    return std::isdigit(static_cast<unsigned char>(first)) != 0 || first == '$' || first == '+' ||
           first == '-';
}

// The mask a literal term stands for, or the fault that keeps it from one.
std::optional<TTermFault> ReadLiteral(std::string_view term, std::uint32_t& mask) {
    // A mask has no sign; ParseInt64 would take one.
    if (term.front() == '+' || term.front() == '-') {
        return TTermFault::BadNumber;
    }
    const std::optional<std::int64_t> value = ParseNumberText(term);
    if (!value) {
        return TTermFault::BadNumber;
    }
    // The range is checked on the 64-bit value because the cast below would drop the high bits:
    // $100000001 would turn into 1.
    if (*value < 0 || *value > kWordMax) {
        return TTermFault::BeyondWord;
    }
    mask = static_cast<std::uint32_t>(*value);
    return std::nullopt;
}

std::string Quoted(std::string_view term) {
    return "\"" + std::string(term) + "\"";
}

std::string Describe(const TBadTerm& bad) {
    switch (bad.fault) {
    case TTermFault::NoText:
        return "There is nothing to read: the text is empty.";
    case TTermFault::Empty:
        return "An empty term: nothing stands between two bars, or before or after one.";
    case TTermFault::Unknown:
        return Quoted(bad.term) +
               " is not a name of this group, \"Bit 1\" to \"Bit 32\" or a number.";
    case TTermFault::Ambiguous: {
        std::string text = Quoted(bad.term) + " names more than one bit:";
        for (std::size_t i = 0; i < bad.bits.size(); ++i) {
            text += (i == 0 ? " " : ", ") + DefaultBitCaption(bad.bits[i]);
        }
        return text + ".";
    }
    case TTermFault::BadNumber:
        return Quoted(bad.term) + " is not a valid number.";
    case TTermFault::BeyondWord:
        return Quoted(bad.term) + " lies outside 0 to $FFFFFFFF.";
    }
    return Quoted(bad.term);
}

} // namespace

TGroupNames UnnamedGroup() {
    TGroupNames names;
    for (int bit = 1; bit <= kBitCount; ++bit) {
        names[static_cast<std::size_t>(bit)] = DefaultBitCaption(bit);
    }
    return names;
}

std::string FormatBitExpression(std::uint32_t word, const TGroupNames& names) {
    if (word == 0) {
        return "0";
    }
    std::string expression;
    std::uint32_t unnamed = 0;
    for (int bit = 1; bit <= kBitCount; ++bit) {
        if ((word & BitValue(bit)) == 0) {
            continue;
        }
        if (!HasOwnName(names, bit)) {
            // Unnamed bits wait here so that they end up in one literal behind the names: the word
            // $80000003 with only bit 1 named, as "A", gives "A | $80000002".
            unnamed |= BitValue(bit);
            continue;
        }
        if (!expression.empty()) {
            expression += kJoiner;
        }
        expression += names[static_cast<std::size_t>(bit)];
    }
    if (unnamed != 0) {
        if (!expression.empty()) {
            expression += kJoiner;
        }
        expression += HexLiteral(unnamed);
    }
    return expression;
}

std::optional<std::int64_t> ParseNumberText(std::string_view text) {
    // A bare "0b" has no digits to weigh and goes on to ParseInt64 instead.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'b' || text[1] == 'B')) {
        const std::string_view digits = text.substr(2);
        if (digits.find_first_not_of("01") != std::string_view::npos) {
            return std::nullopt;
        }
        const std::size_t firstOne = digits.find('1');
        // Only digits from the first 1 on count towards the limit: 70 digits whose first 1 is at
        // index 10 leave 60 and pass.
        if (firstOne != std::string_view::npos && digits.size() - firstOne > kMaxBinaryDigits) {
            return std::nullopt;
        }
        return BinTextToInt64(digits);
    }
    // A failed conversion becomes an empty result here, so ReadLiteral can report a fault without
    // catching anything.
    try {
        return ParseInt64(text);
    } catch (const EConvertError&) {
        return std::nullopt;
    }
}

TExpressionReading ReadBitExpression(std::string_view text, const TGroupNames& names) {
    TExpressionReading reading;
    if (Trimmed(text).empty()) {
        reading.badTerms.push_back({std::string(), TTermFault::NoText, {}});
        return reading;
    }
    std::size_t start = 0;
    // The comparison includes the end so that a closing bar counts: for "A|" the second round
    // starts at 2, the size of the text, and reports an empty term. After the last term start is
    // one past the size, which ends the loop.
    while (start <= text.size()) {
        std::size_t end = text.find(kBar, start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        const std::string_view term = Trimmed(text.substr(start, end - start));
        start = end + 1;

        if (term.empty()) {
            reading.badTerms.push_back({std::string(), TTermFault::Empty, {}});
            continue;
        }
        const std::vector<int> named = BitsNamed(term, names);
        // Names come before captions: if bit 5 is named "Bit 3", the term "Bit 3" sets bit 5. A
        // name that several bits share stops at the next branch and is not tried as a caption or
        // number.
        if (named.size() == 1) {
            reading.word |= BitValue(named.front());
        } else if (named.size() > 1) {
            reading.badTerms.push_back({std::string(term), TTermFault::Ambiguous, named});
        } else if (const int bit = DefaultCaptionBit(term); bit != 0) {
            reading.word |= BitValue(bit);
        } else if (LooksLikeNumber(term)) {
            std::uint32_t mask = 0;
            if (const std::optional<TTermFault> fault = ReadLiteral(term, mask)) {
                reading.badTerms.push_back({std::string(term), *fault, {}});
            } else {
                reading.word |= mask;
            }
        } else {
            reading.badTerms.push_back({std::string(term), TTermFault::Unknown, {}});
        }
    }
    // One bad term discards the bits the good terms set, so no partial word gets out. The loop
    // still runs to the end, to report the other bad terms too.
    if (!reading.Understood()) {
        reading.word = 0;
    }
    return reading;
}

std::string DescribeBadTerms(const std::vector<TBadTerm>& badTerms, std::size_t maxLines) {
    std::string text;
    const std::size_t shown = std::min(badTerms.size(), maxLines);
    for (std::size_t i = 0; i < shown; ++i) {
        if (!text.empty()) {
            text += '\n';
        }
        text += Describe(badTerms[i]);
    }
    if (shown < badTerms.size()) {
        text += "\n… and " + std::to_string(badTerms.size() - shown) + " more.";
    }
    return text;
}

} // namespace flagmill
