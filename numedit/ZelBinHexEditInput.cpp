// The input rules of TZelBinHexEdit: keys, typed characters, paste, focus
// entry and mouse presses.
#include "numedit/ZelBinHexEdit.h"

namespace flagmill {

bool TZelBinHexEdit::event(QEvent* e) {
    return QLineEdit::event(e);
}

void TZelBinHexEdit::keyPressEvent(QKeyEvent* e) {
    QLineEdit::keyPressEvent(e);
}

void TZelBinHexEdit::keyReleaseEvent(QKeyEvent* e) {
    QLineEdit::keyReleaseEvent(e);
}

void TZelBinHexEdit::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
}

void TZelBinHexEdit::mousePressEvent(QMouseEvent* e) {
    QLineEdit::mousePressEvent(e);
}

void TZelBinHexEdit::mouseReleaseEvent(QMouseEvent* e) {
    QLineEdit::mouseReleaseEvent(e);
}

void TZelBinHexEdit::mouseDoubleClickEvent(QMouseEvent* e) {
    QLineEdit::mouseDoubleClickEvent(e);
}

void TZelBinHexEdit::contextMenuEvent(QContextMenuEvent* e) {
    QLineEdit::contextMenuEvent(e);
}

void TZelBinHexEdit::inputMethodEvent(QInputMethodEvent* e) {
    QLineEdit::inputMethodEvent(e);
}

void TZelBinHexEdit::dragEnterEvent(QDragEnterEvent* e) {
    QLineEdit::dragEnterEvent(e);
}

void TZelBinHexEdit::dragMoveEvent(QDragMoveEvent* e) {
    QLineEdit::dragMoveEvent(e);
}

void TZelBinHexEdit::dropEvent(QDropEvent* e) {
    QLineEdit::dropEvent(e);
}

} // namespace flagmill
