#pragma once
// The clipboard's text, as the number fields read and write it.

#include <QClipboard>
#include <QString>

namespace flagmill {

// Empty when the clipboard holds no text. On X the selection (middle-click
// paste) is QClipboard::Selection; elsewhere that mode always reads empty.
QString ClipboardText(QClipboard::Mode mode = QClipboard::Clipboard);
// The same as UTF-8, for toolkit-free readers: the text's one converted copy,
// its QString released before this returns.
QByteArray ClipboardUtf8(QClipboard::Mode mode = QClipboard::Clipboard);
bool ClipboardHasText();
void SetClipboardText(const QString& text);
// Whether this platform has the X selection that a middle click pastes.
bool HasSelectionClipboard();

} // namespace flagmill
