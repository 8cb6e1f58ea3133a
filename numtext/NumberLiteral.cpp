#include "numtext/NumberLiteral.h"

#include <algorithm>

#include "numtext/QuotedInput.h"

namespace flagmill {

namespace {

constexpr int kMaxWidth = 64;
// The widths /proc pads its hexadecimal masks to: %08x and %016llx.
constexpr std::size_t kShortMaskDigits = 8;
constexpr std::size_t kLongMaskDigits = 16;

// The parts of a literal: sign, base and digits, found without weighing the digits.
struct TLiteralParts final {
    bool negative = false;
    bool hasSign = false;
    int base = 10;
    bool zeroOctal = false;  // octal by a leading 0, as C reads it
    bool noPrefix = false;   // no "0x", "$", "0o" or "0b": the base is unprefixed's
    bool maskShaped = false; // how /proc writes a mask (see NumberLiteral.h)
    std::string_view digits;
    bool badSuffix = false;
};

bool IsDecimalDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsSuffixLetter(char c) {
    return c == 'u' || c == 'U' || c == 'l' || c == 'L';
}

// C's integer suffixes: at most one "u" and one "l" or "ll", in either order,
// letter case free. Gives the text without them; badSuffix when the letters
// at the end form no suffix.
std::string_view WithoutSuffix(std::string_view text, bool& badSuffix) {
    std::size_t start = text.size();
    // The longest valid suffix has three letters. A fourth is taken because any four already break
    // a limit below: two "u", or three "l".
    while (start > 0 && text.size() - start < 4 && IsSuffixLetter(text[start - 1])) {
        --start;
    }
    const std::string_view suffix = text.substr(start);
    int us = 0;
    int ls = 0;
    bool lsTogether = true;
    for (std::size_t i = 0; i < suffix.size(); ++i) {
        if (suffix[i] == 'u' || suffix[i] == 'U') {
            ++us;
        } else {
            ++ls;
            // The second "l" must directly follow the first: "ull" and "llu" pass, "lul" does not.
            // A second "l" is never at index 0, so looking one back stays inside the suffix.
            if (ls == 2 && !(suffix[i - 1] == 'l' || suffix[i - 1] == 'L')) {
                lsTogether = false;
            }
        }
    }
    badSuffix = us > 1 || ls > 2 || !lsTogether || (start > 0 && IsSuffixLetter(text[start - 1]));
    return text.substr(0, start);
}

bool AllHexDigits(std::string_view text);

bool IsBinaryPrefixed(std::string_view text) {
    return text.size() >= 2 && text[0] == '0' && (text[1] == 'b' || text[1] == 'B');
}

bool AllBinaryDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == '0' || c == '1'; });
}

// Exactly 8 or 16 hex digits and nothing else: no sign, prefix or suffix.
bool IsMaskShaped(std::string_view text) {
    return (text.size() == kShortMaskDigits || text.size() == kLongMaskDigits) &&
           AllHexDigits(text);
}

TLiteralParts Split(std::string_view text, TUnprefixedBase unprefixed) {
    TLiteralParts parts;
    parts.maskShaped = IsMaskShaped(text);
    if (parts.maskShaped && unprefixed == TUnprefixedBase::Hex &&
        !(IsBinaryPrefixed(text) && AllBinaryDigits(text.substr(2)))) {
        // /proc's masks, whatever digits they begin with; one that begins
        // "0b" and goes on in binary digits only is left to the rule below.
        parts.base = 16;
        parts.noPrefix = true;
        parts.digits = text;
        return parts;
    }
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        parts.hasSign = true;
        parts.negative = text.front() == '-';
        text.remove_prefix(1);
    }
    text = WithoutSuffix(text, parts.badSuffix);
    auto startsWith = [&](char a, char b) {
        return text.size() >= 2 && text[0] == '0' && (text[1] == a || text[1] == b);
    };
    if (!text.empty() && text.front() == '$') {
        parts.base = 16;
        parts.digits = text.substr(1);
    } else if (startsWith('x', 'X')) {
        parts.base = 16;
        parts.digits = text.substr(2);
    } else if (startsWith('b', 'B')) {
        parts.base = 2;
        parts.digits = text.substr(2);
    } else if (startsWith('o', 'O')) {
        parts.base = 8;
        parts.digits = text.substr(2);
    } else {
        parts.noPrefix = true;
        parts.digits = text;
        switch (unprefixed) {
        case TUnprefixedBase::C:
            if (text.size() >= 2 && text[0] == '0') {
                parts.base = 8;
                parts.zeroOctal = true;
                parts.digits = text.substr(1);
            }
            break;
        case TUnprefixedBase::Hex:
            parts.base = 16;
            break;
        case TUnprefixedBase::Octal:
            parts.base = 8;
            break;
        }
    }
    return parts;
}

