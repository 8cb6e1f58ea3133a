// The main window in a real X server, driven by real X key and mouse events:
// typing and Enter, Space and clicks on the boxes, the lists, the Tab cycle.
// And the built program itself, started and closed as a user would.
#include <memory>
#include <ostream>

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include "app/BitBox.h"
#include "app/FindNameDialog.h"
#include "app/Unit1.h"
#include "numedit/ZelBinHexEdit.h"
#include "tests/app/UncutCaption.h"
#include "tests/e2e/MainWindowInRealX.h"
#include "tests/e2e/XWindowClose.h"
#include "tests/support/ExampleDefinitions.h"

// Failure messages show texts, not their bytes.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace flagmill::test {
namespace {

void WriteFile(const QString& path, const char* content) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

class MainWindowInRealX : public MainWindowInRealXBase {
protected:
    void WriteDefinitions(const QString& fileName) override {
        WriteFile(fileName, kExampleDefinitions);
    }
    TZelBinHexEdit* Field(const char* name) { return Control<TZelBinHexEdit>(name); }
    QComboBox* Combo(const char* name) { return Control<QComboBox>(name); }

    quint32 BoxWord() {
        quint32 word = 0;
        for (int bit = 1; bit <= 32; ++bit) {
            word |= Box(bit)->isChecked() ? quint32{1} << (bit - 1) : 0U;
        }
        return word;
    }
    QStringList Texts() {
        return {Field("editDecimal")->text(), Field("editHex")->text(),
                Field("editBinary")->text()};
    }
    QString FocusName() {
        QWidget* focus = QApplication::focusWidget();
        if (focus != nullptr && qobject_cast<QComboBox*>(focus->parentWidget()) != nullptr) {
            focus = focus->parentWidget();
        }
        return focus != nullptr ? focus->objectName() : QString();
    }

    // A real click at a point of a widget.
    void ClickAt(QWidget* widget, QPoint point) {
        const QPoint global = widget->mapToGlobal(point);
        XdotoolAndSettle(
            {"mousemove", QString::number(global.x()), QString::number(global.y()), "click", "1"});
    }

