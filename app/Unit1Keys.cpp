// The window's dialog keys. Qt has no default button outside dialogs, so a
// plain Enter on a field, a bit box or a closed list runs the default apply
// button here; arrows on a bit box move the focus around the 32 boxes.
#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QPushButton>

#include "app/BitBox.h"
#include "app/Unit1.h"

namespace flagmill {

namespace {

constexpr Qt::KeyboardModifiers kBlockingModifiers =
    Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;

bool IsPlainEnter(const QKeyEvent& key) {
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) &&
           (key.modifiers() & kBlockingModifiers) == 0;
}

// +1 to the next box, -1 to the previous one, 0 for other keys.
int BitBoxStep(const QKeyEvent& key) {
    switch (key.key()) {
    case Qt::Key_Right:
    case Qt::Key_Down:
        return 1;
    case Qt::Key_Left:
    case Qt::Key_Up:
        return -1;
    default:
        return 0;
    }
}

} // namespace

void TfrmMain::WatchDialogKeys(QWidget* control) {
    control->installEventFilter(this);
}

bool TfrmMain::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto& key = *static_cast<QKeyEvent*>(event);
        // An open list (or menu) keeps Enter to itself.
        if (IsPlainEnter(key) && QApplication::activePopupWidget() == nullptr) {
            return RunDefaultButton();
        }
        if (const auto* box = qobject_cast<QCheckBox*>(watched)) {
            return MoveAmongBitBoxes(*box, key);
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

bool TfrmMain::RunDefaultButton() {
    for (QPushButton* button : {btnDec, btnHex, btnBin}) {
        if (button->isDefault()) {
            button->click();
            return true;
        }
    }
    return false;
}

bool TfrmMain::MoveAmongBitBoxes(const QCheckBox& box, const QKeyEvent& key) {
    const int step = BitBoxStep(key);
    if (step == 0) {
        return false;
    }
    // With Alt held an arrow does nothing on a box, as without a form.
    if ((key.modifiers() & Qt::AltModifier) == 0) {
        const auto current = std::find(BitBoxes.begin() + 1, BitBoxes.end(), &box);
        if (current == BitBoxes.end()) {
            return false;
        }
        const auto index = static_cast<int>(current - BitBoxes.begin());
        const int next = (index - 1 + step + kBitCount) % kBitCount + 1;
        BitBoxes[static_cast<std::size_t>(next)]->setFocus(step > 0 ? Qt::TabFocusReason
                                                                    : Qt::BacktabFocusReason);
    }
    return true;
}

} // namespace flagmill
