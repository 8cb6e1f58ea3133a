#pragma once
// The message box that reports an error no handler caught.

#include <QString>

namespace flagmill {

// The message as the box shows it: a full stop is appended when the last
// character sorts after ".", as a letter or a digit does.
QString ErrorBoxText(const QString& message);

// Shows text modally with the error icon, caption as title and one OK button.
void ShowErrorBox(const QString& caption, const QString& text);

} // namespace flagmill
