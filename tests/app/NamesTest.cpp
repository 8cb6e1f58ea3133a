// The word in names: the "Bits" group's tooltip and description show the
// word's expression under the captions; the context menu of the group and of
// every box copies it and pastes one back as if the boxes were ticked.
#include <functional>
#include <string>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QtTest/QTest>

#include "tests/app/MainWindowTest.h"
#include "toolkit/Beep.h"
#include "toolkit/ClipboardText.h"

namespace flagmill::test {
namespace {

const char* const kDefinitions = "[CodeBases]\n"
                                 "Kernel=\n"
                                 "Web=\n"
                                 "[Kernel:Process flags]\n"
                                 "Bit1=Running\n"
                                 "Bit2=Sleeping\n"
                                 "Bit32=Zombie\n"
                                 "[Kernel:Memory flags]\n"
                                 "Bit1=Dirty\n"
                                 "Bit2=Dirty\n"
                                 "[Web:Markup]\n"
                                 "Bit1=<b>bold</b>\n"
                                 "Bit2=<img src=x>\n"
                                 "Bit3=a & b\n";

class NamesTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        WriteDefinitions(kDefinitions);
        OpenWindow();
    }

    QGroupBox* Bits() { return Control<QGroupBox>("grpBits"); }
    QAction* Action(const char* name) { return Control<QAction>(name); }

    void ChooseGroup(const QString& codeBase, const QString& group) {
        ChooseEntry(Combo("cmbCodeBase"), codeBase);
        ChooseEntry(Combo("cmbSection"), group);
    }

    // The expression as the group shows it, checked to be shown alike as
    // tooltip and as description.
    QString Expression() {
        EXPECT_EQ(ShownText(Bits()->toolTip()), Bits()->accessibleDescription());
        return Bits()->accessibleDescription();
    }

    // A click on the box, as the user ticks or clears it.
    void Tick(int bit) { Box(bit)->click(); }

    struct BoxShowing {
        bool shown = false;
        QString text;
        Qt::TextFormat format = Qt::AutoText;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
    };

    // Runs action; a message box it shows is read and closed.
    BoxShowing RunExpectingBox(const std::function<void()>& action) {
        BoxShowing showing;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) {
                return;
            }
            showing = {true, box->text(), box->textFormat(), box->icon()};
            box->done(QMessageBox::Ok);
        });
        action();
        return showing;
    }
};

TEST_F(NamesTest, tooltip_and_description_follow_every_tick_and_group_change) {
    // State: no group chosen, word 0.
    EXPECT_EQ(Expression(), QLatin1String("0"));
    // Action: tick boxes under "None": every bit is unnamed.
    Tick(1);
    EXPECT_EQ(Expression(), QLatin1String("$1"));
    Tick(32);
    EXPECT_EQ(Expression(), QLatin1String("$80000001"));
    // Action: choose a group; the word stays and is named.
    ChooseGroup(QStringLiteral("Kernel"), QStringLiteral("Process flags"));
    EXPECT_EQ(Expression(), QLatin1String("Running | Zombie"));
    Tick(3);
    EXPECT_EQ(Expression(), QLatin1String("Running | Zombie | $4"));
    Tick(1);
    EXPECT_EQ(Expression(), QLatin1String("Zombie | $4"));
    // Action: choose "None", then a code base again: the captions reset.
    ChooseEntry(Combo("cmbSection"), QStringLiteral("None"));
    EXPECT_EQ(Expression(), QLatin1String("$80000004"));
    ChooseGroup(QStringLiteral("Kernel"), QStringLiteral("Process flags"));
    EXPECT_EQ(Expression(), QLatin1String("Zombie | $4"));
    ChooseEntry(Combo("cmbCodeBase"), QStringLiteral("Web"));
    EXPECT_EQ(Expression(), QLatin1String("$80000004"));
}

TEST_F(NamesTest, tooltip_follows_an_enter_in_a_number_field) {
    ChooseGroup(QStringLiteral("Kernel"), QStringLiteral("Process flags"));
    Field("editHex")->setText(QStringLiteral("$80000002"));
    FocusByTab(Field("editHex"));
    QTest::keyClick(Field("editHex"), Qt::Key_Return);
    EXPECT_EQ(Expression(), QLatin1String("Sleeping | Zombie"));
}

