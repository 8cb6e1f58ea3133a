// A code base change in the real main window (offscreen) against a plain Qt
// window of the same layout that fills the same group list and sets the same
// 32 captions from memory, in the same run: CPU time (kernel time included)
// from the key press on the code base list to the window repainted.
//
// Cases: definitions of 1,000 vector groups x 32 bits with short names whose
// file has settled, was saved (unchanged) 50 ms before each change, or is
// dated a year ahead; then the settled file at 10, 100, 1,000 and 1,500
// groups. A file edited 50 ms before each change (so parsed again) is shown
// for information.
//
// With --names-panel the main window has its Names panel open throughout.
//
//   bench_selection [repetitions] [--names-panel]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QMainWindow>
#include <QtTest/QTest>

#include "app/FormLook.h"
#include "app/Unit1.h"
#include "definitions/BitNames.h"
#include "toolkit/Application.h"

#include "bench/BareMainWindow.h"

namespace {

using namespace std::chrono_literals;

constexpr const char* kFileName = "Nibwick.ini";
constexpr const char* kCodeBase = "K";
constexpr int kBits = 32;
constexpr int kDefaultRepetitions = 15;
constexpr int kWarmUps = 2;
// The reader trusts a file's stat once its times lie two seconds back; the
// change time cannot be set back, so it has to age.
constexpr auto kSettleWait = 2500ms;
constexpr auto kSavedBefore = 50ms;
constexpr std::int64_t kYearSeconds = 365LL * 24 * 3600;

enum class TFileAge { Settled, JustSaved, JustEdited, FutureDated };

struct TCase final {
    const char* name;
    int groups;
    TFileAge age;
    double goal; // 0: shown for information
};

// Short group names, so that 1,500 groups still fit in the 16,384-byte
// section list; an edit renames every bit.
std::string Definitions(int groups, const char* bitName = "Flag") {
    std::string text = "[CodeBases]\n" + std::string(kCodeBase) + "=\n";
    for (int group = 0; group < groups; ++group) {
        text += "[" + std::string(kCodeBase) + ":G" + std::to_string(group) + "]\n";
        for (int bit = 1; bit <= kBits; ++bit) {
            text += "Bit" + std::to_string(bit) + "=" + bitName + " " + std::to_string(bit) +
                    " of group " + std::to_string(group) + "\n";
        }
    }
    return text;
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out.flush()) {
        std::perror(path.c_str());
        std::exit(1);
    }
}

void SetModificationTime(const std::string& path, std::int64_t shiftSeconds) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    const auto seconds = static_cast<time_t>(info.st_mtim.tv_sec + shiftSeconds);
    const timespec times[2] = {{seconds, 0}, {seconds, 0}};
    if (::utimensat(AT_FDCWD, path.c_str(), times, 0) != 0) {
        std::perror("utimensat");
        std::exit(1);
    }
}

double CpuMs() {
    timespec now{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Down chooses the code base after "None"; every event it causes, the
// repaint included, is handled before the clock stops. Up goes back to
// "None" outside the measurement.
double TimedChange(QComboBox* list) {
    const double start = CpuMs();
    QTest::keyClick(list, Qt::Key_Down);
    QApplication::processEvents();
    const double spent = CpuMs() - start;
    QTest::keyClick(list, Qt::Key_Up);
    QApplication::processEvents();
    return spent;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Counts the paint events of one change, to show that the measured span
// holds the repaint.
class TPaintCounter final : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject* watched, QEvent* event) override {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return QObject::eventFilter(watched, event);
    }
};

int PaintsOfOneChange(QComboBox* list) {
    TPaintCounter counter;
    qApp->installEventFilter(&counter);
    QTest::keyClick(list, Qt::Key_Down);
    QApplication::processEvents();
    qApp->removeEventFilter(&counter);
    QTest::keyClick(list, Qt::Key_Up);
    QApplication::processEvents();
    return counter.paints;
}

void ShowAndWait(QWidget& window) {
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::fprintf(stderr, "window not exposed\n");
        std::exit(1);
    }
}

struct TResult final {
    double ours = 0;
    double bare = 0;
    int oursPaints = 0;
    int barePaints = 0;
};

bool namesPanelOpen = false;

