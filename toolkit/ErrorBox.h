#pragma once
// The message box that reports an error: one that no handler caught, or one
// that an action reports itself.

#include <QString>

namespace flagmill {

// The message as the box shows it: a full stop is appended when the last
// character sorts after ".", as a letter or a digit does.
QString ErrorBoxText(const QString& message);

// The text a box shows of any message: at most kErrorBoxLines lines, each cut
// to kErrorBoxLineChars characters with "…", and a last line that counts the
// lines left out; so that a message quoting a megabyte of user text still
// gives a box that fits the screen.
inline constexpr int kErrorBoxLines = 24;
inline constexpr int kErrorBoxLineChars = 300;
QString BoundedBoxText(const QString& text);

// Shows text modally with the error icon, caption as title and one OK button.
void ShowErrorBox(const QString& caption, const QString& text);

} // namespace flagmill
