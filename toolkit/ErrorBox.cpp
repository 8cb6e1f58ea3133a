/*
 * Prepares error messages and shows them in a modal box. ErrorBoxText only settles the final full
 * stop; ShowErrorBox applies BoundedBoxText itself, so a huge message cannot produce a huge box.
 */
#include "toolkit/ErrorBox.h"

#include <QApplication>
#include <QMessageBox>

namespace flagmill {

namespace {
constexpr QChar kFullStop = u'.';
constexpr QChar kEllipsis = u'\u2026';
} // namespace

QString ErrorBoxText(const QString& message) {
    // Compares character codes: "/" is one above "." and gets a full stop, "-" is one below and
    // does not, nor does "." itself.
    if (!message.isEmpty() && message.back() > kFullStop) {
        return message + kFullStop;
    }
    return message;
}

QString BoundedBoxText(const QString& text) {
    QString bounded;
    qsizetype lineStart = 0;
    int lines = 0;
    // Looks at no more of the text than it keeps, besides counting line ends.
    while (lineStart <= text.size() && lines < kErrorBoxLines) {
        qsizetype lineEnd = text.indexOf(QLatin1Char('\n'), lineStart);
        if (lineEnd < 0) {
            lineEnd = text.size();
        }
        if (lines > 0) {
            bounded += QLatin1Char('\n');
        }
        const QStringView line = QStringView(text).mid(lineStart, lineEnd - lineStart);
        if (line.size() > kErrorBoxLineChars) {
            bounded += line.left(kErrorBoxLineChars - 1);
            bounded += kEllipsis;
        } else {
            bounded += line;
        }
        ++lines;
        // After the last line this is size() + 1, which ends the loop. For "a\n" it is first 2,
        // equal to the size, so one more, empty line follows.
        lineStart = lineEnd + 1;
    }
    if (lineStart <= text.size()) {
        // The remaining lines number one more than the line ends between them: two line ends left
        // mean 3 more lines.
        const qsizetype more = QStringView(text).mid(lineStart).count(QLatin1Char('\n')) + 1;
        bounded += QStringLiteral("\n%1 and %2 more lines.").arg(kEllipsis).arg(more);
    }
    return bounded;
}

void ShowErrorBox(const QString& caption, const QString& text) {
    QMessageBox box(QMessageBox::Critical, caption, BoundedBoxText(text), QMessageBox::Ok,
                    QApplication::activeWindow());
    // Error messages quote user text, which must not be read as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace flagmill
