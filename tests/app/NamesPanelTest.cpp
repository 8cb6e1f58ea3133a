// The Names panel on the shipped library: opening and closing it, its
// expression line and fields table, 64-bit words, the keyboard and the names
// screen readers read.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTableWidget>
#include <QTimer>
#include <QtTest/QTest>

#include "tests/app/MainWindowTest.h"
#include "tests/app/NamesPanelFixture.h"
#include "toolkit/Beep.h"
#include "toolkit/ClipboardText.h"

namespace flagmill::test {
namespace {

TEST_F(NamesPanelTest, closed_it_leaves_the_window_as_it_was_and_open_it_grows_the_window_below) {
    // State: the window as built, the panel closed.
    const QSize closed = Window().size();
    EXPECT_FALSE(PanelExists());
    EXPECT_FALSE(NamesAction()->isChecked());
    // Action: View > Names.
    OpenPanel();
    // Expected: the panel lies below the seed's client area, which keeps its place.
    EXPECT_TRUE(Panel()->isVisible());
    EXPECT_EQ(Window().width(), closed.width());
    EXPECT_EQ(Window().height(), closed.height() + Panel()->height());
    EXPECT_EQ(Panel()->geometry().top(), 386);
    // Action: close it again: the window is as before.
    NamesAction()->trigger();
    // Deletions put off with deleteLater wait for an event loop, and none runs in a test body.
    // This call carries them out; until then a closed panel could still be found by name.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(PanelExists());
    EXPECT_EQ(Window().size(), closed);
}

TEST_F(NamesPanelTest, the_view_menu_holds_names_with_its_access_key_and_shortcut) {
    auto* view = Control<QMenu>("View1");
    // Control only records a failure when it finds nothing, so the test has to stop here before
    // the pointer is used.
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->title(), QLatin1String("&View"));
    EXPECT_TRUE(view->actions().contains(NamesAction()));
    EXPECT_EQ(NamesAction()->text(), QLatin1String("&Names"));
    EXPECT_EQ(NamesAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
}

TEST_F(NamesPanelTest, open_flags_show_the_access_mode_field_and_the_set_combinations) {
    ChooseGroup("Linux files", "open flags");
    OpenPanel();
    // O_RDWR | O_CREAT | O_SYNC
    SetWord(0x101042);
    EXPECT_EQ(Expression(), QLatin1String("O_RDWR | O_CREAT | O_SYNC"));
    EXPECT_EQ(Rows(), (std::vector<QStringList>{{"[1:0]", "O_ACCMODE", "2", "O_RDWR"},
                                                {"$101000", "O_SYNC", "set", "combination"}}));
    // Clearing one of O_SYNC's bits drops its row.
    Box(13)->click();
    EXPECT_EQ(Rows(), (std::vector<QStringList>{{"[1:0]", "O_ACCMODE", "2", "O_RDWR"}}));
}

TEST_F(NamesPanelTest, a_field_edit_changes_the_fields_bits_alone_as_clicks_would) {
    ChooseGroup("Linux files", "open flags");
    OpenPanel();
    SetWord(0x40); // O_RDONLY | O_CREAT
    // Drops the rewrite that SetWord's click caused, so that the next call returns those of the
    // edit alone.
    TakeRewrites();
    // Action: choose O_RDWR in the value's list.
    EditField(0, QStringLiteral("O_RDWR"));
    // Expected: bit 2 set through the boxes, texts and expression follow.
    EXPECT_EQ(BoxWord(), 0x42U);
    // Going from 0 to 2 changes one box, hence exactly one rewrite.
    EXPECT_EQ(TakeRewrites(), (std::vector<WordTexts>{{"66", "$42", "1000010"}}));
    EXPECT_EQ(Expression(), QLatin1String("O_RDWR | O_CREAT"));
    // A number in decimal or "$" hexadecimal is taken as well.
    EditField(0, QStringLiteral("$1"));
    EXPECT_EQ(BoxWord(), 0x41U);
    EditField(0, QStringLiteral("0"));
    EXPECT_EQ(BoxWord(), 0x40U);
}

TEST_F(NamesPanelTest, a_field_value_that_does_not_fit_or_names_nothing_beeps_and_changes_nothing) {
    ChooseGroup("Linux files", "open flags");
    OpenPanel();
    SetWord(0x41);
    // The field is two bits wide, so its largest value is 3: 4 and $10, which is 16, do not fit.
    // O_CREAT is a name of the group but not of a value here, and an empty text is not taken as 0.
    for (const char* text : {"4", "$10", "-1", "O_CREAT", "two", ""}) {
        SCOPED_TRACE(text);
        // The count runs on from edit to edit, so each pass compares with its own start.
        const std::uint64_t beeps = BeepCount();
        TakeRewrites();
        EditField(0, QString::fromLatin1(text));
        EXPECT_EQ(BeepCount(), beeps + 1);
        EXPECT_EQ(BoxWord(), 0x41U);
        EXPECT_TRUE(TakeRewrites().empty());
    }
}

TEST_F(NamesPanelTest,
       an_expression_entered_sets_the_word_and_is_written_back_as_decode_writes_it) {
    ChooseGroup("Linux files", "open flags");
    OpenPanel();
    const std::uint64_t beeps = BeepCount();
    // Blanks around the bars are optional and the order of names is free. O_FSYNC stands for the
    // same bits as O_SYNC, and the text written back uses that one name, with the lower bits
    // first: $2 + $40 + $101000 = $101042.
    EnterExpression(QStringLiteral(" O_CREAT|O_RDWR | O_FSYNC"));
    EXPECT_EQ(BoxWord(), 0x101042U);
    EXPECT_EQ(Expression(), QLatin1String("O_RDWR | O_CREAT | O_SYNC"));
    EXPECT_EQ(Texts(), (WordTexts{"1052738", "$101042", "100000001000001000010"}));
    EXPECT_EQ(BeepCount(), beeps);
}

TEST_F(NamesPanelTest, an_expression_not_understood_beeps_once_says_why_and_changes_nothing) {
    ChooseGroup("Linux files", "open flags");
    OpenPanel();
    SetWord(0x41);
    const WordTexts texts = Texts();
    const std::uint64_t beeps = BeepCount();
    TakeRewrites();
    QString message;
    FocusByTab(NamesLine());
    NamesLine()->setText(QStringLiteral("O_CREAT | O_FLYING"));
    // Has to be queued before Return is pressed: the message box runs its own event loop, and
    // keyClick does not come back until the box is closed. The timer fires inside that loop, reads
    // the text and closes the box. If no box is active, message stays empty and the check below
    // fails.
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            message = box->text();
            box->done(QMessageBox::Ok);
        }
    });
    QTest::keyClick(NamesLine(), Qt::Key_Return);
    EXPECT_TRUE(message.contains(QLatin1String("\"O_FLYING\" is not a name of this group")))
        << message.toStdString();
    EXPECT_EQ(BeepCount(), beeps + 1);
    // O_CREAT is known, and alone it would give $40. The word still being $41 shows that an
    // expression is taken whole or not at all.
    EXPECT_EQ(BoxWord(), 0x41U);
    EXPECT_EQ(Texts(), texts);
    EXPECT_TRUE(TakeRewrites().empty());
    // The text the user typed stays, to be corrected.
    EXPECT_EQ(Expression(), QLatin1String("O_CREAT | O_FLYING"));
}

