// Find Name: Ctrl+F or the Search menu opens a small dialog that lists the
// names matching its field; choosing one chooses its code base and group as
// a user would, and gives its bit box the focus.
#include <functional>

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include "app/FindNameDialog.h"
#include "tests/app/MainWindowTest.h"
#include "toolkit/Beep.h"

namespace flagmill::test {
namespace {

const char* const kDefinitions = "[CodeBases]\n"
                                 "Kernel=\n"
                                 "Linux files=\n"
                                 "[Kernel:Process flags]\n"
                                 "Bit1=Running\n"
                                 "Bit2=Sleeping\n"
                                 "Bit9=CLOEXEC_PENDING\n"
                                 "Bit10=CLOEXEC\n"
                                 "Bit32=Zombie\n"
                                 "[Linux files:open flags]\n"
                                 "Bit1=O_WRONLY\n"
                                 "Bit20=O_CLOEXEC\n"
                                 "Field1=$3 O_ACCMODE\n"
                                 "Field1.0=O_RDONLY\n"
                                 "Field1.1=O_WRONLY\n"
                                 "[Linux files:fd flags]\n"
                                 "Bit1=FD_CLOEXEC\n";

// The rows of the match list: name, code base and group, place.
QStringList Rows(QTreeWidget* list) {
    QStringList rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = list->topLevelItem(i);
        rows << item->text(0) + QLatin1Char('\t') + item->text(1) + QLatin1Char('\t') +
                    item->text(2);
    }
    return rows;
}

class FindNameDialogTest : public WidgetTest {
protected:
    TFindNameDialog& Dialog() {
        if (!dialog_) {
            dialog_ = std::make_unique<TFindNameDialog>(TDefinitions::OfBytes(kDefinitions));
            dialog_->show();
            EXPECT_TRUE(QTest::qWaitForWindowActive(dialog_.get()));
        }
        return *dialog_;
    }
    QLineEdit* Field() { return Dialog().findChild<QLineEdit*>(QStringLiteral("editFindText")); }
    QTreeWidget* List() { return Dialog().findChild<QTreeWidget*>(QStringLiteral("lstMatches")); }

private:
    std::unique_ptr<TFindNameDialog> dialog_;
};

TEST_F(FindNameDialogTest, typing_lists_exact_matches_first_then_names_that_contain_the_text) {
    // State: an empty field lists nothing.
    ASSERT_NE(Field(), nullptr);
    ASSERT_NE(List(), nullptr);
    EXPECT_EQ(List()->topLevelItemCount(), 0);
    EXPECT_TRUE(Field()->hasFocus());
    // Action: type a text no name holds. Expected: nothing listed.
    QTest::keyClicks(Field(), QStringLiteral("xCloExec"));
    EXPECT_EQ(List()->topLevelItemCount(), 0);
    // Action: delete its first letter, leaving a name in other letter case.
    // Expected: the exact match first and current, then the names that hold
    // it, in the order of the lists.
    QTest::keyClick(Field(), Qt::Key_Home);
    QTest::keyClick(Field(), Qt::Key_Delete);
    EXPECT_EQ(Rows(List()), (QStringList{"CLOEXEC\tKernel:Process flags\tbit 9 $200",
                                         "CLOEXEC_PENDING\tKernel:Process flags\tbit 8 $100",
                                         "FD_CLOEXEC\tLinux files:fd flags\tbit 0 $1",
                                         "O_CLOEXEC\tLinux files:open flags\tbit 19 $80000"}));
    EXPECT_EQ(List()->currentItem(), List()->topLevelItem(0));
}

TEST_F(FindNameDialogTest, enter_chooses_the_current_match_and_down_moves_to_the_next) {
    QTest::keyClicks(Field(), QStringLiteral("cloexec"));
    ASSERT_EQ(List()->topLevelItemCount(), 4);
    QTest::keyClick(Field(), Qt::Key_Down);
    EXPECT_TRUE(Field()->hasFocus());
    const QString second = List()->topLevelItem(1)->text(0);
    EXPECT_EQ(List()->currentItem()->text(0), second);
    QTest::keyClick(Field(), Qt::Key_Return);
    EXPECT_EQ(Dialog().result(), QDialog::Accepted);
    ASSERT_TRUE(Dialog().Chosen().has_value());
    EXPECT_EQ(QString::fromStdString(Dialog().Chosen()->name), second);
}

TEST_F(FindNameDialogTest, field_values_are_found_and_nothing_matching_chooses_nothing) {
    QTest::keyClicks(Field(), QStringLiteral("O_RDONLY"));
    ASSERT_EQ(List()->topLevelItemCount(), 1);
    EXPECT_TRUE(List()->topLevelItem(0)->text(2).contains(QLatin1String("O_ACCMODE")));
    // Action: a text no name holds, then Enter.
    QTest::keyClicks(Field(), QStringLiteral("XYZ"));
    EXPECT_EQ(List()->topLevelItemCount(), 0);
    EXPECT_FALSE(Dialog().findChild<QPushButton*>(QStringLiteral("btnGoTo"))->isEnabled());
    EXPECT_EQ(Dialog().findChild<QLabel*>(QStringLiteral("lblMatchCount"))->text(),
              QLatin1String("No name matches."));
    QTest::keyClick(Field(), Qt::Key_Return);
    EXPECT_TRUE(Dialog().isVisible());
    EXPECT_FALSE(Dialog().Chosen().has_value());
    // Escape closes it with no choice.
    QTest::keyClick(Field(), Qt::Key_Escape);
    EXPECT_EQ(Dialog().result(), QDialog::Rejected);
    EXPECT_FALSE(Dialog().Chosen().has_value());
}

class FindNameTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        WriteDefinitions(kDefinitions);
        OpenWindow();
    }

    // Runs a step of the open dialog once it shows, then runs action.
    void WithDialog(const std::function<void(TFindNameDialog&)>& step,
                    const std::function<void()>& action) {
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<TFindNameDialog*>(QApplication::activeModalWidget());
            dialogSeen_ = dialog != nullptr;
            if (dialog != nullptr) {
                step(*dialog);
                if (dialog->isVisible()) {
                    dialog->reject();
                }
            }
        });
        action();
    }

    // The window is active again once the dialog has gone, the focus where
    // it went.
    bool BackWithFocusOn(QWidget* control) {
        return QTest::qWaitFor([&] {
            return QApplication::activeWindow() == &Window() &&
                   QApplication::focusWidget() == control;
        });
    }

    static void Choose(TFindNameDialog& dialog, const QString& text) {
        auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("editFindText"));
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }

    bool dialogSeen_ = false;
};

