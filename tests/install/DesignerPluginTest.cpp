// The installed form-designer plugin of the number field, loaded as the
// designer loads it: what it shows in the widget box, which properties the
// property editor offers, and that the fields it places are in design mode.
#include <memory>
#include <vector>

#include <QIcon>
#include <QLineEdit>
#include <QMetaEnum>
#include <QMetaProperty>
#include <QPluginLoader>
#include <QTest>
#include <QVBoxLayout>
#include <QXmlStreamReader>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

#include "numedit/ZelBinHexEdit.h"
#include "tests/support/WidgetTest.h"

namespace flagmill {
namespace {

class DesignerPluginTest : public test::WidgetTest {
protected:
    void SetUp() override {
        loader_.setFileName(QStringLiteral(DESIGNER_PLUGIN_FILE));
        plugin_ = qobject_cast<QDesignerCustomWidgetInterface*>(loader_.instance());
        ASSERT_NE(plugin_, nullptr) << loader_.errorString().toStdString();
    }

    // The plugin links its own copy of the field, so its widgets are reached
    // through the meta-object system alone.
    std::unique_ptr<QWidget> DesignedField(QWidget* parent = nullptr) {
        return std::unique_ptr<QWidget>(plugin_->createWidget(parent));
    }

    QPluginLoader loader_;
    QDesignerCustomWidgetInterface* plugin_ = nullptr;
};

TEST_F(DesignerPluginTest, the_widget_box_offers_the_field_under_its_class_and_header) {
    EXPECT_EQ(plugin_->name(), "flagmill::TZelBinHexEdit");
    EXPECT_EQ(plugin_->includeFile(), "numedit/ZelBinHexEdit.h");
    EXPECT_EQ(plugin_->group(), "Input Widgets");
    EXPECT_FALSE(plugin_->isContainer());

    QXmlStreamReader xml(plugin_->domXml());
    ASSERT_TRUE(xml.readNextStartElement());
    ASSERT_TRUE(xml.readNextStartElement());
    EXPECT_EQ(xml.name(), QLatin1String("widget"));
    EXPECT_EQ(xml.attributes().value(QLatin1String("class")), plugin_->name());

    const std::unique_ptr<QWidget> field = DesignedField();
    ASSERT_NE(field, nullptr);
    EXPECT_STREQ(field->metaObject()->className(), "flagmill::TZelBinHexEdit");
    EXPECT_NE(qobject_cast<QLineEdit*>(field.get()), nullptr);
}

TEST_F(DesignerPluginTest, the_widget_box_shows_the_fields_own_icon) {
    const QIcon icon = plugin_->icon();

    ASSERT_FALSE(icon.isNull());
    EXPECT_FALSE(icon.pixmap(22, 22).isNull());
}

TEST_F(DesignerPluginTest, a_placed_field_stores_its_enumerations_at_their_construction_values) {
    // State: the widget box's description of a new field. Expected: it sets
    // Alignment and BaseFormat, each to the value a new field has, by the
    // name uic compiles (scope and key).
    const std::unique_ptr<QWidget> field = DesignedField();
    const QMetaObject& meta = *field->metaObject();
    QXmlStreamReader xml(plugin_->domXml());
    QStringList stored;
    QString property;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("property")) {
            property = xml.attributes().value(QLatin1String("name")).toString();
            EXPECT_EQ(xml.attributes().value(QLatin1String("stdset")), QLatin1String("0"));
        }
        if (xml.isStartElement() && xml.name() == QLatin1String("enum")) {
            SCOPED_TRACE(property.toStdString());
            const QString value = xml.readElementText();
            const QMetaProperty metaProperty =
                meta.property(meta.indexOfProperty(property.toLatin1().constData()));
            ASSERT_TRUE(metaProperty.isEnumType());
            const QMetaEnum enumeration = metaProperty.enumerator();
            const QString scope = QString::fromLatin1(enumeration.scope()) + QLatin1String("::");
            ASSERT_TRUE(value.startsWith(scope)) << value.toStdString();
            const QByteArray key = value.mid(scope.size()).toLatin1();
            EXPECT_EQ(enumeration.keyToValue(key.constData()),
                      field->property(property.toLatin1().constData()).toInt());
            stored << property;
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(stored, (QStringList{"Alignment", "BaseFormat"}));
}

TEST_F(DesignerPluginTest, the_property_editor_offers_every_own_property_for_editing) {
    const std::unique_ptr<QWidget> field = DesignedField();
    const QMetaObject& meta = *field->metaObject();
    const std::vector<const char*> own = {
        "Alignment", "AsBin", "AsInteger",     "AsHex",    "AutoSelect", "BaseFormat",  "BinLength",
        "HexLength", "Color", "DisabledColor", "MaxValue", "MinValue",   "ParentColor", "Version"};
    for (const char* name : own) {
        SCOPED_TRACE(name);
        const int index = meta.indexOfProperty(name);
        ASSERT_GE(index, meta.propertyOffset()) << "declared by the field itself";
        const QMetaProperty property = meta.property(index);
        EXPECT_TRUE(property.isWritable());
        EXPECT_TRUE(property.isDesignable());
    }
    EXPECT_TRUE(meta.property(meta.indexOfProperty("BaseFormat")).isEnumType());
    // A list of the three justifications, not a set of alignment flags.
    const QMetaProperty alignment = meta.property(meta.indexOfProperty("Alignment"));
    ASSERT_TRUE(alignment.isEnumType());
    EXPECT_FALSE(alignment.isFlagType());
    EXPECT_EQ(alignment.enumerator().keyCount(), 3);
}

TEST_F(DesignerPluginTest, settings_applied_right_after_creation_count_as_loading) {
    // State: a field just placed on a form (the designer opening a stored
    // form applies its settings now). Action: store a value below the stored
    // range. Expected: kept as stored; once control returns to the event
    // loop, loading is over and a new bound corrects the value.
    const std::unique_ptr<QWidget> field = DesignedField();

    field->setProperty("AsHex", QStringLiteral("$5"));
    field->setProperty("MaxValue", qint64{100});
    field->setProperty("MinValue", qint64{10});
    EXPECT_EQ(field->property("AsHex").toString(), "$00000005");

    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    field->setProperty("MinValue", qint64{20});
    EXPECT_EQ(field->property("AsInteger").toLongLong(), 20);
}

TEST_F(DesignerPluginTest, an_out_of_range_value_is_corrected_without_taking_the_focus_in_design) {
    // State: a shown window whose other line edit has the focus.
    // Action: set a range that the field's value 0 lies below.
    // Expected: corrected to the lower bound in both; only the running field
    // (no designing flag) takes the focus.
    struct Row {
        const char* name;
        bool designed;
        bool takesFocus;
    };
    const std::vector<Row> rows = {{"designed", true, false}, {"running", false, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        QWidget* field =
            row.designed ? plugin_->createWidget(&window) : new TZelBinHexEdit(&window);
        auto* other = new QLineEdit(&window);
        layout->addWidget(field);
        layout->addWidget(other);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        other->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(other->hasFocus());

        field->setProperty("MaxValue", qint64{100});
        field->setProperty("MinValue", qint64{10});

        EXPECT_EQ(field->property("AsInteger").toLongLong(), 10);
        EXPECT_EQ(field->hasFocus(), row.takesFocus);
        window.close();
    }
}

} // namespace
} // namespace flagmill
