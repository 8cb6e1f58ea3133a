/*
 * Reads and writes text through the application's one QClipboard, so the application object must
 * exist before these calls.
 */
#include "toolkit/ClipboardText.h"

#include <QGuiApplication>
#include <QMimeData>

namespace flagmill {

QString ClipboardText(QClipboard::Mode mode) {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    // Answers without asking the platform for a mode it lacks, so callers may pass Selection
    // everywhere.
    if (mode == QClipboard::Selection && !clipboard->supportsSelection()) {
        return {};
    }
    return clipboard->text(mode);
}

QByteArray ClipboardUtf8(QClipboard::Mode mode) {
    return ClipboardText(mode).toUtf8();
}

bool ClipboardHasText() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data != nullptr && data->hasText();
}

void SetClipboardText(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
}

bool HasSelectionClipboard() {
    return QGuiApplication::clipboard()->supportsSelection();
}

} // namespace flagmill
