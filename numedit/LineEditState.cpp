#include "numedit/LineEditState.h"

#include <QLineEdit>

namespace flagmill {

namespace {

bool StartsSurrogatePair(const QString& text, qsizetype i) {
    return text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
}

std::int32_t CharIndexOf(const QString& text, qsizetype utf16Index) {
    std::int32_t chars = 0;
    for (qsizetype i = 0; i < utf16Index && i < text.size(); ++chars) {
        i += StartsSurrogatePair(text, i) ? 2 : 1;
    }
    return chars;
}

int Utf16IndexOf(const QString& text, std::int32_t charIndex) {
    qsizetype i = 0;
    for (std::int32_t chars = 0; chars < charIndex && i < text.size(); ++chars) {
        i += StartsSurrogatePair(text, i) ? 2 : 1;
    }
    return static_cast<int>(i);
}

} // namespace

TFieldState ReadFieldState(const QLineEdit& edit) {
    const QString text = edit.text();
    const int start = edit.hasSelectedText() ? edit.selectionStart() : edit.cursorPosition();
    const int end = start + (edit.hasSelectedText() ? edit.selectionLength() : 0);
    const std::int32_t charStart = CharIndexOf(text, start);
    return {text.toStdString(), charStart, CharIndexOf(text, end) - charStart};
}

void ApplyFieldState(QLineEdit& edit, const TFieldState& state) {
    const QString text = QString::fromStdString(state.text);
    if (text != edit.text()) {
        edit.setText(text);
    }
    const int start = Utf16IndexOf(text, state.selStart);
    const int end = Utf16IndexOf(text, state.selStart + state.selLength);
    if (end > start) {
        edit.setSelection(start, end - start);
    } else {
        edit.setCursorPosition(start);
    }
}

} // namespace flagmill