TEST_F(FindNameTest, the_search_menu_offers_find_name_on_ctrl_f) {
    auto* item = Control<QAction>("actFindName");
    EXPECT_EQ(item->shortcut(), QKeySequence(QStringLiteral("Ctrl+F")));
    EXPECT_EQ(Control<QMenu>("Search1")->actions(), QList<QAction*>{item});
    // Action: Ctrl+F in each kind of control that can hold the focus.
    for (QWidget* control :
         {static_cast<QWidget*>(Field("editDecimal")), static_cast<QWidget*>(Combo("cmbSection")),
          static_cast<QWidget*>(Box(5))}) {
        SCOPED_TRACE(control->objectName().toStdString());
        FocusByTab(control);
        dialogSeen_ = false;
        WithDialog([](TFindNameDialog&) {},
                   [control] { QTest::keyClick(control, Qt::Key_F, Qt::ControlModifier); });
        EXPECT_TRUE(dialogSeen_);
        EXPECT_TRUE(BackWithFocusOn(control));
    }
}

TEST_F(FindNameTest, choosing_a_match_chooses_its_code_base_and_group_and_focuses_its_box) {
    // State: a word on the boxes, another code base chosen.
    ChooseEntry(Combo("cmbCodeBase"), QStringLiteral("Kernel"));
    SetBoxWord(0x80000001);
    const WordTexts texts = Texts();
    // Action: find O_CLOEXEC and choose it.
    WithDialog([](TFindNameDialog& dialog) { Choose(dialog, QStringLiteral("O_CLOEXEC")); },
               [this] { Control<QAction>("actFindName")->trigger(); });
    // Expected: its code base and group are chosen as a user chooses them
    // (the group list rebuilt, the captions the group's), the word stays,
    // and its bit box has the focus.
    EXPECT_TRUE(dialogSeen_);
    EXPECT_EQ(Combo("cmbCodeBase")->currentText(), QLatin1String("Linux files"));
    EXPECT_EQ(Entries(Combo("cmbSection")), (QStringList{"None", "fd flags", "open flags"}));
    EXPECT_EQ(Combo("cmbSection")->currentText(), QLatin1String("open flags"));
    EXPECT_EQ(Box(20)->text(), QLatin1String("O_CLOEXEC"));
    EXPECT_TRUE(BackWithFocusOn(Box(20)));
    EXPECT_EQ(BoxWord(), 0x80000001U);
    EXPECT_EQ(Texts(), texts);
    // A later choice of group uses the chosen code base's groups.
    ChooseEntry(Combo("cmbSection"), QStringLiteral("fd flags"));
    EXPECT_EQ(Box(1)->text(), QLatin1String("FD_CLOEXEC"));
}

