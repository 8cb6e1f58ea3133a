/*
 * Answers whether strace can trace here, and which version it is, by actually running it. Both
 * answers come from one helper that spawns a program found on PATH, captures one of its output
 * streams through a pipe and returns its exit code. The tracing check captures standard error for
 * the reason of a failure, the version query standard output. No result is kept, so each call
 * spawns again.
 */
#include "tests/support/StraceCheck.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/XvfbSession.h"

extern char** environ;

namespace flagmill::test {

namespace {

// Runs argv without a shell; its exit code (-1 when it did not run or end
// normally), its standard error (or, with toErrors false, its standard output)
// into errors.
int Run(const char* const* argv, std::string& errors, bool toErrors = true) {
    int pipeFds[2];
    // Close-on-exec keeps the pipe's own descriptors out of the program; the copy made by dup2
    // below stays open across exec.
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        return -1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, toErrors ? STDOUT_FILENO : STDERR_FILENO,
                                     "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1],
                                     toErrors ? STDERR_FILENO : STDOUT_FILENO);
    pid_t child = 0;
    const int spawned =
        posix_spawnp(&child, argv[0], &actions, nullptr, const_cast<char* const*>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write end must go before the read loop, which otherwise never sees end of file.
    close(pipeFds[1]);
    char buffer[512];
    // Reading to the end before waitpid keeps a program that fills the pipe from blocking forever.
    for (ssize_t count = 0; (count = read(pipeFds[0], buffer, sizeof buffer)) > 0;) {
        errors.append(buffer, static_cast<std::size_t>(count));
    }
    close(pipeFds[0]);
    if (spawned != 0) {
        return -1;
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

std::string WhyStraceCannotTrace() {
    if (!TXvfbSession::IsOnPath("strace")) {
        return "strace is not installed";
    }
    // strace follows a second strace that only prints its version.
    const char* const argv[] = {"strace", "-f",     "-qq", "-o",   "/dev/null",
                                "--",     "strace", "-V",  nullptr};
    std::string errors;
    // strace exits with the traced program's code, so 0 means that both ran.
    if (Run(argv, errors) == 0) {
        return {};
    }
    const std::string firstLine = errors.substr(0, errors.find('\n'));
    return "strace cannot trace here" + (firstLine.empty() ? "" : ": " + firstLine);
}

std::string StraceVersion() {
    const char* const argv[] = {"strace", "-V", nullptr};
    std::string output;
    if (Run(argv, output, false) != 0) {
        return {};
    }
    // "strace -- version 6.1"
    const std::string firstLine = output.substr(0, output.find('\n'));
    // The version follows the last space: "strace -- version 6.1" gives "6.1".
    const std::size_t word = firstLine.rfind(' ');
    return word == std::string::npos ? std::string() : firstLine.substr(word + 1);
}

} // namespace flagmill::test
