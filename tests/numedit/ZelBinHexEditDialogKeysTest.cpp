// Enter and Escape in a number field go to the form first: a dialog clicks its
// default button or rejects, and only a key no form takes reaches the field,
// which refuses it with one beep.
#include <cstdint>
#include <memory>
#include <string>

#include <QDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include "numedit/ZelBinHexEdit.h"
#include "tests/support/WidgetTest.h"
#include "toolkit/Beep.h"

namespace flagmill::test {
namespace {

// Sends one key press per table row to a number field in a freshly built window and checks who
// dealt with it. The fixture turns the row's window kind into a dialog or plain widget with one
// button, then gives the field the focus and a known text. The test body sets up its key counter,
// click spy and beep baseline before the key goes out, since each of them records only what
// happens afterwards. The outcome is then read from those counters, the window's visibility and
// the field's text.
enum class TWindowKind : std::uint8_t {
    DialogWithDefaultButton,
    DialogWithoutDefaultButton, // its one button is no auto-default either
    DialogWithHiddenDefaultButton,
    PlainWindowWithDefaultButton, // a default button means nothing outside a dialog
};

// The outcome fields depend on each other: a row with a click or a close has formTakesKey true,
// and a refused row has 0 clicks and stays open.
struct TDialogKeyRow {
    const char* name;
    TWindowKind window;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool formTakesKey; // else the field refuses it with one beep
    int clicks;        // of the window's button
    bool closes;
};

// GoogleTest finds this by argument-dependent lookup, so a failure shows the row's name instead of
// its raw bytes.
void PrintTo(const TDialogKeyRow& row, std::ostream* os) {
    *os << row.name;
}

class DialogKeys : public WidgetTest, public testing::WithParamInterface<TDialogKeyRow> {
protected:
    void SetUp() override {
        const TWindowKind kind = GetParam().window;
        if (kind == TWindowKind::PlainWindowWithDefaultButton) {
            window_ = std::make_unique<QWidget>();
        } else {
            window_ = std::make_unique<QDialog>();
        }
        auto* layout = new QVBoxLayout(window_.get());
        field_ = new TZelBinHexEdit(window_.get());
        button_ = new QPushButton(QStringLiteral("OK"), window_.get());
        layout->addWidget(field_);
        layout->addWidget(button_);
        // A push button inside a QDialog is auto-default unless told otherwise, and the dialog
        // could then make it the default on show, which would spoil the row without a default
        // button.
        button_->setAutoDefault(false);
        button_->setDefault(kind != TWindowKind::DialogWithoutDefaultButton);
        window_->show();
        // The hidden button keeps its default flag, but QDialog clicks a default button on Enter
        // only while it is visible.
        button_->setVisible(kind != TWindowKind::DialogWithHiddenDefaultButton);
        window_->activateWindow();
        // A widget has the keyboard focus only in the active window, so the focus check below
        // depends on this wait. A fatal failure in SetUp also skips the test body.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
        field_->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(field_->hasFocus());
        field_->SetBaseFormat(TBaseFormat::Number);
        field_->setText(QStringLiteral("12"));
        field_->setCursorPosition(2);
    }

    // Owns the field and the button as its child widgets, so the two raw pointers below are valid
    // only as long as it lives.
    std::unique_ptr<QWidget> window_;
    TZelBinHexEdit* field_ = nullptr;
    QPushButton* button_ = nullptr;
};

TEST_P(DialogKeys, go_to_the_form_that_takes_them_else_the_field_beeps_once) {
    // State: "12" in a focused number field of the row's window.
    // Action: the row's key. Expected: the form's outcome, or one beep from the field.
    const TDialogKeyRow& row = GetParam();
    int keyDowns = 0;
    field_->SetOnKeyDown([&](TZelBinHexEdit&, int& key, Qt::KeyboardModifiers) {
        // Counts the row's key alone, because QTest sends a separate press for a modifier: with
        // Shift+Enter the Shift press adds 0 and Return adds 1.
        keyDowns += key == row.key ? 1 : 0;
    });
    QSignalSpy clicked(button_, &QPushButton::clicked);
    const std::uint64_t beepsBefore = BeepCount();

    QTest::keyClick(field_, row.key, row.modifiers);

    // BeepCount is a running total, so only the difference belongs to this key.
    EXPECT_EQ(BeepCount() - beepsBefore, row.formTakesKey ? 0U : 1U);
    EXPECT_EQ(keyDowns, row.formTakesKey ? 0 : 1) << "the field saw the key";
    EXPECT_EQ(clicked.count(), row.clicks);
    // Rejecting a dialog hides it without deleting it, so the window can still be asked here.
    EXPECT_EQ(window_->isVisible(), !row.closes);
    EXPECT_EQ(field_->text(), "12");
}

const Qt::KeyboardModifiers kNone = Qt::NoModifier;

// QDialog takes Enter without modifiers, or the keypad Enter with KeypadModifier, which is why
// Shift+Return falls through to the field. Ctrl+Escape does not match the plain Escape that
// cancels.
INSTANTIATE_TEST_SUITE_P(
    Rows, DialogKeys,
    testing::Values(TDialogKeyRow{"enter_clicks_the_default_button",
                                  TWindowKind::DialogWithDefaultButton, Qt::Key_Return, kNone, true,
                                  1, false},
                    TDialogKeyRow{"keypad_enter_clicks_the_default_button",
                                  TWindowKind::DialogWithDefaultButton, Qt::Key_Enter,
                                  Qt::KeypadModifier, true, 1, false},
                    TDialogKeyRow{"escape_rejects_the_dialog", TWindowKind::DialogWithDefaultButton,
                                  Qt::Key_Escape, kNone, true, 0, true},
                    TDialogKeyRow{"shift_enter_is_refused_and_clicks_nothing",
                                  TWindowKind::DialogWithDefaultButton, Qt::Key_Return,
                                  Qt::ShiftModifier, false, 0, false},
                    TDialogKeyRow{"ctrl_escape_is_refused_and_the_dialog_stays",
                                  TWindowKind::DialogWithDefaultButton, Qt::Key_Escape,
                                  Qt::ControlModifier, false, 0, false},
                    TDialogKeyRow{"enter_without_a_default_button_is_refused",
                                  TWindowKind::DialogWithoutDefaultButton, Qt::Key_Return, kNone,
                                  false, 0, false},
                    TDialogKeyRow{"escape_without_a_default_button_rejects_the_dialog",
                                  TWindowKind::DialogWithoutDefaultButton, Qt::Key_Escape, kNone,
                                  true, 0, true},
                    TDialogKeyRow{"enter_with_a_hidden_default_button_is_refused",
                                  TWindowKind::DialogWithHiddenDefaultButton, Qt::Key_Return, kNone,
                                  false, 0, false},
                    TDialogKeyRow{"enter_in_a_plain_window_is_refused",
                                  TWindowKind::PlainWindowWithDefaultButton, Qt::Key_Return, kNone,
                                  false, 0, false},
                    TDialogKeyRow{"escape_in_a_plain_window_is_refused",
                                  TWindowKind::PlainWindowWithDefaultButton, Qt::Key_Escape, kNone,
                                  false, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace flagmill::test
