#pragma once
// The tooltip of a bit box: the bit it stands for and that bit's value, in
// decimal and "$" hexadecimal ("bit 5, value 16 ($10)" for chkBit5).

#include <QString>

namespace flagmill {

// box is k of chkBitk, 1 to 32.
QString BitBoxTooltip(int box);

} // namespace flagmill
