/*
 * Keeps one word in step between the bit boxes, the three number fields and the bit names of the
 * chosen group. The boxes hold the word: an apply button reads its field, ApplyWord sets the
 * boxes, and a low box that changes raises chkClick, which sums the boxes and rewrites the fields.
 * A new code base reloads the groups and names and falls back to the default captions, while a
 * chosen group goes through ShowGroup. The list handlers go by codeBaseIndex_ and sectionIndex_,
 * not by the combo boxes, so code that selects an entry itself must set these too.
 */
#include "app/Unit1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include "app/AccessibleNames.h"
#include "app/BitBox.h"
#include "app/BitBoxTooltip.h"
#include "app/FormLook.h"
#include "app/NamesPanel.h"
#include "app/PlainTextTooltip.h"
#include "app/Unit2.h"
#include "app/WordFieldTexts.h"
#include "definitions/DefinitionsFile.h"
#include "numedit/ZelBinHexEdit.h"

#include "numtext/NumText.h"

namespace flagmill {

namespace {

const QString kCaption = QStringLiteral("Flagmill v 0.2b");
const QString kBitBoxNamePrefix = QStringLiteral("chkBit");

// Bits count from 1, as the boxes do: bit 1 gives 1, bit 4 gives 8, bit 32 gives 0x80000000. The
// argument must stay within 1 to 32, or the shift is undefined.
std::uint32_t BitMask(int bit) {
    return std::uint32_t{1} << (bit - 1);
}

void FillList(QComboBox& list, const std::vector<std::string>& entries) {
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(entries.size()));
    for (const std::string& entry : entries) {
        texts << QString::fromStdString(entry);
    }
    list.clear();
    // In one go: a thousand single insertions cost a thousand model updates.
    list.addItems(texts);
    // This does not raise activated, which Qt keeps for the user's choices, so callers set their
    // own index field afterwards.
    list.setCurrentIndex(0);
}

// Typed text has index -1 and yields an empty string, even if Qt still has a current entry.
std::string SelectedText(const QComboBox& list, int selectedIndex) {
    return selectedIndex < 0 ? std::string() : list.itemText(selectedIndex).toStdString();
}

// What the boxes show under "None": the default captions alone.
const TFlagGroup& DefaultGroup() {
    // Static because ShowGroup keeps the address of the group it is given; a temporary would leave
    // shownGroup_ dangling.
    static const TFlagGroup group = FlagGroupOfCaptions(UnnamedGroup());
    return group;
}

} // namespace

TfrmMain::TfrmMain(QWidget* parent) : TfrmMain(std::string(kDefaultDefinitionsFile), parent) {}

TfrmMain::TfrmMain(std::string definitionsFileName, QWidget* parent)
    : QMainWindow(parent), definitionsFileName_(std::move(definitionsFileName)) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(kCaption);
    setWindowIcon(ProgramIcon());
    setFont(FormFont());
    CreateControls();
    CreateMenu();
    SetTabOrder();
    FixClientSize();
    ConnectHandlers();
    // Needs the controls made above. SetDefaultCaptions must wait for it in turn, since it writes
    // to the boxes that GatherBitBoxes collects here.
    FormCreate();
    // For screen readers and the mouse pointer; neither changes what the window does.
    NameMainWindowControls(*this);
    CreateNameActions();
    SetDefaultCaptions();
}

TfrmMain::~TfrmMain() = default;

