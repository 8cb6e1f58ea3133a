// The Names panel: opened and closed from View > Names, below the seed's
// layout, which it leaves as it is. While it is open the word is as wide as
// the group's word (64 bits with an upper group), and the panel's
// expression line and fields table change the word through the boxes, as a
// click would.
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QTableWidget>

#include "app/BitBox.h"
#include "app/NamesPanel.h"
#include "app/Unit1.h"
#include "numedit/ZelBinHexEdit.h"

namespace flagmill {

namespace {
const QString kExpressionFailure = QStringLiteral("The expression was not understood:");
constexpr int kSeedClientHeight = 386;
constexpr int kWideHexLength = 16;
} // namespace

void TfrmMain::CreateNamesPanel() {
    pnlNames = new TNamesPanel(centralWidget());
    pnlNames->move(0, kSeedClientHeight);
    // After the seed's controls: the line, the table; Tab from the table
    // goes on to the first field.
    setTabOrder(BitBoxes[kBitCount], pnlNames->ExpressionLine());
    setTabOrder(pnlNames->ExpressionLine(), pnlNames->FieldsTable());
    pnlNames->SetOnExpressionEntered([this](const QString& text) {
        const QByteArray utf8 = text.toUtf8();
        // An understood text is written back as the word's own expression; a
        // text not understood stays, to be corrected.
        if (ApplyExpression(
                std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())),
                kExpressionFailure)) {
            ShowNames();
        }
    });
    pnlNames->SetOnFieldValueChosen(
        [this](const TPanelField& field, std::uint64_t value) { FieldValueChosen(field, value); });
}

// The upper boxes, built for the first 64-bit word, come between the seed's
// boxes and the line in the tab order, and click as the seed's boxes do.
void TfrmMain::CreateUpperBoxes() {
    if (!pnlNames->CreateUpperBoxes()) {
        return;
    }
    QWidget* previous = BitBoxes[kBitCount];
    for (TBitBox* box : pnlNames->UpperBoxes()) {
        if (box == nullptr) {
            continue;
        }
        setTabOrder(previous, box);
        previous = box;
        connect(box, &QCheckBox::toggled, this, &TfrmMain::chkClick);
        connect(box, &TBitBox::captionSpaceChanged, this, &TfrmMain::CaptionSpaceChanged);
        WatchDialogKeys(box);
    }
    setTabOrder(previous, pnlNames->ExpressionLine());
}

bool TfrmMain::PanelOpen() const {
    return pnlNames != nullptr && actNames->isChecked();
}

// The panel exists only while it is open, so that the closed window holds
// the seed's controls alone, for screen readers too.
void TfrmMain::actNamesToggled(bool open) {
    if (open && pnlNames == nullptr) {
        CreateNamesPanel();
        pnlNames->show();
    }
    ChooseWordWidth();
    ShowWord(SumBitBoxes());
    ShowNames();
    if (!open && pnlNames != nullptr) {
        if (pnlNames->isAncestorOf(focusWidget())) {
            editDecimal->setFocus(Qt::OtherFocusReason);
        }
        pnlNames->hide();
        pnlNames->deleteLater();
        pnlNames = nullptr;
    }
    FitPanel();
}

void TfrmMain::ChooseWordWidth() {
    if (shownGroup_ == nullptr) {
        return;
    }
    upperGroup_ = nullptr;
    const TFlagGroup& low = *shownGroup_;
    // A 64-bit register holds its upper half itself.
    const bool wideRegister = low.registerFields && low.width > kBitCount;
    if (PanelOpen() && !wideRegister && !low.upperGroup.empty() && !showingDefaults_ &&
        sectionIndex_ > 0) {
        const int row = cmbSection->findText(QString::fromStdString(low.upperGroup),
                                             Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (row > 0 && row != sectionIndex_ &&
            static_cast<std::size_t>(row) < BitNames.RowCount()) {
            upperGroup_ = &BitNames.Group(static_cast<std::size_t>(row));
        }
    }
    const bool wide = upperGroup_ != nullptr || (PanelOpen() && wideRegister);
    wordWidth_ = wide ? 2 * kBitCount : kBitCount;
    // Typing may fill the whole word: 16 hex digits, 64 binary ones.
    editHex->SetHexLength(wide ? kWideHexLength : narrowHexLength_);
    editBinary->SetBinLength(wide ? 2 * kBitCount : narrowBinLength_);
    flagWord_ = upperGroup_ != nullptr ? TFlagWord(low, *upperGroup_) : TFlagWord(low);
    if (pnlNames == nullptr) {
        return;
    }
    if (PanelOpen()) {
        pnlNames->SetModel(TNamesPanelModel(low, upperGroup_));
    }
    if (wide) {
        CreateUpperBoxes();
    }
    const auto& upper = pnlNames->UpperBoxes();
    if (wide && upperGroup_ == nullptr) {
        ShowTooltips(low, kBitCount, upper, SumBitBoxes());
        ShowCaptions(low.upperCaptions, upper);
    } else if (wide) {
        ShowTooltips(*upperGroup_, kBitCount, upper);
        // An unnamed upper bit is captioned as expressions write it, "Bit 33" on.
        TGroupNames captions = upperGroup_->captions;
        for (int bit = 1; bit <= kBitCount; ++bit) {
            auto& caption = captions[static_cast<std::size_t>(bit)];
            if (caption == DefaultBitCaption(bit)) {
                caption = DefaultBitCaption(kBitCount + bit);
            }
        }
        ShowCaptions(captions, upper);
    } else {
        // A narrow word has no upper bits; the boxes no longer count.
        for (int bit = kBitCount; bit >= 1; --bit) {
            if (TBitBox* box = upper[static_cast<std::size_t>(bit)]) {
                box->setChecked(false);
            }
        }
    }
    if (pnlNames->UpperShown() != wide) {
        pnlNames->SetUpperShown(wide);
        FitPanel();
    }
}

void TfrmMain::FitPanel() {
    // Closed, the seed's client area exactly; open, that and the panel below.
    const int panelHeight = PanelOpen() ? pnlNames->height() : 0;
    const QSize client(centralWidget()->minimumWidth(), kSeedClientHeight + panelHeight);
    centralWidget()->setMinimumSize(client);
    const QSize window(client.width(), client.height() + menuBar()->sizeHint().height());
    setMinimumSize(window);
    setBaseSize(window);
    resize(window);
}

void TfrmMain::ShowPanel(std::uint64_t word, const QString& expression) {
    if (PanelOpen()) {
        pnlNames->Show(word, expression);
    }
}

void TfrmMain::FieldValueChosen(const TPanelField& field, std::uint64_t value) {
    const std::optional<std::uint64_t> word =
        TNamesPanelModel::WithFieldValue(field, SumBitBoxes(), value);
    if (word) {
        ApplyWord(*word);
    }
}

} // namespace flagmill
