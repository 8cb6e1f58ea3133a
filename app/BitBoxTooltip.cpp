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

// Widened to 64 bits so that bit 32 stays a positive 2147483648.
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
        // With 40 values the 33rd stops the loop and the note says 8 more; exactly 32 end without
        // a note.
        if (listed == kListedFieldValues) {
            text += QStringLiteral(" … and %1 more").arg(field.values.size() - listed);
            break;
        }
        const QString entry = (value.names.empty() ? QString() : NameOf(value.names.front())) +
                              QLatin1Char(' ') + Hex(value.value);
        // The 2 leaves room for the separator. After "field O_ACCMODE ($3):", which is 21
        // characters, an entry of 49 makes 72 and stays on the line, while one of 50 wraps.
        if (text.size() - lineStart + entry.size() + 2 > kLineLength) {
            text += listed == 0 ? QStringLiteral("\n  ") : QStringLiteral(",\n  ");
            // Points at the indent's first space, so the indent counts towards the new line's
            // length.
            lineStart = static_cast<int>(text.size()) - 2;
        } else {
            text += listed == 0 ? QStringLiteral(" ") : QStringLiteral(", ");
        }
        text += entry;
        ++listed;
    }
    return text;
}

// A field's number as the register's expression writes it: decimal below
// 8, "$" hexadecimal from there on.
QString FieldNumber(std::uint64_t number) {
    constexpr std::uint64_t kPlainDigitsBelow = 8;
    return number < kPlainDigitsBelow
               ? QString::number(number)
               : QLatin1Char('$') +
                     QString::fromStdString(FormatHex(static_cast<std::int64_t>(number), 1));
}

// The text cut to kTooltipDescriptionChars and broken into lines at blanks,
// so that a long description neither fills the screen nor runs off it.
QString DescriptionLines(const std::string& description) {
    QString text = QString::fromStdString(description).simplified();
    if (text.size() > kTooltipDescriptionChars) {
        text = text.left(kTooltipDescriptionChars - 1).trimmed() + QChar(0x2026);
    }
    QString lines;
    int lineStart = 0;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (lines.size() > lineStart && lines.size() - lineStart + 1 + word.size() > kLineLength) {
            lines += QLatin1Char('\n');
            lineStart = static_cast<int>(lines.size());
        } else if (lines.size() > lineStart) {
            lines += QLatin1Char(' ');
        }
        lines += word;
    }
    return lines;
}

// "field PLLN [14:6] = $32", the value's name in brackets when it has one,
// and the field's description.
QStringList RegisterFieldLines(const TFlagField& field, std::uint64_t word) {
    const int lsb = LowestBitOf(field.mask);
    const int msb = HighestBitOf(field.mask);
    const std::uint64_t held = word & field.mask;
    QString line = QStringLiteral("field %1 [%2:%3] = %4")
                       .arg(NameOf(field.name))
                       .arg(msb)
                       .arg(lsb)
                       .arg(FieldNumber(held >> lsb));
    const std::string valueName = FieldValueName(field, held);
    if (!valueName.empty()) {
        line += QStringLiteral(" (") + NameOf(valueName) + QLatin1Char(')');
    }
    QStringList lines{line};
    if (!field.description.empty()) {
        lines << DescriptionLines(field.description);
    }
    return lines;
}

QString RegisterBitTooltip(int bit, const TFlagGroup& group, std::uint64_t word) {
    const std::uint64_t mask = std::uint64_t{1} << bit;
    QStringList lines;
    const std::string& caption = group.Caption(bit + 1);
    if (caption != DefaultBitCaption(bit + 1)) {
        lines << NameOf(caption);
    }
    lines << QStringLiteral("bit %1 $%2")
                 .arg(bit)
                 .arg(QString::fromStdString(FormatHex(static_cast<std::int64_t>(mask), 1)));
    if (bit >= group.width) {
        lines << QStringLiteral("not a bit of this %1-bit register").arg(group.width);
        return lines.join(QLatin1Char('\n'));
    }
    for (const TFlagField& field : group.fields) {
        if ((field.mask & mask) != 0) {
            lines << RegisterFieldLines(field, word);
        }
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace

QString BitBoxTooltip(int box, const TFlagGroup& group, int firstBit, std::uint64_t word) {
    // A register holds all its bits, the upper ones of a 64-bit one too.
    if (group.registerFields) {
        return RegisterBitTooltip(firstBit + box - 1, group, word);
    }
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