TEST_F(NamesTest, copy_names_puts_the_expression_on_the_clipboard) {
    ChooseGroup(QStringLiteral("Kernel"), QStringLiteral("Process flags"));
    SetBoxWord(0x80000102);
    SetClipboardText(QStringLiteral("before"));
    Action("actCopyNames")->trigger();
    EXPECT_EQ(ClipboardText(), QLatin1String("Sleeping | Zombie | $100"));
}

TEST_F(NamesTest, paste_names_sets_the_boxes_as_ticks_would_and_rewrites_the_texts) {
    // State: Process flags chosen, word $10.
    ChooseGroup(QStringLiteral("Kernel"), QStringLiteral("Process flags"));
    SetBoxWord(0x10);
    const std::uint64_t beeps = BeepCount();
    // Action: paste an expression with a name, "Bit N", a literal and blanks.
    SetClipboardText(QStringLiteral(" Zombie|Bit 3 | 0b1\n"));
    Action("actPasteNames")->trigger();
    // Expected: boxes 32, 5 (cleared), 3 and 1 change, from the top down,
    // each rewriting the three texts; no beep, no box.
    EXPECT_EQ(BoxWord(), 0x80000005U);
    EXPECT_EQ(
        TakeRewrites(),
        (std::vector<WordTexts>{{"2147483664", "$80000010", "10000000000000000000000000010000"},
                                {"2147483648", "$80000000", "10000000000000000000000000000000"},
                                {"2147483652", "$80000004", "10000000000000000000000000000100"},
                                {"2147483653", "$80000005", "10000000000000000000000000000101"}}));
    EXPECT_EQ(Expression(), QLatin1String("Running | Zombie | $4"));
    EXPECT_EQ(BeepCount(), beeps);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(NamesTest, pasting_the_word_it_has_changes_no_box_and_no_text) {
    ChooseGroup(QStringLiteral("Kernel"), QStringLiteral("Process flags"));
    SetBoxWord(0x3);
    Field("editDecimal")->setText(QStringLiteral("99"));
    SetClipboardText(QStringLiteral("Sleeping | Running"));
    Action("actPasteNames")->trigger();
    EXPECT_TRUE(TakeRewrites().empty());
    EXPECT_EQ(Field("editDecimal")->text(), QLatin1String("99"));
}

struct BadPasteRow {
    const char* name;
    const char* clipboard;
    const char* shown; // a part of the message box's text
};

class BadPasteTest : public NamesTest, public testing::WithParamInterface<BadPasteRow> {};

TEST_P(BadPasteTest, changes_nothing_beeps_once_and_names_the_terms_as_plain_text) {
    // State: Memory flags chosen (two bits named "Dirty"), word $80000001.
    ChooseGroup(QStringLiteral("Kernel"), QStringLiteral("Memory flags"));
    SetBoxWord(0x80000001);
    const WordTexts texts = Texts();
    const std::uint64_t beeps = BeepCount();
    SetClipboardText(QString::fromUtf8(GetParam().clipboard));

    const BoxShowing box = RunExpectingBox([this] { Action("actPasteNames")->trigger(); });

    EXPECT_TRUE(box.shown);
    EXPECT_EQ(box.format, Qt::PlainText);
    EXPECT_TRUE(box.text.contains(QString::fromUtf8(GetParam().shown))) << box.text.toStdString();
    EXPECT_EQ(BeepCount(), beeps + 1);
    EXPECT_EQ(BoxWord(), 0x80000001U);
    EXPECT_EQ(Texts(), texts);
    EXPECT_TRUE(TakeRewrites().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Clipboards, BadPasteTest,
    testing::Values(
        BadPasteRow{"unknown_name", "Bit 2 | Flying", "\"Flying\" is not a name of this group"},
        BadPasteRow{"ambiguous_name", "Dirty", "\"Dirty\" names more than one bit: Bit 1, Bit 2."},
        BadPasteRow{"word_beyond_32_bits", "$100000000",
                    "\"$100000000\" does not fit a 32-bit word"},
        BadPasteRow{"bad_literal", "0x", "\"0x\" is not a number"},
        BadPasteRow{"empty_clipboard", "", "Nothing to read."},
        BadPasteRow{"many_bad_terms_counted_past_ten", "a|b|c|d|e|f|g|h|i|j|k|l",
                    "\"j\" is not a name of this group, \"Bit n\" or a number.\n"
                    "… and 2 more."},
        BadPasteRow{"markup_term_shown_as_written", "<b>bold</b>",
                    "\"<b>bold</b>\" is not a name of this group"}),
    [](const testing::TestParamInfo<BadPasteRow>& info) { return info.param.name; });

TEST_F(NamesTest, names_that_look_like_markup_show_as_written) {
    // State: a group whose names look like HTML. Action: tick its three bits.
    ChooseGroup(QStringLiteral("Web"), QStringLiteral("Markup"));
    for (int bit : {1, 2, 3}) {
        Tick(bit);
    }
    // Expected: the tooltip shows the names' characters, and Copy Names and
    // Paste Names carry them unchanged.
    const QString expression = QStringLiteral("<b>bold</b> | <img src=x> | a & b");
    EXPECT_EQ(Bits()->accessibleDescription(), expression);
    EXPECT_EQ(ShownText(Bits()->toolTip()), expression);
    Action("actCopyNames")->trigger();
    EXPECT_EQ(ClipboardText(), expression);
    SetBoxWord(0);
    Action("actPasteNames")->trigger();
    EXPECT_EQ(BoxWord(), 0x7U);
}

TEST_F(NamesTest, context_menu_of_the_group_and_of_every_box_offers_copy_and_paste_names) {
    const QList<QAction*> actions{Action("actCopyNames"), Action("actPasteNames")};
    EXPECT_EQ(actions[0]->text(), QLatin1String("Copy Names"));
    EXPECT_EQ(actions[1]->text(), QLatin1String("Paste Names"));
    QList<QWidget*> holders{Bits()};
    for (int bit = 1; bit <= 32; ++bit) {
        holders << Box(bit);
    }
    for (QWidget* holder : holders) {
        SCOPED_TRACE(holder->objectName().toStdString());
        // Action: ask for the context menu as a right click or the menu key does.
        QStringList offered;
        QTimer::singleShot(0, [&] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                for (QAction* action : menu->actions()) {
                    offered << action->objectName();
                }
                menu->close();
            }
        });
        const QPoint inside(5, 5);
        QContextMenuEvent event(QContextMenuEvent::Mouse, inside, holder->mapToGlobal(inside));
        QApplication::sendEvent(holder, &event);
        EXPECT_EQ(offered, (QStringList{"actCopyNames", "actPasteNames"}));
    }
}

