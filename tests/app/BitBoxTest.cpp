// A bit box paints its name whole where it fits and shortened where it does
// not, every pixel of the shortened caption inside the box; its text and its
// accessible name stay the whole name.
#include "app/BitBox.h"

#include <QAccessible>
#include <QCheckBox>

#include "app/FormLook.h"
#include "tests/app/UncutCaption.h"
#include "tests/support/WidgetTest.h"

namespace flagmill::test {
namespace {

const QSize kBoxSize(160, 17);

// A box as the window shows it: the window's font, its size.
struct TPlacedBox final {
    QWidget window;
    TBitBox* box = nullptr;

    explicit TPlacedBox(const QString& name) {
        window.setFont(FormFont());
        window.resize(800, 40);
        box = new TBitBox(name, &window);
        box->setGeometry(QRect(QPoint(0, 0), kBoxSize));
        box->SetName(name, DistinctCaptions({name}, {box->CaptionSpace()}).front());
    }
};

class BitBoxTest : public WidgetTest, public testing::WithParamInterface<const char*> {};

TEST_P(BitBoxTest, shows_its_caption_uncut_and_keeps_the_whole_name_as_text_and_name) {
    const QString name = QString::fromUtf8(GetParam());
    TPlacedBox placed(name);
    TBitBox& box = *placed.box;
    const QString shown = box.ShownCaption();

    // Expected: the name itself, or a caption with an ellipsis...
    EXPECT_TRUE(shown == name || shown.contains(QChar(kCaptionEllipsis))) << shown.toStdString();
    // ...that the box paints with no pixel cut...
    EXPECT_TRUE(ShowsUncut(box, shown)) << shown.toStdString();
    // ...while the name is shortened only when a box cuts it.
    if (shown != name) {
        QCheckBox plain(name, &placed.window);
        plain.setGeometry(box.geometry());
        EXPECT_FALSE(ShowsUncut(plain, name));
    }
    EXPECT_EQ(box.text(), name);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&box);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), name);
}

// Names about as wide as a box, from the shipped library and beyond it.
INSTANTIATE_TEST_SUITE_P(
    Names, BitBoxTest,
    testing::Values("Bit 5", "O_RDONLY", "CAP_NET_BIND_SERVICE", "CLOSE_RANGE_UNSHARE",
                    "CAP_DAC_READ_SEARCH", "CAP_CHECKPOINT_RESTORE", "PTRACE_O_TRACESYSGOOD",
                    "PTRACE_O_TRACECLONE", "PERF_SAMPLE_CALLCHAIN", "STATX_ATTR_MOUNT_ROOT",
                    "MOUNT_ATTR_NOSYMFOLLOW", "INPUT_PROP_BUTTONPAD", "SECBIT_KEEP_CAPS_LOCKED",
                    "SECBIT_NO_SETUID_FIXUP_LOCKED", "PCI_STATUS_SIG_TARGET_ABORT",
                    "FAN_MARK_IGNORED_SURV_MODIFY", "CLONE_CLEAR_SIGHAND", "IN_EXCL_UNLINK",
                    "EPOLLRDHUP_AND_SOME_MORE", "Reserved &&Co", "a & b of the R&&D unit",
                    "Wwwwwwwwwwwwwwwwwwwwwwww", "ffffffffffffffffffffffffffffffffffffffffff",
                    "PERF_SAMPLE_BRANCH_STACK_AND_A_LOT_MORE_OF_IT"));

TEST(BitBoxAlone, a_text_set_directly_is_shortened_on_its_own) {
    // State: a box named once. Action: its text is set past the naming.
    // Expected: it paints that text, shortened as it needs.
    TPlacedBox placed(QStringLiteral("SHORT"));
    const QString wide = QString(40, QLatin1Char('W'));
    placed.box->setText(wide);
    const QString shown = placed.box->ShownCaption();
    EXPECT_TRUE(shown.contains(QChar(kCaptionEllipsis)));
    EXPECT_TRUE(ShowsUncut(*placed.box, shown));
}

} // namespace
} // namespace flagmill::test
