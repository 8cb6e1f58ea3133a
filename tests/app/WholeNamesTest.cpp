// The window with real flag words: names too wide for their boxes are shown
// shortened, yet everything that reads or writes names uses them whole;
// fields, combinations and aliases reach the "Bits" tooltip, Copy Names,
// Paste Names and the boxes' tooltips; a paste of any clipboard ends in a
// small box.
#include <functional>
#include <memory>
#include <set>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QMessageBox>
#include <QProxyStyle>
#include <QScreen>
#include <QStyleFactory>
#include <QTimer>

#include "app/BitBox.h"
#include "tests/app/MainWindowTest.h"
#include "tests/app/UncutCaption.h"
#include "tests/support/FormFont.h"
#include "toolkit/Beep.h"
#include "toolkit/ClipboardText.h"
#include "toolkit/ErrorBox.h"

namespace flagmill::test {
namespace {

const char* const kDefinitions = "[CodeBases]\n"
                                 "Linux=\n"
                                 "[Linux:pci status]\n"
                                 "Bit4=PCI_STATUS_INTERRUPT\n"
                                 "Bit12=PCI_STATUS_SIG_TARGET_ABORT\n"
                                 "Bit13=PCI_STATUS_REC_TARGET_ABORT\n"
                                 "Bit14=PCI_STATUS_REC_MASTER_ABORT\n"
                                 "Bit15=PCI_STATUS_SIG_SYSTEM_ERROR\n"
                                 "Bit16=PCI_STATUS_DETECTED_PARITY\n"
                                 "[Linux:open flags]\n"
                                 "Bit1=O_WRONLY\n"
                                 "Bit2=O_RDWR\n"
                                 "Bit7=O_CREAT\n"
                                 "Bit13=O_DSYNC\n"
                                 "Bit14=O_ASYNC\n"
                                 "Alias14=FASYNC\n"
                                 "Bit21=__O_SYNC\n"
                                 "Field1=$3 O_ACCMODE\n"
                                 "Field1.0=O_RDONLY\n"
                                 "Field1.1=O_WRONLY\n"
                                 "Field1.2=O_RDWR\n"
                                 "Combination1=$101000 O_SYNC\n";

constexpr std::array<int, 5> kLongNameBits = {12, 13, 14, 15, 16};
const QChar kEllipsis(kCaptionEllipsis);

// The window's style with check box indicators 30 pixels wider.
class TWideIndicatorStyle final : public QProxyStyle {
public:
    TWideIndicatorStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        const int base = QProxyStyle::pixelMetric(metric, option, widget);
        return metric == PM_IndicatorWidth ? base + 30 : base;
    }
};

struct BoxShowing {
    bool shown = false;
    QString text;
    QSize size;
};

class WholeNamesTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        WriteDefinitions(kDefinitions);
        OpenWindow();
        ChooseEntry(Combo("cmbCodeBase"), QStringLiteral("Linux"));
    }

    TBitBox& BitBox(int bit) { return *qobject_cast<TBitBox*>(Box(bit)); }
    QGroupBox* Bits() { return Control<QGroupBox>("grpBits"); }
    QString Expression() { return Bits()->accessibleDescription(); }
    void Run(const char* action) { Control<QAction>(action)->trigger(); }

    // Runs action; a message box it shows is read and closed.
    BoxShowing RunExpectingBox(const std::function<void()>& action) {
        BoxShowing showing;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) {
                return;
            }
            showing = {true, box->text(), box->frameGeometry().size()};
            box->done(QMessageBox::Ok);
        });
        action();
        return showing;
    }
};

TEST_F(WholeNamesTest, long_names_show_shortened_and_distinct_but_whole_to_readers) {
    FLAGMILL_SKIP_UNLESS_FORM_FONT();
    // Action: choose a group with names too wide for their boxes.
    ChooseEntry(Combo("cmbSection"), QStringLiteral("pci status"));
    // Expected: each such box paints an uncut caption with an ellipsis, no
    // two alike; text, tooltip and accessible name keep the whole name.
    std::set<QString> captions;
    for (int bit : kLongNameBits) {
        TBitBox& box = BitBox(bit);
        const QString shown = box.ShownCaption();
        SCOPED_TRACE(box.text().toStdString() + " shown as " + shown.toStdString());
        EXPECT_TRUE(box.text().startsWith(QLatin1String("PCI_STATUS_")));
        EXPECT_TRUE(shown.contains(kEllipsis));
        EXPECT_TRUE(ShowsUncut(box, shown));
        EXPECT_TRUE(captions.insert(shown).second);
        EXPECT_EQ(ShownText(box.toolTip()).section(QLatin1Char('\n'), 0, 0), box.text());
        EXPECT_EQ(QAccessible::queryAccessibleInterface(&box)->text(QAccessible::Name), box.text());
    }
    EXPECT_EQ(BitBox(4).ShownCaption(), QLatin1String("PCI_STATUS_INTERRUPT"));
}