TEST_F(NamesTest, choosing_paste_names_from_a_box_menu_applies_the_clipboard) {
    ChooseGroup(QStringLiteral("Kernel"), QStringLiteral("Process flags"));
    SetClipboardText(QStringLiteral("Sleeping"));
    QTimer::singleShot(0, [this] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            QTest::mouseClick(menu, Qt::LeftButton, {},
                              menu->actionGeometry(Action("actPasteNames")).center());
        }
    });
    const QPoint inside(5, 5);
    QContextMenuEvent event(QContextMenuEvent::Mouse, inside, Box(7)->mapToGlobal(inside));
    QApplication::sendEvent(Box(7), &event);
    EXPECT_EQ(BoxWord(), 0x2U);
    EXPECT_EQ(Texts(), (WordTexts{"2", "$2", "10"}));
}

TEST_F(NamesTest, window_reads_the_definitions_file_it_is_given) {
    WriteDefinitions("[CodeBases]\nDefault=\n");
    QFile other(QStringLiteral("other.ini"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("[CodeBases]\nOther=\n");
    other.close();
    const TfrmMain window(std::string("./other.ini"));
    auto* list = window.findChild<QComboBox*>(QStringLiteral("cmbCodeBase"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(Entries(list), (QStringList{"None", "Other"}));
}

} // namespace
} // namespace flagmill::test
