/*
 * Converts between UTF-8 bytes and code points, and counts characters by decoding them. A
 * malformed sequence does not stop the decoding: it yields the replacement character and moves on
 * by one byte, so loops over a text always advance.
 */
#include "numtext/Utf8Chars.h"

namespace flagmill {

namespace {

constexpr bool IsContinuation(unsigned char byte) noexcept {
    return (byte & 0xC0U) == 0x80U;
}

// Length of the sequence a lead byte announces; 0 for a byte that cannot lead.
constexpr std::size_t SequenceLength(unsigned char lead) noexcept {
    if (lead < 0x80U) {
        return 1;
    }
    if ((lead & 0xE0U) == 0xC0U) {
        return 2;
    }
    if ((lead & 0xF0U) == 0xE0U) {
        return 3;
    }
    if ((lead & 0xF8U) == 0xF0U) {
        return 4;
    }
    // Continuation bytes (0x80 to 0xBF) and 0xF8 upwards.
    return 0;
}

} // namespace

char32_t DecodeMultiByteChar(std::string_view text, std::size_t& offset) noexcept {
    const auto lead = static_cast<unsigned char>(text[offset]);
    const std::size_t length = SequenceLength(lead);
    if (length == 1) {
        ++offset;
        return lead;
    }
    // A sequence cut off by the end of the text gives one replacement per byte: E2 82 counts as
    // two characters.
    if (length == 0 || offset + length > text.size()) {
        ++offset;
        return kReplacementChar;
    }
    // Keeps the lead byte's payload bits: five for length 2, four for 3, three for 4. C3 A9 gives
    // 3, then 3 * 64 + 0x29 = 0xE9.
    char32_t c = lead & (0xFFU >> (length + 1));
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[offset + i]);
        if (!IsContinuation(byte)) {
            // Skips the lead byte alone, so the byte that broke the sequence is decoded next: C3
            // 41 gives a replacement, then "A".
            ++offset;
            return kReplacementChar;
        }
        c = (c << 6) | (byte & 0x3FU);
    }
    offset += length;
    return c;
}

std::int32_t CharCount(std::string_view text) noexcept {
    std::int32_t count = 0;
    for (std::size_t offset = 0; offset < text.size();) {
        DecodeChar(text, offset);
        ++count;
    }
    return count;
}

void AppendChar(std::string& text, char32_t c) {
    if (c < 0x80U) {
        text += static_cast<char>(c);
    } else if (c < 0x800U) {
        text += static_cast<char>(0xC0U | (c >> 6));
        text += static_cast<char>(0x80U | (c & 0x3FU));
    } else if (c < 0x10000U) {
        text += static_cast<char>(0xE0U | (c >> 12));
        text += static_cast<char>(0x80U | ((c >> 6) & 0x3FU));
        text += static_cast<char>(0x80U | (c & 0x3FU));
    } else if (c > 0x10FFFFU) {
        // Recurses once, as U+FFFD takes the three-byte branch.
        AppendChar(text, kReplacementChar);
    } else {
        text += static_cast<char>(0xF0U | (c >> 18));
        text += static_cast<char>(0x80U | ((c >> 12) & 0x3FU));
        text += static_cast<char>(0x80U | ((c >> 6) & 0x3FU));
        text += static_cast<char>(0x80U | (c & 0x3FU));
    }
}

} // namespace flagmill
