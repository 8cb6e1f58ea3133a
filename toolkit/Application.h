#pragma once
// The application object: carries the application title and shows every
// exception that escapes an event handler in the error box, after which the
// program carries on with the next event.

#include <functional>

#include <QApplication>
#include <QString>

namespace flagmill {

class TApplication final : public QApplication {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TApplication)

public:
    // Receives the caption and the text of an error box about to be shown.
    using ErrorPresenter = std::function<void(const QString& caption, const QString& text)>;

    TApplication(int& argc, char** argv);

    // The caption of the error boxes. Not Qt's application name, which names
    // the program to the window manager (the class of WM_CLASS), nor its
    // display name, which the platform would append to every window title.
    QString Title() const { return title_; }
    void SetTitle(const QString& title);

    // Replaces ShowErrorBox, so that tests can see the box without a modal loop.
    void SetErrorPresenter(ErrorPresenter presenter);

    bool notify(QObject* receiver, QEvent* event) override;

private:
    void ShowError(const QString& message);

    QString title_;
    ErrorPresenter errorPresenter_;
};

// The running application's title, for boxes shown outside its handlers;
// the application name when the application is no TApplication.
QString ApplicationTitle();

} // namespace flagmill
