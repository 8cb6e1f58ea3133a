/*
 * Turns the number texts of an SVD file into 64-bit values and gives nullopt for text that is not
 * wholly a number or does not fit. Both readers trim the blanks first. Enumerated values try the
 * binary forms themselves, so that x digits become a mask, and leave other text to the plain
 * reader, which drops a plus sign and picks the base from the prefix.
 */
#include "definitions/SvdNumber.h"

#include "definitions/TermText.h"

namespace flagmill {

namespace {

std::optional<std::uint64_t> Digits(std::string_view digits, unsigned base) {
    if (digits.empty()) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (const char c : digits) {
        unsigned digit = 0;
        if (c >= '0' && c <= '9') {
            digit = static_cast<unsigned>(c - '0');
        } else if (c >= 'a' && c <= 'f') {
            digit = static_cast<unsigned>(c - 'a' + 10);
        } else if (c >= 'A' && c <= 'F') {
            digit = static_cast<unsigned>(c - 'A' + 10);
        } else {
            return std::nullopt;
        }
        // Tested before multiplying, since unsigned arithmetic would wrap silently: sixteen hex F
        // digits still pass, a seventeenth is refused. Leading zeros cost nothing.
        if (digit >= base || value > (~std::uint64_t{0} - digit) / base) {
            return std::nullopt;
        }
        value = value * base + digit;
    }
    return value;
}

// A binary number whose digits may be x: its value and its x bits.
std::optional<TSvdEnumNumber> BinaryWithDontCare(std::string_view digits) {
    // Each digit, a leading zero too, shifts both words by one, so a 65th would push the first
    // out.
    if (digits.empty() || digits.size() > 64) {
        return std::nullopt;
    }
    TSvdEnumNumber number;
    for (const char c : digits) {
        // Both words move together, keeping bit n of each on the same digit: 1x0 gives value 4 and
        // dontCare 2.
        number.value <<= 1;
        number.dontCare <<= 1;
        if (c == '1') {
            number.value |= 1U;
        } else if (c == 'x' || c == 'X') {
            number.dontCare |= 1U;
        } else if (c != '0') {
            return std::nullopt;
        }
    }
    return number;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

} // namespace

std::optional<std::uint64_t> ReadSvdNumber(std::string_view text) {
    text = TrimmedTerm(text);
    if (StartsWith(text, "+")) {
        text.remove_prefix(1);
    }
    unsigned shift = 0;
    if (!text.empty()) {
        switch (text.back()) {
        case 'k':
        case 'K':
            shift = 10;
            break;
        case 'm':
        case 'M':
            shift = 20;
            break;
        case 'g':
        case 'G':
            shift = 30;
            break;
        case 't':
        case 'T':
            shift = 40;
            break;
        default:
            break;
        }
    }
    std::optional<std::uint64_t> value;
    if (StartsWith(text, "0x") || StartsWith(text, "0X")) {
        // A hex digit never reads as a multiplier.
        value = Digits(text.substr(2), 16);
        shift = 0;
    } else {
        if (shift != 0) {
            text.remove_suffix(1);
        }
        if (StartsWith(text, "#")) {
            value = Digits(text.substr(1), 2);
        } else if (StartsWith(text, "0b") || StartsWith(text, "0B")) {
            value = Digits(text.substr(2), 2);
        } else {
            value = Digits(text, 10);
        }
    }
    // The bits that the shift would push out must be 0. A shift of 0 skips the test, because
    // shifting a 64-bit value by 64 is undefined. For 4k the result is 4 << 10, or 4096.
    if (!value || (shift != 0 && (*value >> (64 - shift)) != 0)) {
        return std::nullopt;
    }
    return *value << shift;
}

std::optional<TSvdEnumNumber> ReadSvdEnumNumber(std::string_view text) {
    text = TrimmedTerm(text);
    // Taken before ReadSvdNumber, whose binary digits cannot be x.
    if (StartsWith(text, "#")) {
        return BinaryWithDontCare(text.substr(1));
    }
    if (StartsWith(text, "0b") || StartsWith(text, "0B")) {
        return BinaryWithDontCare(text.substr(2));
    }
    const std::optional<std::uint64_t> value = ReadSvdNumber(text);
    if (!value) {
        return std::nullopt;
    }
    return TSvdEnumNumber{*value, 0};
}

} // namespace flagmill
