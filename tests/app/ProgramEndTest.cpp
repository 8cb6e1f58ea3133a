// File > Exit and closing the main window end the event loop with code 0.
#include <QAction>
#include <QApplication>
#include <QTimer>
#include <QtTest/QTest>

#include "tests/app/MainWindowTest.h"

namespace flagmill::test {
namespace {

class ProgramEndTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        OpenWindow();
    }
};

TEST_F(ProgramEndTest, file_exit_from_the_keyboard_ends_the_loop_with_code_0) {
    // The timer fires only once exec() runs the loop. Alt+F opens the menu, and the inner timer
    // sends X in a later pass, when the popup is active.
    QTimer::singleShot(0, [this] {
        QTest::keyClick(&Window(), Qt::Key_F, Qt::AltModifier);
        QTimer::singleShot(0, [] {
            if (QWidget* menu = QApplication::activePopupWidget()) {
                QTest::keyClick(menu, Qt::Key_X);
            }
        });
    });
    QTimer guard;
    guard.setSingleShot(true);
    // If nothing ends the loop within 5000 ms, it exits with 99, so the test fails instead of
    // hanging.
    guard.callOnTimeout([] { QCoreApplication::exit(99); });
    guard.start(5000);
    EXPECT_EQ(QApplication::exec(), 0);
}

TEST_F(ProgramEndTest, closing_the_main_window_ends_the_loop_with_code_0) {
    // Closing is deferred until exec() is running, because the test checks the code the loop
    // returns.
    QTimer::singleShot(0, [this] { Window().close(); });
    QTimer guard;
    guard.setSingleShot(true);
    guard.callOnTimeout([] { QCoreApplication::exit(99); });
    guard.start(5000);
    EXPECT_EQ(QApplication::exec(), 0);
}

} // namespace
} // namespace flagmill::test
