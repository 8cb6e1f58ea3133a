/*
 * Decides whether a Qt platform can start by connecting to the sockets it would use and closing
 * them again at once. WhyNoDisplay settles on a list of platform names, splits it with
 * PlatformNames and puts each name to WhyPlatformFails, which passes xcb on to WhyNoX and Wayland
 * to WhyNoWayland. In these checks an empty optional means success and a string is the reason for
 * failure; the first success ends the search, and otherwise the reasons are joined into one
 * message. Variables are read through the TEnvironment passed in, and nothing is remembered
 * between calls.
 */
#include "cli/DisplayCheck.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace flagmill {

namespace {

// A prefix rather than a directory: the display number is appended directly, so display 1 gives
// "/tmp/.X11-unix/X1". The same text serves as the abstract socket name.
const std::string kXSocketDir = "/tmp/.X11-unix/X";
const std::string kDefaultWaylandDisplay = "wayland-0";
// Display n listens on TCP port 6000 + n, so display 10 is port 6010.
constexpr unsigned long kXTcpPort = 6000;
// Display numbers above 59535 would pass this port, so they are never tried over TCP.
constexpr unsigned long kLastPort = 65535;
// A display that does not answer within this time would leave the window
// waiting as long; a live one answers in well under a millisecond.
constexpr int kConnectTimeoutMs = 2000;

// Used only when Qt makes its own pick; a platform that was asked for by name gets a message
// naming where the request came from.
const char* const kNoDisplayText =
    "no display: neither DISPLAY (X11) nor WAYLAND_DISPLAY (Wayland) names one that can be "
    "reached";
const char* const kOffscreenHint = "; set one, or start with -platform offscreen";

// Platforms that draw into memory, and those that drive hardware
// themselves, which only the toolkit can judge.
const std::vector<std::string> kNoDisplayPlatforms = {"offscreen", "minimal"};
// These are reported as able to start without any probe.
const std::vector<std::string> kHardwarePlatforms = {"eglfs", "linuxfb", "minimalegl", "vnc",
                                                     "vkkhrdisplay"};

// Folds an unset variable and an empty one into the same empty string, so callers test only for
// empty().
std::string Value(const TEnvironment& environment, const char* name) {
    return environment(name).value_or(std::string());
}

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

std::string Lowered(std::string text) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char above 127 can be.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Connects fd to address, waiting at most kConnectTimeoutMs.
bool ConnectsInTime(int fd, const sockaddr* address, socklen_t length) {
    // Non-blocking mode lets connect return at once, so that poll can bound the wait. The mode
    // stays set on fd, which both callers close straight afterwards.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) < 0) {
        return false;
    }
    if (::connect(fd, address, length) == 0) {
        return true;
    }
    if (errno != EINPROGRESS && errno != EAGAIN) {
        return false;
    }
    // The connection is still being made; the socket turns writable once the attempt has ended,
    // whichever way it went.
    pollfd waiting{fd, POLLOUT, 0};
    int ready = 0;
    // An interrupting signal says nothing about the peer, so the wait starts again instead of
    // counting as a failure.
    do {
        ready = ::poll(&waiting, 1, kConnectTimeoutMs);
    } while (ready < 0 && errno == EINTR);
    if (ready <= 0) {
        return false;
    }
    // A refused connection also ends the poll, so only SO_ERROR tells success (0) from failure
    // (ECONNREFUSED, for one).
    int error = 0;
    socklen_t size = sizeof error;
    return ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
}

// Connects to a Unix socket at path, or in the abstract namespace when
// abstract is set, and hangs up at once.
bool UnixConnects(const std::string& path, bool abstract) {
    // Zeroed in full, which supplies both the leading zero byte that marks an abstract name and
    // the terminator after an ordinary path.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::size_t offset = abstract ? 1 : 0;
    // With Linux's 108-byte sun_path, a path may have up to 107 characters and an abstract name
    // 106. A longer one is refused rather than cut, since a cut name would be a different socket.
    if (path.size() + offset >= sizeof(address.sun_path)) {
        return false;
    }
    std::memcpy(address.sun_path + offset, path.data(), path.size());
    // An abstract name is delimited by this length alone, so counting the zero bytes behind it
    // would name another socket. "/tmp/.X11-unix/X0" has 17 characters; with the 2 bytes before
    // sun_path on Linux and the leading zero, the length is 20.
    const auto length =
        static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + path.size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return false;
    }
    const bool connected = ConnectsInTime(fd, reinterpret_cast<const sockaddr*>(&address), length);
    ::close(fd);
    return connected;
}

// Tries the addresses the host resolves to, IPv4 and IPv6 alike, until one connects. The time
// limit applies to each address separately.
bool TcpConnects(const std::string& host, unsigned long port) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) {
        return false;
    }
    bool connected = false;
    for (const addrinfo* address = found; address != nullptr && !connected;
         address = address->ai_next) {
        const int fd =
            ::socket(address->ai_family, address->ai_socktype | SOCK_CLOEXEC, address->ai_protocol);
        if (fd >= 0) {
            connected = ConnectsInTime(fd, address->ai_addr, address->ai_addrlen);
            ::close(fd);
        }
    }
    ::freeaddrinfo(found);
    return connected;
}