void TfrmMain::ConnectHandlers() {
    connect(btnDec, &QPushButton::clicked, this, &TfrmMain::btnDecClick);
    connect(btnHex, &QPushButton::clicked, this, &TfrmMain::btnHexClick);
    connect(btnBin, &QPushButton::clicked, this, &TfrmMain::btnBinClick);
    connect(editDecimal, &TZelBinHexEdit::entered, this, &TfrmMain::editDecimalEnter);
    connect(editHex, &TZelBinHexEdit::entered, this, &TfrmMain::editHexEnter);
    connect(editBinary, &TZelBinHexEdit::entered, this, &TfrmMain::editBinaryEnter);
    for (TBitBox* box : grpBits->findChildren<TBitBox*>()) {
        connect(box, &QCheckBox::toggled, this, &TfrmMain::chkClick);
        connect(box, &TBitBox::captionSpaceChanged, this, &TfrmMain::CaptionSpaceChanged);
    }
    // A change is a user's choice from the list or an edit of the text, never
    // the program's own selection.
    connect(cmbCodeBase, &QComboBox::activated, this, [this](int index) {
        // Stored before the handler runs, because cmbCodeBaseChange looks up the chosen text by
        // this index.
        codeBaseIndex_ = index;
        cmbCodeBaseChange();
    });
    connect(cmbCodeBase->lineEdit(), &QLineEdit::textEdited, this, [this] {
        codeBaseIndex_ = -1;
        cmbCodeBaseChange();
    });
    connect(cmbSection, &QComboBox::activated, this, [this](int index) {
        sectionIndex_ = index;
        cmbSectionChange();
    });
    connect(cmbSection->lineEdit(), &QLineEdit::textEdited, this, [this] {
        sectionIndex_ = -1;
        cmbSectionChange();
    });
    connect(Exit1, &QAction::triggered, this, &TfrmMain::Exit1Click);
    connect(About1, &QAction::triggered, this, &TfrmMain::About1Click);
    connect(actFindName, &QAction::triggered, this, &TfrmMain::actFindNameClick);
    connect(actNames, &QAction::toggled, this, &TfrmMain::actNamesToggled);
    // These stand for the 32-bit limits, so they are read before any group can be shown and the
    // word's width chosen.
    narrowHexLength_ = editHex->HexLength();
    narrowBinLength_ = editBinary->BinLength();
    for (QWidget* control : std::initializer_list<QWidget*>{editDecimal, editHex, editBinary,
                                                            cmbCodeBase, cmbSection}) {
        WatchDialogKeys(control);
    }
    for (TBitBox* box : grpBits->findChildren<TBitBox*>()) {
        WatchDialogKeys(box);
    }
}

void TfrmMain::FormCreate() {
    // Must exist before FillCodeBases, which takes the code base list from it.
    DefinitionsFile = std::make_unique<TDefinitionsFile>(definitionsFileName_);
    FillCodeBases();
    GatherBitBoxes();
}

void TfrmMain::GatherBitBoxes() {
    for (int bit = 1; bit <= kBitCount; ++bit) {
        // The names run from chkBit1 to chkBit32 and all must exist: SumBitBoxes and ApplyWord use
        // the entries without a null test.
        auto* box = findChild<TBitBox*>(kBitBoxNamePrefix + QString::number(bit));
        Q_ASSERT(box != nullptr);
        BitBoxes[static_cast<std::size_t>(bit)] = box;
    }
}

// --- Bit panel -------------------------------------------------------------

std::uint64_t TfrmMain::SumBitBoxes() const {
    // Low boxes 1 and 4 ticked give 1 + 8 = 9; with upper box 1 ticked as well, a wide word is
    // 0x100000009.
    std::uint64_t word = 0;
    for (int bit = kBitCount; bit >= 1; --bit) {
        if (BitBoxes[static_cast<std::size_t>(bit)]->isChecked()) {
            word |= std::uint64_t{BitMask(bit)};
        }
    }
    if (wordWidth_ > kBitCount) {
        const auto& upper = pnlNames->UpperBoxes();
        for (int bit = kBitCount; bit >= 1; --bit) {
            if (upper[static_cast<std::size_t>(bit)]->isChecked()) {
                // Widened to 64 bits before the shift: moving a 32-bit value by 32 places is
                // undefined. Upper box 1 thus lands on bit 33.
                word |= std::uint64_t{BitMask(bit)} << kBitCount;
            }
        }
    }
    return word;
}