TEST_F(WholeNamesTest, expression_copy_and_paste_use_whole_names_never_shortened_captions) {
    ChooseEntry(Combo("cmbSection"), QStringLiteral("pci status"));
    SetBoxWord(0x1800); // bits 12 and 13
    const QString whole =
        QStringLiteral("PCI_STATUS_SIG_TARGET_ABORT | PCI_STATUS_REC_TARGET_ABORT");
    EXPECT_EQ(Expression(), whole);
    EXPECT_EQ(ShownText(Bits()->toolTip()), whole);
    Run("actCopyNames");
    EXPECT_EQ(ClipboardText(), whole);

    // Paste the whole names of two other bits: they apply.
    SetClipboardText(QStringLiteral("PCI_STATUS_REC_MASTER_ABORT|PCI_STATUS_DETECTED_PARITY"));
    Run("actPasteNames");
    EXPECT_EQ(BoxWord(), 0xA000U);

    // A shortened caption is no name: pasting it changes nothing.
    SetClipboardText(BitBox(12).ShownCaption());
    const BoxShowing box = RunExpectingBox([this] { Run("actPasteNames"); });
    EXPECT_TRUE(box.shown);
    EXPECT_EQ(BoxWord(), 0xA000U);
}

TEST_F(WholeNamesTest, a_new_font_shortens_the_captions_again_to_fit) {
    ChooseEntry(Combo("cmbSection"), QStringLiteral("pci status"));
    const QString before = BitBox(4).ShownCaption();
    // Action: the window's font grows, as a theme change would make it.
    QFont larger = Window().font();
    larger.setPixelSize(16);
    Window().setFont(larger);
    QApplication::processEvents();
    // Expected: every caption is shortened afresh for the new font, still uncut
    // and distinct.
    EXPECT_NE(BitBox(4).ShownCaption(), before);
    std::set<QString> captions;
    for (int bit = 1; bit <= 32; ++bit) {
        TBitBox& box = BitBox(bit);
        SCOPED_TRACE(box.text().toStdString());
        EXPECT_EQ(box.font().pixelSize(), 16);
        EXPECT_TRUE(ShowsUncut(box, box.ShownCaption()));
        EXPECT_TRUE(captions.insert(box.ShownCaption()).second);
    }
}

TEST_F(WholeNamesTest, a_new_style_shortens_the_captions_again_to_fit) {
    ChooseEntry(Combo("cmbSection"), QStringLiteral("pci status"));
    const QString before = BitBox(4).ShownCaption();
    // Action: the boxes take a style with a wider indicator, as a theme
    // change may give them, which leaves less room for the captions.
    const auto style = std::make_unique<TWideIndicatorStyle>();
    for (int bit = 1; bit <= 32; ++bit) {
        BitBox(bit).setStyle(style.get());
    }
    QApplication::processEvents();
    // Expected: the captions are shortened afresh, uncut in the new room and
    // distinct.
    EXPECT_NE(BitBox(4).ShownCaption(), before);
    std::set<QString> captions;
    for (int bit = 1; bit <= 32; ++bit) {
        TBitBox& box = BitBox(bit);
        SCOPED_TRACE(box.text().toStdString());
        EXPECT_TRUE(ShowsUncut(box, box.ShownCaption()));
        EXPECT_TRUE(captions.insert(box.ShownCaption()).second);
    }
    for (int bit = 1; bit <= 32; ++bit) {
        BitBox(bit).setStyle(nullptr);
    }
}

