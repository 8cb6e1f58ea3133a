#pragma once
// A shown, active window holding a number field and a second field, so that
// keys, shortcuts, menus and focus changes take the paths a user's would.

#include <cstdint>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include "numedit/ZelBinHexEdit.h"
#include "tests/support/WidgetTest.h"
#include "toolkit/Beep.h"

namespace flagmill::test {

struct TShownField {
    QString text;
    int selStart;
    int selLength;
};

inline bool operator==(const TShownField& a, const TShownField& b) {
    return a.text == b.text && a.selStart == b.selStart && a.selLength == b.selLength;
}

inline void PrintTo(const TShownField& shown, std::ostream* os) {
    *os << '"' << shown.text.toStdString() << "\" [" << shown.selStart << ", " << shown.selLength
        << ']';
}

class NumberFieldTest : public WidgetTest {
protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&window_);
        field_ = new TZelBinHexEdit(&window_);
        other_ = new QLineEdit(&window_);
        layout->addWidget(field_);
        layout->addWidget(other_);
        window_.show();
        window_.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
        field_->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(field_->hasFocus());
    }

    // The field in base with text and a selection, as though the user had left it so.
    void Prepare(TBaseFormat base, const QString& text, int selStart, int selLength) {
        field_->SetBaseFormat(base);
        field_->setText(text);
        if (selLength > 0) {
            field_->setSelection(selStart, selLength);
        } else {
            field_->setCursorPosition(selStart);
        }
        beepsBefore_ = BeepCount();
    }

    TShownField Shown() const {
        if (field_->hasSelectedText()) {
            return {field_->text(), field_->selectionStart(), field_->selectionLength()};
        }
        return {field_->text(), field_->cursorPosition(), 0};
    }

    std::uint64_t Beeps() const { return BeepCount() - beepsBefore_; }

    QWidget window_;
    TZelBinHexEdit* field_ = nullptr;
    QLineEdit* other_ = nullptr;
    std::uint64_t beepsBefore_ = BeepCount();
};

} // namespace flagmill::test
