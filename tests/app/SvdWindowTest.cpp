// The window on an SVD file: peripherals and registers in the two lists,
// captions from field names, tooltips that tell a field's value, narrow and
// 64-bit registers, and the register's expression in the Bits tooltip,
// Copy Names and Paste Names.
#include <functional>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QtTest/QTest>

#include "app/FindNameDialog.h"
#include "definitions/Definitions.h"
#include "definitions/FlagWord.h"
#include "tests/app/NamesPanelFixture.h"
#include "tests/definitions/SvdFiles.h"
#include "toolkit/Beep.h"
#include "toolkit/ClipboardText.h"

namespace flagmill::test {
namespace {

class SvdWindowTest : public NamesPanelTest {
protected:
    void SetUp() override {
        NamesPanelTest::SetUp();
        WriteDefinitions(FileBytes(std::string(FLAGMILL_SOURCE_DIR) + "/tests/app/svd/window.svd"));
        Reopen();
    }

    // The register's own model, as the command line reads it.
    static TFlagGroup Register(const char* peripheral, const char* name) {
        const TDefinitions definitions = TDefinitions::OfBytes(
            FileBytes(std::string(FLAGMILL_SOURCE_DIR) + "/tests/app/svd/window.svd"));
        return definitions.Group(peripheral, name);
    }

    // Runs action and closes the message box it shows, returning its text.
    // Polled, as the action may run events before the box opens.
    static QString MessageOf(const std::function<void()>& action) {
        QString message;
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                message = box->text();
                box->done(QMessageBox::Ok);
                poll.stop();
            }
        });
        poll.start();
        action();
        return message;
    }
};

TEST_F(SvdWindowTest, lists_peripherals_sorted_and_registers_in_the_files_order) {
    EXPECT_EQ(Entries(Combo("cmbCodeBase")), (QStringList{"None", "CLK", "GPIO"}));
    ChooseEntry(Combo("cmbCodeBase"), QStringLiteral("CLK"));
    EXPECT_EQ(Entries(Combo("cmbSection")), (QStringList{"None", "CFGR", "DIV", "HALF", "STAMP"}));
    ChooseEntry(Combo("cmbCodeBase"), QStringLiteral("GPIO"));
    EXPECT_EQ(Entries(Combo("cmbSection")), (QStringList{"None", "OUT"}));
}

TEST_F(SvdWindowTest, boxes_are_captioned_by_field_names_and_a_wide_fields_bits_by_their_place) {
    ChooseGroup("CLK", "CFGR");
    const QStringList captions = Captions();
    // Entry k - 1 is chkBitk.
    const std::vector<std::pair<int, QString>> expected{
        {1, "HSEON"},    {2, "SW[0]"},
        {3, "SW[1]"},    {4, "Bit 4"},
        {7, "PLLN[0]"},  {15, "PLLN[8]"},
        {16, "Bit 16"},  {17, "MODE[0]"},
        {19, "MODE[2]"}, {21, "MICROCONTROLLER_CLOCK_OUTPUT_PRESCALER[0]"},
        {32, "RDY"}};
    for (const auto& [bit, caption] : expected) {
        EXPECT_EQ(captions.at(bit - 1), caption) << bit;
    }
    // A long name is painted shortened, the bit's place kept distinct.
    const QString shown = Box(21)->property("shownCaption").toString();
    EXPECT_LT(shown.size(), captions.at(20).size());
    EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
    EXPECT_NE(shown, Box(22)->property("shownCaption").toString());
}

