/*
 * Lays out a small dialog of fixed size at absolute pixel positions and closes it with the
 * accepted result when its button is clicked. The constructor creates each control under the
 * dialog or its panel, so Qt deletes them with it. Key presses reach keyPressEvent, which holds
 * back one key and leaves the others to QDialog.
 */
#include "app/Unit2.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "app/AccessibleNames.h"
#include "app/FormLook.h"

namespace flagmill {

namespace {

constexpr QSize kClientSize(298, 213);
// Dialog frame with the close button only.
constexpr Qt::WindowFlags kFrameFlags =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

} // namespace

TAboutBox::TAboutBox(QWidget* owner) : QDialog(owner, kFrameFlags) {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(tr("About"));
    setFont(FormFont());
    setFixedSize(kClientSize);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(8, 8, 281, 161);
    // A lowered outer and a raised inner bevel: an etched frame.
    Panel1->setFrameStyle(QFrame::Box | QFrame::Sunken);

    ProgramIcon = new QLabel(Panel1);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    ProgramIcon->setGeometry(24, 16, 41, 41);
    ProgramIcon->setScaledContents(true);
    ProgramIcon->setPixmap(ProgramPixmap());

    ProductName = CreateLabel(Panel1, "ProductName", QPoint(88, 16), tr("Flagmill"));
    Version = CreateLabel(Panel1, "Version", QPoint(88, 40), tr("Version 0.2b"));
    Copyright = CreateLabel(Panel1, "Copyright", QPoint(8, 80),
                            tr("Copyright (C) the Flagmill developers"));

    OKButton = new QPushButton(tr("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    // Centred in the 298-pixel width: 111 pixels lie to the left and 298 - 111 - 75 = 112 to the
    // right.
    OKButton->setGeometry(111, 180, 75, 25);
    OKButton->setDefault(true);
    OKButton->setFocus();
    connect(OKButton, &QPushButton::clicked, this, &TAboutBox::OKButtonClick);
    // Comes last, when all the controls exist.
    NameAboutBoxControls(*this);
}

void TAboutBox::keyPressEvent(QKeyEvent* event) {
    // No button of the box answers Escape, so Escape leaves it open.
    if (event->key() == Qt::Key_Escape) {
        // QDialog's own handler would reject the dialog on Escape, so this branch must return
        // before reaching it.
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TAboutBox::OKButtonClick() {
    accept();
}

} // namespace flagmill
