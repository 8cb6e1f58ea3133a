#pragma once
// The About box: program icon, name, version and copyright, closed by OK,
// Enter, Space on OK, the close button or Alt+F4, but not by Escape.

#include <QDialog>

class QFrame;
class QKeyEvent;
class QLabel;
class QPushButton;

namespace flagmill {

class TAboutBox final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TAboutBox)

public:
    explicit TAboutBox(QWidget* owner);

private:
    void keyPressEvent(QKeyEvent* event) override;
    void OKButtonClick();

    QFrame* Panel1 = nullptr;
    QLabel* ProgramIcon = nullptr;
    QLabel* ProductName = nullptr;
    QLabel* Version = nullptr;
    QLabel* Copyright = nullptr;
    QPushButton* OKButton = nullptr;
};

} // namespace flagmill
