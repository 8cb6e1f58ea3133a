#include "app/BitBoxTooltip.h"

#include <cstdint>

#include <QStringList>

#include "definitions/FlagGroup.h"

#include "numtext/NumText.h"

namespace flagmill {

namespace {

// A field can name thousands of values; the tooltip lists this many.
constexpr int kListedFieldValues = 32;
// Value lists wrap after this many characters, so the tooltip stays narrow.
constexpr int kLineLength = 72;

QString Hex(std::uint32_t value) {
    return QLatin1Char('$') + QString::fromStdString(FormatHex(std::int64_t{value}, 1));
}

QString NameOf(const std::string& name) {
    return QString::fromStdString(name);
}

QString JoinNames(const TNameList& names, std::size_t from) {
    QStringList joined;
    for (std::size_t i = from; i < names.size(); ++i) {
        joined << NameOf(names[i]);
    }
    return joined.join(QStringLiteral(", "));
}

// "field O_ACCMODE ($3): O_RDONLY $0, O_WRONLY $1, O_RDWR $2", the values
// wrapped onto indented lines.
QString FieldLines(const TFlagField& field) {
    QString text = QStringLiteral("field ");
    text += field.name.empty()
                ? Hex(field.mask)
                : NameOf(field.name) + QStringLiteral(" (") + Hex(field.mask) + QLatin1Char(')');
    if (field.values.empty()) {
        return text;
    }
    text += QLatin1Char(':');
    int lineStart = 0;
    int listed = 0;
    for (const TFieldValue& value : field.values) {
        if (listed == kListedFieldValues) {
            text += QStringLiteral(" … and %1 more").arg(field.values.size() - listed);
            break;
        }
        const QString entry = (value.names.empty() ? QString() : NameOf(value.names.front())) +
                              QLatin1Char(' ') + Hex(value.value);
        if (text.size() - lineStart + entry.size() + 2 > kLineLength) {
            text += listed == 0 ? QStringLiteral("\n  ") : QStringLiteral(",\n  ");
            lineStart = static_cast<int>(text.size()) - 2;
        } else {
            text += listed == 0 ? QStringLiteral(" ") : QStringLiteral(", ");
        }
        text += entry;
        ++listed;
    }
    return text;
}

} // namespace

QString BitBoxTooltip(int box, const TFlagGroup& group, int firstBit) {
    const std::uint32_t mask = std::uint32_t{1} << (box - 1);
    const int bit = firstBit + box - 1;
    QStringList lines;
    const std::string& caption = group.captions[static_cast<std::size_t>(box)];
    if (caption != DefaultBitCaption(box)) {
        lines << NameOf(caption);
    }
    const TNameList& aliases = group.aliases[static_cast<std::size_t>(box)];
    if (!aliases.empty()) {
        lines << QStringLiteral("also ") + JoinNames(aliases, 0);
    }
    // Counted from 0, as headers and manuals count bits; the captions count
    // from 1 ("Bit 1" is bit 0).
    lines << QStringLiteral("bit %1 $%2")
                 .arg(bit)
                 .arg(QString::fromStdString(
                     FormatHex(static_cast<std::int64_t>(std::uint64_t{1} << bit), 1)));
    for (const TFlagField& field : group.fields) {
        if ((field.mask & mask) != 0) {
            lines << FieldLines(field);
        }
    }
    for (const TCombination& combination : group.combinations) {
        if ((combination.mask & mask) != 0 && !combination.names.empty()) {
            lines << QStringLiteral("part of ") + NameOf(combination.names.front()) +
                         QStringLiteral(" (") + Hex(combination.mask) + QLatin1Char(')');
        }
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace flagmill
