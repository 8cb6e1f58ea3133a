#pragma once
// Whether the window can reach a display at all, asked before the toolkit
// starts: without one, Qt's platform plugin aborts the program.

#include <functional>
#include <optional>
#include <string>

namespace flagmill {

// The value of an environment variable, or nothing when it is unset.
using TEnvironment = std::function<std::optional<std::string>(const char* name)>;

// The process's own environment.
TEnvironment ProcessEnvironment();

// True when DISPLAY names an X server or WAYLAND_DISPLAY a Wayland compositor
// that takes a connection. Local sockets are tried; a display on another host
// is taken as reachable, for only the toolkit can tell.
bool DisplayReachable(const TEnvironment& environment);

} // namespace flagmill