void TfrmMain::ShowWord(std::uint64_t word) {
    const auto replace = [](TZelBinHexEdit* field, const std::string& text) {
        const QString newText = QString::fromStdString(text);
        // A field that already shows the right text is not set again, as ShowWord runs for every
        // single box that changes.
        if (field->text() != newText) {
            field->setText(newText);
        }
    };
    const TWordTexts texts = WordFieldTexts(word, wordWidth_);
    replace(editDecimal, texts.decimal);
    replace(editHex, texts.hex);
    replace(editBinary, texts.binary);
}

// Each box that changes raises chkClick before the next is set, so the texts
// are rewritten once per changed box; the upper boxes first, from the top.
void TfrmMain::ApplyWord(std::uint64_t value) {
    // A register narrower than the boxes keeps its own bits, as the fields
    // keep 32.
    value &= UsableBits();
    if (wordWidth_ > kBitCount) {
        const auto upperWord = static_cast<std::uint32_t>(value >> kBitCount);
        const auto& upper = pnlNames->UpperBoxes();
        for (int bit = kBitCount; bit >= 1; --bit) {
            upper[static_cast<std::size_t>(bit)]->setChecked((upperWord & BitMask(bit)) != 0);
        }
    }
    // The cast keeps the low 32 bits. For 0x100000009 in a wide word, upperWord is 1 and ticks
    // upper box 1, while word is 9 and ticks boxes 4 and 1.
    const auto word = static_cast<std::uint32_t>(value);
    for (int bit = kBitCount; bit >= 1; --bit) {
        BitBoxes[static_cast<std::size_t>(bit)]->setChecked((word & BitMask(bit)) != 0);
    }
}

std::uint64_t TfrmMain::FieldWord(const TZelBinHexEdit& field) const {
    return ReadWordField(field.text().toStdString(), field.BaseFormat(), wordWidth_);
}

// Runs for changes by the user and by the program alike, since toggled reports both. It reads the
// word afresh from the boxes, so no separate copy can drift from them.
void TfrmMain::chkClick() {
    ShowWord(SumBitBoxes());
    ShowNames();
}

// Only the boxes are set here; the other two fields follow through chkClick. If no box changes, no
// toggled signal comes and the texts stay as typed.
void TfrmMain::btnDecClick() {
    ApplyWord(FieldWord(*editDecimal));
}

void TfrmMain::btnHexClick() {
    ApplyWord(FieldWord(*editHex));
}

void TfrmMain::btnBinClick() {
    ApplyWord(FieldWord(*editBinary));
}

// Callers pass true for exactly one button. RunDefaultButton clicks the first default it finds, so
// Enter applies the field that was entered last.
void TfrmMain::SetDefaults(bool binDefault, bool decDefault, bool hexDefault) {
    btnBin->setDefault(binDefault);
    btnDec->setDefault(decDefault);
    btnHex->setDefault(hexDefault);
}

void TfrmMain::editDecimalEnter() {
    SetDefaults(false, true, false);
}

void TfrmMain::editHexEnter() {
    SetDefaults(false, false, true);
}

void TfrmMain::editBinaryEnter() {
    SetDefaults(true, false, false);
}

// --- Code base and vector group selection ----------------------------------

void TfrmMain::FillCodeBases() {
    FillList(*cmbCodeBase, DefinitionsFile->Look().CodeBaseList());
    codeBaseIndex_ = 0;
    FillList(*cmbSection, {std::string(kNoneEntry)});
    sectionIndex_ = 0;
}

void TfrmMain::cmbCodeBaseChange() {
    // One look at the file for the whole change: the group list and every
    // name come from the same version of it, however it changes meanwhile.
    const TDefinitions definitions = DefinitionsFile->Look();
    const std::string codeBase = SelectedText(*cmbCodeBase, codeBaseIndex_);
    std::vector<std::string> groups = definitions.GroupList(codeBase);
    // Must come before the call to Fill below, which moves groups away. Both get the same list, so
    // an entry's index in cmbSection is also its row in BitNames.
    FillList(*cmbSection, groups);
    sectionIndex_ = 0;
    BitNames.Fill(definitions, codeBase, std::move(groups));
    // Comes after Fill because shownGroup_ may still point at a row that Fill replaced; this moves
    // it to the default group.
    SetDefaultCaptions();
}

