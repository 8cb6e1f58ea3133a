// One-shot calls of the built program against a C tool of the same kind, in
// the same run: "flagmill --decode" of an open() word on the shipped library
// against "capsh --decode" of a capability set, each a fresh process,
// alternating, so that both see the same machine. Prints the least and the
// median wall time of each and their ratio. Also what the window's start
// pays before the window's own program runs: the command line's pass that
// ends in exec (with -platform offscreen, against "flagmill --version"),
// and the X connection setup the display check makes on an Xvfb; and the
// window's whole start on that Xvfb, from spawn to the window mapped, of
// "flagmill" against the window's program started directly, as the single
// program of old started it.
//
//   bench_oneshot [runs] [earlier-flagmill]
//
// An earlier build of the program, given, is measured beside the built one
// in the decode and in the window's start.
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>

#include "tests/support/XvfbSession.h"

#include "bench/ProgramRuns.h"
#include "cli/DisplayCheck.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using flagmill::Least;
using flagmill::Median;
using flagmill::RunProgramMs;

constexpr int kDefaultRuns = 300;
constexpr int kWindowRuns = 15;

struct TCase final {
    const char* name;
    std::vector<std::string> argv;
    std::vector<double> ms;
};

bool RunAlternating(std::vector<TCase>& cases, int runs) {
    for (int run = 0; run < runs; ++run) {
        for (TCase& c : cases) {
            const double ms = RunProgramMs(c.argv);
            if (ms < 0) {
                std::fprintf(stderr, "%s did not run\n", c.name);
                return false;
            }
            c.ms.push_back(ms);
        }
    }
    for (const TCase& c : cases) {
        std::printf("  %-40s least %7.3f ms  median %7.3f ms\n", c.name, Least(c.ms), Median(c.ms));
    }
    return true;
}

// A copy of the program beside a stand-in for the window's program that
// ends at once: what the command line costs before the window takes over.
std::string ProgramWithStandInWindow(const std::string& program) {
    char pattern[] = "/tmp/bench_oneshot_XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        return {};
    }
    const std::string dir = pattern;
    const std::string copy = dir + "/flagmill";
    const std::string command =
        "cp '" + program + "' '" + copy + "' && ln -s /bin/true '" + dir + "/flagmill-window'";
    return std::system(command.c_str()) == 0 ? copy : std::string();
}

// Spawns path with argv and waits until it maps a top-level window on the
// server's root; the time in ms, or a negative one.
double WindowShownMs(xcb_connection_t* connection, const std::string& path,
                     const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const std::string& arg : argv) {
        args.push_back(const_cast<char*>(arg.c_str()));
    }
    args.push_back(nullptr);
    // Qt's start-up notes would drown the figures.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const Clock::time_point start = Clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, path.c_str(), &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        return -1;
    }
    double ms = -1;
    while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
        const bool mapped =
            (event->response_type & 0x7F) == XCB_MAP_NOTIFY &&
            reinterpret_cast<xcb_map_notify_event_t*>(event)->override_redirect == 0;
        std::free(event);
        if (mapped) {
            ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            break;
        }
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    return ms;
}

