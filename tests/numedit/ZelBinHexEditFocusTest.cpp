// Whole-text selection when the focus comes into the number field, by Tab and
// by a click, and where it must not happen again.
#include <string>

#include <QMenu>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTimer>

#include "tests/numedit/NumberFieldFixture.h"

namespace flagmill::test {
namespace {

class FieldFocus : public NumberFieldTest {
protected:
    void SetUp() override {
        NumberFieldTest::SetUp();
        Prepare(TBaseFormat::Number, "12345", 0, 0);
        other_->setFocus(Qt::OtherFocusReason);
    }

    void ClickField(QPoint at) { QTest::mouseClick(field_, Qt::LeftButton, Qt::NoModifier, at); }
};

TEST_F(FieldFocus, by_tab_selects_the_whole_text) {
    QTest::keyClick(other_, Qt::Key_Tab);
    ASSERT_TRUE(field_->hasFocus());
    EXPECT_EQ(Shown(), (TShownField{"12345", 0, 5}));
}

TEST_F(FieldFocus, by_tab_without_auto_select_selects_nothing) {
    // The line edit's own select-all on Tab gives way to the focus-entry rule.
    field_->SetAutoSelect(false);
    QTest::keyClick(other_, Qt::Key_Tab);
    ASSERT_TRUE(field_->hasFocus());
    EXPECT_FALSE(field_->hasSelectedText());
}

TEST_F(FieldFocus, by_click_selects_the_whole_text_and_a_second_click_places_the_caret) {
    // State: focus elsewhere. Action: click in the middle of the text, twice.
    // Expected: everything selected after the first click; a caret after the second.
    const QPoint middle = field_->rect().center();
    ClickField(middle);
    ASSERT_TRUE(field_->hasFocus());
    EXPECT_EQ(Shown(), (TShownField{"12345", 0, 5}));
    ClickField(middle + QPoint(12, 0)); // far enough apart to be no double click
    EXPECT_FALSE(field_->hasSelectedText());
}

TEST_F(FieldFocus, by_click_with_a_key_in_between_places_the_caret_at_the_second_click) {
    // Any key press clears the click-select flag, also one that does nothing.
    field_->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(field_, Qt::Key_F1);
    ClickField(field_->rect().center());
    EXPECT_FALSE(field_->hasSelectedText());
}

TEST_F(FieldFocus, by_the_program_selects_the_whole_text_only_with_auto_select) {
    // State: caret placed, focus elsewhere. Action: setFocus by the program.
    // Expected: the whole text selected with AutoSelect, the caret kept without.
    for (const bool autoSelect : {true, false}) {
        SCOPED_TRACE(autoSelect ? "auto select" : "no auto select");
        other_->setFocus(Qt::OtherFocusReason);
        field_->SetAutoSelect(autoSelect);
        field_->setCursorPosition(2);

        field_->setFocus(Qt::OtherFocusReason);

        ASSERT_TRUE(field_->hasFocus());
        const TShownField expected =
            autoSelect ? TShownField{"12345", 0, 5} : TShownField{"12345", 2, 0};
        EXPECT_EQ(Shown(), expected);
    }
}

// What happens between the focus entry and a later left click in the field.
enum class TBetween { Nothing, RightArrow, RightPress, MiddlePress, RightPressWithLeftHeld };

struct TClickSelectRow {
    const char* name;
    bool enteredByClickOnField; // else: left button held while the focus came in
    TBetween between;
    bool laterClickSelectsAll;
};

void PrintTo(const TClickSelectRow& row, std::ostream* os) {
    *os << row.name;
}

class FieldClickSelect : public FieldFocus, public testing::WithParamInterface<TClickSelectRow> {
protected:
    // The focus arrives while the left button is down, but the press itself
    // never reaches the field, so the click-select flag stays set.
    void EnterWithLeftButtonHeld() {
        QTest::mousePress(other_, Qt::LeftButton);
        field_->setFocus(Qt::MouseFocusReason);
        QTest::mouseRelease(other_, Qt::LeftButton);
        ASSERT_TRUE(field_->hasFocus());
    }

