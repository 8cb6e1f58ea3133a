#include "app/AccessibleNames.h"

#include <initializer_list>

#include <QLabel>
#include <QWidget>

namespace flagmill {

namespace {

struct NamedControl {
    const char* control;
    const char* name;
};

struct LabelledControl {
    const char* label;
    const char* control;
};

void NameControls(QWidget& window, std::initializer_list<NamedControl> controls) {
    for (const NamedControl& entry : controls) {
        if (auto* control = window.findChild<QWidget*>(QLatin1String(entry.control))) {
            control->setAccessibleName(QString::fromLatin1(entry.name));
        }
    }
}

// The labels carry no access key, so a buddy changes no key's effect.
void LabelControls(QWidget& window, std::initializer_list<LabelledControl> controls) {
    for (const LabelledControl& entry : controls) {
        auto* label = window.findChild<QLabel*>(QLatin1String(entry.label));
        auto* control = window.findChild<QWidget*>(QLatin1String(entry.control));
        if (label != nullptr && control != nullptr) {
            label->setBuddy(control);
        }
    }
}

} // namespace

void NameMainWindowControls(QWidget& window) {
    NameControls(window, {{"editDecimal", "Decimal"},
                          {"editHex", "Hex"},
                          {"editBinary", "Binary"},
                          {"cmbCodeBase", "Code Base"},
                          {"cmbSection", "Vector Group"},
                          // Covered and never reached, yet still listed to a
                          // screen reader, which would say their captions.
                          {"btnDec", "Apply Decimal"},
                          {"btnHex", "Apply Hex"},
                          {"btnBin", "Apply Binary"}});
    // On Linux Qt reports a list's current entry as its accessible name, so a
    // screen reader says the list's label through the buddy's labelled-by
    // relation; the names above serve the other platforms and the property.
    LabelControls(window, {{"Label5", "cmbCodeBase"}, {"Label4", "cmbSection"}});
}

void NameAboutBoxControls(QWidget& box) {
    NameControls(box, {{"ProgramIcon", "Flagmill icon"}});
}

} // namespace flagmill
