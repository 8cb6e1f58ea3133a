// Help > About: a fresh About box for each showing, shown modally and freed
// after; it closes by OK, Enter, Space, its close button, but not by Escape.
#include <functional>
#include <ostream>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QtTest/QTest>

#include "app/Unit2.h"
#include "tests/app/MainWindowTest.h"

namespace flagmill::test {
namespace {

class AboutBoxTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        OpenWindow();
    }

    struct Showing {
        bool shown = false;
        QPointer<TAboutBox> box; // null once the box has been freed
    };

    // Runs Help > About; while the box is shown, inspect then close it.
    Showing ShowAbout(const std::function<void(TAboutBox&)>& whileShown) {
        Showing showing;
        QTimer::singleShot(0, [&] {
            showing.box = qobject_cast<TAboutBox*>(QApplication::activeModalWidget());
            if (showing.box == nullptr) {
                return;
            }
            showing.shown = true;
            whileShown(*showing.box);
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
        EXPECT_EQ(ok->geometry(), QRect(111, 180, 75, 25));
        EXPECT_EQ(box.findChild<QWidget*>(QStringLiteral("Panel1"))->geometry(),
                  QRect(8, 8, 281, 161));
        mainWindowBlocked = QApplication::activeModalWidget() == &box && box.isModal();
        const auto* icon = box.findChild<QLabel*>(QStringLiteral("ProgramIcon"));
        EXPECT_EQ(icon->geometry(), QRect(24, 16, 41, 41));
        EXPECT_TRUE(icon->hasScaledContents());
        EXPECT_FALSE(icon->pixmap().isNull());
        ok->click();
    });
    EXPECT_EQ(title, QLatin1String("About"));
    EXPECT_EQ(size, QSize(298, 213));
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
void PrintTo(const CloseCase& row, std::ostream* out) {
    *out << row.name;
}

class AboutCloseTest : public AboutBoxTest, public testing::WithParamInterface<CloseCase> {};

TEST_P(AboutCloseTest, box_closes_and_is_freed) {
    const Showing showing = ShowAbout(GetParam().close);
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
    QTimer::singleShot(0, [&] {
        QTest::keyClick(&Window(), Qt::Key_H, Qt::AltModifier);
        QTimer::singleShot(0, [&] {
            if (QWidget* menu = QApplication::activePopupWidget()) {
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

} // namespace
} // namespace flagmill::test
