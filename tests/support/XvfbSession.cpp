/*
 * Runs an Xvfb child process and learns its display number over a pipe. The constructor forks, the
 * child becomes Xvfb holding the write end, and the parent waits on the read end for the number
 * that forms the display string. Without a number that string stays empty, which marks a failed
 * start. The destructor terminates the child.
 */
#include "tests/support/XvfbSession.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sstream>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace flagmill::test {

namespace {

// Xvfb writes the display number to the pipe once it accepts clients.
constexpr int kStartTimeoutMs = 20'000;

// Reads byte by byte up to the newline, so "99\n" gives "99"; the timeout applies to each wait,
// not to the whole number.
std::string ReadDisplayNumber(int fd) {
    std::string number;
    pollfd waiting{fd, POLLIN, 0};
    while (poll(&waiting, 1, kStartTimeoutMs) > 0) {
        char c = 0;
        if (read(fd, &c, 1) != 1 || c == '\n') {
            break;
        }
        number += c;
    }
    return number;
}

} // namespace

TXvfbSession::TXvfbSession() {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        return;
    }
    const std::string reportFd = std::to_string(fds[1]);
    const char* const argv[] = {"Xvfb",     "-displayfd",  reportFd.c_str(), "-screen",
                                "0",        "1024x768x24", "-nolisten",      "tcp",
                                "-noreset", nullptr};
    pid_ = fork();
    if (pid_ == 0) {
        // The server goes with the test process, even one that crashes.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        const int devNull = open("/dev/null", O_WRONLY);
        dup2(devNull, STDOUT_FILENO);
        dup2(devNull, STDERR_FILENO);
        // Only the write end goes to Xvfb, as the descriptor it reports on.
        fcntl(fds[1], F_SETFD, 0);
        execvp(argv[0], const_cast<char* const*>(argv));
        _exit(127);
    }
    // Once the parent's copy is closed, a child that exits early, as after a failed exec, ends the
    // read with end-of-file instead of the full timeout.
    close(fds[1]);
    if (pid_ > 0) {
        const std::string number = ReadDisplayNumber(fds[0]);
        if (!number.empty()) {
            display_ = ":" + number;
        }
    }
    close(fds[0]);
}

TXvfbSession::~TXvfbSession() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        int status = 0;
        // Reaps the child so that no zombie stays; an interrupted wait is repeated.
        while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
    }
}

bool TXvfbSession::IsOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path != nullptr ? path : "");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        if (!dir.empty() && access((dir + "/" + program).c_str(), X_OK) == 0) {
            return true;
        }
    }
    return false;
}

} // namespace flagmill::test
