#pragma once
// Fixture of the real-window tests: the test process itself runs on the xcb
// platform of an Xvfb started for the run (XvfbTestMain.cpp), and drives its
// windows with real X input from xdotool. Skips when Xvfb or xdotool is not
// installed; fails when they are but the server does not come up.

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QProcess>
#include <QTest>
#include <QWidget>

#include "tests/support/WidgetTest.h"

namespace flagmill::test {

enum class TRealX { ToolsMissing, Running, FailedToStart };
// Set by the main of the real-window tests before any test runs.
TRealX RealXState();

class RealXTest : public WidgetTest {
protected:
    void SetUp() override {
        switch (RealXState()) {
        case TRealX::ToolsMissing:
            GTEST_SKIP() << "Xvfb or xdotool is not installed";
        case TRealX::FailedToStart:
            FAIL() << "Xvfb is installed but did not start";
        case TRealX::Running:
            break;
        }
        qApp->installEventFilter(&sentinel_);
    }

    void TearDown() override {
        qApp->removeEventFilter(&sentinel_);
        WidgetTest::TearDown();
    }

    // Shows window and gives it the X input focus (there is no window manager).
    void ShowAndFocus(QWidget& window) {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        Xdotool({"windowfocus", "--sync", QString::number(window.winId())});
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // Runs xdotool with args, then waits until every X event it caused has
    // been handled: the X server delivers input in order, so the release of
    // an F12 sent afterwards marks the end. (A separate run, because "type"
    // takes all its remaining arguments as text.)
    void XdotoolAndSettle(const QStringList& args) {
        const int before = sentinel_.releases;
        Xdotool(args);
        Xdotool({"key", "F12"});
        ASSERT_TRUE(QTest::qWaitFor([&] { return sentinel_.releases > before; }, 10'000))
            << "the X input never arrived";
    }

    void Xdotool(const QStringList& args) {
        QProcess xdotool;
        xdotool.start(QStringLiteral("xdotool"), args);
        ASSERT_TRUE(xdotool.waitForStarted());
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return xdotool.state() == QProcess::NotRunning; }, 10'000));
        ASSERT_EQ(xdotool.exitCode(), 0) << xdotool.readAllStandardError().toStdString();
    }

private:
    struct TSentinel final : QObject {
        int releases = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::KeyRelease &&
                static_cast<QKeyEvent*>(e)->key() == Qt::Key_F12 &&
                !static_cast<QKeyEvent*>(e)->isAutoRepeat()) {
                ++releases;
            }
            return false;
        }
    };
    TSentinel sentinel_;
};

} // namespace flagmill::test
