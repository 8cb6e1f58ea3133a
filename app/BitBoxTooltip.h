#pragma once
// The tooltip of a bit box: the bit's whole name and its aliases when the
// chosen group names it, the bit it stands for counted from 0 and that bit's
// value in "$" hexadecimal ("bit 4 $10" for chkBit5), and the
// field and combinations of the group that the bit belongs to, with the
// field's named values. Under "None" it is the value line alone.

#include <QString>

namespace flagmill {

struct TFlagGroup;

// box is 1 to 32, the box of the group's bit box - 1; firstBit is the word's
// bit that the group's first bit stands for (32 for an upper group).
QString BitBoxTooltip(int box, const TFlagGroup& group, int firstBit = 0);

} // namespace flagmill
