// Appearance of TZelBinHexEdit (alignment, background colours, parent colour,
// version) and its published properties as the property system and uic see them.
#include <algorithm>
#include <cmath>
#include <vector>

#include <QApplication>
#include <QMetaProperty>
#include <QTest>

#include "numedit/ZelBinHexEdit.h"
#include "tests/support/WidgetTest.h"

#include "ui_StoredNumberFieldForm.h"

namespace flagmill {
namespace {

using test::WidgetTest;
using ZelBinHexEditAppearanceTest = WidgetTest;
using ZelBinHexEditPropertyTest = WidgetTest;

const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);
const QColor kGreen(0, 128, 0);

QColor WindowColour(const QWidget& w) {
    return QApplication::palette(&w).color(QPalette::Active, QPalette::Base);
}

QColor ButtonFaceColour(const QWidget& w) {
    return QApplication::palette(&w).color(QPalette::Active, QPalette::Button);
}

// The background the field paints in its current state; an enabled field
// must show the same colour in an active and an inactive window.
QColor ShownBackground(const QWidget& field) {
    const QPalette& p = field.palette();
    if (!field.isEnabled()) {
        return p.color(QPalette::Disabled, QPalette::Base);
    }
    const QColor active = p.color(QPalette::Active, QPalette::Base);
    return active == p.color(QPalette::Inactive, QPalette::Base) ? active : QColor();
}

// A pixel inside the frame, left of the centred text, as the screen shows it.
QColor PaintedBackground(QWidget& field) {
    const QImage image = field.grab().toImage();
    return image.pixelColor(6, image.height() / 2);
}

void SetParentBackground(QWidget& parent, const QColor& colour) {
    QPalette p = parent.palette();
    p.setColor(parent.backgroundRole(), colour);
    parent.setPalette(p);
}

TEST_F(ZelBinHexEditAppearanceTest, new_field_is_100_wide_centred_enabled_in_the_window_colour) {
    const TZelBinHexEdit field;

    EXPECT_EQ(field.width(), 100);
    EXPECT_EQ(field.Alignment(), TZelBinHexEdit::taCenter);
    EXPECT_EQ(field.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_TRUE(field.isEnabled());
    EXPECT_EQ(field.Color(), WindowColour(field));
    EXPECT_EQ(field.DisabledColor(), ButtonFaceColour(field));
    EXPECT_EQ(ShownBackground(field), WindowColour(field));
    EXPECT_FALSE(field.ParentColor());
    EXPECT_TRUE(field.AutoSelect());
    EXPECT_EQ(field.Version(), "8.00.00.00");
}

TEST_F(ZelBinHexEditAppearanceTest, each_justification_aligns_the_text_and_centres_it_vertically) {
    struct Row {
        const char* name;
        TZelBinHexEdit::TAlignment written;
        Qt::Alignment shown;
    };
    const std::vector<Row> rows = {
        {"left", TZelBinHexEdit::taLeftJustify, Qt::AlignLeft},
        {"right", TZelBinHexEdit::taRightJustify, Qt::AlignRight},
        {"centre", TZelBinHexEdit::taCenter, Qt::AlignHCenter},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TZelBinHexEdit field;
        field.SetAlignment(row.written == TZelBinHexEdit::taCenter ? TZelBinHexEdit::taLeftJustify
                                                                   : TZelBinHexEdit::taCenter);

        field.SetAlignment(row.written);

        EXPECT_EQ(field.Alignment(), row.written);
        EXPECT_EQ(field.alignment(), row.shown | Qt::AlignVCenter);
    }
}

TEST_F(ZelBinHexEditAppearanceTest, an_alignment_outside_the_three_justifications_is_ignored) {
    TZelBinHexEdit field;
    field.SetAlignment(TZelBinHexEdit::taRightJustify);

    field.setProperty("Alignment", 3);
    field.SetAlignment(static_cast<TZelBinHexEdit::TAlignment>(255));

    EXPECT_EQ(field.Alignment(), TZelBinHexEdit::taRightJustify);
    EXPECT_EQ(field.alignment(), Qt::AlignRight | Qt::AlignVCenter);
}

TEST_F(ZelBinHexEditAppearanceTest, an_alignment_change_keeps_text_and_selection) {
    // State: characters 2 to 4 of "$000000FF" selected in a shown field.
    // Action: right-align it. Expected: same text, same characters selected.
    QWidget window;
    auto* field = new TZelBinHexEdit(&window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    field->SetAsInteger(255);
    field->setSelection(1, 3);

    field->SetAlignment(TZelBinHexEdit::taRightJustify);

    EXPECT_EQ(field->text(), "$000000FF");
    EXPECT_EQ(field->selectionStart(), 1);
    EXPECT_EQ(field->selectionLength(), 3);
    EXPECT_EQ(field->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
}

TEST_F(ZelBinHexEditAppearanceTest, writing_the_current_alignment_changes_and_repaints_nothing) {
    // State: a shown field with characters 2 to 4 selected.
    // Action: write the justification it already has.
    // Expected: same alignment, text and selection, and no repaint.
    struct TPaintCounter final : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            paints += e->type() == QEvent::Paint ? 1 : 0;
            return false;
        }
    };
    struct Row {
        const char* name;
        TZelBinHexEdit::TAlignment current;
    };
    const std::vector<Row> rows = {
        {"left", TZelBinHexEdit::taLeftJustify},
        {"right", TZelBinHexEdit::taRightJustify},
        {"centre", TZelBinHexEdit::taCenter},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QWidget window;
        auto* field = new TZelBinHexEdit(&window);
        field->SetAlignment(row.current);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        field->SetAsInteger(255);
        field->setSelection(1, 3);
        QApplication::processEvents();
        const Qt::Alignment shownBefore = field->alignment();
        TPaintCounter counter;
        field->installEventFilter(&counter);

        field->SetAlignment(row.current);
        QApplication::processEvents();

        EXPECT_EQ(field->Alignment(), row.current);
        EXPECT_EQ(field->alignment(), shownBefore);
        EXPECT_EQ(field->text(), "$000000FF");
        EXPECT_EQ(field->selectionStart(), 1);
        EXPECT_EQ(field->selectionLength(), 3);
        EXPECT_EQ(counter.paints, 0);
        field->removeEventFilter(&counter);
    }
}

TEST_F(ZelBinHexEditAppearanceTest, the_background_follows_the_enabled_state) {
    TZelBinHexEdit field;
    field.SetColor(kRed);
    field.SetDisabledColor(kBlue);
    EXPECT_EQ(ShownBackground(field), kRed);

    field.setEnabled(false);
    EXPECT_EQ(ShownBackground(field), kBlue);
    // Written while disabled: stored and read back, but not shown yet.
    field.SetColor(kGreen);
    EXPECT_EQ(field.Color(), kGreen);
    EXPECT_EQ(ShownBackground(field), kBlue);

    field.setEnabled(true);
    EXPECT_EQ(ShownBackground(field), kGreen);
    // Written while enabled: not shown until disabled.
    field.SetDisabledColor(kRed);
    EXPECT_EQ(ShownBackground(field), kGreen);
    field.setEnabled(false);
    EXPECT_EQ(ShownBackground(field), kRed);
}

TEST_F(ZelBinHexEditAppearanceTest, the_painted_background_is_the_colour_of_the_state) {
    // Checks what is drawn, not only the palette: a style that ignored the
    // Base role, or a frame drawn over it, would fail here.
    QWidget window;
    auto* field = new TZelBinHexEdit(&window);
    field->SetColor(kRed);
    field->SetDisabledColor(kBlue);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    EXPECT_EQ(PaintedBackground(*field), kRed);
    field->setEnabled(false);
    EXPECT_EQ(PaintedBackground(*field), kBlue);
    field->setEnabled(true);
    window.setEnabled(false);
    EXPECT_EQ(PaintedBackground(*field), kBlue);
}

TEST_F(ZelBinHexEditAppearanceTest, a_new_field_paints_the_window_colour) {
    QWidget window;
    auto* field = new TZelBinHexEdit(&window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    EXPECT_EQ(PaintedBackground(*field), WindowColour(*field));
    field->setEnabled(false);
    EXPECT_EQ(PaintedBackground(*field), ButtonFaceColour(*field));
}

TEST_F(ZelBinHexEditAppearanceTest, parent_color_takes_and_follows_the_parents_background) {
    // State: an enabled field in a parent with the button-face background.
    // Action: set ParentColor, then change the parent's background.
    // Expected: Color and the shown background follow the parent each time.
    QWidget parent;
    SetParentBackground(parent, ButtonFaceColour(parent));
    auto* field = new TZelBinHexEdit(&parent);

    field->SetParentColor(true);
    EXPECT_EQ(field->Color(), ButtonFaceColour(parent));
    EXPECT_EQ(ShownBackground(*field), ButtonFaceColour(parent));

    SetParentBackground(parent, kGreen);
    EXPECT_EQ(field->Color(), kGreen);
    EXPECT_EQ(ShownBackground(*field), kGreen);
}

TEST_F(ZelBinHexEditAppearanceTest, without_parent_color_the_parents_background_is_not_taken) {
    QWidget parent;
    auto* field = new TZelBinHexEdit(&parent);
    const QColor before = field->Color();

    SetParentBackground(parent, kGreen);

    EXPECT_EQ(field->Color(), before);
    EXPECT_EQ(ShownBackground(*field), before);
}

TEST_F(ZelBinHexEditAppearanceTest, a_disabled_field_with_parent_color_shows_the_disabled_colour) {
    QWidget parent;
    auto* field = new TZelBinHexEdit(&parent);
    field->SetDisabledColor(kBlue);
    field->setEnabled(false);
    field->SetParentColor(true);

    SetParentBackground(parent, kGreen);

    EXPECT_EQ(field->Color(), kGreen);
    EXPECT_EQ(ShownBackground(*field), kBlue);
    field->setEnabled(true);
    EXPECT_EQ(ShownBackground(*field), kGreen);
}

TEST_F(ZelBinHexEditAppearanceTest, parent_color_without_a_parent_waits_for_one) {
    TZelBinHexEdit field;
    const QColor before = field.Color();

    field.SetParentColor(true);
    EXPECT_EQ(field.Color(), before);

    QWidget parent;
    SetParentBackground(parent, kGreen);
    field.setParent(&parent);
    EXPECT_EQ(field.Color(), kGreen);
    EXPECT_EQ(ShownBackground(field), kGreen);
    field.setParent(nullptr); // leave ownership with the stack
}

TEST_F(ZelBinHexEditAppearanceTest, a_colour_other_than_the_parents_clears_parent_color) {
    struct Row {
        const char* name;
        bool hasParent;
        QColor written;
        bool parentColorAfter;
    };
    const std::vector<Row> rows = {
        {"differs from the parent", true, kRed, false},
        {"equals the parent", true, kGreen, true},
        {"no parent", false, kRed, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QWidget parent;
        SetParentBackground(parent, kGreen);
        TZelBinHexEdit field(row.hasParent ? &parent : nullptr);
        field.SetParentColor(true);

        field.SetColor(row.written);

        EXPECT_EQ(field.ParentColor(), row.parentColorAfter);
        EXPECT_EQ(field.Color(), row.written);
    }
}

TEST_F(ZelBinHexEditAppearanceTest, writing_the_current_colour_keeps_parent_color) {
    // State: ParentColor set, then the parent paints with another role, so
    //        its colour differs from Color without a notification.
    // Action: write Color with the value it has.
    // Expected: nothing happens: ParentColor stays set, Color and background kept.
    QWidget parent;
    SetParentBackground(parent, kGreen);
    auto* field = new TZelBinHexEdit(&parent);
    field->SetParentColor(true);
    ASSERT_EQ(field->Color(), kGreen);
    QPalette p = parent.palette();
    p.setColor(QPalette::Dark, kRed);
    parent.setPalette(p);
    parent.setBackgroundRole(QPalette::Dark);
    ASSERT_EQ(field->Color(), kGreen);

    field->SetColor(kGreen);

    EXPECT_TRUE(field->ParentColor());
    EXPECT_EQ(field->Color(), kGreen);
    EXPECT_EQ(ShownBackground(*field), kGreen);
}

// A theme switch as a platform theme makes it: light to dark.
class ZelBinHexEditThemeTest : public WidgetTest {
protected:
    static QPalette DarkPalette() {
        QPalette dark = QApplication::palette();
        const struct {
            QPalette::ColorRole role;
            QColor colour;
        } roles[] = {
            {QPalette::Window, QColor(45, 45, 45)}, {QPalette::WindowText, Qt::white},
            {QPalette::Base, QColor(30, 30, 30)},   {QPalette::Text, Qt::white},
            {QPalette::Button, QColor(70, 70, 70)}, {QPalette::ButtonText, Qt::white},
        };
        for (const auto& entry : roles) {
            dark.setColor(entry.role, entry.colour);
        }
        dark.setColor(QPalette::Disabled, QPalette::Text, QColor(150, 150, 150));
        dark.setColor(QPalette::Disabled, QPalette::WindowText, QColor(150, 150, 150));
        return dark;
    }

    // Qt hands a new application palette to the widgets in posted events.
    static void SwitchTheme(const QPalette& theme) {
        QApplication::setPalette(theme);
        QCoreApplication::sendPostedEvents();
        QApplication::processEvents();
    }

    void TearDown() override {
        SwitchTheme(light_);
        WidgetTest::TearDown();
    }

    const QPalette light_ = QApplication::palette();
    const QPalette dark_ = DarkPalette();
};

// The WCAG contrast ratio of two colours, 1 (none) to 21 (black on white).
double ContrastRatio(const QColor& a, const QColor& b) {
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) +
               0.0722 * channel(c.blueF());
    };
    const double lighter = std::max(luminance(a), luminance(b));
    const double darker = std::min(luminance(a), luminance(b));
    return (lighter + 0.05) / (darker + 0.05);
}

// The text colour the field paints with in its current state.
QColor ShownText(const QWidget& field) {
    return field.palette().color(field.isEnabled() ? QPalette::Active : QPalette::Disabled,
                                 QPalette::Text);
}

TEST_F(ZelBinHexEditThemeTest, system_colours_follow_a_theme_switch_and_the_text_stays_readable) {
    // State: a shown field with the system colours, enabled or disabled.
    // Action: switch the application palette from light to dark, and back.
    // Expected: the background is the new Base (enabled) or Button (disabled)
    // colour each time, painted so, and the text on it contrasts as the
    // theme's text on that colour does (disabled text is dim on purpose).
    struct Row {
        const char* name;
        bool enabled;
        QPalette::ColorGroup group;
        QPalette::ColorRole background;
    };
    const std::vector<Row> rows = {{"enabled", true, QPalette::Active, QPalette::Base},
                                   {"disabled", false, QPalette::Disabled, QPalette::Button}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QWidget window;
        auto* field = new TZelBinHexEdit(&window);
        field->setEnabled(row.enabled);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

        for (const QPalette* theme : {&dark_, &light_}) {
            SCOPED_TRACE(theme == &dark_ ? "dark" : "light");
            SwitchTheme(*theme);
            const QColor expected = theme->color(QPalette::Active, row.background);

            EXPECT_EQ(ShownBackground(*field), expected);
            EXPECT_EQ(PaintedBackground(*field), expected);
            EXPECT_EQ(field->Color(), theme->color(QPalette::Active, QPalette::Base));
            EXPECT_EQ(field->DisabledColor(), theme->color(QPalette::Active, QPalette::Button));
            const double themeContrast =
                ContrastRatio(theme->color(row.group, QPalette::Text), expected);
            EXPECT_NEAR(ContrastRatio(ShownText(*field), ShownBackground(*field)), themeContrast,
                        0.01);
            if (row.enabled) {
                EXPECT_GE(ContrastRatio(ShownText(*field), ShownBackground(*field)), 4.5);
            }
        }
    }
}

TEST_F(ZelBinHexEditThemeTest, written_colours_stay_through_a_theme_switch) {
    // State: a shown field with Color, DisabledColor or both written.
    // Action: switch to the dark palette, then toggle the enabled state.
    // Expected: a written colour stays; an unwritten one is the dark theme's.
    struct Row {
        const char* name;
        bool writeColor;
        bool writeDisabledColor;
    };
    const std::vector<Row> rows = {
        {"both written", true, true},
        {"only Color written", true, false},
        {"only DisabledColor written", false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QWidget window;
        auto* field = new TZelBinHexEdit(&window);
        if (row.writeColor) {
            field->SetColor(kRed);
        }
        if (row.writeDisabledColor) {
            field->SetDisabledColor(kBlue);
        }
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        const QColor enabled =
            row.writeColor ? kRed : dark_.color(QPalette::Active, QPalette::Base);
        const QColor disabled =
            row.writeDisabledColor ? kBlue : dark_.color(QPalette::Active, QPalette::Button);

        SwitchTheme(dark_);

        EXPECT_EQ(field->Color(), enabled);
        EXPECT_EQ(field->DisabledColor(), disabled);
        EXPECT_EQ(ShownBackground(*field), enabled);
        field->setEnabled(false);
        EXPECT_EQ(ShownBackground(*field), disabled);
        EXPECT_EQ(PaintedBackground(*field), disabled);
    }
}

TEST_F(ZelBinHexEditThemeTest, parent_color_follows_the_parents_theme_colour) {
    // State: ParentColor set on a field in a parent that keeps the theme's
    // window colour. Action: switch to the dark palette.
    // Expected: Color and the background are the parent's new colour.
    QWidget parent;
    auto* field = new TZelBinHexEdit(&parent);
    field->SetParentColor(true);
    ASSERT_EQ(field->Color(), light_.color(QPalette::Active, QPalette::Window));

    SwitchTheme(dark_);

    EXPECT_TRUE(field->ParentColor());
    EXPECT_EQ(field->Color(), dark_.color(QPalette::Active, QPalette::Window));
    EXPECT_EQ(ShownBackground(*field), dark_.color(QPalette::Active, QPalette::Window));
}

TEST_F(ZelBinHexEditThemeTest, a_field_without_a_parent_follows_a_theme_switch_too) {
    TZelBinHexEdit field;
    field.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&field));

    SwitchTheme(dark_);

    EXPECT_EQ(ShownBackground(field), dark_.color(QPalette::Active, QPalette::Base));
    field.setEnabled(false);
    EXPECT_EQ(ShownBackground(field), dark_.color(QPalette::Active, QPalette::Button));
}

TEST_F(ZelBinHexEditThemeTest, roles_set_on_the_field_survive_its_colour_changes) {
    // State: a text colour set on the field's own palette.
    // Action: write colours, disable, switch themes.
    // Expected: the field's own text colour is kept throughout.
    TZelBinHexEdit field;
    QPalette own = field.palette();
    own.setColor(QPalette::Text, kGreen);
    field.setPalette(own);

    field.SetColor(kRed);
    field.setEnabled(false);
    SwitchTheme(dark_);
    field.setEnabled(true);

    EXPECT_EQ(field.palette().color(QPalette::Active, QPalette::Text), kGreen);
    EXPECT_EQ(ShownBackground(field), kRed);
}

TEST_F(ZelBinHexEditAppearanceTest,
       stored_colours_and_state_in_any_order_end_in_the_right_background) {
    struct Row {
        const char* name;
        bool enabled;
        QColor shown;
    };
    const std::vector<Row> rows = {{"enabled", true, kRed}, {"disabled", false, kBlue}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QWidget parent;
        TZelBinHexEdit field(&parent);

        field.BeginLoading();
        field.setProperty("Color", kRed);
        field.setProperty("DisabledColor", kBlue);
        field.setProperty("enabled", row.enabled);
        field.EndLoading();

        EXPECT_EQ(ShownBackground(field), row.shown);
    }
}

TEST_F(ZelBinHexEditAppearanceTest, a_stored_parent_color_takes_the_parents_background_at_load) {
    QWidget parent;
    SetParentBackground(parent, kGreen);
    TZelBinHexEdit field(&parent);

    field.BeginLoading();
    field.setProperty("Color", kRed);
    field.setProperty("ParentColor", true);
    field.EndLoading();

    EXPECT_EQ(field.Color(), kGreen);
    EXPECT_EQ(ShownBackground(field), kGreen);
}

TEST_F(ZelBinHexEditPropertyTest, published_properties_come_in_stored_order) {
    const QStringList expected = {
        "Alignment", "AsBin", "AsInteger",     "AsHex",    "AutoSelect", "BaseFormat",  "BinLength",
        "HexLength", "Color", "DisabledColor", "MaxValue", "MinValue",   "ParentColor", "Version"};
    const QMetaObject& meta = TZelBinHexEdit::staticMetaObject;
    QStringList own;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        own << QString::fromLatin1(meta.property(i).name());
        EXPECT_TRUE(meta.property(i).isWritable()) << meta.property(i).name();
    }