    // The user opens a list by its arrow and clicks an entry.
    void ChooseWithMouse(QComboBox* list, const QString& text) {
        ClickAt(list, QPoint(list->width() - 6, list->height() / 2));
        QAbstractItemView* view = list->view();
        ASSERT_TRUE(QTest::qWaitFor([view] { return view->isVisible(); }, 5000));
        const int index = list->findText(text);
        ASSERT_GE(index, 0);
        ClickAt(view->viewport(), view->visualRect(view->model()->index(index, 0)).center());
        ASSERT_TRUE(QTest::qWaitFor([view] { return !view->isVisible(); }, 5000));
    }
};

TEST_F(MainWindowInRealX, typed_number_and_enter_set_the_boxes_and_the_release_reaches_the_field) {
    // State: the window just opened; the focus is in editDecimal.
    // Action: Shift+Tab and Tab select its text; type 1234, press Enter.
    // Expected: boxes of 1234 = 0x4D2 ticked, the three texts rewritten.
    ASSERT_EQ(FocusName(), QLatin1String("editDecimal"));
    XdotoolAndSettle({"key", "shift+Tab", "Tab"});
    XdotoolAndSettle({"type", "--delay", "20", "1234"});
    XdotoolAndSettle({"key", "Return"});
    EXPECT_EQ(BoxWord(), 1234U);
    EXPECT_EQ(Texts(), (QStringList{"1234", "$4D2", "10011010010"}));

    // State: word 1234 shown; editDecimal emptied.
    // Action: Enter. Expected: every box is cleared, and the texts are
    // rewritten by the changes; then the release reaches the field.
    Field("editDecimal")->setText(QString());
    XdotoolAndSettle({"key", "Return"});
    EXPECT_EQ(BoxWord(), 0U);
    // On word 0 an empty field changes no box, so only the field's own
    // release rule puts its "0" in: the release must reach the field.
    Field("editDecimal")->setText(QString());
    XdotoolAndSettle({"key", "Return"});
    EXPECT_EQ(BoxWord(), 0U);
    EXPECT_EQ(Field("editDecimal")->text(), QLatin1String("0"));
}

TEST_F(MainWindowInRealX, enter_with_a_modifier_applies_nothing) {
    XdotoolAndSettle({"key", "shift+Tab", "Tab"});
    XdotoolAndSettle({"type", "7"});
    XdotoolAndSettle({"key", "shift+Return", "ctrl+Return", "alt+Return"});
    EXPECT_EQ(BoxWord(), 0U);
    EXPECT_EQ(Field("editDecimal")->text(), QLatin1String("7"));
}

TEST_F(MainWindowInRealX, enter_on_a_box_applies_the_field_entered_last_and_space_and_clicks_tick) {
    // Action: Tab through editHex to editBinary, type 1010, Tab on to chkBit1
    // and press Enter there; then Space on chkBit1 and a click on chkBit32.
    // Expected: editBinary, the field entered last, is applied.
    XdotoolAndSettle({"key", "Tab", "Tab"});
    ASSERT_EQ(FocusName(), QLatin1String("editBinary"));
    XdotoolAndSettle({"type", "--delay", "20", "1010"});
    XdotoolAndSettle({"key", "Tab", "Tab", "Tab"});
    ASSERT_EQ(FocusName(), QLatin1String("chkBit1"));
    XdotoolAndSettle({"key", "Return"});
    EXPECT_EQ(BoxWord(), 0xAU);
    EXPECT_EQ(Texts(), (QStringList{"10", "$A", "1010"}));

    XdotoolAndSettle({"key", "space"});
    EXPECT_EQ(BoxWord(), 0xBU);
    ClickAt(Box(32), QPoint(6, Box(32)->height() / 2));
    EXPECT_EQ(BoxWord(), 0x8000000BU);
    EXPECT_EQ(Texts(),
              (QStringList{"2147483659", "$8000000B", "10000000000000000000000000001011"}));
}

TEST_F(MainWindowInRealX, arrows_move_among_the_boxes_and_tab_goes_round_the_cycle) {
    QStringList expected = {"editHex", "editBinary", "cmbCodeBase", "cmbSection"};
    for (int bit = 1; bit <= 32; ++bit) {
        expected << QStringLiteral("chkBit%1").arg(bit);
    }
    expected << QStringLiteral("editDecimal");
    QStringList visited;
    for (int step = 0; step < expected.size(); ++step) {
        XdotoolAndSettle({"key", "Tab"});
        visited << FocusName();
    }
    EXPECT_EQ(visited, expected);

    XdotoolAndSettle({"key", "shift+Tab", "Down"});
    EXPECT_EQ(FocusName(), QLatin1String("chkBit1"));
    XdotoolAndSettle({"key", "Left"});
    EXPECT_EQ(FocusName(), QLatin1String("chkBit32"));
    EXPECT_EQ(BoxWord(), 0U);
}

TEST_F(MainWindowInRealX, choosing_a_code_base_and_a_group_recaptions_the_boxes_only) {
    // State: word 3 ticked. Action: choose Kernel with the mouse, then the
    // groups with Down on the closed list. Expected: captions follow; boxes
    // and texts stay.
    Box(1)->setChecked(true);
    Box(2)->setChecked(true);
    const QStringList texts = Texts();
    ChooseWithMouse(Combo("cmbCodeBase"), QStringLiteral("Kernel"));
    EXPECT_EQ(Combo("cmbSection")->count(), 3);
    EXPECT_EQ(Combo("cmbSection")->currentText(), QLatin1String("None"));

    ASSERT_EQ(FocusName(), QLatin1String("cmbCodeBase")); // the click took the focus
    XdotoolAndSettle({"key", "Tab"});
    ASSERT_EQ(FocusName(), QLatin1String("cmbSection"));
    XdotoolAndSettle({"key", "Down"});
    EXPECT_EQ(Box(1)->text(), QLatin1String("Dirty"));
    XdotoolAndSettle({"key", "Down"});
    EXPECT_EQ(Box(1)->text(), QLatin1String("Running"));
    EXPECT_EQ(Box(2)->text(), QLatin1String("Sleeping"));
    EXPECT_EQ(Box(3)->text(), QLatin1String("Bit 3"));
    EXPECT_EQ(Box(32)->text(), QLatin1String("Zombie"));

    EXPECT_EQ(BoxWord(), 3U);
    EXPECT_EQ(Texts(), texts);

    // A closed list leaves Enter to the window, which applies editDecimal.
    Field("editDecimal")->setText(QStringLiteral("4"));
    XdotoolAndSettle({"key", "Return"});
    EXPECT_EQ(BoxWord(), 4U);

    ChooseWithMouse(Combo("cmbCodeBase"), QStringLiteral("Network"));
    EXPECT_EQ(Box(1)->text(), QLatin1String("Bit 1"));
}

TEST_F(MainWindowInRealX, ctrl_f_in_a_number_field_finds_a_name_and_focuses_its_box) {
    // State: the focus in editDecimal, word 1. Action: Ctrl+F, type a name
    // in other letter case into the dialog, Enter. Expected: its code base
    // and group chosen, the box of the name focused, the word as it was.
    Box(1)->setChecked(true);
    ASSERT_EQ(FocusName(), QLatin1String("editDecimal"));
    bool dialogSeen = false;
    QTimer poll;
    poll.setInterval(50);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<TFindNameDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || !dialog->isVisible()) {
            return;
        }
        poll.stop();
        dialogSeen = true;
        Xdotool({"windowfocus", "--sync", QString::number(dialog->winId())});
        XdotoolAndSettle({"type", "--delay", "20", "zombie"});
        XdotoolAndSettle({"key", "Return"});
        if (dialog->isVisible()) {
            ADD_FAILURE() << "Enter left the dialog open";
            dialog->reject();
        }
    });
    poll.start();
    XdotoolAndSettle({"key", "ctrl+f"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialogSeen && !poll.isActive(); }, 10'000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeModalWidget() == nullptr; }));
    EXPECT_EQ(Combo("cmbCodeBase")->currentText(), QLatin1String("Kernel"));
    EXPECT_EQ(Combo("cmbSection")->currentText(), QLatin1String("Process flags"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return FocusName() == QLatin1String("chkBit32"); }));
    EXPECT_EQ(Box(32)->text(), QLatin1String("Zombie"));
    EXPECT_EQ(BoxWord(), 1U);
}

