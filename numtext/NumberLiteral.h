#pragma once
// A number as programmers copy it from C, a header, a trace or /proc:
// decimal, C's octal with a leading 0 ("0644"), "0o" octal, "0x"/"0X" and "$"
// hexadecimal, "0b"/"0B" binary, with C's "u"/"l" suffixes ("0x80000000UL").
// What the command line and the names expression read; the number fields
// keep their own rules (NumText.h).
//
// A number without a prefix is read as C reads it, or, when asked, as
// hexadecimal (as /proc prints masks and capability sets) or octal (as
// `stat -c %a` prints a mode). Where C's rule and /proc's convention part, a
// number is an error rather than a guess: a text of exactly 8 or 16 digits
// that begins with 0 and has no sign or suffix is how /proc writes a mask
// ("0000000000010000"), which C would read as octal; it reads only when both
// readings agree (a single significant digit from 0 to 7, "00000000").

#include <cstdint>
#include <string>
#include <string_view>

namespace flagmill {

enum class TNumberFault : std::uint8_t {
    None,
    Empty,         // no text at all
    NotANumber,    // not a number in any of the forms
    HexNoPrefix,   // hexadecimal digits without "0x" or "$": the message suggests "0x…"
    MaskNoPrefix,  // a mask as /proc writes it, which C's rules would misread (see above)
    BadDigit,      // a digit outside its base: "09", "0b102", "0o8"
    TooWide,       // more bits than the word holds
    NegativeNotDec // a sign before a non-decimal number, or where no sign may stand
};

// How a number without a prefix reads: as C reads it (decimal, or octal
// after a leading 0), as hexadecimal (as /proc prints masks and capability
// sets), or as octal (as "stat -c %a" prints a mode).
enum class TUnprefixedBase : std::uint8_t { C, Hex, Octal };

struct TNumberReading final {
    TNumberFault fault = TNumberFault::None;
    // The word's bits when fault is None: a negative decimal is its two's
    // complement in widthBits bits.
    std::uint64_t value = 0;

    bool Ok() const { return fault == TNumberFault::None; }
};

// text without blanks around it. widthBits is 32 or 64: a value needing more
// bits is TooWide. A leading "-" is accepted on decimal numbers only when
// allowNegative, down to -2^(widthBits-1). With unprefixed Hex, a text of
// exactly 8 or 16 hex digits is hexadecimal even when it begins with "0b".
TNumberReading ReadNumberLiteral(std::string_view text, int widthBits, bool allowNegative,
                                 TUnprefixedBase unprefixed = TUnprefixedBase::C);

// What every reader says of a text with nothing in it (or only blanks): a
// number, an expression, a definitions value.
inline constexpr std::string_view kNothingToRead = "nothing to read";

// One sentence without a full stop, naming the text (QuotedInput.h: at most
// 80 characters of it) and, for TooWide, the width:
// "\"4294967296\" does not fit a 32-bit word",
// "\"ff\" is not a number; hexadecimal needs a prefix: 0xff". unprefixed is
// the one the text was read with.
std::string DescribeNumberFault(std::string_view text, TNumberFault fault, int widthBits,
                                TUnprefixedBase unprefixed = TUnprefixedBase::C);

// The value of a hexadecimal digit of either case, or -1 for any other
// character.
int HexDigitValue(char c);

} // namespace flagmill
