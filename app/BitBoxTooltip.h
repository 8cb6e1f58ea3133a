#pragma once
// The tooltip of a bit box: the bit's whole name and its aliases when the
// chosen group names it, the bit it stands for and that bit's value in
// decimal and "$" hexadecimal ("bit 5, value 16 ($10)" for chkBit5), and the
// field and combinations of the group that the bit belongs to, with the
// field's named values. Under "None" it is the value line alone.

#include <QString>

namespace flagmill {

struct TFlagGroup;

// box is k of chkBitk, 1 to 32.
QString BitBoxTooltip(int box, const TFlagGroup& group);

} // namespace flagmill
