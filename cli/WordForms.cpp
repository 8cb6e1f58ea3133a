/*
 * Turns one word into decimal, hexadecimal and binary text. EncodedForms picks the layout by
 * width, and the two helpers serve the 64-bit one.
 */
#include "cli/WordForms.h"

#include <charconv>

#include "numtext/NumText.h"

namespace flagmill {

namespace {

constexpr int kWideBits = 64;
constexpr int kWideHexDigits = 16;

std::string UnsignedDecimal(std::uint64_t word) {
    // The largest 64-bit value has 20 decimal digits, so to_chars has room enough and its error
    // code is not read.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, word).ptr;
    return std::string(digits, end);
}

std::string PaddedBinary(std::uint64_t word) {
    std::string digits(kWideBits, '0');
    for (int bit = 0; bit < kWideBits; ++bit) {
        if ((word >> bit) & 1U) {
            // The lowest bit goes to the last column: the word 5 sets columns 63 and 61.
            digits[static_cast<std::size_t>(kWideBits - 1 - bit)] = '1';
        }
    }
    return digits;
}

} // namespace

std::string EncodedForms(std::uint64_t word, int widthBits, char separator) {
    std::string forms;
    if (widthBits == kWideBits) {
        const auto bits = static_cast<std::int64_t>(word); // same pattern, for FormatHex
        forms = UnsignedDecimal(word) + separator + "$" + FormatHex(bits, kWideHexDigits) +
                separator + PaddedBinary(word);
    } else {
        // Widths other than 64 land here and lose the upper half.
        const auto value = static_cast<std::int64_t>(word & 0xFFFFFFFFU);
        forms = FormatDecimal(value) + separator + "$" + FormatHex(value, 1) + separator +
                Word32ToBinText(value);
    }
    return forms;
}

} // namespace flagmill