TEST_F(FindNameTest, a_field_value_focuses_the_lowest_bit_of_its_field) {
    ChooseEntry(Combo("cmbCodeBase"), QStringLiteral("Kernel"));
    WithDialog([](TFindNameDialog& dialog) { Choose(dialog, QStringLiteral("O_RDONLY")); },
               [this] { Control<QAction>("actFindName")->trigger(); });
    EXPECT_EQ(Combo("cmbSection")->currentText(), QLatin1String("open flags"));
    EXPECT_TRUE(BackWithFocusOn(Box(1)));
}

TEST_F(FindNameTest, a_match_whose_code_base_came_after_start_up_beeps_and_chooses_nothing) {
    // State: the file gains a code base after the window listed its code bases.
    WriteDefinitions(std::string("[CodeBases]\nNew=\nKernel=\n[Kernel:Process flags]\n"
                                 "Bit1=Running\n[New:late]\nBit3=LATE_NAME\n"));
    const std::uint64_t beeps = BeepCount();
    WithDialog([](TFindNameDialog& dialog) { Choose(dialog, QStringLiteral("LATE_NAME")); },
               [this] { Control<QAction>("actFindName")->trigger(); });
    EXPECT_TRUE(dialogSeen_);
    EXPECT_EQ(BeepCount(), beeps + 1);
    EXPECT_EQ(Combo("cmbCodeBase")->currentText(), QLatin1String("None"));
    EXPECT_EQ(Box(3)->text(), QLatin1String("Bit 3"));
}

TEST_F(FindNameTest, cancelling_changes_nothing) {
    ChooseEntry(Combo("cmbCodeBase"), QStringLiteral("Kernel"));
    ChooseEntry(Combo("cmbSection"), QStringLiteral("Process flags"));
    WithDialog(
        [](TFindNameDialog& dialog) {
            auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("editFindText"));
            QTest::keyClicks(field, QStringLiteral("O_CLOEXEC"));
            QTest::keyClick(field, Qt::Key_Escape);
        },
        [this] { Control<QAction>("actFindName")->trigger(); });
    EXPECT_EQ(Combo("cmbCodeBase")->currentText(), QLatin1String("Kernel"));
    EXPECT_EQ(Combo("cmbSection")->currentText(), QLatin1String("Process flags"));
    EXPECT_EQ(Box(1)->text(), QLatin1String("Running"));
}

} // namespace
} // namespace flagmill::test