void TfrmMain::cmbSectionChange() {
    const std::string group = SelectedText(*cmbSection, sectionIndex_);
    if (group == kNoneEntry) {
        SetDefaultCaptions();
        return;
    }
    // Typed text selects no entry and has no row of names: the captions stay.
    const auto row = static_cast<std::size_t>(sectionIndex_);
    // The index is tested before the row counts: -1 for typed text becomes a huge row when cast,
    // and entry 0 is not a group to show.
    if (sectionIndex_ < 1 || row >= BitNames.RowCount()) {
        return;
    }
    ShowGroup(BitNames.Group(row));
}

void TfrmMain::SetDefaultCaptions() {
    // Every code base change comes here: when the boxes show the defaults
    // already, they stay as they are, unpainted.
    if (!showingDefaults_) {
        ShowGroup(DefaultGroup());
        // Set after ShowGroup, which clears the flag for whatever group it shows.
        showingDefaults_ = true;
    }
    ShowNames();
}

// Keeps the group's address, so the group must outlive its showing. The pointer is set first
// because EnableRegisterBits reads it. The width is chosen before that call too: clearing a box
// there raises chkClick, which sums the word in the current width.
void TfrmMain::ShowGroup(const TFlagGroup& group) {
    showingDefaults_ = false;
    shownGroup_ = &group;
    ShowTooltips(group, 0, BitBoxes, SumBitBoxes());
    ShowCaptions(group.captions);
    ShowPlaces(group);
    ChooseWordWidth();
    EnableRegisterBits();
    ShowNames();
}

std::uint64_t TfrmMain::UsableBits() const {
    if (wordWidth_ > kBitCount) {
        return ~std::uint64_t{0};
    }
    // A 16-bit register gives 0xFFFF, and 32 usable boxes give 0xFFFFFFFF. The 64-bit one keeps
    // the shift by 32 valid.
    return (std::uint64_t{1} << usableBoxes_) - 1;
}

void TfrmMain::EnableRegisterBits() {
    const TFlagGroup& group = *shownGroup_;
    // An 8-bit register leaves boxes 1 to 8 usable. The width counts only for groups with
    // registerFields; others get all 32.
    usableBoxes_ = group.registerFields && group.width < kBitCount ? group.width : kBitCount;
    for (int bit = kBitCount; bit >= 1; --bit) {
        TBitBox& box = *BitBoxes[static_cast<std::size_t>(bit)];
        const bool usable = bit <= usableBoxes_;
        if (!usable) {
            // Disabling alone would not do: SumBitBoxes looks only at isChecked, so a disabled box
            // left ticked would still add its bit.
            box.setChecked(false);
        }
        if (box.isEnabled() != usable) {
            box.setEnabled(usable);
        }
    }
}

void TfrmMain::ShowRegisterTooltips(std::uint64_t word) {
    // No group is shown until the first ShowGroup, and a box may change before that.
    if (shownGroup_ == nullptr || !shownGroup_->registerFields) {
        return;
    }
    ShowTooltips(*shownGroup_, 0, BitBoxes, word);
    // Without an upper group the upper boxes belong to this same register, so their tooltips come
    // from it with a first bit of 32.
    if (wordWidth_ > kBitCount && upperGroup_ == nullptr && pnlNames != nullptr) {
        ShowTooltips(*shownGroup_, kBitCount, pnlNames->UpperBoxes(), word);
    }
}

void TfrmMain::ShowTooltips(const TFlagGroup& group, int firstBit,
                            const std::array<TBitBox*, kBitCount + 1>& boxes, std::uint64_t word) {
    for (int bit = 1; bit <= kBitCount; ++bit) {
        TBitBox& box = *boxes[static_cast<std::size_t>(bit)];
        // Kept in both forms: the tooltip gets the escaped text, the accessible description the
        // unescaped one, so that no markup is read out. Each is compared by itself before it is
        // set.
        const QString tooltip = BitBoxTooltip(bit, group, firstBit, word);
        const QString shown = PlainTextTooltip(tooltip);
        if (box.toolTip() != shown) {
            box.setToolTip(shown);
        }
        // Read out after the name, as the tooltip shows it.
        if (box.accessibleDescription() != tooltip) {
            box.setAccessibleDescription(tooltip);
        }
    }
}

