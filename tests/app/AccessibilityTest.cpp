// What a screen reader hears: the names Qt's accessibility interface gives the
// controls of both windows, bit boxes named by their current bit names, and
// the bit boxes' tooltips.
#include <vector>

#include <QAccessible>
#include <QMenu>
#include <QMenuBar>

#include "app/Unit2.h"
#include "tests/app/MainWindowTest.h"

namespace flagmill::test {
namespace {

constexpr const char* kDefinitions = "[CodeBases]\n"
                                     "Kernel=\n"
                                     "[Kernel:Process flags]\n"
                                     "Bit5=Stopped\n";

QString AccessibleText(QObject* object, QAccessible::Text text) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
    return accessible != nullptr ? accessible->text(text) : QStringLiteral("<no interface>");
}

QString AccessibleName(QObject* object) {
    return AccessibleText(object, QAccessible::Name);
}

// The names of the labels a screen reader says for a control.
QStringList LabelNames(QObject* object) {
    QStringList names;
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
    const auto labels = accessible->relations(QAccessible::Label);
    for (const auto& [label, relation] : labels) {
        names << label->text(QAccessible::Name);
    }
    return names;
}

// The names of an accessible's children: the entries of a menu bar or menu.
QStringList ChildNames(QObject* object) {
    QStringList names;
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
    for (int i = 0; accessible != nullptr && i < accessible->childCount(); ++i) {
        names << accessible->child(i)->text(QAccessible::Name);
    }
    return names;
}

struct NamedControl {
    const char* control;
    const char* name;
};

class AccessibilityTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        WriteDefinitions(kDefinitions);
        OpenWindow();
    }
};

TEST_F(AccessibilityTest, main_window_controls_are_named_as_a_user_hears_them) {
    const std::vector<NamedControl> rows = {
        {"editDecimal", "Decimal"}, {"editHex", "Hex"},           {"editBinary", "Binary"},
        {"chkBit1", "Bit 1"},       {"chkBit32", "Bit 32"},       {"btnDec", "Apply Decimal"},
        {"btnHex", "Apply Hex"},    {"btnBin", "Apply Binary"},   {"grpBits", "Bits"},
        {"grpOutput", "Values"},    {"GroupBox1", "Bit Vectors"}, {"Label1", "Decimal:"},
    };
    for (const NamedControl& row : rows) {
        SCOPED_TRACE(row.control);
        EXPECT_EQ(AccessibleName(Control<QWidget>(row.control)), row.name);
    }
}

TEST_F(AccessibilityTest, the_lists_are_heard_by_their_labels) {
    // On Linux a list's accessible name is its current entry: a screen reader
    // says the list's label from the labelled-by relation.
    EXPECT_TRUE(LabelNames(Combo("cmbCodeBase")).contains("Code Base:"));
    EXPECT_TRUE(LabelNames(Combo("cmbSection")).contains("Vector Group:"));
}

TEST_F(AccessibilityTest, every_control_the_focus_can_reach_has_a_name) {
    for (QWidget* control : Window().findChildren<QWidget*>()) {
        if (control->focusPolicy() == Qt::NoFocus || control->focusProxy() != nullptr ||
            !control->isVisibleTo(&Window())) {
            continue;
        }
        SCOPED_TRACE(control->objectName().toStdString());
        EXPECT_FALSE(AccessibleName(control).isEmpty());
    }
}

TEST_F(AccessibilityTest, no_control_is_heard_by_its_object_name_hidden_ones_included) {
    // Screen readers list hidden and covered widgets too (the apply buttons).
    const TAboutBox box(&Window());
    for (const QWidget* window :
         {static_cast<const QWidget*>(&Window()), static_cast<const QWidget*>(&box)}) {
        for (QWidget* control : window->findChildren<QWidget*>()) {
            if (control->objectName().isEmpty()) {
                continue;
            }
            SCOPED_TRACE(control->objectName().toStdString());
            EXPECT_NE(AccessibleName(control), control->objectName());
        }
    }
}

TEST_F(AccessibilityTest, menus_are_named_by_their_captions_without_access_key_marks) {
    EXPECT_EQ(ChildNames(Window().menuBar()), (QStringList{"File", "Search", "View", "Help"}));
    EXPECT_EQ(ChildNames(Control<QMenu>("View1")), QStringList{"Names"});
    EXPECT_EQ(ChildNames(Control<QMenu>("File1")), QStringList{"Exit"});
    EXPECT_EQ(ChildNames(Control<QMenu>("Search1")), QStringList{"Find Name..."});
    EXPECT_EQ(ChildNames(Control<QMenu>("Help1")), QStringList{"About"});
}

TEST_F(AccessibilityTest, a_bit_box_is_named_by_its_current_bit_name) {
    // State: default captions. Action: choose a vector group that names bit 5.
    // Expected: chkBit5 is heard by that name, the others by their defaults.
    ChooseEntry(Combo("cmbCodeBase"), QStringLiteral("Kernel"));
    ChooseEntry(Combo("cmbSection"), QStringLiteral("Process flags"));

    EXPECT_EQ(AccessibleName(Box(5)), "Stopped");
    EXPECT_EQ(AccessibleName(Box(6)), "Bit 6");
}

TEST_F(AccessibilityTest, each_bit_box_tooltip_counts_its_bit_from_0_with_its_value_in_hex) {
    struct Row {
        int box;
        const char* tooltip;
    };
    const std::vector<Row> rows = {
        {1, "bit 0 $1"},
        {5, "bit 4 $10"},
        {17, "bit 16 $10000"},
        {32, "bit 31 $80000000"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.box);
        EXPECT_EQ(Box(row.box)->toolTip(), row.tooltip);
        // A screen reader gives the tooltip as the description, after the name.
        EXPECT_EQ(AccessibleText(Box(row.box), QAccessible::Description), row.tooltip);
        EXPECT_EQ(AccessibleName(Box(row.box)), QStringLiteral("Bit %1").arg(row.box));
    }
}

TEST_F(AccessibilityTest, the_about_box_controls_are_named_as_a_user_hears_them) {
    const TAboutBox box(&Window());
    const std::vector<NamedControl> rows = {{"OKButton", "OK"},
                                            {"ProgramIcon", "Flagmill icon"},
                                            {"ProductName", "Flagmill"},
                                            {"Version", "Version 0.2b"}};
    for (const NamedControl& row : rows) {
        SCOPED_TRACE(row.control);
        EXPECT_EQ(AccessibleName(box.findChild<QWidget*>(QLatin1String(row.control))), row.name);
    }
}

} // namespace
} // namespace flagmill::test