TResult Measure(const TCase& test, const std::filesystem::path& dir, int repetitions) {
    std::filesystem::current_path(dir);
    flagmill::TfrmMain window;
    if (namesPanelOpen) {
        window.findChild<QAction*>(QStringLiteral("actNames"))->trigger();
    }
    ShowAndWait(window);
    auto* ourList = window.findChild<QComboBox*>(QStringLiteral("cmbCodeBase"));

    QMainWindow bareWindow;
    bareWindow.setFont(flagmill::FormFont());
    const flagmill::bench::TBareControls bare = flagmill::bench::BuildBareWindow(bareWindow);
    bare.codeBase->addItem(QLatin1String(kCodeBase));
    std::vector<std::string> sections = {"CodeBases"};
    for (int group = 0; group < test.groups; ++group) {
        sections.push_back(std::string(kCodeBase) + ":G" + std::to_string(group));
    }
    QStringList groups;
    for (const std::string& group : flagmill::VectorGroupList(sections, kCodeBase)) {
        groups << QString::fromStdString(group);
    }
    const QStringList none = {QStringLiteral("None")};
    QStringList captions;
    for (int bit = 1; bit <= kBits; ++bit) {
        captions << QStringLiteral("Bit %1").arg(bit);
    }
    QObject::connect(bare.codeBase, &QComboBox::activated, &bareWindow, [&](int index) {
        bare.section->clear();
        bare.section->addItems(index == 1 ? groups : none);
        bare.section->setCurrentIndex(0);
        for (int bit = 1; bit <= kBits; ++bit) {
            bare.bitBoxes[static_cast<std::size_t>(bit)]->setText(
                captions[static_cast<qsizetype>(bit - 1)]);
        }
    });
    ShowAndWait(bareWindow);

    const std::string settledText = Definitions(test.groups);
    const std::string editedText = Definitions(test.groups, "Name");
    bool edited = false;
    // The plain window reads no file, but waits as long, so that both start
    // from the same state of the machine.
    const auto beforeChange = [&](bool ours) {
        if (test.age == TFileAge::JustSaved || test.age == TFileAge::JustEdited) {
            if (ours) {
                edited = test.age == TFileAge::JustEdited && !edited;
                WriteFile(kFileName, edited ? editedText : settledText);
            }
            std::this_thread::sleep_for(kSavedBefore);
        }
    };

    TResult result;
    for (int i = 0; i < kWarmUps; ++i) {
        beforeChange(true);
        TimedChange(ourList);
        beforeChange(false);
        TimedChange(bare.codeBase);
    }
    beforeChange(true);
    result.oursPaints = PaintsOfOneChange(ourList);
    beforeChange(false);
    result.barePaints = PaintsOfOneChange(bare.codeBase);
    std::vector<double> ours;
    std::vector<double> plain;
    for (int i = 0; i < repetitions; ++i) {
        beforeChange(true);
        ours.push_back(TimedChange(ourList));
        beforeChange(false);
        plain.push_back(TimedChange(bare.codeBase));
    }
    result.ours = Median(ours);
    result.bare = Median(plain);
    return result;
}

// The offscreen platform warns at every window shown that it cannot pass
// size hints on; nothing else is dropped.
QtMessageHandler standardMessageHandler = nullptr;

void DropSizeHintWarnings(QtMsgType type, const QMessageLogContext& context,
                          const QString& message) {
    if (!message.contains(QLatin1String("propagateSizeHints"))) {
        standardMessageHandler(type, context, message);
    }
}

} // namespace

int main(int argc, char** argv) {
    int repetitions = kDefaultRepetitions;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--names-panel") {
            namesPanelOpen = true;
        } else {
            repetitions = std::max(1, std::atoi(argv[i]));
        }
    }
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    standardMessageHandler = qInstallMessageHandler(DropSizeHintWarnings);
    int qtArgc = 1;
    flagmill::TApplication application(qtArgc, argv);
    application.SetTitle(QStringLiteral("Flagmill 0.2b"));

    const std::vector<TCase> cases = {
        {"settled", 1000, TFileAge::Settled, 2.0},
        {"saved 50 ms before", 1000, TFileAge::JustSaved, 3.0},
        {"dated a year ahead", 1000, TFileAge::FutureDated, 3.0},
        {"edited 50 ms before", 1000, TFileAge::JustEdited, 0},
        {"settled", 10, TFileAge::Settled, 0},
        {"settled", 100, TFileAge::Settled, 0},
        {"settled", 1500, TFileAge::Settled, 0},
    };

    const std::filesystem::path oldCwd = std::filesystem::current_path();
    std::string pattern =
        (std::filesystem::temp_directory_path() / "selection-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::filesystem::path root = pattern;
    std::vector<std::filesystem::path> dirs;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        dirs.push_back(root / std::to_string(i));
        std::filesystem::create_directory(dirs.back());
        const std::string path = (dirs.back() / kFileName).string();
        WriteFile(path, Definitions(cases[i].groups));
        if (cases[i].age == TFileAge::Settled) {
            SetModificationTime(path, -3600);
        } else if (cases[i].age == TFileAge::FutureDated) {
            SetModificationTime(path, kYearSeconds);
        }
    }
    std::printf("platform %s, Names panel %s, median of %d changes each; waiting %lld ms for "
                "the files to settle\n",
                std::getenv("QT_QPA_PLATFORM"), namesPanelOpen ? "open" : "closed", repetitions,
                static_cast<long long>(kSettleWait.count()));
    std::this_thread::sleep_for(kSettleWait);

    std::printf("%-22s %6s %9s %12s %10s %8s %6s %s\n", "file", "groups", "size KB", "TfrmMain ms",
                "bare ms", "ratio", "goal", "paints (ours/bare)");
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const TCase& test = cases[i];
        const TResult result = Measure(test, dirs[i], repetitions);
        const double ratio = result.ours / result.bare;
        char goal[16] = "-";
        if (test.goal > 0) {
            std::snprintf(goal, sizeof goal, "<=%.0fx", test.goal);
        }
        std::printf("%-22s %6d %9.0f %12.2f %10.2f %7.2fx %6s %d/%d\n", test.name, test.groups,
                    static_cast<double>(Definitions(test.groups).size()) / 1024, result.ours,
                    result.bare, ratio, goal, result.oursPaints, result.barePaints);
        std::fflush(stdout);
    }
    std::filesystem::current_path(oldCwd);
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
    return 0;
}
