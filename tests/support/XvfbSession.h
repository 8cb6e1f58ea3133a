#pragma once
// An X server of a test run's own: Xvfb on a display number it picks itself
// (-displayfd), so that parallel runs never collide. Stopped on destruction.

#include <string>
#include <sys/types.h>

namespace flagmill::test {

class TXvfbSession final {
public:
    // Starts Xvfb and waits until it accepts clients; IsRunning() tells whether it did.
    TXvfbSession();
    ~TXvfbSession();
    TXvfbSession(const TXvfbSession&) = delete;
    TXvfbSession& operator=(const TXvfbSession&) = delete;

    bool IsRunning() const { return !display_.empty(); }
    // The DISPLAY value, ":N".
    const std::string& Display() const { return display_; }
    // The server's process, for a test that stops it.
    pid_t Pid() const { return pid_; }

    // Whether program is an executable found on PATH.
    static bool IsOnPath(const std::string& program);

private:
    pid_t pid_ = -1;
    std::string display_;
};

} // namespace flagmill::test
