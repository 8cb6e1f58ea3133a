#pragma once
// A word written as the names of its bits, "O_WRONLY | O_CREAT | $80000000",
// and read back: what Copy Names and Paste Names of the window and the
// command line's --decode and --encode share.
//
// Names are those of one vector group, entry n naming bit n (1 to 32). A bit
// whose name is empty or its default caption "Bit n" has no name of its own.

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "definitions/BitNames.h"

namespace flagmill {

// The names of the set bits from bit 1 up, joined by " | ", then the unnamed
// set bits as one "$" hexadecimal literal; "0" for the word 0.
std::string FormatBitExpression(std::uint32_t word, const TGroupNames& names);

// A number as a typed number is read: ParseInt64's decimal and "$"/"0x"
// hexadecimal, or "0b"/"0B" and up to 64 significant binary digits, which
// BinTextToInt64 weighs. Empty when the text is none of these.
std::optional<std::int64_t> ParseNumberText(std::string_view text);

// Why a term of an expression was not understood.
enum class TTermFault : std::uint8_t {
    NoText,    // the whole text is blank
    Empty,     // nothing between two bars, or before or after one
    Unknown,   // neither a name of the group, "Bit n" nor a number
    Ambiguous, // a name that several bits share
    BadNumber, // looks like a number but does not convert
    BeyondWord // a number outside 0 to $FFFFFFFF
};

struct TBadTerm final {
    std::string term; // as written, without the blanks around it
    TTermFault fault = TTermFault::Unknown;
    std::vector<int> bits; // the bits an ambiguous name names
};

// The word an expression stands for, or every term that was not understood.
struct TExpressionReading final {
    std::uint32_t word = 0;
    std::vector<TBadTerm> badTerms;

    bool Understood() const { return badTerms.empty(); }
};

// Terms are joined by "|"; blanks (spaces, tabs, line ends) around a term do
// not count. A term is a name of the group (exact, letter case included),
// "Bit n" for n from 1 to 32, or a number literal: decimal, "$" or "0x"
// hexadecimal, or "0b" binary, taken as a mask of 0 to $FFFFFFFF. A name of
// the group wins over the other two readings, so that every expression
// FormatBitExpression writes reads back to its word.
TExpressionReading ReadBitExpression(std::string_view text, const TGroupNames& names);

// One sentence per bad term, each on a line of its own; past maxLines, one
// line counts the rest, so that a pasted megabyte stays a readable message.
std::string DescribeBadTerms(const std::vector<TBadTerm>& badTerms,
                             std::size_t maxLines = std::numeric_limits<std::size_t>::max());

} // namespace flagmill
