/*
 * Replaces the process with the window program. StartWindow sets the display variables, builds an
 * argv and tries each place from WindowProgramPlaces in turn; a successful exec does not return,
 * so whatever follows the loop is the failure path.
 */
#include "cli/WindowStart.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include "cli/ExitCodes.h"
#include "cli/ReadableText.h"

namespace flagmill {

namespace {

constexpr const char* kWindowProgram = "flagmill-window";

std::string SelfPath() {
    char path[PATH_MAX];
    // readlink writes no terminating zero, so the returned length bounds the string; a failure
    // gives an empty path.
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    return length > 0 ? std::string(path, static_cast<std::size_t>(length)) : std::string();
}

} // namespace

std::vector<std::string> WindowProgramPlaces(const std::string& selfPath) {
    // /a/b/flagmill gives /a/b/. Without a slash, npos + 1 wraps to 0 and the directory is empty,
    // so the places are relative to the current directory.
    const std::string directory = selfPath.substr(0, selfPath.rfind('/') + 1);
    return {directory + kWindowProgram, directory + FLAGMILL_WINDOW_FROM_BINDIR};
}

std::vector<std::string> WindowArguments(const TLaunch& launch) {
    std::vector<std::string> arguments = {kProgramName, launch.definitionsFile};
    arguments.insert(arguments.end(), launch.qtArguments.begin(), launch.qtArguments.end());
    return arguments;
}

int StartWindow(const TLaunch& launch, std::ostream& err) {
    // Qt reads "-platform x" and "-display x"; the variables carry the
    // checked values to whatever else reads them.
    if (launch.display.platform) {
        ::setenv("QT_QPA_PLATFORM", launch.display.platform->c_str(), 1);
    }
    if (launch.display.display) {
        ::setenv("DISPLAY", launch.display.display->c_str(), 1);
    }
    const std::vector<std::string> arguments = WindowArguments(launch);
    // The pointers lead into the strings of arguments, which must stay alive and unchanged until
    // the exec.
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    const std::vector<std::string> places = WindowProgramPlaces(SelfPath());
    int error = ENOENT;
    for (const std::string& place : places) {
        ::execv(place.c_str(), argv.data());
        // A missing file does not hide a more telling error: after EACCES and then ENOENT, error
        // stays EACCES.
        if (errno != ENOENT) {
            error = errno;
        }
    }
    const std::string line = std::string(kProgramName) +
                             ": cannot start the window: " + ReadableText(places.back()) + ": " +
                             std::strerror(error) + '\n';
    err.write(line.data(), static_cast<std::streamsize>(line.size()));
    err.flush();
    return kExitFailure;
}

} // namespace flagmill
