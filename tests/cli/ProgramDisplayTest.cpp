// The built program where the window would open: on a live X server named
// by -display while DISPLAY is unset; and, without a usable display (a
// server that hangs up, one that is stopped, a platform that cannot start
// here), one line and exit 1, never Qt's abort or a hang.
#include <arpa/inet.h>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QProcess>

#include "tests/support/XvfbSession.h"

namespace flagmill {
namespace {

// A long bound that only keeps a broken program from hanging the run.
constexpr int kHangGuardMs = 120000;

// Starts from the full system environment, so that search paths and the like still reach the
// program, and strips the variables that steer Qt to a platform or a display server. Each test
// then adds back only what it is about, so the desktop the tests run on cannot decide the outcome.
QProcessEnvironment WithoutDisplays() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name :
         {"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"}) {
        environment.remove(QString::fromLatin1(name));
    }
    return environment;
}

// The defaults stand for a run that never started. RunProgram returns them untouched in that case,
// and they fail the first three checks of ExpectOneLineNoDisplay.
struct Ending {
    bool finished = false;
    int exitCode = -1;
    bool crashed = true;
    QByteArray out;
    QByteArray err;
};

Ending RunProgram(const QStringList& arguments, const QProcessEnvironment& environment) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(FLAGMILL_PROGRAM), arguments);
    Ending ending;
    if (!process.waitForStarted()) {
        return ending;
    }
    ending.finished = process.waitForFinished(kHangGuardMs);
    // After a timeout the kill and the unbounded wait collect the process, so the output below is
    // complete; finished stays false, which is how the caller learns of the hang.
    if (!ending.finished) {
        process.kill();
        process.waitForFinished(-1);
    }
    ending.exitCode = process.exitCode();
    ending.crashed = process.exitStatus() != QProcess::NormalExit;
    ending.out = process.readAllStandardOutput();
    ending.err = process.readAllStandardError();
    return ending;
}

// The prefix check and the count of exactly one newline work together: a message from Qt ahead of
// the program's line breaks the first, one after it breaks the second.
void ExpectOneLineNoDisplay(const Ending& ending, const char* what) {
    EXPECT_TRUE(ending.finished) << what;
    EXPECT_FALSE(ending.crashed) << what;
    EXPECT_EQ(ending.exitCode, 1) << what;
    EXPECT_EQ(ending.out, "") << what;
    EXPECT_TRUE(ending.err.startsWith("flagmill: no display")) << what << ": " << ending.err.data();
    EXPECT_EQ(ending.err.count('\n'), 1) << what << ": " << ending.err.data();
}

TEST(ProgramDisplayTest, display_option_starts_the_window_on_a_live_server_without_display_set) {
    test::TXvfbSession xvfb;
    if (!xvfb.IsRunning()) {
        GTEST_SKIP() << "Xvfb did not start";
    }
    QProcessEnvironment environment = WithoutDisplays();
    // Makes Qt log the plugins it looks for and loads; the text searched for below comes from that
    // log.
    environment.insert(QStringLiteral("QT_DEBUG_PLUGINS"), QStringLiteral("1"));
    // Keeps Qt's log on standard error, which is a pipe here and not a terminal; a Qt built to log
    // elsewhere would otherwise leave err without the awaited text.
    environment.insert(QStringLiteral("QT_FORCE_STDERR_LOGGING"), QStringLiteral("1"));
    QProcess process;
    process.setProcessEnvironment(environment);
    // waitForReadyRead watches only the current read channel, which is standard output by default,
    // so without this the log would not wake the loop.
    process.setReadChannel(QProcess::StandardError);
    process.start(QStringLiteral(FLAGMILL_PROGRAM),
                  {QStringLiteral("-display"), QString::fromStdString(xvfb.Display())});
    ASSERT_TRUE(process.waitForStarted());
    // Qt loads its input context plugin once the platform holds a
    // connection to the server.
    const QByteArray connected = "platforminputcontexts";
    QByteArray err;
    // Ends when the text is found, the program is gone, or one wait brings nothing for
    // kHangGuardMs. The search runs over all output so far, so text split between two reads is
    // still found.
    while (!err.contains(connected) && process.state() == QProcess::Running &&
           process.waitForReadyRead(kHangGuardMs)) {
        err += process.readAllStandardError();
    }
    EXPECT_TRUE(err.contains(connected)) << err.toStdString();
    // Must come before the kill, since the point is that the program stays up by itself.
    EXPECT_EQ(process.state(), QProcess::Running);
    process.kill();
    process.waitForFinished(-1);
    // Picks up what was written after the loop ended, so the two checks for absent messages cover
    // the whole run.
    err += process.readAllStandardError();
    EXPECT_FALSE(err.contains("no display"));
    EXPECT_FALSE(err.contains("could not connect"));
}