// A DISPLAY value as X's client library reads it.
struct TXDisplayName final {
    // Set last, once everything has parsed. While it is false the other fields may be partly
    // filled, so check it before using them.
    bool valid = false;
    std::string protocol;
    std::string host;
    unsigned long number = 0;
};

// At most nine digits pass, so the std::stoul in ParseXDisplay can neither throw nor overflow,
// even with a 32-bit unsigned long.
bool AllDigits(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos &&
           text.size() < 10;
}

// "tcp/box:10.1" gives protocol "tcp", host "box" and number 10. The screen must be digits when a
// dot is present, but it is not kept, as it plays no part in connecting.
TXDisplayName ParseXDisplay(const std::string& display) {
    TXDisplayName name;
    std::string rest = display;
    const std::size_t slash = rest.rfind('/');
    if (slash != std::string::npos) {
        name.protocol = Lowered(rest.substr(0, slash));
        rest = rest.substr(slash + 1);
    }
    // The last colon is the separator because an IPv6 host has colons of its own: "[::1]:0" splits
    // into "[::1]" and "0".
    const std::size_t colon = rest.rfind(':');
    if (colon == std::string::npos) {
        return name;
    }
    name.host = rest.substr(0, colon);
    // The brackets only set the address apart from the display number; getaddrinfo takes the bare
    // "::1".
    if (name.host.size() >= 2 && name.host.front() == '[' && name.host.back() == ']') {
        name.host = name.host.substr(1, name.host.size() - 2);
    }
    const std::string numbers = rest.substr(colon + 1);
    const std::size_t dot = numbers.find('.');
    // Without a dot, find gives npos and substr takes the whole text. ":0." fails below, because
    // its screen is empty.
    const std::string number = numbers.substr(0, dot);
    if (!AllDigits(number) || (dot != std::string::npos && !AllDigits(numbers.substr(dot + 1)))) {
        return name;
    }
    name.number = std::stoul(number);
    name.valid = true;
    return name;
}

bool XServerAnswers(const TXDisplayName& name) {
    // The sum cannot wrap, as the parsed number stays below 1000000000.
    const bool tcpPort = kXTcpPort + name.number <= kLastPort;
    // Both ":0" and "unix:0" mean the local sockets, but only the first, with neither protocol nor
    // host, may go on to TCP.
    const bool local = (name.protocol.empty() || name.protocol == "unix") &&
                       (name.host.empty() || name.host == "unix");
    if (local) {
        const std::string socket = kXSocketDir + std::to_string(name.number);
        // The abstract socket is tried before the one in the file system; either is enough.
        if (UnixConnects(socket, true) || UnixConnects(socket, false)) {
            return true;
        }
        // As the X library does, ":n" falls back on TCP to this machine.
        return name.protocol.empty() && name.host.empty() && tcpPort &&
               TcpConnects("localhost", kXTcpPort + name.number);
    }
    return tcpPort && TcpConnects(name.host, kXTcpPort + name.number);
}

// Nothing when the X display answers, else why not.
std::optional<std::string> WhyNoX(const std::string& display, const std::string& source) {
    if (display.empty()) {
        return source + " is not set";
    }
    // Parsed here only to tell a malformed name from a silent server; XDisplayAnswers parses the
    // text again for itself.
    if (!ParseXDisplay(display).valid) {
        return source + " " + Quoted(display) + " is no X display name";
    }
    if (!XDisplayAnswers(display)) {
        return "no X server answers at " + source + " " + Quoted(display);
    }
    return std::nullopt;
}

// Nothing when a Wayland compositor answers, else why not.
std::optional<std::string> WhyNoWayland(const TEnvironment& environment) {
    // This variable holds the number of an already connected descriptor, so there is no address to
    // probe. It is looked at before WAYLAND_DISPLAY, as in Wayland's client library.
    if (!Value(environment, "WAYLAND_SOCKET").empty()) {
        return std::nullopt; // a connection handed down by the compositor
    }
    std::string name = Value(environment, "WAYLAND_DISPLAY");
    // Qt tries Wayland's default socket in a Wayland session without the variable.
    if (name.empty() && Value(environment, "XDG_SESSION_TYPE") == "wayland") {
        name = kDefaultWaylandDisplay;
    }
    if (name.empty()) {
        return std::string("WAYLAND_DISPLAY is not set");
    }
    std::string path = name;
    // An absolute name is the socket's path as it stands. Any other is joined to the runtime
    // directory: "wayland-0" under "/run/user/1000" becomes "/run/user/1000/wayland-0". The name
    // is known not to be empty here, so front() is valid.
    if (path.front() != '/') {
        const std::string runtimeDir = Value(environment, "XDG_RUNTIME_DIR");
        if (runtimeDir.empty()) {
            return "WAYLAND_DISPLAY " + Quoted(name) + " needs XDG_RUNTIME_DIR, which is not set";
        }
        path = runtimeDir + "/" + path;
    }
    if (!UnixConnects(path, false)) {
        return "no Wayland compositor answers at WAYLAND_DISPLAY " + Quoted(name);
    }
    return std::nullopt;
}