bool AllHexDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return HexDigitValue(c) >= 0; });
}

bool AllDecimalDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), IsDecimalDigit);
}

std::uint64_t WidthMask(int widthBits) {
    // Shifting a 64-bit value by 64 is undefined, so the full width gets its own answer. A width
    // of 32 gives 0xFFFFFFFF.
    return widthBits >= kMaxWidth ? ~std::uint64_t{0} : (std::uint64_t{1} << widthBits) - 1;
}

// The first character of digits outside base, or npos.
std::size_t FirstBadDigit(std::string_view digits, int base) {
    for (std::size_t i = 0; i < digits.size(); ++i) {
        const int value = HexDigitValue(digits[i]);
        if (value < 0 || value >= base) {
            return i;
        }
    }
    return std::string_view::npos;
}

// "a" or "an" and the name of the base.
const char* BaseName(int base) {
    switch (base) {
    case 2:
        return "a binary";
    case 8:
        return "an octal";
    case 16:
        return "a hexadecimal";
    default:
        return "a decimal";
    }
}

// The character that starts at byte offset, all of its UTF-8 bytes.
std::string_view WholeChar(std::string_view text, std::size_t offset) {
    // The byte at offset is taken untested, then the continuation bytes after it, so that a
    // message quotes "é" whole and not half of its two bytes.
    std::size_t end = offset + 1;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0U) == 0x80U) {
        ++end;
    }
    return text.substr(offset, end - offset);
}

// A mask as /proc writes it, which C's rules would read as octal: an error
// unless both readings give the same value (one significant digit, 0 to 7).
// Read as hexadecimal, a mask that begins "0b" and goes on in binary digits
// ("0b000000") means another number than the binary one.
bool IsMisreadMask(const TLiteralParts& parts, TUnprefixedBase unprefixed) {
    if (parts.maskShaped && unprefixed == TUnprefixedBase::Hex) {
        return parts.base == 2; // Split read it so: "0b" and binary digits only
    }
    if (!parts.maskShaped || !parts.zeroOctal) {
        return false;
    }
    const std::size_t significant = parts.digits.find_first_not_of('0');
    return significant != std::string_view::npos &&
           (significant + 1 != parts.digits.size() || HexDigitValue(parts.digits.back()) >= 8);
}

bool AllOctalDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '7'; });
}

// "0x" and the text, when a message can show it whole; else how to get there.
std::string WithHexPrefix(std::string_view text) {
    const std::string suggestion = "0x" + std::string(text);
    return IsKeptWhole(suggestion) ? suggestion : "write 0x before it";
}

} // namespace

