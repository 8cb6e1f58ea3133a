#pragma once
// Which groups name a constant: every bit, field value and combination of
// every listed group whose name or alias matches a text, every place where a
// group's word is met (its Where entry) that matches it, and, for a text that
// reads as a number, every name whose value it is; for the command line's
// --find and the window's Find Name.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "definitions/IniSnapshot.h"

namespace flagmill {

// What a match stands for.
enum class TMatchKind : std::uint8_t {
    Bit,         // a bit's caption or alias
    Field,       // a field's own name
    FieldValue,  // a named value of a field
    Zero,        // a name of the word 0
    Combination, // a named set of bits
    Place,       // a place where the group's word is met: no bit at all
};

// How it matches the text.
enum class TMatchHow : std::uint8_t {
    Value,    // the text is a number, and the name stands for that value
    Exact,    // the name equals the text, letter case aside
    Contains, // the name contains the text, letter case aside
};

struct TNameMatch final {
    std::string codeBase;
    std::string group;
    // What the name stands for, as --find prints it: "bit 19 $80000", the
    // field or combination with its mask ("field O_ACCMODE $3",
    // "combination $101000"), "zero", or "where" for a place.
    std::string place;
    std::string name;   // the matching name (an alias when the alias matched), or the place
    int lowestBit = 0;  // 1 to 32: the box that shows the term's lowest bit; 0 for a place
    bool exact = false; // the name equals the text, letter case aside
    TMatchKind kind = TMatchKind::Bit;
    TMatchHow how = TMatchHow::Contains;
    std::uint32_t value = 0;  // the bits the name stands for in its group (0 for a place)
    bool inWholeWord = false; // found by its value in a 64-bit word, as its upper half
};

struct TGroupName final {
    std::string codeBase;
    std::string group;
    // For the upper half of a 64-bit word: the low half's group. A number
    // then also finds the group's names by their value in the whole word,
    // and their place counts the word's bits ("bit 34 $400000000").
    std::string lowHalf;
};

// Every listed group, in the order the window's lists show code bases and
// groups ("None" left out).
std::vector<TGroupName> ListedGroupNames(const TIniSnapshot& file);

// How a bit is named in the program's own words: counted from 0, with its
// value in "$" hexadecimal ("bit 19 $80000" for the box "Bit 20").
std::string BitPlace(int box);
// The same for a bit counted from the word's bit 0 (0 to 63).
std::string WordBitPlace(int bit);

// For a text that reads as a number (any form ReadNumberLiteral reads), the
// names whose value it is first: single bits, field values as the word
// holds them, combinations, and for 0 the names of the word 0. Then exact
// matches, then names and places that contain the text, both without regard
// to the case of ASCII letters. Within each, in the order the window's lists
// show code bases and groups, then by lowest bit (places first). A name that
// matches as a value and as text is listed once, as a value. A number of
// more than 32 bits finds the names of an upper half (TGroupName::lowHalf)
// by their value in the whole word. An empty text matches nothing.
std::vector<TNameMatch> FindNames(const TIniSnapshot& file, std::string_view text);
// The same among the given groups only, in their order.
std::vector<TNameMatch> FindNames(const TIniSnapshot& file, std::string_view text,
                                  const std::vector<TGroupName>& groups);

} // namespace flagmill
