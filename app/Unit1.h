#pragma once
// The main window: 32 bit boxes and three number fields that show one 32-bit
// word, kept in step by the handlers below, and the code base and vector
// group lists that caption the boxes with bit names. The Names panel below
// (View > Names) shows the word's expression and fields, and with it open a
// group with an upper group makes the word 64 bits wide.
//
// Every control and menu item carries its layout name as its objectName.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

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

class TBitBox;
class TDefinitionsFile;
class TNamesPanel;
struct TPanelField;
class TZelBinHexEdit;
struct TNameMatch;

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
    std::uint64_t SumBitBoxes() const;
    void ShowWord(std::uint64_t word);
    void ApplyWord(std::uint64_t value);
    // A number field's text as the word it stands for, in the word's width.
    std::uint64_t FieldWord(const TZelBinHexEdit& field) const;
    void SetDefaults(bool binDefault, bool decDefault, bool hexDefault);

    // Code base and vector group selection.
    void FillCodeBases();
    void cmbCodeBaseChange();
    void cmbSectionChange();
    void SetDefaultCaptions();
    // Captions, tooltips and the expression of a group's word.
    void ShowGroup(const TFlagGroup& group);

    // Captions too wide for their boxes are shortened, distinctly within the
    // group; again after the font or the style changed.
    void ShowCaptions(const TGroupNames& names);
    static void ShowCaptions(const TGroupNames& names,
                             const std::array<TBitBox*, kBitCount + 1>& boxes);
    static void ShowTooltips(const TFlagGroup& group, int firstBit,
                             const std::array<TBitBox*, kBitCount + 1>& boxes,
                             std::uint64_t word = 0);
    // A register's tooltips tell its fields' values: again at every change.
    void ShowRegisterTooltips(std::uint64_t word);
    // The boxes of bits a register narrower than 32 bits lacks are cleared
    // and disabled; every other group enables them all.
    void EnableRegisterBits();
    // The bits the boxes may hold: the register's, or all 32 (64).
    std::uint64_t UsableBits() const;
    // Where the chosen group's word is met, on the group list.
    void ShowPlaces(const TFlagGroup& group);
    void CaptionSpaceChanged();

    // The word in names (Unit1Names.cpp): the expression of the word under
    // the captions, and the context menu that copies and pastes it.
    void CreateNameActions();
    void ShowNames();
    void actCopyNamesClick();
    void actPasteNamesClick();
    // Sets the word that text names, as the boxes would be ticked; a text
    // not understood beeps, says why under heading, and changes nothing.
    bool ApplyExpression(std::string_view text, const QString& heading);

    // The Names panel (Unit1Panel.cpp).
    void CreateNamesPanel();
    void CreateUpperBoxes();
    void actNamesToggled(bool open);
    // The word in names for the shown group, 64 bits wide while the panel
    // is open on a group with an upper group; the upper boxes are cleared
    // when the word narrows.
    void ChooseWordWidth();
    void FitPanel();
    void ShowPanel(std::uint64_t word, const QString& expression);
    void FieldValueChosen(const TPanelField& field, std::uint64_t value);
    bool PanelOpen() const;

    // Menu.
    void Exit1Click();
    void About1Click();
    // Find Name (Unit1Find.cpp): a name's code base and group are chosen as
    // the user would choose them, and its bit box gets the focus.
    void actFindNameClick();
    bool ShowMatch(const TNameMatch& match);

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
    QMenu* Search1 = nullptr;
    QAction* actFindName = nullptr;
    QMenu* View1 = nullptr;
    QAction* actNames = nullptr;
    QMenu* Help1 = nullptr;
    QAction* About1 = nullptr;
    QAction* actCopyNames = nullptr;
    QAction* actPasteNames = nullptr;

    // Entry k is chkBitk; entry 0 stays empty.
    std::array<TBitBox*, kBitCount + 1> BitBoxes{};
    std::string definitionsFileName_;
    std::unique_ptr<TDefinitionsFile> DefinitionsFile;
    TBitNames BitNames;
    TNamesPanel* pnlNames = nullptr;
    // The chosen group's word in names, or the default captions' under "None".
    TFlagWord flagWord_;
    // The shown group and its upper group (null without one), as BitNames
    // or the default group hold them.
    const TFlagGroup* shownGroup_ = nullptr;
    const TFlagGroup* upperGroup_ = nullptr;
    int wordWidth_ = kBitCount;
    // The low boxes that stand for bits of the shown group's word.
    int usableBoxes_ = kBitCount;
    // The number fields' typing limits for a 32-bit word, as built.
    int narrowHexLength_ = 0;
    int narrowBinLength_ = 0;
    bool captionsPending_ = false;
    bool showingDefaults_ = false;
    // The lists' selected entries as the handlers see them: -1 after the user
    // edited the text, whatever entry Qt still calls current.
    int codeBaseIndex_ = -1;
    int sectionIndex_ = -1;
};

} // namespace flagmill