TEST_F(NamesPanelTest, a_capability_set_is_one_64_bit_word_while_the_panel_is_open) {
    ChooseGroup("Linux capabilities", "capabilities 0-31");
    // Closed: 32 bits, as ever; there are no upper boxes.
    EXPECT_EQ(Window().findChild<QCheckBox*>(QStringLiteral("chkBit33")), nullptr);
    OpenPanel();
    // Open: the upper boxes carry the upper group's captions.
    EXPECT_TRUE(Box(33)->isVisible());
    EXPECT_EQ(Box(33)->text(), QLatin1String("CAP_MAC_OVERRIDE"));
    EXPECT_EQ(Box(39)->text(), QLatin1String("CAP_PERFMON"));
    // Boxes are numbered from 1 and the tooltip's bits from 0, so box 39 shows bit 38, whose value
    // is $4000000000.
    EXPECT_EQ(Box(39)->toolTip(), QLatin1String("CAP_PERFMON\nbit 38 $4000000000"));
    // Enter takes all 64 bits, and the fields show the whole word.
    EnterInField("editHex", QStringLiteral("$4000000021"));
    EXPECT_TRUE(Box(39)->isChecked());
    EXPECT_EQ(Texts(), (WordTexts{"274877906977", "$4000000021",
                                  "100000000000000000000000000000000100001"}));
    EXPECT_EQ(Expression(), QLatin1String("CAP_CHOWN | CAP_KILL | CAP_PERFMON"));
    // The largest 64-bit value, which ticks all the boxes up to box 64.
    EnterInField("editDecimal", QStringLiteral("18446744073709551615"));
    EXPECT_EQ(Texts().hex, QLatin1String("$FFFFFFFFFFFFFFFF"));
    EXPECT_EQ(Texts().decimal, QLatin1String("18446744073709551615"));
    EXPECT_TRUE(Box(64)->isChecked());
    // Closed again: the upper bits are gone, the texts are 32 bits wide.
    QCheckBox* upper = Box(64);
    bool cleared = false;
    QObject::connect(upper, &QCheckBox::toggled, &Window(),
                     [&cleared](bool checked) { cleared = !checked; });
    NamesAction()->trigger();
    EXPECT_TRUE(cleared);
    EXPECT_EQ(Texts(), (WordTexts{"4294967295", "$FFFFFFFF", "11111111111111111111111111111111"}));
    // With the panel closed, bit 38 has no box to go to, and only the low 32 bits, $21, are taken.
    EnterInField("editHex", QStringLiteral("$4000000021"));
    EXPECT_EQ(BoxWord(), 0x21U);
}

