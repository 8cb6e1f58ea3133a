/*
 * Turns one word into text in three bases. Each form branches on the width: 64 takes the whole
 * word, and any other width is cut to its low 32 bits first, so higher bits do not show.
 */
#include "cli/WordForms.h"

#include "numtext/NumText.h"

namespace flagmill {

namespace {

constexpr int kWideBits = 64;
constexpr int kWideHexDigits = 16;

std::string PaddedBinary(std::uint64_t word) {
    std::string digits(kWideBits, '0');
    for (int bit = 0; bit < kWideBits; ++bit) {
        if ((word >> bit) & 1U) {
            // The leftmost digit is bit 63, so bit 0 lands at index 63.
            digits[static_cast<std::size_t>(kWideBits - 1 - bit)] = '1';
        }
    }
    return digits;
}

// The masked value fits a signed 64-bit number without turning negative: 0xFFFFFFFF stays
// 4294967295 and does not become -1.
std::int64_t Low32(std::uint64_t word) {
    return static_cast<std::int64_t>(word & 0xFFFFFFFFU);
}

} // namespace

std::string DecimalForm(std::uint64_t word, int widthBits) {
    return widthBits == kWideBits ? UnsignedDecimal(word) : FormatDecimal(Low32(word));
}

std::string HexForm(std::uint64_t word, int widthBits) {
    // The same pattern as a signed number, for FormatHex.
    return widthBits == kWideBits ? "$" + FormatHex(static_cast<std::int64_t>(word), kWideHexDigits)
                                  : "$" + FormatHex(Low32(word), 1);
}

std::string BinaryForm(std::uint64_t word, int widthBits) {
    return widthBits == kWideBits ? PaddedBinary(word) : Word32ToBinText(Low32(word));
}

std::string EncodedForms(std::uint64_t word, int widthBits, char separator) {
    return DecimalForm(word, widthBits) + separator + HexForm(word, widthBits) + separator +
           BinaryForm(word, widthBits);
}

} // namespace flagmill