TNumberReading ReadNumberLiteral(std::string_view text, int widthBits, bool allowNegative,
                                 TUnprefixedBase unprefixed) {
    widthBits = std::clamp(widthBits, 1, kMaxWidth);
    if (text.empty()) {
        return {TNumberFault::Empty, 0};
    }
    const TLiteralParts parts = Split(text, unprefixed);
    if (parts.badSuffix || parts.digits.empty()) {
        return {TNumberFault::NotANumber, 0};
    }
    if (IsMisreadMask(parts, unprefixed)) {
        return {TNumberFault::MaskNoPrefix, 0};
    }
    if (parts.noPrefix && parts.base != 16) {
        if (!AllDecimalDigits(parts.digits)) {
            if (!AllHexDigits(parts.digits)) {
                return {TNumberFault::NotANumber, 0};
            }
            // Hex digits without a prefix: a hexadecimal number copied
            // without its "0x" (a sign would not stand before it either).
            return {parts.hasSign ? TNumberFault::NegativeNotDec : TNumberFault::HexNoPrefix, 0};
        }
    }
    // One pass: a digit outside the base makes no number, however many digits
    // there are; too many bits are told only of a number.
    const auto base = static_cast<std::uint64_t>(parts.base);
    const std::uint64_t limit = ~std::uint64_t{0} / base;
    std::uint64_t value = 0;
    bool overflow = false;
    for (const char digit : parts.digits) {
        const int digitValue = HexDigitValue(digit);
        if (digitValue < 0 || digitValue >= parts.base) {
            return {TNumberFault::BadDigit, 0};
        }
        if (overflow || value > limit) {
            overflow = true;
            continue;
        }
        const std::uint64_t shifted = value * base;
        value = shifted + static_cast<std::uint64_t>(digitValue);
        overflow = value < shifted;
    }
    if (parts.hasSign && (!allowNegative || parts.base != 10)) {
        return {TNumberFault::NegativeNotDec, 0};
    }
    if (overflow) {
        return {TNumberFault::TooWide, 0};
    }
    const std::uint64_t mask = WidthMask(widthBits);
    if (parts.negative) {
        const std::uint64_t lowest = std::uint64_t{1} << (widthBits - 1);
        if (value > lowest) {
            return {TNumberFault::TooWide, 0};
        }
        return {TNumberFault::None, (~value + 1) & mask};
    }
    if (value > mask) {
        return {TNumberFault::TooWide, 0};
    }
    return {TNumberFault::None, value};
}

std::string DescribeNumberFault(std::string_view text, TNumberFault fault, int widthBits,
                                TUnprefixedBase unprefixed) {
    auto Quoted = QuotedInput;
    switch (fault) {
    case TNumberFault::None:
        return Quoted(text) + " is a number";
    case TNumberFault::Empty:
        return std::string(kNothingToRead);
    case TNumberFault::NotANumber:
        return Quoted(text) + " is not a number";
    case TNumberFault::HexNoPrefix:
        return Quoted(text) +
               " is not a number; hexadecimal needs a prefix: " + WithHexPrefix(text);
    case TNumberFault::MaskNoPrefix:
        if (unprefixed == TUnprefixedBase::Hex) {
            return Quoted(text) +
                   " is ambiguous: /proc writes masks in hexadecimal, and 0b begins a binary "
                   "number; write 0x" +
                   std::string(text) + " or 0b0" + std::string(text.substr(2));
        }
        if (AllOctalDigits(text)) {
            return Quoted(text) +
                   " is ambiguous: /proc writes masks in hexadecimal, and C reads a leading 0 "
                   "as octal; write 0x" +
                   std::string(text) + " or 0o" + std::string(text);
        }
        return Quoted(text) + " needs a prefix: /proc writes masks in hexadecimal; write 0x" +
               std::string(text);
    case TNumberFault::BadDigit: {
        const TLiteralParts parts = Split(text, unprefixed);
        const std::size_t bad = FirstBadDigit(parts.digits, parts.base);
        std::string sentence = Quoted(text) + " is not a number: ";
        if (bad == std::string_view::npos) {
            return sentence + "a digit lies outside its base";
        }
        const std::string_view digit = WholeChar(parts.digits, bad);
        // A digit past what the message shows is told by its base alone.
        const bool shown = IsKeptWhole(text.substr(0, digit.data() + digit.size() - text.data()));
        sentence += (shown ? Quoted(digit) + " is not " : std::string("a digit in it is not ")) +
                    BaseName(parts.base) + " digit";
        if (parts.zeroOctal) {
            sentence += " (a leading 0 makes a number octal)";
        } else if (parts.noPrefix && unprefixed == TUnprefixedBase::Octal) {
            sentence += " (numbers without a prefix are read as octal)";
        }
        return sentence;
    }
    case TNumberFault::TooWide: {
        const int width = std::clamp(widthBits, 1, 64);
        // Said as a word: "an 8-bit word", "an 11-bit word", "a 16-bit word".
        const bool vowelSound = width == 8 || width == 11 || width == 18;
        return Quoted(text) + " does not fit " + (vowelSound ? "an " : "a ") +
               std::to_string(width) + "-bit word";
    }
    case TNumberFault::NegativeNotDec:
        return Quoted(text) +
               " has a sign, which only a decimal number may carry, and only where " +
               "a negative number is allowed";
    }
    return Quoted(text) + " is not a number";
}

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

} // namespace flagmill