void CompareWindowStarts(const std::string& display, const std::string& program,
                         const std::string& earlier, const std::string& library, int runs) {
    setenv("DISPLAY", display.c_str(), 1);
    unsetenv("QT_QPA_PLATFORM");
    xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, screen->root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);
    const std::string window = program.substr(0, program.rfind('/') + 1) + "flagmill-window";
    struct TStart {
        const char* name;
        std::string path;
        std::vector<std::string> argv;
        std::vector<double> ms;
    };
    std::vector<TStart> starts = {
        {"flagmill -d FILE (checks, then exec)", program, {"flagmill", "-d", library}, {}},
        {"flagmill-window FILE (started directly)", window, {"flagmill", library}, {}}};
    if (!earlier.empty()) {
        starts.push_back({"earlier flagmill -d FILE", earlier, {"flagmill", "-d", library}, {}});
    }
    for (int run = 0; run < runs; ++run) {
        for (TStart& start : starts) {
            const double ms = WindowShownMs(connection, start.path, start.argv);
            if (ms >= 0) {
                start.ms.push_back(ms);
            }
        }
    }
    xcb_disconnect(connection);
    std::printf("\nThe window's start on Xvfb, spawn to window mapped, %d runs each:\n", runs);
    for (const TStart& start : starts) {
        if (start.ms.empty()) {
            std::printf("  %-40s no window mapped\n", start.name);
            continue;
        }
        std::printf("  %-40s least %7.3f ms  median %7.3f ms\n", start.name, Least(start.ms),
                    Median(start.ms));
    }
}

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : kDefaultRuns;
    const std::string program = FLAGMILL_PROGRAM;
    const std::string library = FLAGMILL_EXAMPLES_DIR "/Nibwick.ini";
    const std::string earlier = argc > 2 ? argv[2] : "";
    const std::vector<std::string> decodeArguments = {
        "-d", library, "--group", "Linux files:open flags", "--decode", "0x80241"};
    const auto withArguments = [&decodeArguments](const std::string& path) {
        std::vector<std::string> all = {path};
        all.insert(all.end(), decodeArguments.begin(), decodeArguments.end());
        return all;
    };
    std::vector<TCase> decode = {
        {"flagmill --decode (open flags)", withArguments(program), {}},
        {"capsh --decode (the floor)", {CAPSH_PROGRAM, "--decode=0x000001ffffffffff"}, {}}};
    if (!earlier.empty()) {
        decode.push_back({"earlier flagmill --decode", withArguments(earlier), {}});
    }
    std::printf("One-shot decode, %d runs each, alternating:\n", runs);
    if (!RunAlternating(decode, runs)) {
        return 1;
    }
    std::printf("  ratio flagmill / capsh: least %.2fx  median %.2fx (goal <= 2x)\n",
                Least(decode[0].ms) / Least(decode[1].ms),
                Median(decode[0].ms) / Median(decode[1].ms));
    if (!earlier.empty()) {
        std::printf("  ratio earlier flagmill / capsh: least %.2fx  median %.2fx\n",
                    Least(decode[2].ms) / Least(decode[1].ms),
                    Median(decode[2].ms) / Median(decode[1].ms));
    }
    std::printf("\n");

    const std::string launcher = ProgramWithStandInWindow(program);
    if (!launcher.empty()) {
        std::vector<TCase> start = {
            {"flagmill -platform offscreen, to exec", {launcher, "-platform", "offscreen"}, {}},
            {"flagmill --version", {launcher, "--version"}, {}}};
        std::printf("The command line's pass before the window's program starts:\n");
        RunAlternating(start, runs);
        const std::string cleanup = "rm -rf '" + launcher.substr(0, launcher.rfind('/')) + "'";
        if (std::system(cleanup.c_str()) != 0) {
            std::fprintf(stderr, "could not remove %s\n", launcher.c_str());
        }
    }

    flagmill::test::TXvfbSession xvfb;
    if (!xvfb.IsRunning()) {
        std::printf("\nXvfb did not start: no figure for the X connection setup\n");
        return 0;
    }
    std::vector<double> ms;
    for (int run = 0; run < std::min(runs, 100); ++run) {
        const Clock::time_point start = Clock::now();
        if (flagmill::XHandshake(xvfb.Display()) != flagmill::THandshake::Accepted) {
            std::fprintf(stderr, "the X connection setup failed\n");
            return 1;
        }
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::printf("\nThe display check's X connection setup on Xvfb:\n  least %.3f ms  median %.3f "
                "ms\n",
                Least(ms), Median(ms));
    CompareWindowStarts(xvfb.Display(), program, earlier, library, kWindowRuns);
    return 0;
}
