// Shared main of the real-window tests: starts an Xvfb of the run's own and
// runs the test process on it through the xcb platform.
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>

#include <QApplication>

#include "tests/support/RealXTest.h"
#include "tests/support/ToolkitEnvironment.h"
#include "tests/support/XvfbSession.h"

namespace flagmill::test {

namespace {
TRealX realX = TRealX::ToolsMissing;
} // namespace

TRealX RealXState() {
    return realX;
}

} // namespace flagmill::test

// On xcb, Qt's desktop integration leaves a D-Bus library allocation behind
// at exit; the sanitizer build would fail every real-window test on it.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

int main(int argc, char** argv) {
    using flagmill::test::TRealX;
    using flagmill::test::TXvfbSession;
    std::unique_ptr<TXvfbSession> xvfb;
    if (TXvfbSession::IsOnPath("Xvfb") && TXvfbSession::IsOnPath("xdotool")) {
        xvfb = std::make_unique<TXvfbSession>();
        flagmill::test::realX = xvfb->IsRunning() ? TRealX::Running : TRealX::FailedToStart;
    }
    if (flagmill::test::realX == TRealX::Running) {
        setenv("DISPLAY", xvfb->Display().c_str(), 1);
        flagmill::test::UseTestToolkitEnvironment("xcb");
    } else {
        // The tests only skip or fail then, but the application still needs a platform.
        flagmill::test::UseTestToolkitEnvironment("offscreen");
    }
    int status = 0;
    {
        QApplication app(argc, argv);
        testing::InitGoogleTest(&argc, argv);
        status = RUN_ALL_TESTS();
    }
    return status;
}
