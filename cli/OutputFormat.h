#pragma once
// The forms --format chooses for what --decode and --encode print.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "definitions/FlagWord.h"

namespace flagmill {

enum class TOutputFormat : std::uint8_t {
    Standard, // as ever: names joined by " | "; the three forms of --encode
    C,        // --encode: the word in C's hexadecimal, "0x80241"
    Decimal,  // --encode: the decimal form alone
    Hex,      // --encode: the "$" hexadecimal form alone
    Strace    // --decode: names joined by "|", other bits as 0x…, OctalBits in octal;
              // capability and signal sets as the group's TraceStyle says
};

// The format of a --format value ("c", "decimal", "hex", "strace").
std::optional<TOutputFormat> OutputFormatNamed(std::string_view name);
// The --format values, for messages: "c, decimal, hex or strace".
const char* OutputFormatNames();
// Whether --decode, else --encode, writes in the format.
bool DecodeWrites(TOutputFormat format);
bool EncodeWrites(TOutputFormat format);

// value as --decode writes it in format.
std::string DecodedText(const TFlagWord& word, std::uint64_t value, TOutputFormat format);
// word as --encode writes it in format; the standard's three forms are joined
// by separator.
std::string EncodedText(std::uint64_t word, int widthBits, TOutputFormat format, char separator);

} // namespace flagmill
