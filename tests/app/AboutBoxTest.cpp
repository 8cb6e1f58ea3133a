// Help > About: a fresh About box for each showing, shown modally and freed
// after; it closes by OK, Enter, Space, its close button, but not by Escape.
#include <functional>
#include <ostream>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QtTest/QTest>

#include "app/Unit2.h"
#include "tests/app/MainWindowTest.h"
#include "tests/support/FormFont.h"

namespace flagmill::test {
namespace {

// Opens the About box from the main window and checks its look, the ways it closes and how long it
// lives. ShowAbout queues a callback, triggers the Help > About action and lets the callback
// inspect and close the box while the trigger is still running. What a test compares afterwards is
// copied out of the box inside that callback, because the box is expected to be freed by the time
// ShowAbout returns. The layout and frame tests need no showing and build a TAboutBox directly on
// the main window, and the keyboard test queues its own steps.
class AboutBoxTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        OpenWindow();
    }

    // A null box alone could mean "freed" or "never appeared"; shown tells the two apart.
    struct Showing {
        bool shown = false;
        QPointer<TAboutBox> box; // null once the box has been freed
    };

    // Runs Help > About; while the box is shown, inspect then close it.
    Showing ShowAbout(const std::function<void(TAboutBox&)>& whileShown) {
        Showing showing;
        // Has to be queued before the trigger: the trigger returns only after the modal box
        // closes, so the callback runs inside the box's own event loop. Capturing locals by
        // reference works because ShowAbout is still on the stack then.
        QTimer::singleShot(0, [&] {
            // The cast gives null when no modal widget is up or it is of another type. shown then
            // stays false and the expectation after the trigger fails.
            showing.box = qobject_cast<TAboutBox*>(QApplication::activeModalWidget());
            if (showing.box == nullptr) {
                return;
            }
            showing.shown = true;
            whileShown(*showing.box);
            // whileShown may already have closed and freed the box, so the guarded pointer is
            // tested again before use. A box left open would keep the trigger from returning and
            // hang the test, so it is reported and then closed here.
            if (showing.box != nullptr && showing.box->isVisible()) {
                ADD_FAILURE() << "About box still open";
                showing.box->done(0);
            }
        });
        Control<QAction>("About1")->trigger();
        EXPECT_TRUE(showing.shown);
        return showing;
    }
};

TEST_F(AboutBoxTest, box_shows_icon_name_version_and_ok_in_its_layout) {
    QString title;
    QSize size;
    QStringList texts;
    bool okFocusedAndDefault = false;
    bool mainWindowBlocked = false;
    ShowAbout([&](TAboutBox& box) {
        title = box.windowTitle();
        size = box.size();
        for (const char* name : {"ProductName", "Version", "Copyright"}) {
            texts << box.findChild<QLabel*>(QLatin1String(name))->text();
        }
        auto* ok = box.findChild<QPushButton*>(QStringLiteral("OKButton"));
        // The button that takes the focus when the box becomes active.
        okFocusedAndDefault = box.focusWidget() == ok && ok->isDefault();
        mainWindowBlocked = QApplication::activeModalWidget() == &box && box.isModal();
        const auto* icon = box.findChild<QLabel*>(QStringLiteral("ProgramIcon"));
        EXPECT_TRUE(icon->hasScaledContents());
        EXPECT_FALSE(icon->pixmap().isNull());
        ok->click();
    });
    EXPECT_EQ(title, QLatin1String("About"));
    EXPECT_EQ(size, QSize(298, 213));
    // Asserted, not expected, because the lines below index into the list.
    ASSERT_EQ(texts.size(), 3);
    EXPECT_EQ(texts[0], QLatin1String("Flagmill"));
    EXPECT_EQ(texts[1], QLatin1String("Version 0.2b"));
    EXPECT_FALSE(texts[2].isEmpty());
    EXPECT_TRUE(okFocusedAndDefault);
    EXPECT_TRUE(mainWindowBlocked);
}

struct CloseCase {
    const char* name;
    std::function<void(TAboutBox&)> close;
};
// GoogleTest finds this overload by argument type and prints the row's name in messages instead of
// the raw bytes of the struct.
void PrintTo(const CloseCase& row, std::ostream* out) {
    *out << row.name;
}

class AboutCloseTest : public AboutBoxTest, public testing::WithParamInterface<CloseCase> {};

TEST_P(AboutCloseTest, box_closes_and_is_freed) {
    const Showing showing = ShowAbout(GetParam().close);
    // Null here means freed, since ShowAbout has already failed the test if no box appeared. A box
    // that was only hidden would still be found among the window's children below.
    EXPECT_TRUE(showing.box.isNull());
    EXPECT_TRUE(Window().findChildren<TAboutBox*>().isEmpty());
}

QPushButton* OkOf(TAboutBox& box) {
    return box.findChild<QPushButton*>(QStringLiteral("OKButton"));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, AboutCloseTest,
    testing::Values(
        CloseCase{"ok_clicked",
                  [](TAboutBox& box) { QTest::mouseClick(OkOf(box), Qt::LeftButton); }},
        CloseCase{"enter", [](TAboutBox& box) { QTest::keyClick(&box, Qt::Key_Return); }},
        CloseCase{"space_on_ok", [](TAboutBox& box) { QTest::keyClick(OkOf(box), Qt::Key_Space); }},
        CloseCase{"close_button", [](TAboutBox& box) { box.close(); }},
        CloseCase{"escape_does_not_but_ok_does",
                  [](TAboutBox& box) {
                      // The button has no use for Escape, so the key event travels on to the
                      // dialog, which is where it could close the box. The click afterwards ends
                      // the showing, or ShowAbout would report the box as still open.
                      QTest::keyClick(OkOf(box), Qt::Key_Escape);
                      EXPECT_TRUE(box.isVisible());
                      OkOf(box)->click();
                  }}),
    [](const testing::TestParamInfo<CloseCase>& info) { return info.param.name; });

