/*
 * Runs a command under strace and gathers the decoded lines. RunUnderStrace finds the program with
 * FindStrace, lets Spawn run it with its output going to a fresh temporary directory, reads the
 * trace files and the error text back, and deletes the directory. Only then does it judge the run,
 * from the error text first and the exit code last, so that a caller can tell a machine where
 * strace cannot work from a real failure.
 */
#include "tests/peer/StraceRun.h"

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves it to the program to declare this. Spawn passes it on so that the child gets the
// same environment.
extern char** environ;

namespace flagmill {

namespace {

// A file that cannot be opened reads as an empty string.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream file(path);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Runs argv without a shell, standard error to errorFile; the exit code, or -1.
int Spawn(const std::vector<std::string>& argv, const std::string& errorFile) {
    // The pointers lead into argv's own strings, so argv must stay unchanged until posix_spawn
    // returns. argv needs at least one element, the path of the program, as PATH is not searched
    // here.
    std::vector<char*> pointers;
    for (const std::string& argument : argv) {
        pointers.push_back(const_cast<char*>(argument.c_str()));
    }
    pointers.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t child = 0;
    const int spawned =
        posix_spawn(&child, pointers.front(), &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        return -1;
    }
    int status = 0;
    // A signal can interrupt the wait, so it is repeated until the child's status has been
    // collected.
    while (waitpid(child, &status, 0) < 0) {
    }
    // A child killed by a signal has no exit code and gives -1, like one that could not be
    // started.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

std::string FindStrace() {
    const char* path = std::getenv("PATH");
    std::istringstream directories(path != nullptr ? path : "/usr/bin:/bin");
    std::string directory;
    while (std::getline(directories, directory, ':')) {
        const std::filesystem::path candidate = std::filesystem::path(directory) / "strace";
        // Empty entries in PATH are passed over, and the first executable match wins.
        if (!directory.empty() && access(candidate.c_str(), X_OK) == 0) {
            return candidate.string();
        }
    }
    return {};
}

TStraceRun RunUnderStrace(const std::vector<std::string>& command) {
    TStraceRun run;
    const std::string strace = FindStrace();
    if (strace.empty()) {
        run.outcome = TStraceRun::TOutcome::NoStrace;
        run.message = "strace is not installed (Debian package strace)";
        return run;
    }
    std::string pattern =
        (std::filesystem::temp_directory_path() / "flagmill-strace-XXXXXX").string();
    // mkdtemp writes the real name over the X's, so pattern holds the directory's path afterwards.
    if (mkdtemp(pattern.data()) == nullptr) {
        run.message = "cannot make a directory for the trace";
        return run;
    }
    const std::filesystem::path directory(pattern);
    // -ff writes one trace.PID file for each process, so calls of different processes do not mix.
    // The "--" keeps the command's own options from being read as strace's.
    std::vector<std::string> argv{
        strace, "-ff", "-X", "verbose", "-qq", "-o", (directory / "trace").string(), "--"};
    argv.insert(argv.end(), command.begin(), command.end());
    const int exitCode = Spawn(argv, (directory / "stderr").string());
    const std::string errors = ReadAll(directory / "stderr");
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        // Passes over the stderr file, which lies in the same directory.
        if (entry.path().filename().string().rfind("trace.", 0) != 0) {
            continue;
        }
        std::ifstream file(entry.path());
        for (std::string line; std::getline(file, line);) {
            run.lines.push_back(line);
        }
    }
    std::filesystem::remove_all(directory);
    // Tested before the exit code, because a refused trace also ends with an error. A mere mention
    // of ptrace counts only when no line was traced.
    if (errors.find("ptrace") != std::string::npos &&
        (errors.find("Operation not permitted") != std::string::npos || run.lines.empty())) {
        run.outcome = TStraceRun::TOutcome::NoPtrace;
        run.message = "strace may not trace here (ptrace refused): " + errors;
    } else if (errors.find("invalid option") != std::string::npos ||
               errors.find("unrecognized option") != std::string::npos) {
        // Reported like a missing strace, so that the peer test is skipped and not failed.
        run.outcome = TStraceRun::TOutcome::NoStrace;
        run.message =
            "this strace cannot decode with -X verbose (strace 5.15 or later can): " + errors;
    } else if (exitCode != 0) {
        run.message = "strace ended with " + std::to_string(exitCode) + ": " + errors;
    } else {
        run.outcome = TStraceRun::TOutcome::Traced;
    }
    return run;
}

} // namespace flagmill
