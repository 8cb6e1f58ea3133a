#pragma once
// The model of one flag word, whichever file describes it: the bit names the
// boxes show, aliases, fields with named values, named combinations, the
// group that holds the bits 32 to 63 of a wider word, and the word's width.
// The readers (IniFlagGroup.h for a section of an INI file, SvdDevice.h for
// a register of an SVD file) build it; the window and the command line use it
// alone.
//
// Two kinds of group:
//  - a vector group of an INI file: 32 bits, captions from BitN, value names
//    of its fields are terms of their own ("O_RDONLY");
//  - a register: 8, 16, 32 or 64 bits (registerFields set), made of fields
//    whose values are written "FIELD=VALUE", value names being local to their
//    field ("PLLSRC=HSI"); a one-bit field without named values is a bit name.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace flagmill {

inline constexpr int kBitCount = 32;
inline constexpr int kMaxWordBits = 64;

// "Bit " and the bit number: the caption of a box without a name.
std::string DefaultBitCaption(int bit);

// Entry n is the name of bit n; entry 0 is never read.
using TGroupNames = std::array<std::string, kBitCount + 1>;

// The names of a group with no names: every bit shows its default caption, as
// under "None".
TGroupNames UnnamedGroup();

// A name and its aliases: names.front() is what expressions write.
using TNameList = std::vector<std::string>;

struct TFieldValue final {
    std::uint64_t value = 0; // within the field's mask, as the word holds it
    TNameList names;
    // Bits of the mask whose state does not matter: the value names every
    // word whose other bits of the field equal value's. 0 for INI fields.
    std::uint64_t dontCare = 0;
    std::string description{}; // may be empty
};

struct TFlagField final {
    std::uint64_t mask = 0;          // contiguous for registers
    std::string name;                // the mask's own name ("O_ACCMODE"), may be empty
    std::vector<TFieldValue> values; // ascending by value
    std::string description{};       // may be empty
    // The name of every value no entry of values names (a register's
    // isDefault), empty without one.
    std::string otherValues{};
    // Names of values that are only written to the register, never read
    // back: accepted when reading an expression, never written.
    std::vector<TFieldValue> writeOnlyValues{};
};

struct TCombination final {
    std::uint64_t mask = 0; // two or more bits
    TNameList names;
};

struct TDefinitionProblem final {
    std::string key;     // the entry as the file spells its key ("Field2.7"),
                         // or the element of an SVD file ("register RCC:CR")
    std::string message; // why it was skipped, one sentence without a full stop
};

// How a trace writes a word of single bits, where it differs from names
// joined by "|".
enum class TTraceStyle : std::uint8_t { Names, Shifts, Signals };

struct TFlagGroup final {
    // 32 for an INI group (64 with its Upper group); 8, 16, 32 or 64 for a register.
    int width = kBitCount;
    // Fields written "FIELD=VALUE", as a register's are.
    bool registerFields = false;
    // Entry n is bit n's caption: the value of BitN, or "Bit n" when absent.
    TGroupNames captions;
    // The captions of bits 33 to 64 of a 64-bit register (entry n is bit 32 + n).
    TGroupNames upperCaptions;
    // Entry n holds the further names of bit n from AliasN.
    std::array<TNameList, kBitCount + 1> aliases;
    std::vector<TFlagField> fields;
    std::vector<TCombination> combinations;
    TNameList zeroNames;                         // from Zero: what the word 0 is written as
    std::string upperGroup;                      // the group name Upper gives, empty without one
    TNameList places;                            // from Where: where the word is met, as written
    std::string description;                     // a register's description, may be empty
    std::uint64_t octalBits = 0;                 // from OctalBits
    TTraceStyle traceStyle = TTraceStyle::Names; // from TraceStyle
    std::vector<TDefinitionProblem> problems;

    // The caption of bit 1 to width.
    const std::string& Caption(int bit) const;
};

// A group with captions only, as a file without the new entries gives.
TFlagGroup FlagGroupOfCaptions(const TGroupNames& captions);

// The name a field listing shows for a field's value (as the word holds it,
// within the mask): its first name, or a don't-care value's or isDefault's
// name, or empty when none names it. Expressions may write a number where a
// name names more than one value.
std::string FieldValueName(const TFlagField& field, std::uint64_t value);

// The lowest and highest bit of a mask, counted from 0; -1 for 0.
int LowestBitOf(std::uint64_t mask);
int HighestBitOf(std::uint64_t mask);

} // namespace flagmill
