// Shared main of the widget tests: one QApplication on the offscreen platform
// for every test of the executable.
#include <gtest/gtest.h>

#include <QApplication>

#include "tests/support/ToolkitEnvironment.h"

int main(int argc, char** argv) {
    // Offscreen even where the environment names a platform: a widget test
    // never opens a window on the desktop of the person running it.
    flagmill::test::UseTestToolkitEnvironment("offscreen");
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
