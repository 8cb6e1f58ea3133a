// Find Name: the dialog lists the names that match, and choosing one shows
// it as a user would find it, by choosing its code base and group. A match
// of a place where a group's word is met has no bit (lowestBit 0).
#include <QComboBox>

#include "app/BitBox.h"
#include "app/FindNameDialog.h"
#include "app/NamesPanel.h"
#include "app/Unit1.h"
#include "definitions/DefinitionsFile.h"
#include "toolkit/Beep.h"

namespace flagmill {

namespace {

int EntryIndex(const QComboBox& list, const std::string& text) {
    return list.findText(QString::fromStdString(text), Qt::MatchExactly | Qt::MatchCaseSensitive);
}

} // namespace

void TfrmMain::actFindNameClick() {
    TFindNameDialog dialog(DefinitionsFile->Look(), this);
    const bool chosen = dialog.exec() == QDialog::Accepted && dialog.Chosen();
    // Back to this window, where the focus goes next; without a window
    // manager nothing else would give it the keyboard again.
    activateWindow();
    if (!chosen) {
        return;
    }
    if (!ShowMatch(*dialog.Chosen())) {
        Beep();
    }
}

// The code base list was read at start-up and the group list is read again
// below: a match from a file changed since may no longer be listed, and then
// the choice stops where the lists end.
bool TfrmMain::ShowMatch(const TNameMatch& match) {
    const int codeBase = EntryIndex(*cmbCodeBase, match.codeBase);
    if (codeBase < 0) {
        return false;
    }
    cmbCodeBase->setCurrentIndex(codeBase);
    codeBaseIndex_ = codeBase;
    cmbCodeBaseChange();
    const int group = EntryIndex(*cmbSection, match.group);
    if (group < 0 || match.lowestBit < 0 || match.lowestBit > 2 * kBitCount) {
        return false;
    }
    cmbSection->setCurrentIndex(group);
    sectionIndex_ = group;
    cmbSectionChange();
    // A place names the group alone: the group list, which shows where its
    // word is met, takes the focus.
    // A 64-bit register's upper bits have boxes while the Names panel is
    // open; closed, the register's list shows where the name is.
    if (match.lowestBit == 0 || (match.lowestBit > kBitCount && wordWidth_ <= kBitCount)) {
        cmbSection->setFocus(Qt::TabFocusReason);
    } else if (match.lowestBit > kBitCount) {
        pnlNames->UpperBoxes()[static_cast<std::size_t>(match.lowestBit - kBitCount)]->setFocus(
            Qt::TabFocusReason);
    } else {
        BitBoxes[static_cast<std::size_t>(match.lowestBit)]->setFocus(Qt::TabFocusReason);
    }
    return true;
}

} // namespace flagmill
