#pragma once
// The example definitions file for the library's checks, in two views: its lines as they stand
// (for the limits, which a reader would hide by cutting, and for the comments), and each group's
// names as the definitions reader takes them.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "definitions/FlagGroup.h"

namespace flagmill {

std::string ExampleFileName();

struct TRawSection final {
    std::string name;
    std::vector<std::string> comment;                      // the ";" lines right above it
    std::vector<std::pair<std::string, std::string>> keys; // key, value in file order
};

std::vector<TRawSection> ReadRawSections(const std::string& fileName);

// The comment above a section as one line of text, without the ";" and the blanks that start
// its lines.
std::string CommentText(const TRawSection& section);

enum class TNameKind : std::uint8_t { Bit, Alias, Field, FieldValue, Combination, Zero };

// One name a group gives, with what it stands for in the group's 32-bit word: a bit (an alias
// too), a field's mask, a field value as the word holds it (0 too), a combination's bits, the
// word 0.
struct TNamedValue final {
    std::string name;
    std::uint32_t value = 0;
    TNameKind kind = TNameKind::Bit;
    std::string where; // the entry that gives it, for messages: "Bit5", "Field $3 value $1"
};

// Every name of a group as the reader took it: the captions of BitN (not the default "Bit n"),
// aliases, fields' own names, field values, combinations, names of the word 0.
std::vector<TNamedValue> NamesOf(const TFlagGroup& group);

} // namespace flagmill
