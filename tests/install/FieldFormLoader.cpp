/*
 * Overriding createWidget() puts each number field in its loading state as load() builds it, and
 * LoadForm() ends that state once load() has returned.
 */
#include "tests/install/FieldFormLoader.h"

namespace flagmill {

TFieldFormLoader::TFieldFormLoader(QObject* parent) : QUiLoader(parent) {}

QWidget* TFieldFormLoader::LoadForm(QIODevice* device, QWidget* parent) {
    QWidget* form = load(device, parent);
    for (const QPointer<TZelBinHexEdit>& field : loadingFields_) {
        // The pointer is null if the field was destroyed during the load.
        if (field) {
            field->EndLoading();
        }
    }
    loadingFields_.clear();
    return form;
}

QWidget* TFieldFormLoader::createWidget(const QString& className, QWidget* parent,
                                        const QString& name) {
    if (className != QLatin1String(TZelBinHexEdit::staticMetaObject.className())) {
        return QUiLoader::createWidget(className, parent, name);
    }
    auto* field = new TZelBinHexEdit(parent);
    field->setObjectName(name);
    // Must come before the return: QUiLoader applies the stored properties to the returned widget.
    field->BeginLoading();
    loadingFields_.append(field);
    return field;
}

} // namespace flagmill