TEST_F(NamesPanelTest, a_group_without_an_upper_group_keeps_32_bits_with_the_panel_open) {
    ChooseGroup("Linux files", "open flags");
    OpenPanel();
    const QCheckBox* upper = UpperBox(33);
    // Both states are accepted: the upper boxes may be absent or merely hidden.
    EXPECT_TRUE(upper == nullptr || !upper->isVisible());
    EnterInField("editHex", QStringLiteral("$4000000021"));
    // Bit 38 is dropped although the panel is open: the width follows from the group having an
    // upper group, not from the panel alone.
    EXPECT_EQ(Texts(), (WordTexts{"33", "$21", "100001"}));
}

TEST_F(NamesPanelTest, tab_goes_through_the_panel_and_back_to_the_first_field) {
    ChooseGroup("Linux capabilities", "capabilities 0-31");
    OpenPanel();
    FocusByTab(Box(32));
    QStringList order;
    // 32 upper boxes, the expression line, the table and the step back to editDecimal make 35.
    for (int step = 0; step < 35; ++step) {
        // The key goes to whichever widget has the focus now, so each step carries on from where
        // the last one ended.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << QApplication::focusWidget()->objectName();
    }
    QStringList expected;
    for (int bit = 33; bit <= 64; ++bit) {
        expected << QStringLiteral("chkBit%1").arg(bit);
    }
    expected << "editNames"
             << "tblFields"
             << "editDecimal";
    EXPECT_EQ(order, expected);
    // With tabKeyNavigation on, a table uses Tab to move between its cells, and the keyboard user
    // could not tab out of it.
    EXPECT_FALSE(Table()->tabKeyNavigation());
}

TEST_F(NamesPanelTest, every_panel_control_has_an_accessible_name) {
    ChooseGroup("Linux capabilities", "capabilities 0-31");
    OpenPanel();
    EXPECT_EQ(Panel()->accessibleName(), QLatin1String("Names"));
    EXPECT_EQ(Control<QLineEdit>("editNames")->accessibleName(), QLatin1String("Expression"));
    EXPECT_EQ(Table()->accessibleName(), QLatin1String("Fields"));
    EXPECT_EQ(Control<QGroupBox>("grpUpperBits")->title(), QLatin1String("Bits 33 to 64"));
    // A box with a caption is read by that caption; one without falls back to its box number, as
    // box 64 does.
    EXPECT_EQ(Box(34)->accessibleName(), QLatin1String("CAP_MAC_ADMIN"));
    EXPECT_EQ(Box(64)->accessibleName(), QLatin1String("Bit 64"));
}

TEST_F(NamesPanelTest, nothing_of_the_panel_is_kept_for_the_next_window) {
    OpenPanel();
    // The panel is still open at this point, and the working directory stays the same, so a state
    // kept by the first window would show up in the second.
    Reopen();
    EXPECT_FALSE(NamesAction()->isChecked());
    EXPECT_FALSE(PanelExists());
}

} // namespace
} // namespace flagmill::test
