// The built flagmill's --decode - on standard inputs that are no plain pipe:
// one that cannot be read ends the run with a message and exit code 1, and a
// non-blocking one is read to its end.
#include <array>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace flagmill {
namespace {

struct TOutcome {
    int exitCode = -1;
    std::string out;
    std::string err;
};

std::string ReadAll(int fd) {
    std::string text;
    std::array<char, 4096> buffer{};
    for (;;) {
        const ssize_t got = ::read(fd, buffer.data(), buffer.size());
        if (got > 0) {
            text.append(buffer.data(), static_cast<std::size_t>(got));
        } else if (got == 0 || errno != EINTR) {
            return text;
        }
    }
}

// Runs "--group G --decode -" with stdin as prepare sets it in the child's
// file actions; feed, if given, runs while the program does.
template <typename Prepare, typename Feed>
TOutcome RunDecodeStream(const Prepare& prepare, const Feed& feed) {
    int out[2];
    int err[2];
    if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) {
        return {};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    prepare(actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    std::vector<std::string> arguments = {FLAGMILL_PROGRAM,
                                          "-d",
                                          FLAGMILL_EXAMPLES_DIR "/Nibwick.ini",
                                          "--group",
                                          "Linux signals:signals 1-32",
                                          "--decode",
                                          "-"};
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    pid_t child = 0;
    const int spawned =
        ::posix_spawn(&child, FLAGMILL_PROGRAM, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    ::close(err[1]);
    TOutcome outcome;
    if (spawned == 0) {
        std::thread errReader([&] { outcome.err = ReadAll(err[0]); });
        feed();
        outcome.out = ReadAll(out[0]);
        errReader.join();
        int status = 0;
        ::waitpid(child, &status, 0);
        outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    ::close(out[0]);
    ::close(err[0]);
    return outcome;
}

void NoFeed() {}

TEST(ProgramStreamInput, standard_input_that_is_a_directory_is_an_error) {
    const TOutcome run = RunDecodeStream(
        [](posix_spawn_file_actions_t& actions) {
            posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/", O_RDONLY | O_DIRECTORY,
                                             0);
        },
        NoFeed);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "flagmill: cannot read standard input: is a directory\n");
}

TEST(ProgramStreamInput, closed_standard_input_is_an_error) {
    const TOutcome run = RunDecodeStream(
        [](posix_spawn_file_actions_t& actions) {
            posix_spawn_file_actions_addclose(&actions, STDIN_FILENO);
        },
        NoFeed);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "flagmill: cannot read standard input: bad file descriptor\n");
}

TEST(ProgramStreamInput, non_blocking_standard_input_is_read_to_its_end) {
    int in[2];
    ASSERT_EQ(::pipe2(in, O_CLOEXEC), 0);
    ASSERT_EQ(::fcntl(in[0], F_SETFL, ::fcntl(in[0], F_GETFL) | O_NONBLOCK), 0);
    const TOutcome run = RunDecodeStream(
        [&](posix_spawn_file_actions_t& actions) {
            posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
        },
        [&] {
            ::close(in[0]);
            // Line by line, so that the program is likely to find the pipe
            // empty between them; the result must be the same either way.
            for (const char* line : {"1\n", "2\n", "3\n", "4\n", "5\n"}) {
                if (::write(in[1], line, 2) != 2) {
                    break;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            ::close(in[1]);
        });
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "SIGHUP\nSIGINT\nSIGHUP | SIGINT\nSIGQUIT\nSIGHUP | SIGQUIT\n");
    EXPECT_EQ(run.err, "");
}

} // namespace
} // namespace flagmill
