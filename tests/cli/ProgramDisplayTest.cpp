// The built program given "-display" for a live X server while DISPLAY is
// unset: the window starts there, where the program used to say "no display".
#include <gtest/gtest.h>

#include <QProcess>

#include "tests/support/XvfbSession.h"

namespace flagmill {
namespace {

TEST(ProgramDisplayTest, display_option_starts_the_window_on_a_live_server_without_display_set) {
    test::TXvfbSession xvfb;
    if (!xvfb.IsRunning()) {
        GTEST_SKIP() << "Xvfb did not start";
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name :
         {"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"}) {
        environment.remove(QString::fromLatin1(name));
    }
    environment.insert(QStringLiteral("QT_DEBUG_PLUGINS"), QStringLiteral("1"));
    environment.insert(QStringLiteral("QT_FORCE_STDERR_LOGGING"), QStringLiteral("1"));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setReadChannel(QProcess::StandardError);
    process.start(QStringLiteral(FLAGMILL_PROGRAM),
                  {QStringLiteral("-display"), QString::fromStdString(xvfb.Display())});
    ASSERT_TRUE(process.waitForStarted());
    // Qt loads its input context plugin once the platform holds a
    // connection to the server; the bound only keeps a broken program from
    // hanging.
    const QByteArray connected = "platforminputcontexts";
    constexpr int kHangGuardMs = 120000;
    QByteArray err;
    while (!err.contains(connected) && process.state() == QProcess::Running &&
           process.waitForReadyRead(kHangGuardMs)) {
        err += process.readAllStandardError();
    }
    EXPECT_TRUE(err.contains(connected)) << err.toStdString();
    EXPECT_EQ(process.state(), QProcess::Running);
    process.kill();
    process.waitForFinished(-1);
    err += process.readAllStandardError();
    EXPECT_FALSE(err.contains("no display"));
    EXPECT_FALSE(err.contains("could not connect"));
}

} // namespace
} // namespace flagmill