TEST_F(SvdWindowTest, a_boxs_tooltip_tells_its_field_bits_value_value_name_and_description) {
    ChooseGroup("CLK", "CFGR");
    // SW = 2 (PLL), PLLN = 50, MODE = 6 (Turbo by its don't-care bit).
    SetWord((2U << 1) | (50U << 6) | (6U << 16));
    const QString sw = Box(3)->toolTip();
    EXPECT_TRUE(sw.contains(QLatin1String("SW[1]\nbit 2 $4\nfield SW [2:1] = 2 (PLL)\n"
                                          "System clock switch")))
        << sw.toStdString();
    EXPECT_TRUE(Box(7)->toolTip().contains(QLatin1String("field PLLN [14:6] = $32\n")))
        << Box(7)->toolTip().toStdString();
    EXPECT_TRUE(Box(18)->toolTip().contains(QLatin1String("field MODE [18:16] = 6 (Turbo)")));
    // The value follows the word.
    Box(2)->click();
    EXPECT_TRUE(Box(3)->toolTip().contains(QLatin1String("field SW [2:1] = 3\n")))
        << Box(3)->toolTip().toStdString();
    EXPECT_TRUE(Box(17)->toolTip().contains(QLatin1String("field MODE [18:16] = 6 (Turbo)")));
    Box(17)->click();
    EXPECT_TRUE(Box(17)->toolTip().contains(QLatin1String("field MODE [18:16] = 7 (Other)")));
    // A long description is cut and broken into short lines.
    const QString plln = Box(7)->toolTip();
    const QString description = plln.mid(plln.indexOf(QLatin1String("Main PLL")));
    EXPECT_TRUE(description.endsWith(QChar(0x2026))) << description.toStdString();
    EXPECT_LE(QString(description).remove(QLatin1Char('\n')).size(), 300);
    for (const QString& line : description.split(QLatin1Char('\n'))) {
        EXPECT_LE(line.size(), 72) << line.toStdString();
    }
    // A bit no field covers tells its place alone.
    EXPECT_EQ(Box(4)->toolTip(), QLatin1String("bit 3 $8"));
}

TEST_F(SvdWindowTest, bits_past_a_narrow_register_are_disabled_unticked_and_kept_clear) {
    ChooseGroup("CLK", "CFGR");
    SetWord(0x80000F01U);
    ChooseGroup("CLK", "DIV");
    for (int bit = 1; bit <= 32; ++bit) {
        EXPECT_EQ(Box(bit)->isEnabled(), bit <= 8) << bit;
    }
    EXPECT_EQ(BoxWord(), 0x01U);
    EXPECT_EQ(Box(9)->text(), QLatin1String("Bit 9"));
    EXPECT_EQ(Box(9)->toolTip(), QLatin1String("bit 8 $100\nnot a bit of this 8-bit register"));
    EnterInField("editHex", QStringLiteral("$FFFF"));
    EXPECT_EQ(BoxWord(), 0xFFU);
    EXPECT_EQ(Texts(), (WordTexts{"255", "$FF", "11111111"}));
    ChooseGroup("CLK", "HALF");
    for (int bit = 1; bit <= 32; ++bit) {
        EXPECT_EQ(Box(bit)->isEnabled(), bit <= 16) << bit;
    }
    ChooseGroup("CLK", "CFGR");
    for (int bit = 1; bit <= 32; ++bit) {
        EXPECT_TRUE(Box(bit)->isEnabled()) << bit;
    }
}

TEST_F(SvdWindowTest, the_bits_tooltip_copy_and_paste_names_use_the_registers_expression) {
    ChooseGroup("CLK", "CFGR");
    const TFlagWord reference(Register("CLK", "CFGR"));
    const std::uint32_t word = 1U | (1U << 1) | (50U << 6) | (3U << 20);
    SetWord(word);
    const std::string expression = reference.Format(word);
    // A named zero is written, an unnamed one left out.
    EXPECT_EQ(expression,
              "HSEON | SW=HSE | PLLN=$32 | MODE=Off | MICROCONTROLLER_CLOCK_OUTPUT_PRESCALER=3");
    EXPECT_EQ(ShownText(Control<QWidget>("grpBits")->toolTip()).toStdString(), expression);
    Control<QAction>("actCopyNames")->trigger();
    EXPECT_EQ(ClipboardUtf8().toStdString(), expression);
    SetClipboardText(QStringLiteral("SW = PLL | MODE=Off | RDY | PLLN=7"));
    Control<QAction>("actPasteNames")->trigger();
    EXPECT_EQ(BoxWord(), (2U << 1) | (7U << 6) | (1U << 31));
    // A value name is local to its field.
    SetClipboardText(QStringLiteral("PLL"));
    const std::uint64_t beeps = BeepCount();
    const QString message = MessageOf([this] { Control<QAction>("actPasteNames")->trigger(); });
    EXPECT_EQ(BeepCount(), beeps + 1);
    EXPECT_FALSE(message.isEmpty());
    EXPECT_EQ(BoxWord(), (2U << 1) | (7U << 6) | (1U << 31));
}

