/*
 * Converts signed 64-bit values to decimal, hexadecimal and binary text and back, keeping no state
 * between calls. Both integer readers run through one parser and differ only in how they report
 * failure: one throws, the other returns the caller's default. The hexadecimal and binary paths
 * work on the unsigned bit pattern, so shifts and negation wrap instead of overflowing, and a
 * negative value shows its two's-complement bits. The digit loops fill a fixed buffer from its
 * end, because the lowest digit comes out first.
 */
#include "numtext/NumText.h"

#include <array>
#include <charconv>
#include <limits>

namespace flagmill {

namespace {

constexpr std::uint64_t kMaxPositive = std::numeric_limits<std::int64_t>::max();
// One more than the positive limit, since the signed minimum has no positive counterpart; the sum
// is unsigned and cannot overflow.
constexpr std::uint64_t kMaxNegativeMagnitude = kMaxPositive + 1;
constexpr std::size_t kMaxHexDigits = 16;
constexpr std::size_t kMaxDecimalDigits = 19;
constexpr char kHexDigits[] = "0123456789ABCDEF";

// Two's-complement reinterpretation without implementation-defined casts.
constexpr std::int64_t ToSigned(std::uint64_t pattern) noexcept {
    if (pattern <= kMaxPositive) {
        return static_cast<std::int64_t>(pattern);
    }
    // The complement of a pattern with its top bit set fits the signed range. All ones gives -0 -
    // 1 = -1; the top bit alone gives -kMaxPositive - 1, the minimum, with no overflow on the way.
    return -static_cast<std::int64_t>(~pattern) - 1;
}

constexpr std::uint64_t ToPattern(std::int64_t value) noexcept {
    return static_cast<std::uint64_t>(value);
}

constexpr int HexDigitValue(char c) noexcept {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

// The one parser behind ParseInt64 and ParseInt64Or: false when the text does not convert.
bool TryParseInt64(std::string_view text, std::int64_t& out) noexcept {
    // out is written only just before a true return, so a failed parse leaves it as it was.
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && text[i] == ' ') {
        ++i;
    }
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    bool hex = false;
    if (i < n && text[i] == '$') {
        hex = true;
        ++i;
    } else if (i + 1 < n && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }
    // Catches an empty text as well as a lone sign, "$" or "0x"; a single "0" still has its digit
    // here and goes on as decimal.
    if (i == n) {
        return false;
    }

    if (hex) {
        std::uint64_t pattern = 0;
        std::size_t significant = 0;
        for (; i < n; ++i) {
            const int digit = HexDigitValue(text[i]);
            if (digit < 0) {
                return false;
            }
            // Leading zeros don't count towards the 16 digits, so "$" with twenty zeros and a 1
            // reads as 1.
            if (significant > 0 || digit != 0) {
                if (++significant > kMaxHexDigits) {
                    return false;
                }
                pattern = (pattern << 4) | static_cast<std::uint64_t>(digit);
            }
        }
        // A "-" negates modulo 2^64, without a range test.
        out = ToSigned(negative ? (0 - pattern) : pattern);
        return true;
    }

    // Leading zeros never count; nineteen significant digits always fit in
    // 64 unsigned bits, so the range test can wait until the end.
    while (i < n && text[i] == '0') {
        ++i;
    }
    if (n - i > kMaxDecimalDigits) {
        return false;
    }
    std::uint64_t magnitude = 0;
    for (; i < n; ++i) {
        // The cast wraps characters below "0" to large values ("/" becomes 255), so one comparison
        // rejects both sides.
        const auto digit = static_cast<unsigned char>(text[i] - '0');
        if (digit > 9) {
            return false;
        }
        magnitude = magnitude * 10 + digit;
    }
    // "-9223372036854775808" passes, while the same digits without the sign fail.
    if (magnitude > (negative ? kMaxNegativeMagnitude : kMaxPositive)) {
        return false;
    }
    out = ToSigned(negative ? (0 - magnitude) : magnitude);
    return true;
}

} // namespace

EConvertError::EConvertError(std::string_view text)
    : std::runtime_error("'" + std::string(text) + "' is not a valid integer value") {}

std::int64_t ParseInt64(std::string_view text) {
    std::int64_t value = 0;
    if (!TryParseInt64(text, value)) {
        throw EConvertError(text);
    }
    return value;
}

std::int64_t ParseInt64Or(std::string_view text, std::int64_t def) noexcept {
    std::int64_t value = 0;
    return TryParseInt64(text, value) ? value : def;
}

std::string FormatDecimal(std::int64_t value) {
    // The longest result, the signed minimum, takes 20 characters, so to_chars always has room.
    std::array<char, 24> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

std::string UnsignedDecimal(std::uint64_t word) {
    std::array<char, 24> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), word);
    return std::string(buffer.data(), result.ptr);
}

