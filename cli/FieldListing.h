#pragma once
// --fields: a word read field by field, as register viewers show it. One line
// per field, from the highest bit down, zeros included, then for the bits
// that no field covers, one line per set bit; five columns separated by tabs:
//
//   [msb:lsb]   the field's bits, counted from 0 ("[22:22]" for one bit)
//   NAME        the field's name, or the bit's caption
//   VALUE       the field's value counted from its lowest bit, written as an
//               expression writes it: decimal below 8, "$" hex from 8 on
//   VALUE NAME  the name of that value, or empty
//   DESCRIPTION the field's description, at most 80 characters, or empty

#include <cstdint>
#include <string>
#include <vector>

#include "definitions/FlagGroup.h"

namespace flagmill {

// halves: the word's group, then the group of its bits 32 to 63 if it has one
// (an INI group's Upper group). width is the word's.
std::string FieldLines(const std::vector<TFlagGroup>& halves, int width, std::uint64_t word);

// A field's number as an expression writes it: decimal below 8, "$" hex
// from 8 on.
std::string FieldNumber(std::uint64_t value);

} // namespace flagmill
