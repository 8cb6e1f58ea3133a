#include "numedit/LineEditState.h"

#include <utility>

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

// The selection in UTF-16 units: start and end, both the caret when nothing is selected.
std::pair<int, int> SelectionRange(const QLineEdit& edit) {
    const bool hasSelection = edit.hasSelectedText();
    const int start = hasSelection ? edit.selectionStart() : edit.cursorPosition();
    return {start, start + (hasSelection ? edit.selectionLength() : 0)};
}

} // namespace

TFieldState ReadFieldState(const QLineEdit& edit) {
    const QString text = edit.text();
    const auto [start, end] = SelectionRange(edit);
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
    // An unchanged selection stays as the user made it: setting it again
    // would move the caret to its end and turn a selection made leftwards
    // around.
    if (SelectionRange(edit) == std::pair{start, end}) {
        return;
    }
    if (end > start) {
        edit.setSelection(start, end - start);
    } else {
        edit.setCursorPosition(start);
    }
}

} // namespace flagmill
