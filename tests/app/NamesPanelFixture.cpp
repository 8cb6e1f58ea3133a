/*
 * Works the window mainly through clicks, keys and menu actions, and reads the result back from
 * what its widgets show. SetUp writes the definitions first and builds the window after, because
 * the file has to be there before OpenWindow. The table, the expression line and the upper boxes
 * can be reached only once OpenPanel has run, so the methods for rows and expressions need it
 * called first. Box n holds bit n - 1 wherever a word is read or set.
 */
#include "tests/app/NamesPanelFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QtTest/QTest>

namespace flagmill::test {

namespace {

QByteArray ShippedLibrary() {
    QFile file(QStringLiteral(FLAGMILL_EXAMPLES_DIR "/Nibwick.ini"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

} // namespace

void NamesPanelTest::SetUp() {
    MainWindowTest::SetUp();
    // The string_view below only points into this array, which must therefore outlive the call.
    const QByteArray library = ShippedLibrary();
    WriteDefinitions(
        std::string_view(library.constData(), static_cast<std::size_t>(library.size())));
    OpenWindow();
}

void NamesPanelTest::Reopen() {
    OpenWindow();
}

void NamesPanelTest::OpenPanel() {
    NamesAction()->trigger();
    QApplication::processEvents();
}

void NamesPanelTest::ChooseGroup(const char* codeBase, const char* group) {
    // Choosing the code base again would pass through "None".
    if (Combo("cmbCodeBase")->currentText() != QString::fromUtf8(codeBase)) {
        ChooseEntry(Combo("cmbCodeBase"), QString::fromUtf8(codeBase));
    }
    ChooseEntry(Combo("cmbSection"), QString::fromUtf8(group));
}

std::vector<QStringList> NamesPanelTest::Rows() {
    std::vector<QStringList> rows;
    QTableWidget* table = Table();
    for (int row = 0; row < table->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < table->columnCount(); ++column) {
            // A cell that was never given an item is null; it reads as an empty text, so a row
            // keeps its full count of columns.
            const QTableWidgetItem* item = table->item(row, column);
            cells << (item != nullptr ? item->text() : QString());
        }
        rows.push_back(cells);
    }
    return rows;
}

QCheckBox* NamesPanelTest::UpperBox(int bit) {
    return Window().findChild<QCheckBox*>(QStringLiteral("chkBit%1").arg(bit));
}

std::uint64_t NamesPanelTest::ShownWord() {
    std::uint64_t word = BoxWord();
    for (int bit = 33; bit <= 64; ++bit) {
        const QCheckBox* box = UpperBox(bit);
        if (box != nullptr && box->isVisible() && box->isChecked()) {
            word |= std::uint64_t{1} << (bit - 1);
        }
    }
    return word;
}

void NamesPanelTest::SetWord(std::uint64_t word) {
    for (int bit = 1; bit <= 64; ++bit) {
        QCheckBox* box = bit <= 32 ? Box(bit) : UpperBox(bit);
        // Only boxes that differ are clicked: from $40 to $41 is one click, on box 1.
        if (box != nullptr && box->isVisible() &&
            box->isChecked() != (((word >> (bit - 1)) & 1U) != 0)) {
            box->click();
        }
    }
}

void NamesPanelTest::EditField(int row, const QString& text) {
    QTableWidget* table = Table();
    const QModelIndex value = table->model()->index(row, 2);
    table->setFocus(Qt::TabFocusReason);
    table->setCurrentIndex(value);
    table->edit(value);
    QApplication::processEvents();
    QWidget* editor = table->indexWidget(value);
    ASSERT_NE(editor, nullptr);
    auto* line = qobject_cast<QLineEdit*>(editor);
    // The editor may be a line edit itself or a widget that holds one, such as an editable combo
    // box.
    if (line == nullptr) {
        line = editor->findChild<QLineEdit*>();
    }
    ASSERT_NE(line, nullptr);
    line->selectAll();
    // Typing an empty text sends no keys, so without Delete the old value would stay.
    QTest::keyClick(line, Qt::Key_Delete);
    QTest::keyClicks(line, text);
    QTest::keyClick(line, Qt::Key_Return);
    QApplication::processEvents();
}

void NamesPanelTest::EnterExpression(const QString& text) {
    QLineEdit* line = NamesLine();
    FocusByTab(line);
    line->selectAll();
    QTest::keyClick(line, Qt::Key_Delete);
    QTest::keyClicks(line, text);
    QTest::keyClick(line, Qt::Key_Return);
}

void NamesPanelTest::EnterInField(const char* field, const QString& text) {
    TZelBinHexEdit* edit = Field(field);
    edit->setText(text);
    FocusByTab(edit);
    QTest::keyClick(edit, Qt::Key_Return);
}

} // namespace flagmill::test
