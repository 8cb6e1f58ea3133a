/*
 * Converts a word to the number fields' texts and back, with one threshold for both directions:
 * below 64 bits the upper half is dropped, otherwise the whole word counts.
 */
#include "app/WordFieldTexts.h"

#include <charconv>

namespace flagmill {

namespace {

constexpr int kWideBits = 64;

// As Word32ToBinText at 64 bits: no leading zeros, but all 64 when clear.
std::string Word64ToBinText(std::uint64_t word) {
    if (word == 0) {
        return std::string(kWideBits, '0');
    }
    std::string digits;
    for (int bit = kWideBits - 1; bit >= 0; --bit) {
        const bool set = ((word >> bit) & 1U) != 0;
        // Zeros are skipped until the first set bit, so 5 gives "101".
        if (set || !digits.empty()) {
            digits += set ? '1' : '0';
        }
    }
    return digits;
}

} // namespace

TWordTexts WordFieldTexts(std::uint64_t word, int widthBits) {
    if (widthBits < kWideBits) {
        // The mask keeps the value non-negative: 0xFFFFFFFF reaches the formatters as 4294967295,
        // not -1.
        const auto value = static_cast<std::int64_t>(word & 0xFFFFFFFFU);
        return {FormatDecimal(value), "$" + FormatHex(value, 1), Word32ToBinText(value)};
    }
    const auto bits = static_cast<std::int64_t>(word); // same pattern, for FormatHex
    return {UnsignedDecimal(word), "$" + FormatHex(bits, 1), Word64ToBinText(word)};
}

std::uint64_t ReadWordField(std::string_view text, TBaseFormat base, int widthBits) {
    std::uint64_t word = 0;
    if (base == TBaseFormat::Binary) {
        word = static_cast<std::uint64_t>(BinTextToInt64(text));
    } else {
        word = static_cast<std::uint64_t>(ParseInt64Or(text, 0));
        std::uint64_t wide = 0;
        const char* end = text.data() + text.size();
        // An unsigned from_chars stops at a minus sign, so "-1" keeps the signed reading; digits
        // beyond 64 bits still reach the end but leave wide at 0.
        if (base == TBaseFormat::Number && widthBits >= kWideBits && !text.empty() &&
            std::from_chars(text.data(), end, wide).ptr == end) {
            word = wide;
        }
    }
    return widthBits >= kWideBits ? word : word & 0xFFFFFFFFU;
}

} // namespace flagmill
