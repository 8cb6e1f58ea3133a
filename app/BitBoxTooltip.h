#pragma once
// The tooltip of a bit box: the bit's whole name and its aliases when the
// chosen group names it, the bit it stands for counted from 0 and that bit's
// value in "$" hexadecimal ("bit 4 $10" for chkBit5), and the
// field and combinations of the group that the bit belongs to, with the
// field's named values. Under "None" it is the value line alone.
//
// A register's box names instead its field, the field's bits [msb:lsb], the
// field's value in the word and that value's name, and the field's
// description, cut to a bounded length; a bit past the register's width says
// that the register has no such bit.

#include <cstdint>

#include <QString>

namespace flagmill {

struct TFlagGroup;

// box is 1 to 32, the box of the group's bit box - 1; firstBit is the word's
// bit that the box's first bit stands for (32 for an upper group, or for the
// upper boxes of a 64-bit register). word is the group's word, read by a
// register's tooltip only.
QString BitBoxTooltip(int box, const TFlagGroup& group, int firstBit = 0, std::uint64_t word = 0);

// A register's description as a tooltip shows it: at most this many
// characters, then "…".
inline constexpr int kTooltipDescriptionChars = 300;

} // namespace flagmill
