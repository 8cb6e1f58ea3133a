#include "app/PlatformStart.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include <QString>

namespace flagmill {

namespace {

// A message and where it came from; Qt's context cannot be copied, and its
// strings are Qt's own literals.
struct TKeptMessage final {
    QtMsgType type;
    const char* file;
    int line;
    const char* function;
    const char* category;
    QString text;
};

std::vector<TKeptMessage>& Kept() {
    static std::vector<TKeptMessage> kept;
    return kept;
}

std::string FirstLine(const QString& text) {
    return text.section(QLatin1Char('\n'), 0, 0).trimmed().toStdString();
}

void KeepOrEnd(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtFatalMsg) {
        Kept().push_back(
            {type, context.file, context.line, context.function, context.category, text});
        return;
    }
    // The last warning says why ("Could not open framebuffer …"); Qt's
    // closing words only say that no platform could start.
    std::string reason = FirstLine(text);
    for (auto kept = Kept().rbegin(); kept != Kept().rend(); ++kept) {
        if (kept->type == QtWarningMsg || kept->type == QtCriticalMsg) {
            reason = FirstLine(kept->text);
            break;
        }
    }
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    const std::string line = std::string("flagmill: no display: the platform \"") +
                             (platform != nullptr && *platform != '\0' ? platform : "xcb") +
                             "\" cannot start here: " + reason +
                             "; start with -platform offscreen\n";
    const ssize_t written = ::write(STDERR_FILENO, line.data(), line.size());
    static_cast<void>(written);
    ::_exit(1);
}

} // namespace

TPlatformStartGuard::TPlatformStartGuard() : previous_(qInstallMessageHandler(KeepOrEnd)) {
    active_ = true;
}

TPlatformStartGuard::~TPlatformStartGuard() {
    Started();
}

void TPlatformStartGuard::Started() {
    if (!active_) {
        return;
    }
    active_ = false;
    qInstallMessageHandler(previous_);
    std::vector<TKeptMessage> kept = std::move(Kept());
    Kept().clear();
    for (const TKeptMessage& message : kept) {
        const QMessageLogContext context(message.file, message.line, message.function,
                                         message.category);
        qt_message_output(message.type, context, message.text);
    }
}

} // namespace flagmill
