#pragma once
// The form designer's view of TZelBinHexEdit: its entry in the widget box and
// the fields it places on a form. A designed field carries the designing flag,
// so value writes run the range test and the out-of-range reaction leaves the
// focus alone, as they do in design mode.

#include <QObject>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

namespace flagmill {

class TZelBinHexEditDesignerPlugin final : public QObject, public QDesignerCustomWidgetInterface {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TZelBinHexEditDesignerPlugin)
    Q_PLUGIN_METADATA(IID QDesignerCustomWidgetInterface_iid)
    Q_INTERFACES(QDesignerCustomWidgetInterface)

public:
    explicit TZelBinHexEditDesignerPlugin(QObject* parent = nullptr);

    QString name() const override;
    QString group() const override;
    QString toolTip() const override;
    QString whatsThis() const override;
    QString includeFile() const override;
    QIcon icon() const override;
    bool isContainer() const override;
    QWidget* createWidget(QWidget* parent) override;
    bool isInitialized() const override;
    void initialize(QDesignerFormEditorInterface* core) override;
    QString domXml() const override;

private:
    bool initialized_ = false;
};

} // namespace flagmill
