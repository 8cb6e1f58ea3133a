#pragma once
// Fixture of the Names panel's tests: the window on the shipped library, and
// the user's ways to reach the panel and to change the word.

#include <cstdint>
#include <vector>

#include <QAction>
#include <QLineEdit>
#include <QTableWidget>

#include "tests/app/MainWindowTest.h"

namespace flagmill::test {

class NamesPanelTest : public MainWindowTest {
protected:
    void SetUp() override;

    // Opens the window again, as a new run of the program would.
    void Reopen();

    QAction* NamesAction() { return Control<QAction>("actNames"); }
    QWidget* Panel() { return Control<QWidget>("pnlNames"); }
    // The panel exists only while it is open.
    bool PanelExists() {
        return Window().findChild<QWidget*>(QStringLiteral("pnlNames")) != nullptr;
    }
    QLineEdit* NamesLine() { return Control<QLineEdit>("editNames"); }
    QTableWidget* Table() { return Control<QTableWidget>("tblFields"); }

    // View > Names, from the menu.
    void OpenPanel();
    // Chooses the code base, unless it is chosen already, then the group.
    void ChooseGroup(const char* codeBase, const char* group);

    QString Expression() { return NamesLine()->text(); }
    // The table's rows: bits, name, value, value name.
    std::vector<QStringList> Rows();
    // An upper box, or null while the panel is closed.
    QCheckBox* UpperBox(int bit);
    // The word of the boxes shown: 32, or 64 with the upper boxes.
    std::uint64_t ShownWord();
    // Ticks and clears boxes as the user would, one click each.
    void SetWord(std::uint64_t word);

    // Types text into the value editor of a row and presses Return.
    void EditField(int row, const QString& text);
    // Types text into the expression line and presses Return.
    void EnterExpression(const QString& text);
    // Types text into a number field and presses Return.
    void EnterInField(const char* field, const QString& text);
};

} // namespace flagmill::test
