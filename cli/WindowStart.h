#pragma once
// The window is a program of its own, so that the command line loads no
// toolkit: this program starts it in its own place (exec), with the checked
// definitions file and Qt's options, its name still "flagmill".

#include <ostream>
#include <string>
#include <vector>

#include "cli/CommandLine.h"

namespace flagmill {

// Where the window's program may be, for this program at selfPath: beside
// it (the build tree), then where the install puts it.
std::vector<std::string> WindowProgramPlaces(const std::string& selfPath);

// The window program's arguments: its name, the definitions file, then Qt's
// options.
std::vector<std::string> WindowArguments(const TLaunch& launch);

// Replaces this process with the window; returns only when that failed,
// with the exit code after a message on err.
int StartWindow(const TLaunch& launch, std::ostream& err);

} // namespace flagmill
