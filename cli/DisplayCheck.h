#pragma once
// Whether the window can reach a display at all, asked before the toolkit
// starts: a platform plugin that finds no display, or no plugin of the name
// asked for, makes Qt abort the program.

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
// compositor at WAYLAND_DISPLAY. Hardware platforms (eglfs, linuxfb, …) are
// left to Qt; a name Qt has no plugin for cannot start.
std::optional<std::string> WhyNoDisplay(const TDisplayChoice& choice,
                                        const TEnvironment& environment);

// True when an X server answers at display (a DISPLAY value): a local socket
// or a TCP port that takes a connection within a short time.
bool XDisplayAnswers(const std::string& display);

// True when DISPLAY names an X server or WAYLAND_DISPLAY a Wayland compositor
// that takes a connection.
bool DisplayReachable(const TEnvironment& environment);

} // namespace flagmill
