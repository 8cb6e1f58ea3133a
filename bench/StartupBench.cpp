// Start-up of the main window against a bare Qt main window with as many
// widgets: time from process start to the window shown and exposed, and the
// peak resident memory of each. Every start runs in a child process of its
// own, alternating, so that both see the same machine state.
//
//   bench_startup [runs] [definitions-dir]
//
// Uses the platform in QT_QPA_PLATFORM; without it, xcb when DISPLAY is set,
// else offscreen.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QMainWindow>
#include <QWindow>

#include "app/Unit1.h"
#include "toolkit/Application.h"

#include "bench/BareMainWindow.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kChildFlag = "--child";
constexpr int kDefaultRuns = 15;

// Peak resident set of this process in KiB.
long PeakRssKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::strtol(line.c_str() + 6, nullptr, 10);
        }
    }
    return -1;
}

// Shows the window and waits for the platform to expose it.
void ShowAndWaitExposed(QWidget& window) {
    window.show();
    while (window.windowHandle() == nullptr || !window.windowHandle()->isExposed()) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

// Reports to the parent at once, before the window is torn down.
void Report(const Clock::time_point start) {
    const double shownMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    std::printf("%.3f %ld\n", shownMs, PeakRssKiB());
    std::fflush(stdout);
}

int RunChild(const Clock::time_point start, const std::string& kind, int argc, char** argv) {
    if (kind == "frmMain") {
        flagmill::TApplication application(argc, argv);
        application.SetTitle(QStringLiteral("Flagmill 0.2b"));
        flagmill::TfrmMain window;
        ShowAndWaitExposed(window);
        Report(start);
    } else {
        QApplication application(argc, argv);
        QMainWindow window;
        flagmill::bench::BuildBareWindow(window);
        ShowAndWaitExposed(window);
        Report(start);
    }
    return 0;
}

struct Sample {
    double inProcessMs = 0; // main() to the window exposed
    double wholeMs = 0;     // fork to the window exposed, loading included
    long peakKiB = 0;
};

Sample RunOnce(const char* self, const char* kind) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        std::perror("pipe");
        std::exit(1);
    }
    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipeFds[1], STDOUT_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        execl(self, self, kChildFlag, kind, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeFds[1]);
    char buffer[128] = {};
    std::size_t used = 0;
    ssize_t got = 0;
    while (used < sizeof buffer - 1 &&
           (got = read(pipeFds[0], buffer + used, sizeof buffer - 1 - used)) > 0) {
        used += static_cast<std::size_t>(got);
        if (std::memchr(buffer, '\n', used) != nullptr) {
            break;
        }
    }
    Sample sample;
    sample.wholeMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    close(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (std::sscanf(buffer, "%lf %ld", &sample.inProcessMs, &sample.peakKiB) != 2 ||
        !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "child %s failed\n", kind);
        std::exit(1);
    }
    return sample;
}

template <typename Field> double Median(std::vector<Sample> samples, Field field) {
    std::vector<double> values;
    for (const Sample& s : samples) {
        values.push_back(static_cast<double>(s.*field));
    }
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    const Clock::time_point start = Clock::now();
    if (argc >= 3 && std::strcmp(argv[1], kChildFlag) == 0) {
        int qtArgc = 1;
        return RunChild(start, argv[2], qtArgc, argv);
    }
    const int runs = argc >= 2 ? std::max(1, std::atoi(argv[1])) : kDefaultRuns;
    const char* definitions = argc >= 3 ? argv[2] : FLAGMILL_EXAMPLES_DIR;
    if (chdir(definitions) != 0) {
        std::perror(definitions);
        return 1;
    }
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        setenv("QT_QPA_PLATFORM", std::getenv("DISPLAY") != nullptr ? "xcb" : "offscreen", 1);
    }
    std::string self(4096, '\0');
    self.resize(static_cast<std::size_t>(readlink("/proc/self/exe", self.data(), self.size())));

    std::vector<Sample> frmMain;
    std::vector<Sample> bare;
    RunOnce(self.c_str(), "bare"); // warm the caches before measuring
    for (int run = 0; run < runs; ++run) {
        frmMain.push_back(RunOnce(self.c_str(), "frmMain"));
        bare.push_back(RunOnce(self.c_str(), "bare"));
    }

    std::printf("platform %s, %d runs each, definitions from %s\n", std::getenv("QT_QPA_PLATFORM"),
                runs, definitions);
    std::printf("%-26s %12s %12s %8s\n", "median", "TfrmMain", "bare", "ratio");
    const auto row = [&](const char* name, auto field, double scale, const char* unit) {
        const double ours = Median(frmMain, field) * scale;
        const double floor = Median(bare, field) * scale;
        std::printf("%-26s %9.2f %-2s %9.2f %-2s %8.3f\n", name, ours, unit, floor, unit,
                    ours / floor);
        return std::make_pair(ours, floor);
    };
    const auto inProcess = row("main() to exposed", &Sample::inProcessMs, 1.0, "ms");
    const auto whole = row("fork to exposed", &Sample::wholeMs, 1.0, "ms");
    const auto peak = row("peak RSS (VmHWM)", &Sample::peakKiB, 1.0 / 1024, "MB");
    std::printf("goal: time <= 1.2x the bare window: %.3fx in process, %.3fx whole\n",
                inProcess.first / inProcess.second, whole.first / whole.second);
    std::printf("goal: memory <= 5 MB above the bare window: %+.2f MB\n", peak.first - peak.second);
    return 0;
}
