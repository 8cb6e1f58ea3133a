// The number field in a real X server, typed into with real X key and mouse
// events: where the keys' texts and the order of press, release and focus
// differ from what Qt Test's helpers send.
#include <QClipboard>
#include <QGuiApplication>
#include <QVBoxLayout>

#include "numedit/ZelBinHexEdit.h"
#include "tests/support/RealXTest.h"
#include "toolkit/Beep.h"

namespace flagmill::test {
namespace {

class FieldInRealX : public RealXTest {
protected:
    void SetUp() override {
        RealXTest::SetUp();
        if (IsSkipped() || HasFailure()) {
            return;
        }
        auto* layout = new QVBoxLayout(&window_);
        hex_ = new TZelBinHexEdit(&window_);
        decimal_ = new TZelBinHexEdit(&window_);
        decimal_->SetBaseFormat(TBaseFormat::Number);
        layout->addWidget(hex_);
        layout->addWidget(decimal_);
        hex_->setFocus(Qt::OtherFocusReason);
        ShowAndFocus(window_);
        ASSERT_TRUE(hex_->hasFocus());
        beepsBefore_ = BeepCount();
    }

    std::uint64_t Beeps() const { return BeepCount() - beepsBefore_; }

    QWidget window_;
    TZelBinHexEdit* hex_ = nullptr;
    TZelBinHexEdit* decimal_ = nullptr;
    std::uint64_t beepsBefore_ = 0;
};

TEST_F(FieldInRealX, typed_hex_text_gets_upper_case_and_control_keys_beep) {
    // State: "$00000000", all selected. Action: type "$1f", then Ctrl+Z and Ctrl+A.
    // Expected: "$1F"; each control key one beep and nothing else.
    hex_->selectAll();
    XdotoolAndSettle({"type", "--delay", "20", "$1f"});
    EXPECT_EQ(hex_->text(), "$1F");
    EXPECT_EQ(Beeps(), 0U);
    XdotoolAndSettle({"key", "ctrl+z", "ctrl+a", "ctrl+shift+z"});
    EXPECT_EQ(hex_->text(), "$1F");
    EXPECT_EQ(hex_->cursorPosition(), 3);
    EXPECT_EQ(Beeps(), 3U);
}

TEST_F(FieldInRealX, delete_before_the_dollar_and_backspace_after_it_are_repaired) {
    hex_->setText("$1F");
    hex_->setCursorPosition(0);
    XdotoolAndSettle({"key", "Delete"});
    EXPECT_EQ(hex_->text(), "$0");
    EXPECT_EQ(hex_->selectedText(), "0");
    hex_->setCursorPosition(1);
    XdotoolAndSettle({"key", "BackSpace"});
    EXPECT_EQ(hex_->text(), "$0");
    EXPECT_EQ(hex_->cursorPosition(), 1);
    EXPECT_EQ(Beeps(), 0U);
}

TEST_F(FieldInRealX, shift_delete_deletes_after_a_caret_and_cuts_a_selection) {
    // State: "123", caret at 1. Action: Shift+Delete; then with "3" selected, again.
    // Expected: "13" with the clipboard untouched; then "1" with "3" cut.
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText("kept");
    decimal_->setFocus(Qt::OtherFocusReason);
    decimal_->setText("123");
    decimal_->setCursorPosition(1);
    XdotoolAndSettle({"key", "shift+Delete"});
    EXPECT_EQ(decimal_->text(), "13");
    EXPECT_EQ(decimal_->cursorPosition(), 1);
    EXPECT_EQ(clipboard->text(), "kept");
    decimal_->setSelection(1, 1);
    XdotoolAndSettle({"key", "shift+Delete"});
    EXPECT_EQ(decimal_->text(), "1");
    EXPECT_EQ(clipboard->text(), "3");
    EXPECT_EQ(Beeps(), 0U);
}

TEST_F(FieldInRealX, ctrl_v_pastes_the_clipboard_through_the_rules) {
    QGuiApplication::clipboard()->setText("-4x0");
    decimal_->setFocus(Qt::OtherFocusReason);
    decimal_->setText("25");
    decimal_->selectAll();
    XdotoolAndSettle({"key", "ctrl+v"});
    EXPECT_EQ(decimal_->text(), "-40");
    EXPECT_EQ(Beeps(), 1U);
}

TEST_F(FieldInRealX, enter_and_escape_beep_when_no_form_takes_them) {
    XdotoolAndSettle({"key", "Return", "Escape", "KP_Enter"});
    EXPECT_EQ(hex_->text(), "$00000000");
    EXPECT_EQ(Beeps(), 3U);
}

TEST_F(FieldInRealX, tab_release_reaches_the_newly_focused_field) {
    // State: the decimal field left empty by the program. Action: Tab into it.
    // Expected: Tab's release arrives at the decimal field, whose release rule
    // puts a selected "0" in.
    decimal_->setText("");
    XdotoolAndSettle({"key", "Tab"});
    ASSERT_TRUE(decimal_->hasFocus());
    EXPECT_EQ(decimal_->text(), "0");
    EXPECT_EQ(decimal_->selectedText(), "0");
}

TEST_F(FieldInRealX, a_click_selects_everything_and_a_second_click_places_the_caret) {
    decimal_->setText("12345");
    const QPoint centre = decimal_->mapTo(&window_, decimal_->rect().center());
    const QString x = QString::number(centre.x());
    const QString y = QString::number(centre.y());
    const QString window = QString::number(window_.winId());
    XdotoolAndSettle({"mousemove", "--window", window, x, y, "click", "1"});
    ASSERT_TRUE(decimal_->hasFocus());
    EXPECT_EQ(decimal_->selectedText(), "12345");
    XdotoolAndSettle(
        {"mousemove", "--window", window, QString::number(centre.x() + 12), y, "click", "1"});
    EXPECT_FALSE(decimal_->hasSelectedText());
}

TEST_F(FieldInRealX, middle_click_pastes_the_selection_through_the_rules) {
    ASSERT_TRUE(QGuiApplication::clipboard()->supportsSelection());
    QGuiApplication::clipboard()->setText("1x2", QClipboard::Selection);
    decimal_->setText("5");
    const QPoint end =
        decimal_->mapTo(&window_, QPoint(decimal_->width() - 4, decimal_->height() / 2));
    XdotoolAndSettle({"mousemove", "--window", QString::number(window_.winId()),
                      QString::number(end.x()), QString::number(end.y()), "click", "2"});
    EXPECT_EQ(decimal_->text(), "512");
    EXPECT_EQ(Beeps(), 1U);
}

} // namespace
} // namespace flagmill::test
