// The desktop icon as the installed icon theme gives it to menus, docks and
// software centres: under the program's application id, at every size.
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QString>
#include <QTemporaryDir>

#include "app/ApplicationId.h"
#include "tests/support/WidgetTest.h"

namespace flagmill {
namespace {

const QString kThemes = QStringLiteral(INSTALLED_ICON_THEMES);
const QString kApplication = QString::fromLatin1(kApplicationId);

QString IconFile(const QString& sizeDir, const QString& suffix) {
    return kThemes + QStringLiteral("/hicolor/") + sizeDir + QStringLiteral("/apps/") +
           kApplication + suffix;
}

using InstalledIconTest = test::WidgetTest;

TEST_F(InstalledIconTest, each_pixel_size_is_an_image_of_that_size) {
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        SCOPED_TRACE(size);
        const QImage image(IconFile(QStringLiteral("%1x%1").arg(size), QStringLiteral(".png")));
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.width(), size);
        EXPECT_EQ(image.height(), size);
        EXPECT_TRUE(image.hasAlphaChannel());
    }
}

TEST_F(InstalledIconTest, the_scalable_icon_is_an_svg) {
    QFile svg(IconFile(QStringLiteral("scalable"), QStringLiteral(".svg")));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    EXPECT_TRUE(svg.readAll().contains("<svg xmlns=\"http://www.w3.org/2000/svg\""));
}

// State: the installed theme directory and the system's hicolor index, which
// lists the size directories a desktop searches. Action: ask the theme for
// the icon at 96 pixels, a size with no PNG of its own. Expected: an image of
// 96 pixels, scaled down from a larger one or drawn from the SVG, never the
// 32-pixel image, which Qt does not scale up.
TEST_F(InstalledIconTest, asked_for_96_pixels_the_theme_gives_a_96_pixel_image) {
    QTemporaryDir index;
    ASSERT_TRUE(index.isValid());
    ASSERT_TRUE(QDir(index.path()).mkpath(QStringLiteral("hicolor")));
    ASSERT_TRUE(QFile::copy(QStringLiteral("/usr/share/icons/hicolor/index.theme"),
                            index.path() + QStringLiteral("/hicolor/index.theme")));
    const QStringList searchPaths = QIcon::themeSearchPaths();
    const QString themeName = QIcon::themeName();
    QIcon::setThemeSearchPaths({kThemes, index.path()});
    QIcon::setThemeName(QStringLiteral("hicolor"));

    // A theme icon looks itself up again once the theme changes: read it first.
    const QIcon icon = QIcon::fromTheme(kApplication);
    const bool found = !icon.isNull();
    const QSize size = icon.pixmap(QSize(96, 96)).size();

    QIcon::setThemeSearchPaths(searchPaths);
    QIcon::setThemeName(themeName);
    ASSERT_TRUE(found);
    EXPECT_EQ(size.width(), 96);
    EXPECT_EQ(size.height(), 96);
}

} // namespace
} // namespace flagmill
