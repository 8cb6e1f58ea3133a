// The icon installed for desktop menus is the program's own icon, pixel for
// pixel.
#include <QImage>

#include "app/FormLook.h"
#include "tests/support/WidgetTest.h"

namespace flagmill {
namespace {

using InstalledIconTest = test::WidgetTest;

TEST_F(InstalledIconTest, the_menu_icon_is_the_program_icon) {
    const QImage installed = QImage(QStringLiteral(INSTALLED_ICON_FILE));
    ASSERT_FALSE(installed.isNull());
    const QImage program = ProgramPixmap().toImage();

    EXPECT_EQ(installed.size(), QSize(32, 32));
    EXPECT_EQ(installed.convertToFormat(QImage::Format_ARGB32),
              program.convertToFormat(QImage::Format_ARGB32));
}

} // namespace
} // namespace flagmill
