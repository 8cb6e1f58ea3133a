#include "cli/DisplayCheck.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace flagmill {

namespace {

const std::string kXSocketDir = "/tmp/.X11-unix/X";
const std::string kDefaultWaylandDisplay = "wayland-0";

std::string Value(const TEnvironment& environment, const char* name) {
    return environment(name).value_or(std::string());
}

// Connects to a Unix socket at path, or in the abstract namespace when
// abstract is set, and hangs up at once.
bool Connects(const std::string& path, bool abstract) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::size_t offset = abstract ? 1 : 0;
    if (path.size() + offset >= sizeof(address.sun_path)) {
        return false;
    }
    std::memcpy(address.sun_path + offset, path.data(), path.size());
    const auto length =
        static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + path.size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return false;
    }
    const bool connected = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0;
    ::close(fd);
    return connected;
}

// DISPLAY is [host]:number[.screen]; a local one listens on the socket of
// that number, in the abstract namespace or in /tmp/.X11-unix.
bool XServerReachable(const std::string& display) {
    if (display.empty()) {
        return false;
    }
    const std::size_t colon = display.rfind(':');
    if (colon == std::string::npos) {
        return true; // a form only the toolkit knows
    }
    const std::string host = display.substr(0, colon);
    if (!host.empty() && host != "unix") {
        return true; // another host, or a socket path: not ours to judge
    }
    const std::string rest = display.substr(colon + 1);
    const std::string number = rest.substr(0, rest.find('.'));
    if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    const std::string socket = kXSocketDir + number;
    return Connects(socket, true) || Connects(socket, false);
}

bool WaylandReachable(const TEnvironment& environment) {
    if (!Value(environment, "WAYLAND_SOCKET").empty()) {
        return true; // a connection handed down by the compositor
    }
    std::string name = Value(environment, "WAYLAND_DISPLAY");
    // Qt tries Wayland's default socket in a Wayland session without the variable.
    if (name.empty() && Value(environment, "XDG_SESSION_TYPE") == "wayland") {
        name = kDefaultWaylandDisplay;
    }
    if (name.empty()) {
        return false;
    }
    if (name.front() != '/') {
        const std::string runtimeDir = Value(environment, "XDG_RUNTIME_DIR");
        if (runtimeDir.empty()) {
            return false;
        }
        name = runtimeDir + "/" + name;
    }
    return Connects(name, false);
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

bool DisplayReachable(const TEnvironment& environment) {
    return XServerReachable(Value(environment, "DISPLAY")) || WaylandReachable(environment);
}

} // namespace flagmill
