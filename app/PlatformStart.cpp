#include "app/PlatformStart.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include <QGuiApplication>
#include <QScreen>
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

// Qt's closing words when a platform failed, which say nothing of why.
constexpr const char* kGenericFailure = "This application failed to start";

[[noreturn]] void EndWithoutPlatform(std::string reason) {
    // The last warning says why ("Could not open framebuffer …") when Qt's
    // own words do not.
    for (auto kept = Kept().rbegin(); reason.empty() && kept != Kept().rend(); ++kept) {
        const std::string line = FirstLine(kept->text);
        if ((kept->type == QtWarningMsg || kept->type == QtCriticalMsg) &&
            line.rfind("QStandardPaths:", 0) != 0) {
            reason = line;
        }
    }
    if (reason.empty()) {
        reason = "Qt gives no reason";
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

void KeepOrEnd(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtFatalMsg) {
        Kept().push_back(
            {type, context.file, context.line, context.function, context.category, text});
        return;
    }
    const std::string reason = FirstLine(text);
    EndWithoutPlatform(reason.rfind(kGenericFailure, 0) == 0 ? std::string() : reason);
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
    // A platform without a screen (linuxfb without a framebuffer) starts
    // but can show no window.
    if (QGuiApplication::primaryScreen() == nullptr) {
        EndWithoutPlatform({});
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
