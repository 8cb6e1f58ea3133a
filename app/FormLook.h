#pragma once
// What both windows share in their look: the font, the program icon, the
// labels and the place on the screen.

#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QPoint>
#include <QString>

class QLabel;
class QWidget;

namespace flagmill {

// The windows' font: "MS Sans Serif" at 11 pixels, stood in for by a
// comparable sans-serif font.
QFont FormFont();

// The program icon, 32 x 32 pixels in 16 colours.
QPixmap ProgramPixmap();
QIcon ProgramIcon();

// A label of the windows' height at topLeft, as wide as its caption.
QLabel* CreateLabel(QWidget* parent, const char* name, QPoint topLeft, const QString& caption);

// Moves a window that is not yet shown to the centre of its screen.
void CentreOnScreen(QWidget& window);

} // namespace flagmill