    void Press(Qt::MouseButton button, Qt::MouseButtons held) {
        const QPointF at = field_->rect().center();
        QMouseEvent press(QEvent::MouseButtonPress, at, field_->mapToGlobal(at), button, held,
                          Qt::NoModifier);
        QApplication::sendEvent(field_, &press);
    }
};

TEST_P(FieldClickSelect, a_later_click_selects_all_only_while_the_flag_stands) {
    // State: focus elsewhere. Action: enter, do the row's step with the caret
    // at 1, then click the field. Expected: whole text only if the flag survived.
    const TClickSelectRow& row = GetParam();
    const QPoint middle = field_->rect().center();
    if (row.enteredByClickOnField) {
        ClickField(middle);
    } else {
        EnterWithLeftButtonHeld();
    }
    ASSERT_EQ(Shown(), (TShownField{"12345", 0, 5}));
    field_->setCursorPosition(1);
    switch (row.between) {
    case TBetween::Nothing:
        break;
    case TBetween::RightArrow:
        QTest::keyClick(field_, Qt::Key_Right);
        break;
    case TBetween::RightPress:
        Press(Qt::RightButton, Qt::RightButton);
        break;
    case TBetween::MiddlePress:
        Press(Qt::MiddleButton, Qt::MiddleButton);
        break;
    case TBetween::RightPressWithLeftHeld:
        Press(Qt::RightButton, Qt::LeftButton | Qt::RightButton);
        break;
    }

    ClickField(middle + QPoint(12, 0)); // far enough from the entry click to be no double click

    EXPECT_EQ(field_->hasSelectedText(), row.laterClickSelectsAll);
    if (row.laterClickSelectsAll) {
        EXPECT_EQ(Shown(), (TShownField{"12345", 0, 5}));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, FieldClickSelect,
    testing::Values(TClickSelectRow{"click_entry_the_entry_press_itself_clears_the_flag", true,
                                    TBetween::Nothing, false},
                    TClickSelectRow{"click_entry_then_a_key_places_the_caret", true,
                                    TBetween::RightArrow, false},
                    TClickSelectRow{"held_entry_keeps_the_flag_for_the_next_click", false,
                                    TBetween::Nothing, true},
                    TClickSelectRow{"held_entry_then_a_key_press_clears_the_flag", false,
                                    TBetween::RightArrow, false},
                    TClickSelectRow{"held_entry_then_a_right_press_keeps_the_flag", false,
                                    TBetween::RightPress, true},
                    TClickSelectRow{"held_entry_then_a_middle_press_keeps_the_flag", false,
                                    TBetween::MiddlePress, true},
                    TClickSelectRow{"held_entry_then_a_press_with_left_held_clears_the_flag", false,
                                    TBetween::RightPressWithLeftHeld, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FieldFocus, entered_comes_before_the_entry_select_all) {
    // State: caret at 2, focus elsewhere. Action: Tab into the field.
    // Expected: entered() still sees the caret; the whole text is selected after.
    field_->setCursorPosition(2);
    QList<TShownField> atEntered;
    QObject::connect(field_, &TZelBinHexEdit::entered,
                     [this, &atEntered] { atEntered << Shown(); });

    QTest::keyClick(other_, Qt::Key_Tab);

    EXPECT_EQ(atEntered, (QList<TShownField>{{"12345", 2, 0}}));
    EXPECT_EQ(Shown(), (TShownField{"12345", 0, 5}));
}

TEST_F(FieldFocus, mouse_down_comes_before_the_click_select_rule) {
    // State: focus elsewhere. Action: click the field.
    // Expected: mouseDown sees the caret the click placed; the rule then selects all.
    QList<bool> selectedAtMouseDown;
    QObject::connect(field_, &TZelBinHexEdit::mouseDown, [this, &selectedAtMouseDown] {
        selectedAtMouseDown << field_->hasSelectedText();
    });

    ClickField(field_->rect().center());

    EXPECT_EQ(selectedAtMouseDown, QList<bool>{false});
    EXPECT_EQ(Shown(), (TShownField{"12345", 0, 5}));
}

TEST_F(FieldFocus, entry_raises_entered_once_and_a_menu_is_no_new_entry) {
    // State: field entered by Tab, caret then placed. Action: open and close its menu.
    // Expected: one entry only; the caret stays where it was.
    QSignalSpy entered(field_, &TZelBinHexEdit::entered);
    QTest::keyClick(other_, Qt::Key_Tab);
    field_->setCursorPosition(2);
    QTimer::singleShot(0, field_, [] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            popup->close();
        }
    });
    const QPoint centre = field_->rect().center();
    QContextMenuEvent menu(QContextMenuEvent::Keyboard, centre, field_->mapToGlobal(centre));
    QApplication::sendEvent(field_, &menu);
    QApplication::processEvents();
    EXPECT_EQ(entered.count(), 1);
    EXPECT_EQ(Shown(), (TShownField{"12345", 2, 0}));
}

} // namespace
} // namespace flagmill::test
