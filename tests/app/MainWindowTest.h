#pragma once
// Fixture of the main window's tests: a fresh working directory (with the
// definitions file a test writes into it), the window built there, shown and
// active, and short ways to reach its controls by their layout names.

#include <memory>
#include <ostream>
#include <string_view>
#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextDocument>

#include "app/Unit1.h"
#include "numedit/ZelBinHexEdit.h"
#include "tests/support/WidgetTest.h"

// Failure messages show texts, not their bytes.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace flagmill::test {

// What a tooltip shows: Qt renders one that looks like markup as rich text.
inline QString ShownText(const QString& tooltip) {
    QTextDocument document;
    if (Qt::mightBeRichText(tooltip)) {
        document.setHtml(tooltip);
    } else {
        document.setPlainText(tooltip);
    }
    return document.toPlainText();
}

// The three texts of the bit word, decimal, hexadecimal and binary.
struct WordTexts {
    QString decimal;
    QString hex;
    QString binary;
    bool operator==(const WordTexts& other) const {
        return decimal == other.decimal && hex == other.hex && binary == other.binary;
    }
};
void PrintTo(const WordTexts& texts, std::ostream* out);

class MainWindowTest : public WidgetTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes ./Nibwick.ini; call before OpenWindow.
    static void WriteDefinitions(std::string_view content);
    // Builds, shows and activates the window; the focus is then in editDecimal.
    void OpenWindow();

    TfrmMain& Window() { return *window_; }
    template <typename T> T* Control(const char* name) {
        T* control = window_->findChild<T*>(QLatin1String(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    QCheckBox* Box(int bit);
    TZelBinHexEdit* Field(const char* name) { return Control<TZelBinHexEdit>(name); }
    QComboBox* Combo(const char* name) { return Control<QComboBox>(name); }
    QPushButton* Button(const char* name) { return Control<QPushButton>(name); }

    WordTexts Texts();
    // The word the 32 boxes show.
    quint32 BoxWord();
    void SetBoxWord(quint32 word);
    QStringList Captions();
    QStringList Entries(QComboBox* list);

    // Gives a control the focus as Tab would.
    void FocusByTab(QWidget* control);
    // The user chooses an entry with the mouse from the open list.
    void ChooseEntry(QComboBox* list, const QString& text);
    void ChooseIndex(QComboBox* list, int index);

    // The texts after each box change since the last call, in order.
    std::vector<WordTexts> TakeRewrites();

private:
    QString oldDir_;
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<TfrmMain> window_;
    std::vector<WordTexts> rewrites_;
};

} // namespace flagmill::test
