#pragma once
// A flag word as names, written and read: one group's 32 bits, or a group and
// its Upper group as one 64-bit word. Built once per group and reused for
// every word, so that writing or reading costs one pass over the word or the
// text.
//
// Writing gives the terms in the order of their lowest bit: a named field
// value (zero too) at the field's lowest bit, a combination whose bits are all
// set, single-bit names; then every bit no term covers, as one unpadded "$"
// literal. The word 0 is "0" unless a field names its zero value. A name that
// could not be read back as its own (one with "|" in it, blanks at its ends,
// one that reads as a number or "Bit n", one that several bits share) is
// written as part of the literal instead.
//
// Reading takes terms joined by "|", blanks around them not counting: a name
// or alias of a bit, a field value or a combination; "Bit n" (n up to the
// width); a number in any form ReadNumberLiteral reads, as a mask within the
// width. Every text Format writes reads back to its word.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "definitions/FlagGroup.h"

#include "numtext/NumberLiteral.h"

namespace flagmill {

// Why a term of an expression was not understood.
enum class TTermFault : std::uint8_t {
    NoText,    // the whole text is blank
    Empty,     // nothing between two bars, or before or after one
    Unknown,   // neither a name of the group, "Bit n" nor a number
    Ambiguous, // a name that several bits share
    BadNumber, // looks like a number but does not convert
    BeyondWord // a number wider than the word
};

// Bad terms kept by a reading, and the characters kept of each: what a
// message shows, so that any text costs bounded memory.
inline constexpr std::size_t kKeptBadTerms = 10;
inline constexpr std::size_t kKeptTermChars = 80;

struct TBadTerm final {
    std::string term; // as written without the blanks around it, cut to
                      // kKeptTermChars characters with "…"
    TTermFault fault = TTermFault::Unknown;
    std::vector<int> bits; // the bits an ambiguous name names
    std::string detail;    // for number faults: DescribeNumberFault's sentence
};

// The word an expression stands for, or the first bad terms and a count of
// the rest.
struct TExpressionReading final {
    std::uint64_t word = 0;
    std::vector<TBadTerm> badTerms; // at most kKeptBadTerms
    std::size_t moreBadTerms = 0;   // bad terms past those kept

    bool Understood() const { return badTerms.empty(); }
};

class TFlagWord final {
public:
    // 32 bits with their default captions, as under "None".
    TFlagWord();
    explicit TFlagWord(const TFlagGroup& group);
    // low's bits 1 to 32 are the word's bits 1 to 32, upper's the bits 33 to 64.
    TFlagWord(const TFlagGroup& low, const TFlagGroup& upper);
    // The word of a group with registerFields, that width and those fields
    // and nothing else, built without making the group.
    static TFlagWord OfRegister(int width, const std::vector<TFlagField>& fields);

    int Width() const; // 32 or 64

    std::string Format(std::uint64_t word) const;
    // Format's text added at the end of text, which keeps its room.
    void AppendFormat(std::string& text, std::uint64_t word) const;
    // The low group's OctalBits: the bits a trace writes as one octal number.
    std::uint64_t OctalBits() const;
    // The low group's TraceStyle.
    TTraceStyle TraceStyle() const;
    // unprefixed: how a number term without a prefix reads (NumberLiteral.h).
    TExpressionReading Read(std::string_view text,
                            TUnprefixedBase unprefixed = TUnprefixedBase::C) const;

private:
    struct TCompiled;
    explicit TFlagWord(std::shared_ptr<const TCompiled> compiled);
    std::shared_ptr<const TCompiled> compiled_;
};

// One sentence per kept bad term, each on a line of its own, then a line
// that counts the rest; lower case and without full stops, as messages after
// "flagmill: " read.
std::string DescribeBadTerms(const TExpressionReading& reading);

} // namespace flagmill