TEST_F(MainWindowInRealX, long_names_show_uncut_with_an_ellipsis_as_the_x_server_draws_them) {
    // State: a file with names too wide for their boxes, read by a new window.
    WriteFile(QStringLiteral("Nibwick.ini"),
              "[CodeBases]\nLinux=\n[Linux:pci status]\n"
              "Bit4=PCI_STATUS_INTERRUPT\nBit12=PCI_STATUS_SIG_TARGET_ABORT\n"
              "Bit13=PCI_STATUS_REC_TARGET_ABORT\nBit14=PCI_STATUS_REC_MASTER_ABORT\n"
              "Bit15=PCI_STATUS_SIG_SYSTEM_ERROR\nBit16=PCI_STATUS_DETECTED_PARITY\n"
              "Bit17=CAP_DAC_READ_SEARCH\nBit18=CLOSE_RANGE_UNSHARE\n");
    window_ = std::make_unique<TfrmMain>();
    ShowAndFocus(*window_);
    // Action: choose the group with the mouse.
    ChooseWithMouse(Combo("cmbCodeBase"), QStringLiteral("Linux"));
    ChooseWithMouse(Combo("cmbSection"), QStringLiteral("pci status"));
    // Expected: every named box paints its caption with no pixel cut, and
    // the captions are distinct.
    QStringList captions;
    for (int bit : {4, 12, 13, 14, 15, 16, 17, 18}) {
        auto* box = qobject_cast<TBitBox*>(Box(bit));
        ASSERT_NE(box, nullptr);
        const QString shown = box->ShownCaption();
        SCOPED_TRACE(box->text().toStdString() + " shown as " + shown.toStdString());
        EXPECT_TRUE(shown == box->text() || shown.contains(QChar(kCaptionEllipsis)));
        EXPECT_TRUE(ShowsUncut(*box, shown));
        EXPECT_FALSE(captions.contains(shown));
        captions << shown;
    }
}

} // namespace
} // namespace flagmill::test
