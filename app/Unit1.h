#pragma once
// The main window: 32 bit boxes and three number fields that show one 32-bit
// word, kept in step by the handlers below, and the code base and vector
// group lists that caption the boxes with bit names.
//
// Every control and menu item carries its layout name as its objectName.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include <QMainWindow>

#include "definitions/BitNames.h"
#include "definitions/FlagWord.h"

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QMenu;
class QPushButton;

namespace flagmill {

class TIniFile;
class TZelBinHexEdit;

class TfrmMain final : public QMainWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmMain)

public:
    // Builds the window and its controls, then runs FormCreate, which reads
    // the definitions file ./Nibwick.ini of the working directory.
    explicit TfrmMain(QWidget* parent = nullptr);
    // The same with another definitions file.
    explicit TfrmMain(std::string definitionsFileName, QWidget* parent = nullptr);
    ~TfrmMain() override;

private:
    // Construction (Unit1Layout.cpp), in the order of the stored layout.
    void CreateControls();
    void CreateMenu();
    void SetTabOrder();
    void FixClientSize();
    void ConnectHandlers();
    void FormCreate();
    void GatherBitBoxes();

    void showEvent(QShowEvent* event) override;

    // Bit panel.
    void chkClick();
    void btnDecClick();
    void btnHexClick();
    void btnBinClick();
    void editDecimalEnter();
    void editHexEnter();
    void editBinaryEnter();
    std::int64_t SumBitBoxes() const;
    void ShowWord(std::int64_t word);
    void ApplyWord(std::int64_t value);
    void SetDefaults(bool binDefault, bool decDefault, bool hexDefault);

    // Code base and vector group selection.
    void FillCodeBases();
    void cmbCodeBaseChange();
    void cmbSectionChange();
    void SetDefaultCaptions();

    // The word in names (Unit1Names.cpp): the expression of the word under
    // the captions, and the context menu that copies and pastes it.
    void CreateNameActions();
    TGroupNames CaptionNames() const;
    TFlagWord ShownFlagWord() const;
    void ShowNames();
    void actCopyNamesClick();
    void actPasteNamesClick();

    // Menu.
    void Exit1Click();
    void About1Click();

    // Dialog keys (Unit1Keys.cpp): Enter runs the default button, arrows move
    // among the bit boxes.
    void WatchDialogKeys(QWidget* control);
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool RunDefaultButton();
    bool MoveAmongBitBoxes(const QCheckBox& box, const QKeyEvent& key);

    QGroupBox* GroupBox1 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QComboBox* cmbSection = nullptr;
    QComboBox* cmbCodeBase = nullptr;
    QPushButton* btnDec = nullptr;
    QPushButton* btnHex = nullptr;
    QPushButton* btnBin = nullptr;
    QGroupBox* grpBits = nullptr;
    QGroupBox* grpOutput = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    TZelBinHexEdit* editBinary = nullptr;
    TZelBinHexEdit* editHex = nullptr;
    TZelBinHexEdit* editDecimal = nullptr;
    QMenu* File1 = nullptr;
    QAction* Exit1 = nullptr;
    QMenu* Help1 = nullptr;
    QAction* About1 = nullptr;
    QAction* actCopyNames = nullptr;
    QAction* actPasteNames = nullptr;

    // Entry k is chkBitk; entry 0 stays empty.
    std::array<QCheckBox*, kBitCount + 1> BitBoxes{};
    std::string definitionsFileName_;
    std::unique_ptr<TIniFile> DefinitionsFile;
    TBitNames BitNames;
    // The lists' selected entries as the handlers see them: -1 after the user
    // edited the text, whatever entry Qt still calls current.
    int codeBaseIndex_ = -1;
    int sectionIndex_ = -1;
};

} // namespace flagmill
