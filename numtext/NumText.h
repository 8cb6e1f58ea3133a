#pragma once
// Conversions between signed 64-bit values and the decimal, "$" hexadecimal
// and binary texts the number fields show. Pure functions, no toolkit.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace flagmill {

enum class TBaseFormat : std::uint8_t { Number, Binary, HexaDecimal };

// Raised by ParseInt64 for a text that does not convert; what() is the message
// "'<text>' is not a valid integer value".
class EConvertError : public std::runtime_error {
public:
    explicit EConvertError(std::string_view text);
};

// Optional blanks (spaces only), an optional sign, then decimal digits or
// "$"/"0x"/"0X" with up to 16 significant hex digits; nothing may follow.
std::int64_t ParseInt64(std::string_view text);
std::int64_t ParseInt64Or(std::string_view text, std::int64_t def) noexcept;

std::string FormatDecimal(std::int64_t value);
// The word as an unsigned number: all 64 bits weigh, 18446744073709551615 at most.
std::string UnsignedDecimal(std::uint64_t word);
// Upper-case hex digits of the two's-complement pattern, without prefix,
// left-padded with zeros to minDigits when that lies in 1..16.
std::string FormatHex(std::int64_t value, std::int32_t minDigits);
// FormatHex's digits added at the end of text.
void AppendHex(std::string& text, std::int64_t value, std::int32_t minDigits);
// The text a field of that base shows; hexadecimal carries the "$".
std::string FormatInBase(std::int64_t value, TBaseFormat base, std::int32_t hexMinDigits);

// "0" for zero, the shortest digits for positive values, all 64 bits for negative ones.
std::string Int64ToBinText(std::int64_t value);
// The last 64 characters weighted as bits; 0 for any character but "0" and "1".
std::int64_t BinTextToInt64(std::string_view text) noexcept;
// The low 32 bits without leading zeros, but 32 zeros when they are all clear.
std::string Word32ToBinText(std::int64_t value);

} // namespace flagmill
