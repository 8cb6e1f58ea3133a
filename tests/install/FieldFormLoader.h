#pragma once
// Loads a .ui form at run time with its number fields: makes each field
// itself and brackets the application of its stored settings with
// BeginLoading() and EndLoading(), as a stored form requires.

#include <QList>
#include <QPointer>
#include <QUiLoader>

#include "numedit/ZelBinHexEdit.h"

class QIODevice;

namespace flagmill {

class TFieldFormLoader final : public QUiLoader {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TFieldFormLoader)

public:
    explicit TFieldFormLoader(QObject* parent = nullptr);

    // The loaded form, its fields out of loading; nullptr when the form is unreadable.
    QWidget* LoadForm(QIODevice* device, QWidget* parent = nullptr);

private:
    QWidget* createWidget(const QString& className, QWidget* parent, const QString& name) override;

    QList<QPointer<TZelBinHexEdit>> loadingFields_;
};

} // namespace flagmill