// Qt's own pick without a chosen platform.
std::string DefaultPlatforms(const TEnvironment& environment) {
    const bool waylandSession = !Value(environment, "WAYLAND_DISPLAY").empty() ||
                                Value(environment, "XDG_SESSION_TYPE") == "wayland";
    // A substring search after lowering, because the variable can hold a list such as
    // "ubuntu:GNOME".
    const bool gnome =
        Lowered(Value(environment, "XDG_CURRENT_DESKTOP")).find("gnome") != std::string::npos ||
        Lowered(Value(environment, "XDG_SESSION_DESKTOP")).find("gnome") != std::string::npos;
    // The order matters: Wayland is tried first and xcb is what remains when it fails.
    return waylandSession && !gnome ? "wayland;xcb" : "xcb";
}

// Nothing when the platform of that name can start, else why not.
std::optional<std::string> WhyPlatformFails(const std::string& platform,
                                            const TDisplayChoice& choice,
                                            const TEnvironment& environment) {
    // Expects a name already in lower case, as PlatformNames delivers it; all comparisons here are
    // exact.
    if (Contains(kNoDisplayPlatforms, platform) || Contains(kHardwarePlatforms, platform)) {
        return std::nullopt;
    }
    if (platform == "xcb") {
        // A given -display replaces DISPLAY entirely, even when it is empty, and the reason then
        // names -display as its source.
        return choice.display ? WhyNoX(*choice.display, "-display")
                              : WhyNoX(Value(environment, "DISPLAY"), "DISPLAY");
    }
    if (platform == "wayland" || platform == "wayland-egl") {
        return WhyNoWayland(environment);
    }
    return "Qt has no platform plugin " + Quoted(platform);
}

// "Wayland:x;;xcb" gives "wayland" and "xcb": arguments after the colon are cut off and empty
// entries dropped.
std::vector<std::string> PlatformNames(const std::string& list) {
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start <= list.size()) {
        // Without a further ";" find returns npos, which min turns into the end of the list; start
        // then becomes size + 1 and ends the loop.
        const std::size_t end = std::min(list.find(';', start), list.size());
        const std::string entry = list.substr(start, end - start);
        const std::string name = Lowered(entry.substr(0, entry.find(':')));
        if (!name.empty()) {
            names.push_back(name);
        }
        start = end + 1;
    }
    return names;
}

} // namespace

TEnvironment ProcessEnvironment() {
    return [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        if (value == nullptr) {
            return std::nullopt;
        }
        // Copied, because the pointer from getenv may stop being valid when the environment
        // changes.
        return std::string(value);
    };
}

// A malformed name is answered with false before any socket is opened.
bool XDisplayAnswers(const std::string& display) {
    const TXDisplayName name = ParseXDisplay(display);
    return name.valid && XServerAnswers(name);
}

bool DisplayReachable(const TEnvironment& environment) {
    return XDisplayAnswers(Value(environment, "DISPLAY")) || !WhyNoWayland(environment);
}

std::optional<std::string> WhyNoDisplay(const TDisplayChoice& choice,
                                        const TEnvironment& environment) {
    // Stays empty when the list is Qt's own pick, which selects the form of the message at the
    // end.
    std::string source;
    std::string list;
    // A given -platform wins even when its value is empty, whereas an empty QT_QPA_PLATFORM counts
    // as unset.
    if (choice.platform) {
        source = "-platform";
        list = *choice.platform;
    } else if (!Value(environment, "QT_QPA_PLATFORM").empty()) {
        source = "QT_QPA_PLATFORM";
        list = Value(environment, "QT_QPA_PLATFORM");
    } else {
        list = DefaultPlatforms(environment);
    }
    const std::vector<std::string> platforms = PlatformNames(list);
    std::string details;
    for (const std::string& platform : platforms) {
        const std::optional<std::string> why = WhyPlatformFails(platform, choice, environment);
        if (!why) {
            return std::nullopt; // the first that starts wins
        }
        details += (details.empty() ? "" : ", ") + *why;
    }
    if (source.empty()) {
        // Qt's own pick: name both ways to a display.
        if (!Contains(platforms, "wayland")) {
            // With "xcb" alone as the pick, the loop above never put the question to Wayland.
            details += ", " + WhyNoWayland(environment).value_or("");
        }
        return std::string(kNoDisplayText) + " (" + details + ")" + kOffscreenHint;
    }
    // Reached when the list holds no name at all, such as ";": the loop then had nothing to try
    // and left no reason.
    if (details.empty()) {
        details = "no platform named";
    }
    return "no display for " + source + " " + Quoted(list) + ": " + details + kOffscreenHint;
}

} // namespace flagmill
