#include "toolkit/ErrorBox.h"

#include <QApplication>
#include <QMessageBox>

namespace flagmill {

namespace {
constexpr QChar kFullStop = u'.';
} // namespace

QString ErrorBoxText(const QString& message) {
    if (!message.isEmpty() && message.back() > kFullStop) {
        return message + kFullStop;
    }
    return message;
}

void ShowErrorBox(const QString& caption, const QString& text) {
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok,
                    QApplication::activeWindow());
    // Error messages quote user text, which must not be read as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace flagmill
