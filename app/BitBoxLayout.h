#pragma once
// Where a bit box stands in its group of 32: four columns of eight, as the
// seed's "Bits" group lays them out; the panel's upper boxes stand alike.

#include <QRect>

class QWidget;

namespace flagmill {

class TBitBox;

// The size of a group box that holds 32 bit boxes.
inline constexpr QSize kBitGroupSize(730, 249);

// Box chkBit<bit> (1 to 64) with the default caption "Bit <bit>", at the
// place of its bit within its 32 in parent.
TBitBox* CreateBitBox(QWidget* parent, int bit);

} // namespace flagmill
