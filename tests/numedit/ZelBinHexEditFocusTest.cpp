// Whole-text selection when the focus comes into the number field, by Tab and
// by a click, and where it must not happen again.
#include <QMenu>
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
