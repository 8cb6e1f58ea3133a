#include "app/FormLook.h"

#include <QLabel>
#include <QScreen>
#include <QWidget>
#include <QWindow>

// The resource lives in a static library, whose registration object the
// linker would drop unless something refers to it.
static void RegisterResources() {
    Q_INIT_RESOURCE(flagmill);
}

namespace flagmill {

namespace {
const QString kFormFontFamily = QStringLiteral("MS Sans Serif");
// Metric-compatible with the common sans-serif UI fonts and shipped by Debian.
const QString kSubstituteFamily = QStringLiteral("Liberation Sans");
constexpr int kFormFontPixels = 11;
const QString kIconResource = QStringLiteral(":/flagmill/icon.xpm");
constexpr int kLabelHeight = 13;
} // namespace

QLabel* CreateLabel(QWidget* parent, const char* name, QPoint topLeft, const QString& caption) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QLatin1String(name));
    label->move(topLeft);
    label->resize(label->sizeHint().width(), kLabelHeight);
    return label;
}

QFont FormFont() {
    if (QFont::substitutes(kFormFontFamily).isEmpty()) {
        QFont::insertSubstitution(kFormFontFamily, kSubstituteFamily);
    }
    QFont font(kFormFontFamily);
    font.setPixelSize(kFormFontPixels);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

QPixmap ProgramPixmap() {
    RegisterResources();
    return QPixmap(kIconResource);
}

QIcon ProgramIcon() {
    return QIcon(ProgramPixmap());
}

void CentreOnScreen(QWidget& window) {
    const QScreen* screen = window.screen();
    if (screen == nullptr) {
        return;
    }
    // Before the first showing the widget does not know its frame yet; the
    // native window does, where the platform can tell it before mapping.
    window.winId(); // creates the native window
    QRect frame = window.geometry().marginsAdded(window.windowHandle()->frameMargins());
    frame.moveCenter(screen->availableGeometry().center());
    window.move(frame.topLeft());
}

} // namespace flagmill