    EXPECT_EQ(own, expected);
}

TEST_F(ZelBinHexEditPropertyTest, alignment_offers_the_three_justifications_of_the_stored_form) {
    const QMetaObject& meta = TZelBinHexEdit::staticMetaObject;
    const QMetaProperty alignment = meta.property(meta.indexOfProperty("Alignment"));
    ASSERT_TRUE(alignment.isEnumType());
    const QMetaEnum justifications = alignment.enumerator();
    EXPECT_FALSE(justifications.isFlag());
    QStringList keys;
    for (int i = 0; i < justifications.keyCount(); ++i) {
        keys << QString::fromLatin1(justifications.key(i));
        EXPECT_EQ(justifications.value(i), i) << justifications.key(i);
    }
    EXPECT_EQ(keys, (QStringList{"taLeftJustify", "taRightJustify", "taCenter"}));
}

TEST_F(ZelBinHexEditPropertyTest, a_new_field_reads_its_defaults_through_the_property_system) {
    const TZelBinHexEdit field;
    struct Row {
        const char* name;
        QVariant value;
    };
    const std::vector<Row> rows = {
        {"Alignment", QVariant::fromValue(TZelBinHexEdit::taCenter)},
        {"AsBin", QString("0")},
        {"AsInteger", qint64{0}},
        {"AsHex", QString("$00000000")},
        {"AutoSelect", true},
        {"BaseFormat", QVariant::fromValue(TZelBinHexEdit::BaseFormatValue::HexaDecimal)},
        {"BinLength", qint32{32}},
        {"HexLength", qint32{8}},
        {"Color", WindowColour(field)},
        {"DisabledColor", ButtonFaceColour(field)},
        {"MaxValue", qint64{0}},
        {"MinValue", qint64{0}},
        {"ParentColor", false},
        {"Version", QString("8.00.00.00")},
        // Base properties with the stored form's defaults.
        {"focusPolicy", QVariant::fromValue(Qt::StrongFocus)},
        {"enabled", true},
        {"readOnly", false},
        {"frame", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QVariant read = field.property(row.name);
        EXPECT_EQ(read.metaType(), row.value.metaType());
        EXPECT_EQ(read, row.value);
    }
}

TEST_F(ZelBinHexEditPropertyTest, property_writes_run_the_property_behaviour) {
    TZelBinHexEdit field;

    EXPECT_TRUE(field.setProperty("AsHex", "$1F"));
    EXPECT_EQ(field.AsInteger(), 31);
    EXPECT_EQ(field.property("AsInteger").toLongLong(), 31);

    EXPECT_TRUE(field.setProperty("BaseFormat", "Binary"));
    EXPECT_EQ(field.BaseFormat(), TBaseFormat::Binary);
    EXPECT_EQ(field.text(), "11111");

    // The stored form's numbering, and the names a form designer writes.
    EXPECT_TRUE(field.setProperty("Alignment", 1));
    EXPECT_EQ(field.Alignment(), TZelBinHexEdit::taRightJustify);
    EXPECT_TRUE(field.setProperty("Alignment", "taLeftJustify"));
    EXPECT_EQ(field.Alignment(), TZelBinHexEdit::taLeftJustify);
    EXPECT_EQ(field.property("Alignment").toInt(), 0);

    EXPECT_TRUE(field.setProperty("Version", "1.0"));
    EXPECT_EQ(field.property("Version").toString(), "8.00.00.00");
}

TEST_F(ZelBinHexEditPropertyTest, a_ui_form_applies_the_stored_properties_in_order) {
    // The form stores the value through AsHex before the base, as a stored
    // form does, and a range that holds the value.
    QWidget form;
    Ui::StoredNumberFieldForm ui;

    ui.setupUi(&form);

    TZelBinHexEdit& field = *ui.editDecimal;
    EXPECT_EQ(field.objectName(), "editDecimal");
    EXPECT_EQ(field.Alignment(), TZelBinHexEdit::taLeftJustify);
    EXPECT_EQ(field.BaseFormat(), TBaseFormat::Number);
    EXPECT_EQ(field.text(), "31");
    EXPECT_EQ(field.Color(), QColor(255, 255, 0));
    EXPECT_EQ(field.MaxValue(), 100);
    EXPECT_EQ(field.MinValue(), 10);
    EXPECT_EQ(field.Version(), "8.00.00.00");
}

} // namespace
} // namespace flagmill
