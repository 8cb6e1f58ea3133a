#pragma once
// Which groups name a constant: every bit, field value and combination of
// every listed group whose name or alias matches a text, for the command
// line's --find and the window's Find Name.

#include <string>
#include <string_view>
#include <vector>

#include "definitions/IniSnapshot.h"

namespace flagmill {

struct TNameMatch final {
    std::string codeBase;
    std::string group;
    // What the name stands for, as --find prints it: "Bit 5", or the field
    // or combination with its mask ("field O_ACCMODE $3", "combination $101000").
    std::string place;
    std::string name;   // the matching name (an alias when the alias matched)
    int lowestBit = 0;  // 1 to 32: the box that shows the term's lowest bit
    bool exact = false; // the name equals the text, letter case aside
};

// Exact matches first, then names that contain the text, both without regard
// to the case of ASCII letters; within each, in the order the window's lists
// show code bases and groups, then by lowest bit. An empty text matches
// nothing.
std::vector<TNameMatch> FindNames(const TIniSnapshot& file, std::string_view text);

} // namespace flagmill
