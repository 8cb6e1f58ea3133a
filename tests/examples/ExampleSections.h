#pragma once
// The example definitions file as its lines stand, read without the definitions reader, which
// cuts long values and long lists: the library's checks measure the file before any reader could
// hide a fault.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace flagmill {

struct TRawSection final {
    std::string name;
    std::vector<std::string> comment;                      // the ";" lines right above it
    std::vector<std::pair<std::string, std::string>> keys; // key, value in file order
};

std::vector<TRawSection> ReadRawSections(const std::string& fileName);

// One name a group gives, with the value it stands for in the group's 32-bit word.
struct TNamedValue final {
    std::string key;  // the entry as the file spells it ("Bit5", "Field1.2", "Combination1")
    std::string name; // one name of the entry (a bit's first name or an alias)
    std::uint64_t value = 0;
};

// What the entries of a group's section say, or why one says nothing a reader takes.
struct TGroupEntries final {
    std::vector<TNamedValue> names;
    std::string upperGroup;          // the value of Upper, empty without one
    std::vector<std::string> faults; // "Field1.x: <why>" for an entry that does not read
};

// The names of BitN, AliasN, FieldK (the mask's own name), FieldK.VALUE and CombinationK, in file
// order; a number may be decimal or "$"/"0x" hexadecimal.
TGroupEntries EntriesOf(const TRawSection& section);

// The names of one entry's value, "|" separating a name from its aliases.
std::vector<std::string> NamesOfValue(std::string_view value);

} // namespace flagmill
