#include "app/BitBoxTooltip.h"

#include <cstdint>

#include "numtext/NumText.h"

namespace flagmill {

// Counted from 1, as the boxes' captions are ("Bit 1" to "Bit 32").
QString BitBoxTooltip(int box) {
    const std::int64_t value = std::int64_t{1} << (box - 1);
    return QStringLiteral("bit %1, value %2 ($%3)")
        .arg(box)
        .arg(QString::fromStdString(FormatDecimal(value)),
             QString::fromStdString(FormatHex(value, 1)));
}

} // namespace flagmill
