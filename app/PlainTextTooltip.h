#pragma once
// A tooltip that shows its text as written. Qt renders a tooltip that looks
// like markup as rich text, so a bit name such as "<b>" from a definitions
// file would vanish into formatting.

#include <QString>

namespace flagmill {

// The text itself when Qt would show it as plain text, else the text escaped
// in rich text that shows exactly it.
QString PlainTextTooltip(const QString& text);

} // namespace flagmill