TEST(ProgramDisplayTest, a_stopped_x_server_gets_one_line_and_exit_1_not_a_hang) {
    test::TXvfbSession xvfb;
    if (!xvfb.IsRunning()) {
        GTEST_SKIP() << "Xvfb did not start";
    }
    // A stopped process keeps its listening socket and the kernel still completes connections to
    // it, so the program connects but gets no reply to its X setup request.
    ASSERT_EQ(::kill(xvfb.Pid(), SIGSTOP), 0);
    QProcessEnvironment environment = WithoutDisplays();
    environment.insert(QStringLiteral("DISPLAY"), QString::fromStdString(xvfb.Display()));
    const Ending ending = RunProgram({}, environment);
    ::kill(xvfb.Pid(), SIGCONT);
    ExpectOneLineNoDisplay(ending, "stopped Xvfb");
    EXPECT_TRUE(ending.err.contains("does not answer")) << ending.err.data();
}

TEST(ProgramDisplayTest, a_tcp_display_that_accepts_and_hangs_up_gets_one_line_and_exit_1) {
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // X display N over TCP is port 6000 + N. Process id 4321 gives 9000 + 321 = 9321, so display
    // 3321. The id spreads concurrent runs over 9000 to 10999, and a taken port moves the search
    // up, to 11499 at most.
    int port = 6000 + 3000 + ::getpid() % 2000;
    for (; port < 6000 + 5500; ++port) {
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        if (::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
            break;
        }
    }
    ASSERT_EQ(::listen(listener, 4), 0);
    QProcessEnvironment environment = WithoutDisplays();
    // The host name makes the X client use TCP instead of a local socket, so it reaches the
    // listener above.
    environment.insert(QStringLiteral("DISPLAY"), QStringLiteral("localhost:%1").arg(port - 6000));
    QProcess process;
    process.setProcessEnvironment(environment);
    // RunProgram would block until the program ends, but this test has to serve the listener
    // meanwhile, so it drives the process itself.
    process.start(QStringLiteral(FLAGMILL_PROGRAM), QStringList());
    ASSERT_TRUE(process.waitForStarted());
    // Every connection is taken and closed at once, until the program ends.
    while (!process.waitForFinished(10)) {
        pollfd waiting{listener, POLLIN, 0};
        if (::poll(&waiting, 1, 10) > 0) {
            ::close(::accept(listener, nullptr, nullptr));
        }
    }
    ::close(listener);
    Ending ending;
    ending.finished = true;
    ending.exitCode = process.exitCode();
    ending.crashed = process.exitStatus() != QProcess::NormalExit;
    ending.out = process.readAllStandardOutput();
    ending.err = process.readAllStandardError();
    ExpectOneLineNoDisplay(ending, "closing listener");
    EXPECT_TRUE(ending.err.contains("no X server answers at DISPLAY")) << ending.err.data();
}

TEST(ProgramDisplayTest, platforms_that_cannot_start_here_get_one_line_and_exit_1) {
    // These platforms drive hardware this test machine may have: one that
    // starts here is left alone.
    for (const char* platform : {"eglfs", "linuxfb", "minimalegl", "vkkhrdisplay"}) {
        // Each platform is asked for both ways, by the -platform option and by the variable, and
        // must end the same.
        for (const bool asVariable : {false, true}) {
            QProcessEnvironment environment = WithoutDisplays();
            QStringList arguments;
            if (asVariable) {
                environment.insert(QStringLiteral("QT_QPA_PLATFORM"),
                                   QString::fromLatin1(platform));
            } else {
                arguments = {QStringLiteral("-platform"), QString::fromLatin1(platform)};
            }
            QProcess process;
            process.setProcessEnvironment(environment);
            process.start(QStringLiteral(FLAGMILL_PROGRAM), arguments);
            ASSERT_TRUE(process.waitForStarted());
            // Running out of time is no failure here, so the bound is far below kHangGuardMs:
            // eight runs wait 80 seconds at worst instead of 16 minutes.
            constexpr int kStartsMs = 10000;
            if (!process.waitForFinished(kStartsMs)) {
                process.kill();
                process.waitForFinished(-1);
                continue; // the platform started: this machine has its device
            }
            Ending ending;
            ending.finished = true;
            ending.exitCode = process.exitCode();
            ending.crashed = process.exitStatus() != QProcess::NormalExit;
            ending.out = process.readAllStandardOutput();
            ending.err = process.readAllStandardError();
            ExpectOneLineNoDisplay(ending, platform);
        }
    }
}

