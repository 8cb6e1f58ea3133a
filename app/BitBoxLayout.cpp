/*
 * Builds one bit box at a time at fixed pixel positions relative to its parent, with bits 33 to 64
 * repeating the places of 1 to 32.
 */
#include "app/BitBoxLayout.h"

#include <array>

#include "app/BitBox.h"
#include "definitions/BitNames.h"

namespace flagmill {

namespace {

constexpr QSize kBitBoxSize(160, 17);
constexpr std::array<int, 4> kBitColumnLefts = {24, 199, 374, 550};
constexpr std::array<int, 8> kBitRowTops = {24, 51, 78, 106, 133, 161, 188, 216};
constexpr int kBitsPerColumn = 8;

} // namespace

TBitBox* CreateBitBox(QWidget* parent, int bit) {
    // Bits run down a column before moving right: bit 42 gives index 9, so column 1, row 1, at
    // (199, 51).
    const auto index = static_cast<std::size_t>((bit - 1) % kBitCount);
    const QPoint topLeft(kBitColumnLefts.at(index / kBitsPerColumn),
                         kBitRowTops.at(index % kBitsPerColumn));
    auto* box = new TBitBox(QString::fromStdString(DefaultBitCaption(bit)), parent);
    // Uses the full bit number, not the wrapped index, so bits 10 and 42 share a place but not a
    // name.
    box->setObjectName(QStringLiteral("chkBit%1").arg(bit));
    box->setGeometry(QRect(topLeft, kBitBoxSize));
    return box;
}

} // namespace flagmill