std::string FormatHex(std::int64_t value, std::int32_t minDigits) {
    std::string text;
    AppendHex(text, value, minDigits);
    return text;
}

void AppendHex(std::string& text, std::int64_t value, std::int32_t minDigits) {
    std::array<char, kMaxHexDigits> buffer; // filled from the end
    std::size_t start = buffer.size();
    std::uint64_t pattern = ToPattern(value);
    // Runs at least once, so zero still yields one digit.
    do {
        buffer[--start] = kHexDigits[pattern & 0xF];
        pattern >>= 4;
    } while (pattern != 0);
    // Padding only lengthens: 255 gives "00FF" for 4 and "FF" for 1. A minDigits outside 1 to 16
    // is ignored.
    if (minDigits >= 1 && minDigits <= static_cast<std::int32_t>(kMaxHexDigits)) {
        const std::size_t wanted = buffer.size() - static_cast<std::size_t>(minDigits);
        while (start > wanted) {
            buffer[--start] = '0';
        }
    }
    text.append(buffer.data() + start, buffer.size() - start);
}

std::string FormatInBase(std::int64_t value, TBaseFormat base, std::int32_t hexMinDigits) {
    switch (base) {
    case TBaseFormat::Number:
        return FormatDecimal(value);
    case TBaseFormat::Binary:
        return Int64ToBinText(value);
    case TBaseFormat::HexaDecimal:
        break;
    }
    // Any other base code shows as hexadecimal.
    std::string text;
    text.reserve(kMaxHexDigits + 1);
    text += '$';
    text += FormatHex(value, hexMinDigits);
    return text;
}

std::string Int64ToBinText(std::int64_t value) {
    std::array<char, 64> buffer{};
    std::size_t start = buffer.size();
    std::uint64_t pattern = ToPattern(value);
    do {
        buffer[--start] = static_cast<char>('0' + (pattern & 1U));
        pattern >>= 1;
    } while (pattern != 0);
    return std::string(buffer.data() + start, buffer.size() - start);
}

std::int64_t BinTextToInt64(std::string_view text) noexcept {
    std::uint64_t pattern = 0;
    for (const char c : text) {
        if (c != '0' && c != '1') {
            // One bad character anywhere voids the whole text, even ahead of the last 64; an empty
            // text also gives 0.
            return 0;
        }
        // Shifting out the top bit keeps only the last 64 digits.
        pattern = (pattern << 1) | static_cast<std::uint64_t>(c - '0');
    }
    return ToSigned(pattern);
}

std::string Word32ToBinText(std::int64_t value) {
    const auto word = static_cast<std::uint32_t>(ToPattern(value) & 0xFFFFFFFFU);
    if (word == 0) {
        return std::string(32, '0');
    }
    // The unsigned word widens to a non-negative value, so -1 gives 32 ones, not 64.
    return Int64ToBinText(static_cast<std::int64_t>(word));
}

} // namespace flagmill