TEST_F(AboutBoxTest, each_showing_builds_a_fresh_box) {
    // Expected: the first box is freed before the second is built, and a
    // change made to the first does not carry over.
    QPointer<TAboutBox> first;
    ShowAbout([&](TAboutBox& box) {
        first = &box;
        // A reused box would still carry this title at the second showing.
        box.setWindowTitle(QStringLiteral("changed"));
        OkOf(box)->click();
    });
    EXPECT_TRUE(first.isNull());
    QString secondTitle;
    ShowAbout([&](TAboutBox& box) {
        secondTitle = box.windowTitle();
        OkOf(box)->click();
    });
    EXPECT_EQ(secondTitle, QLatin1String("About"));
}

TEST_F(AboutBoxTest, alt_h_a_opens_the_box_from_the_keyboard) {
    bool shown = false;
    // Each step is queued from the one before, so that it runs once the event loop has handled the
    // previous key. Nothing happens until qWaitFor below starts processing events.
    QTimer::singleShot(0, [&] {
        QTest::keyClick(&Window(), Qt::Key_H, Qt::AltModifier);
        QTimer::singleShot(0, [&] {
            if (QWidget* menu = QApplication::activePopupWidget()) {
                // Queued before the A key is sent, because that key opens the modal box and does
                // not return until the box closes; this callback is what closes it.
                QTimer::singleShot(0, [&] {
                    if (auto* box = qobject_cast<TAboutBox*>(QApplication::activeModalWidget())) {
                        shown = true;
                        OkOf(*box)->click();
                    }
                });
                QTest::keyClick(menu, Qt::Key_A);
            }
        });
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown; }));
}

struct BoxPlace {
    const char* name;
    const char* parent;
    QRect rect; // labels: width 0, sized to their text
};

// The box's layout table.
const std::vector<BoxPlace> kBoxPlaces = {
    {"Panel1", "AboutBox", {8, 8, 281, 161}},   {"ProgramIcon", "Panel1", {24, 16, 41, 41}},
    {"ProductName", "Panel1", {88, 16, 0, 13}}, {"Version", "Panel1", {88, 40, 0, 13}},
    {"Copyright", "Panel1", {8, 80, 0, 13}},    {"OKButton", "AboutBox", {111, 180, 75, 25}},
};

TEST_F(AboutBoxTest, every_control_of_the_box_has_its_place_parent_and_the_windows_font) {
    const TAboutBox box(&Window());
    for (const BoxPlace& place : kBoxPlaces) {
        SCOPED_TRACE(place.name);
        const auto* control = box.findChild<QWidget*>(QLatin1String(place.name));
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->parentWidget()->objectName(), QLatin1String(place.parent));
        // ProductName, {88, 16, 0, 13}, must sit at (88, 16) in Panel1 and be 13 high, while its
        // width is compared with its own size hint, which depends on the font's text width.
        if (place.rect.width() == 0) {
            EXPECT_EQ(control->pos(), place.rect.topLeft());
            EXPECT_EQ(control->height(), place.rect.height());
            EXPECT_EQ(control->width(), control->sizeHint().width());
        } else {
            EXPECT_EQ(control->geometry(), place.rect);
        }
        EXPECT_EQ(control->font().pixelSize(), 11);
        ExpectFormFontFamily(control->font());
    }
}

TEST_F(AboutBoxTest, panel_has_an_etched_bevel_and_the_box_a_fixed_dialog_frame_with_close_only) {
    // A lowered outer and a raised inner bevel, one pixel each, is Qt's sunken box.
    const TAboutBox box(&Window());
    const auto* panel = box.findChild<QFrame*>(QStringLiteral("Panel1"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->frameShape(), QFrame::Box);
    EXPECT_EQ(panel->frameShadow(), QFrame::Sunken);
    EXPECT_EQ(panel->frameWidth(), 2);

    EXPECT_EQ(box.windowType(), Qt::Dialog);
    const Qt::WindowFlags flags = box.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    // Without the customize hint the platform adds its own buttons.
    EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowContextHelpButtonHint));
    // Equal minimum and maximum sizes leave the user no way to resize the box.
    EXPECT_EQ(box.minimumSize(), QSize(298, 213));
    EXPECT_EQ(box.maximumSize(), QSize(298, 213));
    EXPECT_FALSE(box.isSizeGripEnabled());
}

TEST_F(AboutBoxTest, box_is_centred_on_the_screen_not_over_the_main_window) {
    // State: the main window in the top-left corner of the work area.
    // Action: Help > About.
    // Expected: the box's frame is centred on the work area.
    const QRect workArea = Window().screen()->availableGeometry();
    Window().move(workArea.topLeft());
    // A window system may carry out a move later than the call, so the test waits until the frame
    // has arrived.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return Window().frameGeometry().topLeft() == workArea.topLeft(); }));
    // Guards the premise: if both centres were the same, a box centred over the main window would
    // pass as well.
    ASSERT_NE(Window().frameGeometry().center(), workArea.center());
    QPoint boxCentre;
    ShowAbout([&](TAboutBox& box) {
        // Read while the box is shown, and with the frame included, since the title bar counts
        // towards the centring.
        boxCentre = box.frameGeometry().center();
        OkOf(box)->click();
    });
    EXPECT_EQ(boxCentre, workArea.center());
}

} // namespace
} // namespace flagmill::test
