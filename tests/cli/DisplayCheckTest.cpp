// Whether the window starts or the program says in one line that there is no
// display: as Qt would pick its platform and display, and with displays that
// are live, dead, or not a display name at all.
#include "cli/DisplayCheck.h"

#include <arpa/inet.h>
#include <atomic>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include <QTemporaryDir>

#include "tests/cli/CommandLineFixture.h"
#include "tests/support/XvfbSession.h"

namespace flagmill::test {
namespace {

// One launch: the arguments and environment given to it, and what must come of it. The name
// becomes the last part of the test's name, so it has to be unique and made of letters, digits and
// underscores. A row that opens leaves message empty, since the test returns before it looks at
// the parts.
struct WindowRow {
    const char* name;
    std::vector<std::string> arguments;
    Environment environment;
    bool opens;
    std::vector<std::string> message; // parts of the one line when it does not open
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// WindowRow. Without it a failing row would be shown as raw bytes instead of its name.
void PrintTo(const WindowRow& row, std::ostream* out) {
    *out << row.name;
}

// WithParamInterface adds only the row. TestWithParam would bring in a second testing::Test beside
// the one CommandLineTest already has.
class WindowStartTest : public CommandLineTest, public testing::WithParamInterface<WindowRow> {};

TEST_P(WindowStartTest, opens_the_window_only_where_its_platform_can_start) {
    const WindowRow& row = GetParam();
    const RunResult run = RunWith(row.arguments, row.environment);
    EXPECT_EQ(run.launch.openWindow, row.opens);
    // Standard output stays empty in both outcomes, as the message about the display belongs on
    // standard error.
    EXPECT_EQ(run.out, "");
    if (row.opens) {
        EXPECT_EQ(run.err, "");
        return;
    }
    EXPECT_EQ(run.launch.exitCode, 1);
    // The first newline has to be the last character, which makes the message exactly one line. An
    // empty text would pass here too, as npos equals 0 - 1 in unsigned arithmetic, but the next
    // check fails on it.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    // rfind from position 0 can only match at the very start, so this tests a prefix.
    EXPECT_EQ(run.err.rfind("flagmill: no display", 0), 0U) << run.err;
    EXPECT_NE(run.err.find("-platform offscreen"), std::string::npos) << run.err;
    // Each part is searched for on its own, so a row fixes the wording of the parts but not their
    // order.
    for (const std::string& part : row.message) {
        EXPECT_NE(run.err.find(part), std::string::npos) << run.err;
    }
}

// Variables that are set but empty have to be reported like unset ones, with both names in the
// message.
const std::vector<std::string> kBoth = {"DISPLAY", "WAYLAND_DISPLAY"};

// Every row that opens ends up on offscreen or minimal, so the table needs no running server. The
// fallback row sets neither display variable, so wayland and xcb have nothing to reach and the
// third entry of its list is taken. X display n over TCP is port 6000 + n, which makes
// localhost:59000 port 65000, still a valid port. The top-level domain "invalid" is reserved and
// never resolves. A new row that names a display needs a number that no real server uses.
INSTANTIATE_TEST_SUITE_P(
    Environments, WindowStartTest,
    testing::Values(
        WindowRow{"no_display_variables", {}, {}, false, {"DISPLAY is not set", "WAYLAND_DISPLAY"}},
        WindowRow{"empty_display_variables",
                  {},
                  {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}},
                  false,
                  kBoth},
        WindowRow{"x_display_without_server",
                  {},
                  kNoDisplay,
                  false,
                  {"no X server answers at DISPLAY \":987654\"", "WAYLAND_DISPLAY"}},
        WindowRow{"x_display_of_bad_form",
                  {},
                  {{"DISPLAY", ":x"}},
                  false,
                  {"DISPLAY \":x\" is no X display name"}},
        WindowRow{"x_display_that_is_no_display_name",
                  {},
                  {{"DISPLAY", "garbage"}},
                  false,
                  {"DISPLAY \"garbage\" is no X display name"}},
        WindowRow{"tcp_display_that_does_not_answer",
                  {},
                  {{"DISPLAY", "localhost:59000"}},
                  false,
                  {"no X server answers at DISPLAY \"localhost:59000\""}},
        WindowRow{"tcp_display_of_a_host_that_does_not_resolve",
                  {},
                  {{"DISPLAY", "nohost.invalid:0"}},
                  false,
                  {"\"nohost.invalid:0\""}},
        WindowRow{"display_option_without_server",
                  {"-display", ":987654"},
                  {},
                  false,
                  {"no X server answers at -display \":987654\""}},
        WindowRow{"wayland_display_without_compositor",
                  {},
                  {{"WAYLAND_DISPLAY", "wayland-987654"}, {"XDG_RUNTIME_DIR", "/nonexistent"}},
                  false,
                  {"no Wayland compositor answers at WAYLAND_DISPLAY \"wayland-987654\""}},
        WindowRow{"wayland_display_without_runtime_dir",
                  {},
                  {{"WAYLAND_DISPLAY", "wayland-0"}},
                  false,
                  {"XDG_RUNTIME_DIR"}},
        WindowRow{"platform_option_xcb_without_display",
                  {"-platform", "xcb"},
                  {},
                  false,
                  {"for -platform \"xcb\"", "DISPLAY is not set"}},
        WindowRow{"platform_variable_xcb_without_display",
                  {},
                  {{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", "garbage"}},
                  false,
                  {"for QT_QPA_PLATFORM \"xcb\"", "\"garbage\" is no X display name"}},
        WindowRow{"platform_variable_wayland_without_compositor",
                  {},
                  {{"QT_QPA_PLATFORM", "wayland"}, {"XDG_RUNTIME_DIR", "/nonexistent"}},
                  false,
                  {"for QT_QPA_PLATFORM \"wayland\"", "WAYLAND_DISPLAY is not set"}},
        WindowRow{"platform_without_a_plugin",
                  {"-platform", "nosuchplatform"},
                  {},
                  false,
                  {"Qt has no platform plugin \"nosuchplatform\""}},
        WindowRow{"platform_for_vulkan_surfaces_only",
                  {"-platform", "vkkhrdisplay"},
                  {},
                  false,
                  {"\"vkkhrdisplay\" shows Vulkan surfaces only"}},
        WindowRow{"platform_option_offscreen", {"-platform", "offscreen"}, {}, true, {}},
        WindowRow{"platform_option_with_two_dashes", {"--platform", "offscreen"}, {}, true, {}},
        WindowRow{"platform_option_minimal", {"-platform", "minimal"}, {}, true, {}},
        WindowRow{"platform_variable_offscreen", {}, {{"QT_QPA_PLATFORM", "offscreen"}}, true, {}},
        WindowRow{"platform_variable_with_arguments",
                  {},
                  {{"QT_QPA_PLATFORM", "offscreen:fontengine=freetype"}},
                  true,
                  {}},
        WindowRow{"platform_variable_falls_back_along_its_list",
                  {},
                  {{"QT_QPA_PLATFORM", "wayland;xcb;offscreen"}},
                  true,
                  {}},
        WindowRow{"platform_option_beats_the_variable",
                  {"-platform", "offscreen"},
                  {{"QT_QPA_PLATFORM", "xcb"}},
                  true,
                  {}},
        WindowRow{"qt_options_pass",
                  {"-platform", "offscreen", "-style", "fusion", "-reverse", "-qwindowtitle", "T"},
                  {},
                  true,
                  {}}),
    [](const testing::TestParamInfo<WindowRow>& info) { return info.param.name; });

// Each launch asks for offscreen, so the definitions file is tested without any display.
TEST_F(CommandLineTest, the_window_reads_the_definitions_file_named_or_nibwick_ini_by_default) {
    EXPECT_EQ(RunWith({"-platform", "offscreen"}, {}).launch.definitionsFile, "./Nibwick.ini");
    EXPECT_EQ(
        RunWith({"-platform", "offscreen", "-d", "/tmp/other.ini"}, {}).launch.definitionsFile,
        "/tmp/other.ini");
    // The value may also be joined with an equals sign, and the option may stand before those
    // meant for Qt.
    EXPECT_EQ(
        RunWith({"--definitions=rel/x.ini", "-platform", "offscreen"}, {}).launch.definitionsFile,
        "rel/x.ini");
}

// No server has to run at :3, since offscreen needs none; the display name must still reach the
// launch unchanged.
TEST_F(CommandLineTest, the_launch_carries_the_platform_and_display_options_for_qt) {
    const RunResult run = RunWith({"--platform=offscreen", "-display", ":3"}, {});
    ASSERT_TRUE(run.launch.openWindow);
    EXPECT_EQ(run.launch.display.platform, "offscreen");
    EXPECT_EQ(run.launch.display.display, ":3");
}

// A socket that listens, where a server of some kind would.
class Listener final {
public:
    // A Unix socket at path, or in the abstract namespace.
    static Listener Unix(const std::string& path, bool abstract) {
        Listener listener(::socket(AF_UNIX, SOCK_STREAM, 0));
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // An abstract name starts after a zero byte. That byte is already there because the
        // address is zeroed above, so the path is only shifted by one.
        const std::size_t offset = abstract ? 1 : 0;
        // The path has to fit into sun_path, 108 bytes on Linux, together with the offset.
        path.copy(address.sun_path + offset, path.size());
        // The length must end with the name, because in the abstract namespace every byte it
        // covers belongs to the name. With sizeof address the trailing zeros would count, and a
        // client asking for the plain name would not find the socket. For "/tmp/.X11-unix/X50001"
        // it is 2 + 1 + 21 = 24 on Linux.
        const auto length =
            static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + path.size());
        // The outcome is kept in listening_, so a caller that depends on the socket asks
        // Listening() before it goes on.
        listener.Listen(reinterpret_cast<const sockaddr*>(&address), length);
        return listener;
    }

    // A TCP port of this machine's loopback, the first free one from first.
    static Listener Tcp(int first, int& port) {
        // Each try uses a new socket, and the destructor closes it when its port is taken. On
        // success port holds the bound number, from which the caller works out the display. After
        // 500 failures the result has no descriptor and Listening() is false.
        for (port = first; port < first + 500; ++port) {
            Listener listener(::socket(AF_INET, SOCK_STREAM, 0));
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_port = htons(static_cast<std::uint16_t>(port));
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            if (listener.Listen(reinterpret_cast<const sockaddr*>(&address), sizeof address)) {
                return listener;
            }
        }
        return Listener(-1);
    }

    // The source gives up its descriptor, so that it is closed once only. Its listening_ is copied
    // and not cleared, which is why the tests ask Listening() before they move a listener into a
    // server.
    Listener(Listener&& other) noexcept : fd_(other.fd_), listening_(other.listening_) {
        other.fd_ = -1;
    }
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;
    // Assigning would first have to close the descriptor already held; construction by move is all
    // that the servers below need.
    Listener& operator=(Listener&&) = delete;
    ~Listener() { Close(); }

    bool Listening() const { return listening_; }
    // Closing twice does nothing more, so the destructor may follow an explicit call. The file of
    // a Unix socket stays on disk, which the stale socket test relies on.
    void Close() {
        if (fd_ >= 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }

private:
    explicit Listener(int fd) : fd_(fd) {}
    bool Listen(const sockaddr* address, socklen_t length) {
        // A descriptor of -1 ends the chain before bind. With a backlog of 4, clients can connect
        // although nobody accepts them, and the tests of silent servers are built on that.
        listening_ = fd_ >= 0 && ::bind(fd_, address, length) == 0 && ::listen(fd_, 4) == 0;
        return listening_;
    }

    int fd_ = -1;
    bool listening_ = false;

public:
    // The descriptor is lent for poll and accept; the Listener still owns and closes it.
    int Fd() const { return fd_; }
};

// A display number of this process's own, far from those of real servers.
std::string OwnDisplayNumber() {
    // The result lies between 50000 and 58999. Process 12345 gives 12345 % 9000 = 3345 and so
    // display 53345.
    return std::to_string(50000 + ::getpid() % 9000);
}

// A server that takes every connection and hangs up at once, as a dead or
// refusing display does, on its own thread.
class ClosingServer final {
public:
    explicit ClosingServer(Listener listener)
        : listener_(std::move(listener)), thread_([this] { Serve(); }) {}
    ClosingServer(const ClosingServer&) = delete;
    ClosingServer& operator=(const ClosingServer&) = delete;
    // The thread has to end before the members it uses are destroyed, and destroying a std::thread
    // that is still joinable would terminate the program. The wait is about one poll timeout at
    // most.
    ~ClosingServer() {
        stop_ = true;
        thread_.join();
    }

private:
    void Serve() {
        while (!stop_) {
            pollfd waiting{listener_.Fd(), POLLIN, 0};
            // The timeout of 20 ms brings the loop back to stop_ even when no client comes. A
            // blocking accept alone would leave the destructor waiting in join.
            if (::poll(&waiting, 1, 20) > 0) {
                // Nothing is read from the client, so its handshake gets a closed connection
                // instead of a reply.
                const int client = ::accept(listener_.Fd(), nullptr, nullptr);
                if (client >= 0) {
                    ::close(client);
                }
            }
        }
    }

    Listener listener_;
    // Written by the test's thread and read by the serving thread, hence atomic.
    std::atomic<bool> stop_{false};
    // Declared last, because members are initialised in this order and Serve() uses listener_ and
    // stop_ as soon as the thread starts.
    std::thread thread_;
};

// Prefixes to put before a display number: 50001 becomes ":50001", "unix:50001" and "unix/:50001",
// which all mean a server on this machine.
const std::vector<std::string> kLocalForms = {":", "unix:", "unix/:"};

TEST(DisplayCheckTest, a_live_x_server_takes_the_client_in_every_local_form) {
    TXvfbSession xvfb;
    if (!xvfb.IsRunning()) {
        GTEST_SKIP() << "Xvfb did not start";
    }
    // Drops the leading colon, so ":99" becomes "99" and can follow any of the prefixes.
    const std::string number = xvfb.Display().substr(1);
    for (const std::string& form : kLocalForms) {
        EXPECT_EQ(XHandshake(form + number), THandshake::Accepted) << form << number;
    }
    // The ".0" picks a screen and is no part of the server's number, so the same server has to
    // answer.
    EXPECT_EQ(XHandshake(":" + number + ".0"), THandshake::Accepted);
}

TEST(DisplayCheckTest, a_socket_that_hangs_up_is_no_x_server_in_every_form) {
    const std::string number = OwnDisplayNumber();
    // The abstract name is one at which X clients on Linux look for a local server. It vanishes
    // with the socket, so no file is left to remove.
    ClosingServer local(Listener::Unix("/tmp/.X11-unix/X" + number, true));
    for (const std::string& form : kLocalForms) {
        EXPECT_EQ(XHandshake(form + number), THandshake::Failed) << form << number;
    }
    int port = 0;
    // The search starts between 8000 and 9999, depending on the process. Process 12345 starts at
    // 8345, which is display 2345.
    Listener tcp = Listener::Tcp(6000 + 2000 + ::getpid() % 2000, port);
    // Checked before the move, since without a listening port a Failed result would say nothing
    // about a server that hangs up.
    ASSERT_TRUE(tcp.Listening());
    const std::string tcpNumber = std::to_string(port - 6000);
    ClosingServer remote(std::move(tcp));
    // The same port as a host name, as an address with a screen number, and with the protocol in
    // front.
    for (const std::string& display : {"localhost:" + tcpNumber, "127.0.0.1:" + tcpNumber + ".0",
                                       "tcp/localhost:" + tcpNumber}) {
        EXPECT_EQ(XHandshake(display), THandshake::Failed) << display;
    }
}

TEST_F(CommandLineTest, a_stale_x_socket_file_is_no_x_server) {
    // State: the socket file of a server that has gone, nobody listening.
    const std::string number = OwnDisplayNumber();
    const std::string path = "/tmp/.X11-unix/X" + number;
    // Binding creates the file and closing the descriptor does not remove it, so the path stays
    // behind with nobody listening.
    Listener::Unix(path, false).Close();
    // Without the file the checks below would only show what happens when there is no socket at
    // all.
    ASSERT_EQ(::access(path.c_str(), F_OK), 0);
    EXPECT_EQ(XHandshake(":" + number), THandshake::Failed);
    // The same state seen from the command line, where the message has to name the option and not
    // DISPLAY.
    const RunResult run = RunWith({"-display", ":" + number}, {});
    EXPECT_FALSE(run.launch.openWindow);
    EXPECT_NE(run.err.find("no X server answers at -display"), std::string::npos) << run.err;
    ::unlink(path.c_str());
}

TEST(DisplayCheckTest, a_server_that_never_answers_is_given_up_on_in_time) {
    // State: a socket that takes connections into its backlog and never
    // reads them, as a stopped server does.
    const std::string number = OwnDisplayNumber();
    // The listener has to live to the end of the test: once closed it would refuse connections,
    // and the result would be Failed instead of Silent.
    Listener listener = Listener::Unix("/tmp/.X11-unix/X" + number, true);
    ASSERT_TRUE(listener.Listening());
    EXPECT_EQ(XHandshake(":" + number), THandshake::Silent);
    // No platform is asked for and the environment is empty, so the display option alone decides
    // which server is tried.
    const std::optional<std::string> why =
        WhyNoDisplay({std::nullopt, ":" + number}, FakeEnvironment({}));
    ASSERT_TRUE(why);
    EXPECT_NE(why->find("does not answer within"), std::string::npos) << *why;
}

TEST_F(CommandLineTest, display_option_names_the_server_when_display_is_unset) {
    // State: DISPLAY unset, an X server running. Action: -display names it.
    TXvfbSession xvfb;
    if (!xvfb.IsRunning()) {
        GTEST_SKIP() << "Xvfb did not start";
    }
    const std::string number = xvfb.Display().substr(1);
    EXPECT_TRUE(RunWith({"-display", ":" + number}, {}).launch.openWindow);
    // Here xcb is asked for by name, and the display option is written with two dashes.
    EXPECT_TRUE(RunWith({"--display", ":" + number, "-platform", "xcb"}, {}).launch.openWindow);
    // The option wins over a DISPLAY that names no server.
    EXPECT_TRUE(RunWith({"-display", ":" + number}, kNoDisplay).launch.openWindow);
}

// A Wayland compositor as far as a client's first round trip goes: it
// answers every wl_display.sync with the callback's done and delete_id.
class FakeCompositor final {
public:
    explicit FakeCompositor(Listener listener)
        : listener_(std::move(listener)), thread_([this] { Serve(); }) {}
    FakeCompositor(const FakeCompositor&) = delete;
    FakeCompositor& operator=(const FakeCompositor&) = delete;
    // Serve() adds to clients_ without a lock, so the descriptors are closed only after the thread
    // has been joined.
    ~FakeCompositor() {
        stop_ = true;
        thread_.join();
        for (const int client : clients_) {
            ::close(client);
        }
    }

private:
    // In the Wayland protocol object 1 is the wl_display and its request 0 is sync. A message is
    // an 8-byte header and, here, one 4-byte argument, which makes 12 bytes.
    static constexpr std::uint32_t kDisplayObject = 1;
    static constexpr std::uint32_t kSyncRequest = 0;
    static constexpr std::uint32_t kMessageBytes = 12;

    void Serve() {
        while (!stop_) {
            // Built anew in every round because clients_ grows. Entry 0 is the listening socket
            // and the clients follow from entry 1.
            std::vector<pollfd> waiting{{listener_.Fd(), POLLIN, 0}};
            for (const int client : clients_) {
                waiting.push_back({client, POLLIN, 0});
            }
            if (::poll(waiting.data(), waiting.size(), 20) <= 0) {
                continue;
            }
            if ((waiting[0].revents & POLLIN) != 0) {
                const int client = ::accept(listener_.Fd(), nullptr, nullptr);
                if (client >= 0) {
                    clients_.push_back(client);
                }
            }
            // The loop runs over the polled entries and not over clients_, so a client accepted
            // just above has its turn in the next round.
            for (std::size_t i = 1; i < waiting.size(); ++i) {
                if ((waiting[i].revents & POLLIN) != 0) {
                    Answer(waiting[i].fd);
                }
            }
        }
    }

    static void Answer(int client) {
        std::uint32_t request[3];
        // Only a whole 12-byte message is answered. End of file gives 0, and an error gives -1,
        // which becomes a huge unsigned number in this comparison, so both return here.
        if (::read(client, request, sizeof request) != sizeof request) {
            return;
        }
        // The second word holds the message size in its upper 16 bits and the request number in
        // its lower 16, hence the mask.
        if (request[0] == kDisplayObject && (request[1] & 0xFFFFU) == kSyncRequest) {
            const std::uint32_t callback = request[2];
            // Two events in one write: done (event 0) on the callback the client named, then
            // delete_id (event 1) on the display for that same id. Their second words are
            // 0x000C0000 and 0x000C0001, size 12 above the event number.
            const std::uint32_t replies[6] = {
                callback,       kMessageBytes << 16U,        0,
                kDisplayObject, (kMessageBytes << 16U) | 1U, callback};
            EXPECT_EQ(::write(client, replies, sizeof replies),
                      static_cast<ssize_t>(sizeof replies));
        }
    }

    Listener listener_;
    std::vector<int> clients_;
    std::atomic<bool> stop_{false};
    // Declared last for the same reason as in ClosingServer: Serve() needs the other members
    // ready.
    std::thread thread_;
};

TEST(DisplayCheckTest, a_wayland_compositor_that_answers_counts_as_a_display) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.filePath(QStringLiteral("wayland-test")).toStdString();
    {
        Listener listener = Listener::Unix(path, false);
        ASSERT_TRUE(listener.Listening());
        FakeCompositor compositor(std::move(listener));
        EXPECT_EQ(WaylandHandshake(path), THandshake::Accepted);
        // An absolute path in WAYLAND_DISPLAY is enough by itself; the plain name below needs
        // XDG_RUNTIME_DIR to complete it.
        EXPECT_TRUE(DisplayReachable(FakeEnvironment({{"WAYLAND_DISPLAY", path}})));
        EXPECT_TRUE(DisplayReachable(FakeEnvironment(
            {{"WAYLAND_DISPLAY", "wayland-test"}, {"XDG_RUNTIME_DIR", dir.path().toStdString()}})));
        // An empty result means there is nothing to complain about, so the platform can start.
        EXPECT_FALSE(WhyNoDisplay({std::string("wayland"), std::nullopt},
                                  FakeEnvironment({{"WAYLAND_DISPLAY", path}})));
    }
    // The block has ended the compositor, but its socket file is still in the directory. A file
    // alone must not count as a display.
    EXPECT_FALSE(DisplayReachable(FakeEnvironment({{"WAYLAND_DISPLAY", path}})));
}

TEST(DisplayCheckTest, a_wayland_socket_that_hangs_up_or_never_answers_is_no_compositor) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string closing = dir.filePath(QStringLiteral("closing")).toStdString();
    {
        // The temporary listener moves into the server, which is gone at the end of this block,
        // before the silent case begins.
        ClosingServer server(Listener::Unix(closing, false));
        EXPECT_EQ(WaylandHandshake(closing), THandshake::Failed);
    }
    // A socket that takes connections into its backlog, as a stopped
    // compositor's does.
    const std::string silent = dir.filePath(QStringLiteral("silent")).toStdString();
    Listener listener = Listener::Unix(silent, false);
    ASSERT_TRUE(listener.Listening());
    const std::optional<std::string> why = WhyNoDisplay(
        {std::string("wayland"), std::nullopt}, FakeEnvironment({{"WAYLAND_DISPLAY", silent}}));
    ASSERT_TRUE(why);
    // Wayland is asked for by name, so the message has to speak of the compositor and of the
    // variable that led to it.
    EXPECT_NE(why->find("the Wayland compositor at WAYLAND_DISPLAY"), std::string::npos) << *why;
    EXPECT_NE(why->find("does not answer within"), std::string::npos) << *why;
}

TEST(DisplayCheckTest, qt_picks_wayland_first_in_a_wayland_session_outside_gnome) {
    // State: a live compositor and no X server.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.filePath(QStringLiteral("wayland-test")).toStdString();
    Listener listener = Listener::Unix(path, false);
    ASSERT_TRUE(listener.Listening());
    FakeCompositor compositor(std::move(listener));
    // Neither option is given and DISPLAY is not set, so only the compositor can make this
    // succeed.
    EXPECT_FALSE(WhyNoDisplay({}, FakeEnvironment({{"WAYLAND_DISPLAY", path}})));
    // Under GNOME Qt keeps to X11, which is not there.
    EXPECT_TRUE(WhyNoDisplay(
        {}, FakeEnvironment({{"WAYLAND_DISPLAY", path}, {"XDG_CURRENT_DESKTOP", "ubuntu:GNOME"}})));
}

} // namespace
} // namespace flagmill::test
