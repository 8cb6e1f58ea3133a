// The main window's controls and menu, built in the order of the stored
// layout: among siblings a control created later lies on top.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QWindow>

#include "app/BitBox.h"
#include "app/BitBoxLayout.h"
#include "app/FormLook.h"
#include "app/Unit1.h"
#include "numedit/ZelBinHexEdit.h"

namespace flagmill {

namespace {

constexpr int kClientWidth = 750;
constexpr int kClientHeight = 386;
// Resizing by the border moves in steps this large, that is never, while a
// maximised window may still grow; X11 has no plainer way to say both.
constexpr int kNoResizeStep = 32767;

constexpr QSize kComboSize(250, 21);
constexpr QSize kApplyButtonSize(75, 25);
const QString kNumberFieldVersion = QStringLiteral("8.00.00.00");

QGroupBox* CreateGroupBox(QWidget* parent, const char* name, const QRect& rect,
                          const QString& caption) {
    auto* box = new QGroupBox(caption, parent);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(rect);
    return box;
}

QComboBox* CreateComboBox(QWidget* parent, const char* name, QPoint topLeft) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    combo->setGeometry(QRect(topLeft, kComboSize));
    combo->setEditable(true);
    // Typed text is never taken as an entry: no insertion, no completion, and
    // no selecting of an entry that matches the text on Return or focus loss.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);
    QObject::disconnect(combo->lineEdit(), &QLineEdit::returnPressed, combo, nullptr);
    QObject::disconnect(combo->lineEdit(), &QLineEdit::editingFinished, combo, nullptr);
    return combo;
}

// The apply buttons are never seen or reached: only Enter runs them.
QPushButton* CreateApplyButton(QWidget* parent, const char* name, QPoint topLeft) {
    auto* button = new QPushButton(QLatin1String(name), parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(QRect(topLeft, kApplyButtonSize));
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoDefault(false);
    return button;
}

TZelBinHexEdit* CreateNumberField(QWidget* parent, const char* name, const QRect& rect,
                                  TBaseFormat base) {
    auto* field = new TZelBinHexEdit(parent);
    field->setObjectName(QLatin1String(name));
    field->setGeometry(rect);
    field->BeginLoading();
    field->SetAlignment(TZelBinHexEdit::taLeftJustify);
    field->SetAsBin(QStringLiteral("0"));
    field->SetAsHex(QStringLiteral("$00000000"));
    field->SetBaseFormat(base);
    field->SetVersion(kNumberFieldVersion);
    field->EndLoading();
    return field;
}

QAction* AddMenuItem(QMenu* menu, const char* name, const QString& caption) {
    QAction* item = menu->addAction(caption);
    item->setObjectName(QLatin1String(name));
    return item;
}

QMenu* AddMenu(QMenuBar* bar, const char* name, const QString& caption) {
    QMenu* menu = bar->addMenu(caption);
    menu->setObjectName(QLatin1String(name));
    return menu;
}

} // namespace

void TfrmMain::CreateControls() {
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("frmMainClient"));
    setCentralWidget(client);

    GroupBox1 = CreateGroupBox(client, "GroupBox1", QRect(380, 5, 360, 115), tr("Bit Vectors"));
    Label4 = CreateLabel(GroupBox1, "Label4", QPoint(13, 74), tr("Vector Group:"));
    Label5 = CreateLabel(GroupBox1, "Label5", QPoint(24, 35), tr("Code Base:"));
    cmbSection = CreateComboBox(GroupBox1, "cmbSection", QPoint(85, 72));
    cmbCodeBase = CreateComboBox(GroupBox1, "cmbCodeBase", QPoint(85, 32));

    btnDec = CreateApplyButton(client, "btnDec", QPoint(32, 80));
    btnDec->setDefault(true);
    btnHex = CreateApplyButton(client, "btnHex", QPoint(128, 80));
    btnBin = CreateApplyButton(client, "btnBin", QPoint(224, 80));

    grpBits = CreateGroupBox(client, "grpBits", QRect(QPoint(10, 125), kBitGroupSize), tr("Bits"));
    for (int bit = 1; bit <= kBitCount; ++bit) {
        CreateBitBox(grpBits, bit);
    }

    // Created after the apply buttons, so it covers them; it paints its whole
    // area, or the buttons would show through.
    grpOutput = CreateGroupBox(client, "grpOutput", QRect(10, 5, 350, 115), tr("Values"));
    grpOutput->setAutoFillBackground(true);
    Label1 = CreateLabel(grpOutput, "Label1", QPoint(23, 35), tr("Decimal:"));
    Label2 = CreateLabel(grpOutput, "Label2", QPoint(32, 74), tr("Binary:"));
    Label3 = CreateLabel(grpOutput, "Label3", QPoint(173, 35), tr("Hex:"));
    editBinary =
        CreateNumberField(grpOutput, "editBinary", QRect(68, 72, 220, 21), TBaseFormat::Binary);
    editHex =
        CreateNumberField(grpOutput, "editHex", QRect(198, 32, 90, 21), TBaseFormat::HexaDecimal);
    editDecimal =
        CreateNumberField(grpOutput, "editDecimal", QRect(68, 32, 90, 21), TBaseFormat::Number);
}

void TfrmMain::CreateMenu() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    File1 = AddMenu(bar, "File1", tr("&File"));
    Exit1 = AddMenuItem(File1, "Exit1", tr("E&xit"));
    Search1 = AddMenu(bar, "Search1", tr("&Search"));
    actFindName = AddMenuItem(Search1, "actFindName", tr("&Find Name..."));
    actFindName->setShortcut(QKeySequence::Find);
    View1 = AddMenu(bar, "View1", tr("&View"));
    actNames = AddMenuItem(View1, "actNames", tr("&Names"));
    actNames->setCheckable(true);
    actNames->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    Help1 = AddMenu(bar, "Help1", tr("&Help"));
    About1 = AddMenuItem(Help1, "About1", tr("&About"));
}

void TfrmMain::SetTabOrder() {
    QWidget* previous = editDecimal;
    for (QWidget* next :
         std::initializer_list<QWidget*>{editHex, editBinary, cmbCodeBase, cmbSection}) {
        setTabOrder(previous, next);
        previous = next;
    }
    for (int bit = 1; bit <= kBitCount; ++bit) {
        auto* box = grpBits->findChild<QCheckBox*>(QStringLiteral("chkBit%1").arg(bit));
        setTabOrder(previous, box);
        previous = box;
    }
    // Qt focuses the widget after the window in its focus ring at the first
    // activation; focusing the first field now makes that editDecimal.
    editDecimal->setFocus();
}

void TfrmMain::FixClientSize() {
    centralWidget()->setMinimumSize(kClientWidth, kClientHeight);
    const QSize normal(kClientWidth, kClientHeight + menuBar()->sizeHint().height());
    resize(normal);
    setMinimumSize(normal);
    setBaseSize(normal);
    setSizeIncrement(kNoResizeStep, kNoResizeStep);
}

void TfrmMain::showEvent(QShowEvent* event) {
    // Qt hands the steps to an X window only when they change after it exists;
    // other platforms have no such hint (and warn about it).
    QWindow* window = windowHandle();
    if (QGuiApplication::platformName() == QLatin1String("xcb") &&
        window->sizeIncrement() != sizeIncrement()) {
        window->setBaseSize(baseSize());
        window->setSizeIncrement(sizeIncrement());
    }
    QMainWindow::showEvent(event);
}

} // namespace flagmill
