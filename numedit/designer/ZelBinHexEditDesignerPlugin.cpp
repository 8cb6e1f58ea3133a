#include "numedit/designer/ZelBinHexEditDesignerPlugin.h"

#include <QIcon>
#include <QTimer>

#include "numedit/ZelBinHexEdit.h"

namespace flagmill {
namespace {

const char* const kClassName = "flagmill::TZelBinHexEdit";

} // namespace

TZelBinHexEditDesignerPlugin::TZelBinHexEditDesignerPlugin(QObject* parent) : QObject(parent) {}

QString TZelBinHexEditDesignerPlugin::name() const {
    return QString::fromLatin1(kClassName);
}

QString TZelBinHexEditDesignerPlugin::group() const {
    return QStringLiteral("Input Widgets");
}

QString TZelBinHexEditDesignerPlugin::toolTip() const {
    return QStringLiteral("Number field: decimal, $ hexadecimal or binary");
}

QString TZelBinHexEditDesignerPlugin::whatsThis() const {
    return QStringLiteral("A one-line field that holds one signed 64-bit value as decimal, "
                          "$ hexadecimal or binary text, refuses keys that do not belong to "
                          "its base and can hold the value within MinValue and MaxValue.");
}

QString TZelBinHexEditDesignerPlugin::includeFile() const {
    return QStringLiteral("numedit/ZelBinHexEdit.h");
}

QIcon TZelBinHexEditDesignerPlugin::icon() const {
    return QIcon(QStringLiteral(":/flagmill/designer/ZelBinHexEdit.png"));
}

bool TZelBinHexEditDesignerPlugin::isContainer() const {
    return false;
}

QWidget* TZelBinHexEditDesignerPlugin::createWidget(QWidget* parent) {
    auto* field = new TZelBinHexEdit(parent);
    field->SetDesigning(true);
    // A form being opened applies the field's stored settings right after
    // creation, before control returns to the event loop: they count as
    // loading, so a stored value outside a stored range is kept as stored.
    field->BeginLoading();
    QTimer::singleShot(0, field, [field] { field->EndLoading(); });
    return field;
}

bool TZelBinHexEditDesignerPlugin::isInitialized() const {
    return initialized_;
}

void TZelBinHexEditDesignerPlugin::initialize(QDesignerFormEditorInterface* /*core*/) {
    initialized_ = true;
}

// A placed field stores its two enumerations even at their construction
// values, as a stored form always carries them; the names are the ones uic
// needs to compile the form.
QString TZelBinHexEditDesignerPlugin::domXml() const {
    return QStringLiteral(R"(<ui language="c++">
 <widget class="flagmill::TZelBinHexEdit" name="zelBinHexEdit">
  <property name="Alignment" stdset="0">
   <enum>flagmill::TZelBinHexEdit::taCenter</enum>
  </property>
  <property name="BaseFormat" stdset="0">
   <enum>flagmill::TZelBinHexEdit::HexaDecimal</enum>
  </property>
 </widget>
</ui>
)");
}

} // namespace flagmill
