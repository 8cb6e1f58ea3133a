#pragma once
// A word as --encode prints it: decimal, "$" hexadecimal and binary.

#include <cstdint>
#include <string>

namespace flagmill {

// For a 32-bit word the window's three fields: decimal, "$" hexadecimal
// without padding and the binary field's text. For a 64-bit word: unsigned
// decimal, "$" and 16 hexadecimal digits, and 64 binary digits, bit 63 first,
// so that every bit keeps its column. The forms are joined by separator.
std::string EncodedForms(std::uint64_t word, int widthBits, char separator);

// Each of the three forms alone.
std::string DecimalForm(std::uint64_t word, int widthBits);
std::string HexForm(std::uint64_t word, int widthBits);
std::string BinaryForm(std::uint64_t word, int widthBits);

} // namespace flagmill
