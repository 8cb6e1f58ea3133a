// Keyboard use of the main window: the Tab cycle, arrows among the bit boxes,
// Space, and Enter, which runs the default apply button: the one of the
// number field entered last.
#include <ostream>

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QtTest/QTest>

#include "tests/app/MainWindowTest.h"

namespace flagmill::test {
namespace {

// The control that has the focus, by its layout name (an editable list's
// text line counts as the list).
QString FocusName() {
    QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr) {
        // A lost focus gives a readable mismatch in the tests, not a null pointer.
        return QStringLiteral("<none>");
    }
    // An editable combo box hands its focus to the line edit inside it, so the combo box is that
    // edit's parent. A plain field such as editDecimal has a group box as parent and falls through
    // to its own name.
    if (qobject_cast<QLineEdit*>(focus) != nullptr && qobject_cast<QComboBox*>(focus->parent())) {
        return focus->parent()->objectName();
    }
    return focus->objectName();
}

// The order Tab should follow from editDecimal, where the focus stands when the window opens; that
// is why editDecimal comes last. The cycle has 37 stops: three fields, two lists and 32 boxes.
QStringList TabCycle() {
    QStringList cycle = {"editHex", "editBinary", "cmbCodeBase", "cmbSection"};
    for (int bit = 1; bit <= 32; ++bit) {
        cycle << QStringLiteral("chkBit%1").arg(bit);
    }
    cycle << QStringLiteral("editDecimal");
    return cycle;
}

class KeyboardTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        OpenWindow();
    }

    // The key goes to whatever holds the focus at the moment of the call, so repeated calls follow
    // the focus from control to control.
    void PressOnFocus(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }

    // Joins the names of all apply buttons that are default. Two defaults would read
    // "btnDecbtnHex" and none would read empty, so a comparison with one name also proves that no
    // other button is default.
    QString DefaultButton() {
        QString name;
        for (const char* button : {"btnDec", "btnHex", "btnBin"}) {
            if (Button(button)->isDefault()) {
                name += QLatin1String(button);
            }
        }
        return name;
    }
};

TEST_F(KeyboardTest, window_opens_with_the_focus_in_editDecimal_and_btnDec_as_default) {
    EXPECT_EQ(FocusName(), QLatin1String("editDecimal"));
    EXPECT_EQ(DefaultButton(), QLatin1String("btnDec"));
}

TEST_F(KeyboardTest, tab_visits_fields_lists_and_boxes_in_a_cycle_and_shift_tab_goes_back) {
    // The first Tab leaves editDecimal for editHex, and the 37th comes back to editDecimal, which
    // closes the cycle and sets the start for the way back.
    QStringList forward;
    for (int step = 0; step < TabCycle().size(); ++step) {
        PressOnFocus(Qt::Key_Tab);
        forward << FocusName();
    }
    EXPECT_EQ(forward, TabCycle());

    QStringList backward;
    for (int step = 0; step < TabCycle().size(); ++step) {
        // Qt reports Shift+Tab as Key_Backtab with Shift held, not as Key_Tab.
        PressOnFocus(Qt::Key_Backtab, Qt::ShiftModifier);
        backward << FocusName();
    }
    // Reversed, the cycle would begin with editDecimal, where the focus already stands. That entry
    // moves to the end: chkBit32 down to chkBit1, cmbSection, cmbCodeBase, editBinary, editHex,
    // editDecimal.
    QStringList expectedBackward = TabCycle();
    std::reverse(expectedBackward.begin(), expectedBackward.end());
    expectedBackward.removeFirst();
    expectedBackward << QStringLiteral("editDecimal");
    EXPECT_EQ(backward, expectedBackward);
}

// One key press: from and to are bit numbers, 1 to 32. The name becomes part of the test's name,
// so it must be unique and hold letters, digits and underscores only.
struct ArrowCase {
    const char* name;
    int from;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int to;
};
// GoogleTest finds this by argument lookup and prints the row's name in messages instead of its
// raw bytes.
void PrintTo(const ArrowCase& row, std::ostream* out) {
    *out << row.name;
}

class ArrowTest : public KeyboardTest, public testing::WithParamInterface<ArrowCase> {};

TEST_P(ArrowTest, arrows_on_a_box_move_the_focus_around_the_32_boxes_without_changing_any) {
    FocusByTab(Box(GetParam().from));
    PressOnFocus(GetParam().key, GetParam().modifiers);
    EXPECT_EQ(FocusName(), QStringLiteral("chkBit%1").arg(GetParam().to));
    EXPECT_EQ(BoxWord(), 0U);
    // The word alone would miss a box toggled and toggled back. Each toggle leaves a rewrite, as
    // the Space test below shows, so an empty list rules that out.
    EXPECT_TRUE(TakeRewrites().empty());
}