void TfrmMain::ShowPlaces(const TFlagGroup& group) {
    QStringList places;
    for (const std::string& place : group.places) {
        places << QString::fromStdString(place);
    }
    // A group without places gives an empty text, which clears the tooltip left by the group
    // before. Places A and B give "Met in: A, B".
    const QString text =
        places.isEmpty() ? QString() : tr("Met in: %1").arg(places.join(QStringLiteral(", ")));
    const QString shown = PlainTextTooltip(text);
    if (cmbSection->toolTip() != shown) {
        cmbSection->setToolTip(shown);
        cmbSection->setAccessibleDescription(text);
    }
    // Entry 0 and typed text (-1) get no tooltip of their own. A group's entry gets one when it is
    // first shown.
    if (sectionIndex_ > 0 && cmbSection->itemData(sectionIndex_, Qt::ToolTipRole) != shown) {
        cmbSection->setItemData(sectionIndex_, shown, Qt::ToolTipRole);
    }
}

// --- Captions ----------------------------------------------------------------

void TfrmMain::ShowCaptions(const TGroupNames& names) {
    ShowCaptions(names, BitBoxes);
}

void TfrmMain::ShowCaptions(const TGroupNames& names,
                            const std::array<TBitBox*, kBitCount + 1>& boxes) {
    std::vector<QString> wholeNames;
    std::vector<TCaptionSpace> spaces;
    for (int bit = 1; bit <= kBitCount; ++bit) {
        wholeNames.push_back(QString::fromStdString(names[static_cast<std::size_t>(bit)]));
        spaces.push_back(boxes[static_cast<std::size_t>(bit)]->CaptionSpace());
    }
    // Needs all 32 names and spaces at once, since a shortened caption must differ from every
    // other in the group.
    const std::vector<QString> shown = DistinctCaptions(wholeNames, spaces);
    for (int bit = 1; bit <= kBitCount; ++bit) {
        // The vectors count from 0 and the boxes from 1: bit 5 has its name at index 4 and its box
        // at boxes[5].
        const auto index = static_cast<std::size_t>(bit - 1);
        boxes[index + 1]->SetName(wholeNames[index], shown[index]);
    }
}

// A new font reaches each of the 32 boxes in turn: shorten once, after all.
void TfrmMain::CaptionSpaceChanged() {
    // The signal is connected before GatherBitBoxes fills the array, so it can arrive while there
    // are no boxes to caption.
    if (captionsPending_ || BitBoxes[1] == nullptr) {
        return;
    }
    captionsPending_ = true;
    // Queued, so it runs once control is back in the event loop, after the other boxes have
    // reported. With this window as context, Qt drops the call if the window is destroyed first.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared first, so that a change arriving from here on queues a new pass.
            captionsPending_ = false;
            TGroupNames names;
            for (int bit = 1; bit <= kBitCount; ++bit) {
                names[static_cast<std::size_t>(bit)] =
                    BitBoxes[static_cast<std::size_t>(bit)]->text().toStdString();
            }
            ShowCaptions(names);
        },
        Qt::QueuedConnection);
}

// --- Menu --------------------------------------------------------------------

void TfrmMain::Exit1Click() {
    QCoreApplication::quit();
}

void TfrmMain::About1Click() {
    // Owned by this window for one showing; freed also when the showing throws.
    const auto aboutBox = std::make_unique<TAboutBox>(this);
    CentreOnScreen(*aboutBox);
    // Blocks until the box is closed, so the pointer above outlives the showing. A deleted child
    // leaves its parent's list, and the window does not delete it again.
    aboutBox->exec();
}

} // namespace flagmill
