#pragma once
// The three number fields' texts of a word, and a field's text read back, in
// the word's width: 32 bits as the fields have always shown them, or 64 bits
// while the Names panel shows a 64-bit word (decimal without a sign, "$"
// hexadecimal, binary). No toolkit here.

#include <cstdint>
#include <string>
#include <string_view>

#include "numtext/NumText.h"

namespace flagmill {

struct TWordTexts final {
    std::string decimal;
    std::string hex;
    std::string binary;
};

// widthBits is 32 (the low 32 bits of word) or 64.
TWordTexts WordFieldTexts(std::uint64_t word, int widthBits);

// The word a field of that base holds: what the field's own reading gives
// (0 for a text that does not convert), cut to widthBits; at 64 bits a
// decimal above the signed range reads as the unsigned word it writes.
std::uint64_t ReadWordField(std::string_view text, TBaseFormat base, int widthBits);

} // namespace flagmill