// Arrows follow the bit numbers, not the places on screen: Right from box 1 goes to box 2, which
// stands below it, and Down from box 8, the foot of the first column, goes to box 9, the head of
// the second.
INSTANTIATE_TEST_SUITE_P(
    Keys, ArrowTest,
    testing::Values(ArrowCase{"down_to_next_column", 8, Qt::Key_Down, {}, 9},
                    ArrowCase{"right_to_next", 1, Qt::Key_Right, {}, 2},
                    ArrowCase{"up_to_previous", 9, Qt::Key_Up, {}, 8},
                    ArrowCase{"left_to_previous", 2, Qt::Key_Left, {}, 1},
                    ArrowCase{"down_wraps_to_first", 32, Qt::Key_Down, {}, 1},
                    ArrowCase{"up_wraps_to_last", 1, Qt::Key_Up, {}, 32},
                    ArrowCase{"shift_still_moves", 5, Qt::Key_Right, Qt::ShiftModifier, 6},
                    ArrowCase{"alt_moves_nothing", 5, Qt::Key_Right, Qt::AltModifier, 5}),
    [](const testing::TestParamInfo<ArrowCase>& info) { return info.param.name; });

TEST_F(KeyboardTest, space_toggles_the_focused_box) {
    FocusByTab(Box(2));
    PressOnFocus(Qt::Key_Space);
    // Box n stands for the value 2^(n-1), so box 2 alone makes the word 2.
    EXPECT_EQ(BoxWord(), 2U);
    PressOnFocus(Qt::Key_Space);
    EXPECT_EQ(BoxWord(), 0U);
    EXPECT_EQ(TakeRewrites().size(), 2U);
}

TEST_F(KeyboardTest, entering_a_field_makes_its_button_the_default_and_leaving_it_changes_none) {
    // editDecimal comes last because btnDec is already the default when the window opens; as the
    // first row it would pass even if entering a field did nothing.
    const std::pair<const char*, const char*> fieldsAndButtons[] = {
        {"editHex", "btnHex"}, {"editBinary", "btnBin"}, {"editDecimal", "btnDec"}};
    for (const auto& [field, button] : fieldsAndButtons) {
        FocusByTab(Field(field));
        EXPECT_EQ(DefaultButton(), QLatin1String(button)) << field;
        // A bit box has no apply button of its own, so the default must stay with the field just
        // left.
        FocusByTab(Box(7));
        EXPECT_EQ(DefaultButton(), QLatin1String(button)) << field;
    }
}

TEST_F(KeyboardTest, leaving_a_field_by_tab_applies_nothing) {
    FocusByTab(Field("editDecimal"));
    Field("editDecimal")->setText(QStringLiteral("6"));
    PressOnFocus(Qt::Key_Tab);
    EXPECT_EQ(BoxWord(), 0U);
    // The text also stays as typed; a rewrite from the unchanged word would have put "0" here.
    EXPECT_EQ(Field("editDecimal")->text(), QLatin1String("6"));
}

// wordAfter is the word on the boxes after the click, decimalAfter the text then left in
// editDecimal.
struct ClickAwayCase {
    const char* name;
    const char* target; // what the mouse clicks
    quint32 wordAfter;
    QString decimalAfter;
};
void PrintTo(const ClickAwayCase& row, std::ostream* out) {
    *out << row.name;
}

class ClickAwayTest : public KeyboardTest, public testing::WithParamInterface<ClickAwayCase> {};

TEST_P(ClickAwayTest, leaving_a_field_by_a_mouse_click_applies_nothing) {
    // State: "7" typed into editDecimal, not applied.
    // Action: a mouse click on another control.
    // Expected: the focus moves there; the typed number sets no box. A click on
    // a box changes that box alone, whose rewrite replaces the typed text.
    TZelBinHexEdit* decimal = Field("editDecimal");
    FocusByTab(decimal);
    // Selected text is replaced by typing; otherwise the 7 would join the "0" that the field shows
    // at start.
    decimal->selectAll();
    QTest::keyClicks(decimal, QStringLiteral("7"));
    ASSERT_EQ(decimal->text(), QLatin1String("7"));

    auto* target = Control<QWidget>(GetParam().target);
    // The box is far wider than a short caption, so the click aims 6 pixels from its left edge, at
    // the check mark, and not at its centre.
    const QPoint point = qobject_cast<QCheckBox*>(target) != nullptr
                             ? QPoint(6, target->height() / 2)
                             : target->rect().center();
    // The click is sent to the window at the mapped point, so Qt itself finds the control there
    // and moves the focus, as with a real mouse.
    QTest::mouseClick(Window().windowHandle(), Qt::LeftButton, {}, target->mapTo(&Window(), point));
    QApplication::processEvents();

    EXPECT_EQ(FocusName(), QLatin1String(GetParam().target));
    EXPECT_EQ(BoxWord(), GetParam().wordAfter);
    EXPECT_EQ(decimal->text(), GetParam().decimalAfter);
}

