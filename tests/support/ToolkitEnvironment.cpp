/*
 * Sets the Qt platform and clears inherited style, scaling and layout direction variables, so it
 * must run before the QApplication is constructed, since Qt reads them at startup.
 */
#include "tests/support/ToolkitEnvironment.h"

#include <cstdlib>
#include <initializer_list>

namespace flagmill::test {

void UseTestToolkitEnvironment(const char* platform) {
    setenv("QT_QPA_PLATFORM", platform, 1);
    for (const char* name :
         {"QT_STYLE_OVERRIDE", "QT_QPA_PLATFORMTHEME", "QT_FONT_DPI", "QT_SCALE_FACTOR",
          "QT_SCREEN_SCALE_FACTORS", "QT_AUTO_SCREEN_SCALE_FACTOR", "QT_ENABLE_HIGHDPI_SCALING",
          "QT_SCALE_FACTOR_ROUNDING_POLICY", "QT_USE_PHYSICAL_DPI", "QT_WIDGETS_RTL"}) {
        unsetenv(name);
    }
}

} // namespace flagmill::test
