#pragma once
// Whether the window can reach a display at all, asked before the toolkit
// starts: a platform plugin that finds no display, or no plugin of the name
// asked for, makes Qt abort the program.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace flagmill {

// The value of an environment variable, or nothing when it is unset.
using TEnvironment = std::function<std::optional<std::string>(const char* name)>;

// The process's own environment.
TEnvironment ProcessEnvironment();

// What the command line chose for the toolkit: -platform's and -display's
// values, when given.
struct TDisplayChoice final {
    std::optional<std::string> platform;
    std::optional<std::string> display;
};

// Nothing when the platform Qt will pick can start; otherwise the one-line
// message, without its line end. The platform is -platform's, else
// QT_QPA_PLATFORM's (a list separated by ";", each name with ":" arguments,
// the first that starts wins), else Qt's own pick: "wayland;xcb" in a Wayland
// session outside GNOME, "xcb" elsewhere. offscreen and minimal need no
// display; xcb needs an X server that answers at -display or DISPLAY
// ([protocol/][host]:number[.screen], local sockets and TCP alike); wayland a
// compositor that answers at WAYLAND_DISPLAY. Hardware platforms (eglfs, linuxfb, …) are
// left to the window's program, which reports one that cannot start in the
// same one line; a name Qt has no plugin for cannot start.
std::optional<std::string> WhyNoDisplay(const TDisplayChoice& choice,
                                        const TEnvironment& environment);

// How a display server answered the connection that the window's toolkit
// will make: it took the client, refused or closed the connection (or there
// is none), did not answer within two seconds, or the client library is
// missing.
enum class THandshake : std::uint8_t { Accepted, Failed, Silent, NoClientLibrary };
// The X connection setup at display (a DISPLAY value), with the Xauthority
// cookie as the toolkit sends it.
THandshake XHandshake(const std::string& display);
// A connection to the Wayland compositor at the socket path, and one round
// trip.
THandshake WaylandHandshake(const std::string& path);

// True when the X server at display accepts a client.
bool XDisplayAnswers(const std::string& display);

// True when DISPLAY names an X server or WAYLAND_DISPLAY a Wayland compositor
// that takes a client.
bool DisplayReachable(const TEnvironment& environment);

} // namespace flagmill