TEST_F(WholeNamesTest, the_expression_names_field_values_combinations_and_reads_aliases) {
    ChooseEntry(Combo("cmbSection"), QStringLiteral("open flags"));
    // Captions stay one per bit, as the file's BitN give them.
    EXPECT_EQ(Box(1)->text(), QLatin1String("O_WRONLY"));
    EXPECT_EQ(Box(3)->text(), QLatin1String("Bit 3"));
    // The word 0 names the field's zero value.
    EXPECT_EQ(Expression(), QLatin1String("O_RDONLY"));
    SetBoxWord(0x101042);
    QApplication::processEvents();
    Box(7)->click(); // a tick rewrites the expression: O_CREAT cleared
    EXPECT_EQ(Expression(), QLatin1String("O_RDWR | O_SYNC"));
    Run("actCopyNames");
    EXPECT_EQ(ClipboardText(), QLatin1String("O_RDWR | O_SYNC"));

    // An alias pastes like its bit's first name; numbers read as C writes them.
    SetClipboardText(QStringLiteral("FASYNC | O_WRONLY | 0100"));
    Run("actPasteNames");
    EXPECT_EQ(BoxWord(), 0x2041U);
    EXPECT_EQ(Expression(), QLatin1String("O_WRONLY | O_CREAT | O_ASYNC"));
}

TEST_F(WholeNamesTest, a_box_in_a_field_names_the_field_and_its_values_in_its_tooltip) {
    ChooseEntry(Combo("cmbSection"), QStringLiteral("open flags"));
    const QString field = ShownText(Box(2)->toolTip());
    EXPECT_TRUE(field.startsWith(QLatin1String("O_RDWR\n"))) << field.toStdString();
    EXPECT_TRUE(field.contains(QLatin1String("bit 1 $2"))) << field.toStdString();
    for (const char* part : {"O_ACCMODE", "O_RDONLY", "O_WRONLY"}) {
        EXPECT_TRUE(field.section(QLatin1Char('\n'), 2).contains(QLatin1String(part)))
            << part << " in " << field.toStdString();
    }
    EXPECT_TRUE(ShownText(Box(13)->toolTip()).contains(QLatin1String("O_SYNC")));
    EXPECT_TRUE(ShownText(Box(14)->toolTip()).contains(QLatin1String("FASYNC")));
    // A box outside any field, alias or combination keeps name and value only.
    EXPECT_EQ(ShownText(Box(7)->toolTip()), QLatin1String("O_CREAT\nbit 6 $40"));
    // Under "None" the value line alone, as ever.
    ChooseEntry(Combo("cmbSection"), QStringLiteral("None"));
    EXPECT_EQ(Box(2)->toolTip(), QLatin1String("bit 1 $2"));
}

struct HugePaste {
    const char* name;
    QChar fill;
    qsizetype length;
};

class HugePasteTest : public WholeNamesTest, public testing::WithParamInterface<HugePaste> {};

TEST_P(HugePasteTest, ends_in_one_beep_no_change_and_a_small_box) {
    FLAGMILL_SKIP_UNLESS_FORM_FONT();
    // State: a group chosen, word $42.
    ChooseEntry(Combo("cmbSection"), QStringLiteral("open flags"));
    SetBoxWord(0x42);
    const WordTexts texts = Texts();
    const std::uint64_t beeps = BeepCount();
    SetClipboardText(QString(GetParam().length, GetParam().fill));

    const BoxShowing box = RunExpectingBox([this] { Run("actPasteNames"); });

    ASSERT_TRUE(box.shown);
    EXPECT_LE(box.text.size(), qsizetype{kErrorBoxLines} * (kErrorBoxLineChars + 1));
    EXPECT_LE(box.text.count(QLatin1Char('\n')), kErrorBoxLines);
    const QSize screen = Window().screen()->availableGeometry().size();
    EXPECT_LE(box.size.width(), screen.width());
    EXPECT_LE(box.size.height(), screen.height());
    EXPECT_EQ(BeepCount(), beeps + 1);
    EXPECT_EQ(BoxWord(), 0x42U);
    EXPECT_EQ(Texts(), texts);
    EXPECT_TRUE(TakeRewrites().empty());
}

INSTANTIATE_TEST_SUITE_P(Clipboards, HugePasteTest,
                         testing::Values(HugePaste{"sixteen_mebibytes_of_bars", u'|', 16 << 20},
                                         HugePaste{"one_mebibyte_of_one_name", u'A', 1 << 20}),
                         [](const testing::TestParamInfo<HugePaste>& info) {
                             return info.param.name;
                         });

} // namespace
} // namespace flagmill::test