TEST_F(SvdWindowTest, a_64_bit_register_is_a_wide_word_in_the_panel_and_32_bits_without_it) {
    ChooseGroup("CLK", "STAMP");
    // Closed: 32 bits, and a pasted word with upper bits is refused whole.
    SetClipboardText(QStringLiteral("VALID | SRC=Gps"));
    const std::uint64_t beeps = BeepCount();
    const QString message = MessageOf([this] { Control<QAction>("actPasteNames")->trigger(); });
    EXPECT_TRUE(message.contains(QLatin1String("above bit 32"))) << message.toStdString();
    EXPECT_EQ(BeepCount(), beeps + 1);
    EXPECT_EQ(BoxWord(), 0U);
    OpenPanel();
    ASSERT_NE(UpperBox(34), nullptr);
    EXPECT_TRUE(UpperBox(34)->isVisible());
    EXPECT_EQ(UpperBox(34)->text(), QLatin1String("SRC[0]"));
    EXPECT_EQ(UpperBox(33)->text(), QLatin1String("Bit 33"));
    EXPECT_EQ(UpperBox(64)->text(), QLatin1String("EPOCH[15]"));
    EnterExpression(QStringLiteral("VALID | SRC=Gps | EPOCH=$1234"));
    const std::uint64_t word = 1U | (std::uint64_t{2} << 33) | (std::uint64_t{0x1234} << 48);
    EXPECT_EQ(ShownWord(), word);
    EXPECT_EQ(Texts().hex, QLatin1String("$1234000400000001"));
    EXPECT_TRUE(UpperBox(35)->toolTip().contains(QLatin1String("field SRC [35:33] = 2 (Gps)\n"
                                                               "Where the time comes from")))
        << UpperBox(35)->toolTip().toStdString();
    const std::vector<QStringList> rows = Rows();
    ASSERT_GE(rows.size(), 4U);
    EXPECT_EQ(rows[2], (QStringList{"[35:33]", "SRC", "2", "Gps"}));
    EXPECT_EQ(rows[3], (QStringList{"[63:48]", "EPOCH", QString::number(0x1234), ""}));
    // The table tells a field's description as its tooltip.
    EXPECT_EQ(Table()->item(2, 1)->toolTip(), QLatin1String("Where the time comes from"));
}

TEST_F(SvdWindowTest, an_8_bit_registers_panel_counts_its_own_bits) {
    ChooseGroup("CLK", "DIV");
    OpenPanel();
    EXPECT_FALSE(UpperBox(33) != nullptr && UpperBox(33)->isVisible());
    EnterExpression(QStringLiteral("EN | RATIO=$C"));
    EXPECT_EQ(BoxWord(), 0xC1U);
    EXPECT_EQ(Expression(), QLatin1String("EN | RATIO=$C"));
    const std::uint64_t beeps = BeepCount();
    const QString message = MessageOf([this] { EnterExpression(QStringLiteral("$100")); });
    EXPECT_TRUE(message.contains(QLatin1String("8"))) << message.toStdString();
    EXPECT_EQ(BeepCount(), beeps + 1);
    EXPECT_EQ(BoxWord(), 0xC1U);
}

TEST_F(SvdWindowTest, find_name_goes_to_the_register_of_a_field) {
    // State: the window on the SVD file, no peripheral chosen.
    // Action: Find Name of the field PLLN, chosen with Enter.
    bool dialogSeen = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<TFindNameDialog*>(QApplication::activeModalWidget());
        dialogSeen = dialog != nullptr;
        if (dialog != nullptr) {
            auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("editFindText"));
            QTest::keyClicks(field, QStringLiteral("PLLN"));
            QTest::keyClick(field, Qt::Key_Return);
            if (dialog->isVisible()) {
                dialog->reject();
            }
        }
    });
    Control<QAction>("actFindName")->trigger();
    // Expected: its peripheral and register are chosen, captioned from the fields.
    EXPECT_TRUE(dialogSeen);
    EXPECT_EQ(Combo("cmbCodeBase")->currentText(), QLatin1String("CLK"));
    EXPECT_EQ(Combo("cmbSection")->currentText(), QLatin1String("CFGR"));
    EXPECT_EQ(Box(1)->text(), QLatin1String("HSEON"));
}

} // namespace
} // namespace flagmill::test
