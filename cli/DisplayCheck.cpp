/*
 * Finds out whether Qt could open a window by trying the display connections themselves.
 * WhyNoDisplay turns the command line and the environment into an ordered list of platform names
 * and asks WhyPlatformFails about each until one gives no reason. For xcb and wayland that ends in
 * a handshake run in a forked child, which loads the client library, connects, and sends its
 * outcome back as one byte through a pipe. Reasons travel as optional strings in which nothing
 * means success, so those of several failed platforms can be joined into one message.
 */
#include "cli/DisplayCheck.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <functional>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "cli/ReadableText.h"

namespace flagmill {

namespace {

// Opened by name at run time, so that a missing library becomes the answer NoClientLibrary with a
// message of its own.
const char* const kXClientLibrary = "libxcb.so.1";
const char* const kWaylandClientLibrary = "libwayland-client.so.0";
const std::string kDefaultWaylandDisplay = "wayland-0";
// A display that does not answer within this time would leave the window
// waiting as long; a live one answers in well under a millisecond.
constexpr int kConnectTimeoutMs = 2000;

// Used when neither -platform nor QT_QPA_PLATFORM chose anything; the reason for each platform
// tried follows in parentheses.
const char* const kNoDisplayText =
    "no display: neither DISPLAY (X11) nor WAYLAND_DISPLAY (Wayland) names one that can be "
    "reached";
// Starts with the semicolon because it is appended straight to the end of both forms of the
// message.
const char* const kOffscreenHint = "; set one, or start with -platform offscreen";

// Platforms that draw into memory, and those that drive hardware
// themselves, which only the toolkit can judge.
const std::vector<std::string> kNoDisplayPlatforms = {"offscreen", "minimal"};
// WhyPlatformFails passes these untested, so such a name ends the search through a platform list
// as a success, whatever stands after it.
const std::vector<std::string> kHardwarePlatforms = {"eglfs", "linuxfb", "minimalegl", "vnc"};
// Platforms that show Vulkan surfaces alone, never a window of widgets.
const std::vector<std::string> kVulkanOnlyPlatforms = {"vkkhrdisplay"};

// Makes an unset variable and one set to nothing the same, so callers need only test for empty.
std::string Value(const TEnvironment& environment, const char* name) {
    return environment(name).value_or(std::string());
}

std::string Lowered(std::string text) {
    // The parameter is unsigned char because std::tolower is undefined for the negative values a
    // plain char can hold.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// A DISPLAY value as X's client library reads it.
struct TXDisplayName final {
    // Set last, once every part has passed; while it is false the other fields may be partly
    // filled.
    bool valid = false;
    std::string protocol;
    std::string host;
    unsigned long number = 0;
};

// At most nine digits, so the largest value is 999999999 and std::stoul can neither overflow nor
// throw on it.
bool AllDigits(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos &&
           text.size() < 10;
}

// Cuts the name from its ends inward. "tcp/[::1]:10.0" gives protocol "tcp", then host "::1" with
// its brackets taken off, then number 10; the screen "0" is checked but not kept. ":0" is valid
// with an empty host, and a name without a colon is not valid.
TXDisplayName ParseXDisplay(const std::string& display) {
    TXDisplayName name;
    std::string rest = display;
    const std::size_t slash = rest.rfind('/');
    if (slash != std::string::npos) {
        name.protocol = Lowered(rest.substr(0, slash));
        rest = rest.substr(slash + 1);
    }
    // The last colon is the one before the number, as an IPv6 host has colons of its own.
    const std::size_t colon = rest.rfind(':');
    if (colon == std::string::npos) {
        return name;
    }
    name.host = rest.substr(0, colon);
    if (name.host.size() >= 2 && name.host.front() == '[' && name.host.back() == ']') {
        name.host = name.host.substr(1, name.host.size() - 2);
    }
    const std::string numbers = rest.substr(colon + 1);
    const std::size_t dot = numbers.find('.');
    const std::string number = numbers.substr(0, dot);
    // Without a dot, the number is all that follows the colon. With one, the screen must have
    // digits too, so ":0." is refused.
    if (!AllDigits(number) || (dot != std::string::npos && !AllDigits(numbers.substr(dot + 1)))) {
        return name;
    }
    name.number = std::stoul(number);
    name.valid = true;
    return name;
}

// Runs attempt in a child process: a server that takes the connection and
// never answers (a stopped one) costs at most kConnectTimeoutMs, and no
// failure of the client library reaches this process. The libraries are
// loaded only there, once the window is to open.
THandshake InChildWithDeadline(const std::function<THandshake()>& attempt) {
    int result[2];
    if (::pipe2(result, O_CLOEXEC) != 0) {
        return THandshake::Failed;
    }
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(result[0]);
        ::close(result[1]);
        return THandshake::Failed;
    }
    // The child leaves through _exit, so that exit handlers and unwritten stdio buffers inherited
    // from the parent do not run or get written a second time. The outcome fits one char because
    // THandshake is built on std::uint8_t.
    if (child == 0) {
        ::close(result[0]);
        const char outcome = static_cast<char>(attempt());
        while (::write(result[1], &outcome, 1) < 0 && errno == EINTR) {
        }
        ::_exit(0);
    }
    ::close(result[1]);
    // This process must have closed its own write end by now. Then a child that dies without
    // writing closes the last one, and poll returns at once; with a copy still open here the wait
    // would run to the timeout.
    pollfd waiting{result[0], POLLIN, 0};
    int ready = 0;
    do {
        ready = ::poll(&waiting, 1, kConnectTimeoutMs);
    } while (ready < 0 && errno == EINTR);
    char outcome = static_cast<char>(THandshake::Failed);
    // Silent stands when poll returns without anything to read; the child may then still be
    // waiting for the server, so it is killed.
    THandshake handshake = THandshake::Silent;
    if (ready > 0) {
        // A byte is the child's answer. End of file means the child ended before it had one, for
        // instance by a crash inside the client library, and counts as Failed.
        handshake = ::read(result[0], &outcome, 1) == 1 ? static_cast<THandshake>(outcome)
                                                        : THandshake::Failed;
    } else {
        ::kill(child, SIGKILL);
    }
    ::close(result[0]);
    // Collects the child on every path, as it would otherwise stay behind as a zombie.
    while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
    return handshake;
}

// Null when the library lacks the symbol, so each caller checks before calling. Nothing checks the
// type given here against the C declaration; the two must be kept equal by hand.
template <typename Function> Function Symbol(void* library, const char* name) {
    return reinterpret_cast<Function>(::dlsym(library, name));
}

// The X connection setup as the toolkit makes it, Xauthority cookie and all.
THandshake XConnectionSetup(const std::string& display) {
    // RTLD_NOW makes a library with unresolved symbols fail here and not in the middle of a call.
    // It is not closed again, since this runs only in the child, which ends right after.
    void* library = ::dlopen(kXClientLibrary, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        return THandshake::NoClientLibrary;
    }
    const auto connect = Symbol<void* (*)(const char*, int*)>(library, "xcb_connect");
    const auto hasError = Symbol<int (*)(void*)>(library, "xcb_connection_has_error");
    const auto disconnect = Symbol<void (*)(void*)>(library, "xcb_disconnect");
    if (connect == nullptr || hasError == nullptr || disconnect == nullptr) {
        return THandshake::NoClientLibrary;
    }
    // xcb_connect returns a connection object even when it fails, so the error has to be asked for
    // separately, and the object is released in either case.
    void* connection = connect(display.c_str(), nullptr);
    const THandshake handshake =
        hasError(connection) == 0 ? THandshake::Accepted : THandshake::Failed;
    disconnect(connection);
    return handshake;
}

// A Wayland connection and one round trip: the compositor must answer.
THandshake WaylandRoundTrip(const std::string& path) {
    void* library = ::dlopen(kWaylandClientLibrary, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        return THandshake::NoClientLibrary;
    }
    const auto connect = Symbol<void* (*)(const char*)>(library, "wl_display_connect");
    const auto roundTrip = Symbol<int (*)(void*)>(library, "wl_display_roundtrip");
    const auto disconnect = Symbol<void (*)(void*)>(library, "wl_display_disconnect");
    if (connect == nullptr || roundTrip == nullptr || disconnect == nullptr) {
        return THandshake::NoClientLibrary;
    }
    void* display = connect(path.c_str());
    if (display == nullptr) {
        return THandshake::Failed;
    }
    // A connect alone can succeed against a stopped compositor, as the kernel queues it; the round
    // trip waits for a reply. It returns the number of events dispatched, so 0 is a success and
    // only a negative value a failure.
    const THandshake handshake =
        roundTrip(display) >= 0 ? THandshake::Accepted : THandshake::Failed;
    disconnect(display);
    return handshake;
}

// Nothing when the X display answers, else why not.
std::optional<std::string> WhyNoX(const std::string& display, const std::string& source) {
    if (display.empty()) {
        return source + " is not set";
    }
    // Checked here as well as in XHandshake, which answers Failed for a malformed name; the
    // message would then blame a server that was never asked.
    if (!ParseXDisplay(display).valid) {
        return source + " " + QuotedText(display) + " is no X display name";
    }
    switch (XHandshake(display)) {
    case THandshake::Accepted:
        return std::nullopt;
    case THandshake::Silent:
        return "the X server at " + source + " " + QuotedText(display) +
               " does not answer within " + std::to_string(kConnectTimeoutMs / 1000) + " s";
    case THandshake::NoClientLibrary:
        return std::string("the X client library ") + kXClientLibrary + " cannot be loaded";
    default:
        return "no X server answers at " + source + " " + QuotedText(display);
    }
}

// Nothing when a Wayland compositor answers, else why not.
std::optional<std::string> WhyNoWayland(const TEnvironment& environment) {
    // The variable names a descriptor that is already connected. Trying it out would use up the
    // one connection the window needs, so it is taken at its word.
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
    // An absolute name is the socket itself; any other lies in the runtime directory, so
    // "wayland-0" with "/run/user/1000" becomes "/run/user/1000/wayland-0". Calling front() relies
    // on the empty name having returned above.
    std::string path = name;
    if (path.front() != '/') {
        const std::string runtimeDir = Value(environment, "XDG_RUNTIME_DIR");
        if (runtimeDir.empty()) {
            return "WAYLAND_DISPLAY " + QuotedText(name) +
                   " needs XDG_RUNTIME_DIR, which is not set";
        }
        path = runtimeDir + "/" + path;
    }
    switch (WaylandHandshake(path)) {
    case THandshake::Accepted:
        return std::nullopt;
    case THandshake::Silent:
        return "the Wayland compositor at WAYLAND_DISPLAY " + QuotedText(name) +
               " does not answer within " + std::to_string(kConnectTimeoutMs / 1000) + " s";
    case THandshake::NoClientLibrary:
        return std::string("the Wayland client library ") + kWaylandClientLibrary +
               " cannot be loaded";
    default:
        return "no Wayland compositor answers at WAYLAND_DISPLAY " + QuotedText(name);
    }
}

// Qt's own pick without a chosen platform.
std::string DefaultPlatforms(const TEnvironment& environment) {
    const bool waylandSession = !Value(environment, "WAYLAND_DISPLAY").empty() ||
                                Value(environment, "XDG_SESSION_TYPE") == "wayland";
    // XDG_CURRENT_DESKTOP can be a list such as "ubuntu:GNOME", hence the search for a part of the
    // lowered text. With that value the answer is "xcb" even in a Wayland session.
    const bool gnome =
        Lowered(Value(environment, "XDG_CURRENT_DESKTOP")).find("gnome") != std::string::npos ||
        Lowered(Value(environment, "XDG_SESSION_DESKTOP")).find("gnome") != std::string::npos;
    return waylandSession && !gnome ? "wayland;xcb" : "xcb";
}

// Nothing when the platform of that name can start, else why not.
std::optional<std::string> WhyPlatformFails(const std::string& platform,
                                            const TDisplayChoice& choice,
                                            const TEnvironment& environment) {
    if (Contains(kNoDisplayPlatforms, platform) || Contains(kHardwarePlatforms, platform)) {
        return std::nullopt;
    }
    if (Contains(kVulkanOnlyPlatforms, platform)) {
        return QuotedText(platform) + " shows Vulkan surfaces only, not the window";
    }
    if (platform == "xcb") {
        // A given -display replaces DISPLAY altogether; DISPLAY is not tried after it fails.
        return choice.display ? WhyNoX(*choice.display, "-display")
                              : WhyNoX(Value(environment, "DISPLAY"), "DISPLAY");
    }
    if (platform == "wayland" || platform == "wayland-egl") {
        return WhyNoWayland(environment);
    }
    // Every name not dealt with above ends here, so a platform that is to be accepted must be
    // added to one of the lists or branches.
    return "Qt has no platform plugin " + QuotedText(platform);
}

// Splits at ";", drops what follows ":" in an entry, and leaves out empty names:
// "Wayland;;xcb:a=b" gives "wayland" and "xcb". The last entry has no ";", so its end is the
// list's size, and start then passes the size and ends the loop.
std::vector<std::string> PlatformNames(const std::string& list) {
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start <= list.size()) {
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
        return std::string(value);
    };
}

THandshake XHandshake(const std::string& display) {
    // A malformed name is answered without starting a child.
    if (!ParseXDisplay(display).valid) {
        return THandshake::Failed;
    }
    return InChildWithDeadline([&display] { return XConnectionSetup(display); });
}

THandshake WaylandHandshake(const std::string& path) {
    return InChildWithDeadline([&path] { return WaylandRoundTrip(path); });
}

// A silent server and a missing client library count as no answer, just like a refusal.
bool XDisplayAnswers(const std::string& display) {
    return XHandshake(display) == THandshake::Accepted;
}

bool DisplayReachable(const TEnvironment& environment) {
    // Wayland is tried only when X does not answer, so two silent servers cost both timeouts, one
    // after the other. An empty DISPLAY costs nothing, as it fails to parse.
    return XDisplayAnswers(Value(environment, "DISPLAY")) || !WhyNoWayland(environment);
}

std::optional<std::string> WhyNoDisplay(const TDisplayChoice& choice,
                                        const TEnvironment& environment) {
    std::string source;
    std::string list;
    // Tests for presence, so an empty -platform value is still the user's choice and ends in "no
    // platform named", while an empty QT_QPA_PLATFORM counts as unset.
    if (choice.platform) {
        source = "-platform";
        list = *choice.platform;
    } else if (!Value(environment, "QT_QPA_PLATFORM").empty()) {
        source = "QT_QPA_PLATFORM";
        list = Value(environment, "QT_QPA_PLATFORM");
    } else {
        // source stays empty here, which is how the code below knows that nobody chose the
        // platform.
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
            details += ", " + WhyNoWayland(environment).value_or("");
        }
        return std::string(kNoDisplayText) + " (" + details + ")" + kOffscreenHint;
    }
    if (details.empty()) {
        details = "no platform named";
    }
    return "no display for " + source + " " + QuotedText(list) + ": " + details + kOffscreenHint;
}

} // namespace flagmill
