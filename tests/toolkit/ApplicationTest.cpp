// The application object's error box: an exception that escapes a handler is
// shown with the application title as caption, and the program carries on.
#include "toolkit/Application.h"

#include <gtest/gtest.h>
#include <memory>
#include <ostream>

#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "tests/support/ToolkitEnvironment.h"
#include "toolkit/ErrorBox.h"

#include "numtext/NumText.h"

namespace flagmill {
namespace {

const QString kTitle = QStringLiteral("Flagmill 0.2b");

struct ShownBox {
    QString caption;
    QString text;
};

class ApplicationTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        test::UseTestToolkitEnvironment("offscreen");
        application_ = std::make_unique<TApplication>(argc_, argv_);
        application_->SetTitle(kTitle);
    }
    static void TearDownTestSuite() { application_.reset(); }

    void SetUp() override {
        shown_.clear();
        application_->SetErrorPresenter([this](const QString& caption, const QString& text) {
            shown_.push_back({caption, text});
        });
    }
    void TearDown() override { application_->SetErrorPresenter(nullptr); }

    static TApplication& Application() { return *application_; }
    std::vector<ShownBox> shown_;

private:
    static inline int argc_ = 1;
    static inline char arg0_[] = "application_test";
    static inline char* argv_[] = {arg0_, nullptr};
    static inline std::unique_ptr<TApplication> application_;
};

// An object whose handler of one event fails the way a conversion in a
// handler fails. Thrown from here, the exception passes no Qt frame that holds
// resources, so the test itself stays free of leaks.
class ThrowingObject final : public QObject {
public:
    static inline const auto kFailingEvent = static_cast<QEvent::Type>(QEvent::registerEventType());
    int failures = 0;

    bool event(QEvent* event) override {
        if (event->type() == kFailingEvent) {
            ++failures;
            throw EConvertError("abc");
        }
        return QObject::event(event);
    }
};

void SendFailingEvent(ThrowingObject& object) {
    QEvent event(ThrowingObject::kFailingEvent);
    QCoreApplication::sendEvent(&object, &event);
}

struct FullStopCase {
    const char* name;
    const char* message;
    const char* shown;
};
void PrintTo(const FullStopCase& row, std::ostream* out) {
    *out << row.name;
}

class ErrorBoxTextTest : public testing::TestWithParam<FullStopCase> {};

TEST_P(ErrorBoxTextTest, appends_a_full_stop_only_after_characters_that_sort_after_it) {
    EXPECT_EQ(ErrorBoxText(QString::fromUtf8(GetParam().message)),
              QString::fromUtf8(GetParam().shown));
}

INSTANTIATE_TEST_SUITE_P(
    Messages, ErrorBoxTextTest,
    testing::Values(FullStopCase{"letter", "'x' is not a valid integer value",
                                 "'x' is not a valid integer value."},
                    FullStopCase{"digit", "error 42", "error 42."},
                    FullStopCase{"full_stop", "Done.", "Done."},
                    FullStopCase{"slash_sorts_after", "path /", "path /."},
                    FullStopCase{"question_mark_sorts_after", "why?", "why?."},
                    FullStopCase{"hyphen_sorts_before", "range -", "range -"},
                    FullStopCase{"comma_sorts_before", "a,", "a,"},
                    FullStopCase{"exclamation_sorts_before", "stop!", "stop!"},
                    FullStopCase{"blank_sorts_before", "trailing ", "trailing "},
                    FullStopCase{"non_ascii_sorts_after", "caf\xc3\xa9", "caf\xc3\xa9."},
                    FullStopCase{"empty", "", ""}),
    [](const testing::TestParamInfo<FullStopCase>& info) { return info.param.name; });

TEST_F(ApplicationTest, exception_from_a_handler_shows_the_box_and_the_next_event_still_arrives) {
    // State: an object whose event handler throws EConvertError.
    // Action: two events.
    // Expected: one box per event, captioned with the title, the message with
    // a full stop; the second event is handled after the first failed.
    ThrowingObject object;
    SendFailingEvent(object);
    SendFailingEvent(object);

    EXPECT_EQ(object.failures, 2);
    ASSERT_EQ(shown_.size(), 2U);
    EXPECT_EQ(shown_[0].caption, kTitle);
    EXPECT_EQ(shown_[0].text, QStringLiteral("'abc' is not a valid integer value."));
}

TEST_F(ApplicationTest, exception_from_a_posted_event_does_not_end_the_event_loop) {
    // State: the event loop runs a posted event that throws, then a quit.
    // Expected: the box is shown and the loop runs on to the quit, with code 0.
    ThrowingObject object;
    QCoreApplication::postEvent(&object, new QEvent(ThrowingObject::kFailingEvent));
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });

    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_EQ(object.failures, 1);
    ASSERT_EQ(shown_.size(), 1U);
    EXPECT_EQ(shown_[0].text, QStringLiteral("'abc' is not a valid integer value."));
}

TEST_F(ApplicationTest, default_box_has_the_error_icon_the_title_and_one_ok_button) {
    // State: no presenter set, so the real message box is shown modally.
    // Action: a handler throws; a timer inspects the box and presses OK.
    // Expected: critical icon, caption = title, the text, OK alone.
    Application().SetErrorPresenter(nullptr);
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString caption;
    QString text;
    QList<QAbstractButton*> buttons;
    QTimer::singleShot(0, [&] {
        QMessageBox* box = nullptr;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->isVisible() && box == nullptr) {
                box = qobject_cast<QMessageBox*>(window);
            }
        }
        if (box == nullptr) {
            return; // the expectations below fail
        }
        icon = box->icon();
        caption = box->windowTitle();
        text = box->text();
        buttons = box->buttons();
        box->button(QMessageBox::Ok)->click();
    });
    ThrowingObject object;
    SendFailingEvent(object);

    EXPECT_EQ(icon, QMessageBox::Critical);
    EXPECT_EQ(caption, kTitle);
    EXPECT_EQ(text, QStringLiteral("'abc' is not a valid integer value."));
    EXPECT_EQ(buttons.size(), 1);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

} // namespace
} // namespace flagmill
