#pragma once
// What a screen reader says for the controls whose caption stands beside them
// in a label (the number fields, the lists), that show only a picture, or
// whose caption is only their object name (the covered apply buttons).
// Controls with a caption of their own (buttons, menus) are left to it; a bit
// box names itself by its whole bit name, whatever part of it its caption
// shows (BitBox.h).

class QWidget;

namespace flagmill {

void NameMainWindowControls(QWidget& window);
void NameAboutBoxControls(QWidget& box);

} // namespace flagmill
