#include "app/BitBoxTooltip.h"

#include <cstdint>

#include "numtext/NumText.h"

namespace flagmill {

QString BitBoxTooltip(int box) {
    const int bit = box - 1;
    const std::int64_t value = std::int64_t{1} << bit;
    return QStringLiteral("bit %1, value %2 ($%3)")
        .arg(bit)
        .arg(QString::fromStdString(FormatDecimal(value)),
             QString::fromStdString(FormatHex(value, 1)));
}

} // namespace flagmill