// The box row tells the two outcomes apart: box 2 alone gives 2, whereas applying the typed 7
// first and then toggling box 2 would give 5.
INSTANTIATE_TEST_SUITE_P(Targets, ClickAwayTest,
                         testing::Values(ClickAwayCase{"hex_field", "editHex", 0, "7"},
                                         ClickAwayCase{"binary_field", "editBinary", 0, "7"},
                                         ClickAwayCase{"bit_box", "chkBit2", 2, "2"}),
                         [](const testing::TestParamInfo<ClickAwayCase>& info) {
                             return info.param.name;
                         });

// focus names a field, a list or a bit box; wordAfter is 6 when Enter applies editHex and 0 when
// it does nothing.
struct EnterCase {
    const char* name;
    const char* focus; // where Enter is pressed
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    quint32 wordAfter;
};
void PrintTo(const EnterCase& row, std::ostream* out) {
    *out << row.name;
}

class EnterTest : public KeyboardTest, public testing::WithParamInterface<EnterCase> {};

TEST_P(EnterTest, enter_applies_the_field_entered_last_unless_a_modifier_is_held) {
    // State: editHex was entered last and holds "$6"; editDecimal holds "5".
    // Action: Enter, pressed where the row says.
    // Expected: the word the row gives (6 = editHex applied, 0 = nothing).
    Field("editDecimal")->setText(QStringLiteral("5"));
    // Only editHex is entered; setText above filled editDecimal without giving it the focus. The
    // numbers differ, so a word of 5 would show that the wrong field was applied.
    FocusByTab(Field("editHex"));
    Field("editHex")->setText(QStringLiteral("$6"));
    // Where the row names a box or a list, the focus leaves editHex, yet editHex remains the field
    // entered last.
    FocusByTab(Control<QWidget>(GetParam().focus));
    PressOnFocus(GetParam().key, GetParam().modifiers);
    EXPECT_EQ(BoxWord(), GetParam().wordAfter);
}

// KeypadModifier only tells Qt that the key lies on the keypad, so that row must still apply the
// field, unlike Shift, Ctrl and Alt.
INSTANTIATE_TEST_SUITE_P(
    Places, EnterTest,
    testing::Values(EnterCase{"field", "editHex", Qt::Key_Return, {}, 6},
                    EnterCase{"keypad_enter", "editHex", Qt::Key_Enter, Qt::KeypadModifier, 6},
                    EnterCase{"bit_box", "chkBit12", Qt::Key_Return, {}, 6},
                    EnterCase{"closed_code_base_list", "cmbCodeBase", Qt::Key_Return, {}, 6},
                    EnterCase{"closed_group_list", "cmbSection", Qt::Key_Return, {}, 6},
                    EnterCase{"shift", "editHex", Qt::Key_Return, Qt::ShiftModifier, 0},
                    EnterCase{"ctrl", "editHex", Qt::Key_Return, Qt::ControlModifier, 0},
                    EnterCase{"alt", "chkBit12", Qt::Key_Return, Qt::AltModifier, 0},
                    EnterCase{"ctrl_on_a_list", "cmbCodeBase", Qt::Key_Return, Qt::ControlModifier,
                              0}),
    [](const testing::TestParamInfo<EnterCase>& info) { return info.param.name; });

TEST_F(KeyboardTest, enter_in_an_open_list_only_closes_it) {
    // State: editDecimal holds "3"; the code base list is open.
    // Action: Enter.
    // Expected: the list closes, no box changes.
    Field("editDecimal")->setText(QStringLiteral("3"));
    QComboBox* list = Combo("cmbCodeBase");
    FocusByTab(list);
    list->showPopup();
    // The open list is a window of its own, which must be on screen before it gets the key.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list->view()->window()));
    QTest::keyClick(list->view(), Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([list] { return !list->view()->isVisible(); }));
    // btnDec is the default here, so an Enter passed on to it would have set the word to 3.
    EXPECT_EQ(BoxWord(), 0U);
    EXPECT_EQ(Field("editDecimal")->text(), QLatin1String("3"));
}

} // namespace
} // namespace flagmill::test
