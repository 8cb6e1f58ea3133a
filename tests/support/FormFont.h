#pragma once
// Measures in the window's font (captions that fit a box, the size of a box
// of text) hold for the font the program asks for in place of the form's
// own: Liberation Sans, which scripts/install-deps.sh installs.

#include <cstdio>
#include <gtest/gtest.h>

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QString>

namespace flagmill::test {

// Why the window's font is another here, or an empty text.
inline QString FormFontDiffers() {
    if (QFontDatabase::hasFamily(QStringLiteral("MS Sans Serif"))) {
        return QStringLiteral("a font of the form's own family, MS Sans Serif, is installed");
    }
    if (!QFontDatabase::hasFamily(QStringLiteral("Liberation Sans"))) {
        return QStringLiteral("Liberation Sans is not installed (scripts/install-deps.sh "
                              "installs it)");
    }
    return {};
}

// Expects font to come out as the substitute family, where that can hold.
inline void ExpectFormFontFamily(const QFont& font) {
    if (const QString why = FormFontDiffers(); !why.isEmpty()) {
        std::printf("font family not checked: %s\n", why.toUtf8().constData());
        return;
    }
    EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("Liberation Sans"));
}

} // namespace flagmill::test

// Skips a test whose measures assume the window's usual font.
#define FLAGMILL_SKIP_UNLESS_FORM_FONT()                                                           \
    if (const QString why = ::flagmill::test::FormFontDiffers(); !why.isEmpty())                   \
    GTEST_SKIP() << why.toStdString() << "; the measures assume it"