// The text of a window's property of type STRING or UTF8_STRING.
std::string StringProperty(xcb_connection_t* connection, xcb_window_t window, const char* name) {
    // The 0 asks the server to create the atom if it is missing, so an unknown name leads to an
    // absent property and an empty result. Replies are allocated by xcb and freed here.
    const xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr);
    std::string text;
    if (atom == nullptr) {
        return text;
    }
    // The length counts 4-byte units, so at most 4096 bytes of the value are returned.
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, window, atom->atom, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024),
        nullptr);
    if (reply != nullptr) {
        // The value lies inside the reply and has no terminator, so it is copied by length before
        // the free. WM_CLASS needs this too: its two names each end in a NUL, 8 + 1 + 8 + 1 = 18
        // bytes.
        text.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                    static_cast<std::size_t>(xcb_get_property_value_length(reply)));
        std::free(reply);
    }
    std::free(const_cast<xcb_intern_atom_reply_t*>(atom));
    return text;
}

TEST(ProgramDisplayTest, the_window_is_of_class_flagmill_and_keeps_its_own_title) {
    // State: an X server of the test's own, watched for windows being mapped.
    test::TXvfbSession xvfb;
    if (!xvfb.IsRunning()) {
        GTEST_SKIP() << "Xvfb did not start";
    }
    xcb_connection_t* connection = xcb_connect(xvfb.Display().c_str(), nullptr);
    ASSERT_EQ(xcb_connection_has_error(connection), 0);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    // Selected on the root window, this reports the mapping of its direct children, whichever
    // client owns them.
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, screen->root, XCB_CW_EVENT_MASK, &mask);
    // xcb buffers requests; unsent, the selection could miss the program's window being mapped.
    xcb_flush(connection);
    QProcessEnvironment environment = WithoutDisplays();
    environment.insert(QStringLiteral("DISPLAY"), QString::fromStdString(xvfb.Display()));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(FLAGMILL_PROGRAM), QStringList());
    ASSERT_TRUE(process.waitForStarted());
    // Action: the program maps its window.
    xcb_window_t window = XCB_WINDOW_NONE;
    constexpr int kPollMs = 100;
    // Each round counts as 100 ms even if poll wakes early, so there are at most 1200 rounds.
    for (int waited = 0;
         window == XCB_WINDOW_NONE && waited < kHangGuardMs && process.state() == QProcess::Running;
         waited += kPollMs) {
        pollfd waiting{xcb_get_file_descriptor(connection), POLLIN, 0};
        ::poll(&waiting, 1, kPollMs);
        // Empties the queue each time, because xcb may read several events at once and poll would
        // not wake again for those already read.
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            const auto* mapped = reinterpret_cast<xcb_map_notify_event_t*>(event);
            // The mask drops the top bit, which marks events sent by another client: 0x93 becomes
            // 0x13, 19, a map event. The type is tested before the map field is read.
            // Override-redirect windows, such as menus and tooltips, are passed over.
            if ((event->response_type & 0x7F) == XCB_MAP_NOTIFY && mapped->override_redirect == 0) {
                window = mapped->window;
            }
            std::free(event);
        }
    }
    ASSERT_NE(window, XCB_WINDOW_NONE);
    // Expected: instance "flagmill", class "Flagmill", no version in either;
    // the title the window's own.
    EXPECT_EQ(StringProperty(connection, window, "WM_CLASS"),
              std::string("flagmill\0Flagmill\0", 18));
    EXPECT_EQ(StringProperty(connection, window, "_NET_WM_NAME"), "Flagmill v 0.2b");
    xcb_disconnect(connection);
    // Comes after the property reads, as the server destroys a client's windows when its
    // connection closes.
    process.kill();
    process.waitForFinished(-1);
}

} // namespace
} // namespace flagmill
