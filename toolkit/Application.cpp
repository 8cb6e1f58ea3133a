/*
 * Routes each event through a try block in notify, turns whatever escapes into a message, and
 * passes it with the current title to a replaceable presenter.
 */
#include "toolkit/Application.h"

#include <exception>

#include "toolkit/ErrorBox.h"

namespace flagmill {

namespace {
const QString kUnknownErrorMessage = QStringLiteral("Unknown error");
} // namespace

TApplication::TApplication(int& argc, char** argv)
    : QApplication(argc, argv), errorPresenter_(ShowErrorBox) {}

void TApplication::SetTitle(const QString& title) {
    title_ = title;
}

QString ApplicationTitle() {
    // The cast gives null when no application exists or it is another class, so both reach the
    // fallback.
    if (const auto* application = qobject_cast<const TApplication*>(QCoreApplication::instance())) {
        return application->Title();
    }
    return QCoreApplication::applicationName();
}

void TApplication::SetErrorPresenter(ErrorPresenter presenter) {
    // An empty presenter restores the default, so ShowError can call errorPresenter_ without a
    // check.
    errorPresenter_ = presenter ? std::move(presenter) : ErrorPresenter(ShowErrorBox);
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    // An exception must not unwind into Qt's event loop, which would end it.
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ShowError(QString::fromStdString(error.what()));
    } catch (...) {
        ShowError(kUnknownErrorMessage);
    }
    // Reached only after a catch: the sender sees the event as unhandled.
    return false;
}

void TApplication::ShowError(const QString& message) {
    errorPresenter_(title_, ErrorBoxText(message));
}

} // namespace flagmill
