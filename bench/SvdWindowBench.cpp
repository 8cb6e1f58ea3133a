// The window on a large SVD file (the vendors' esp32s3.svd, 2.8 MB), offscreen,
// CPU time (kernel time included) from the action to the window repainted,
// median of the repetitions:
//  - a code base change (a peripheral chosen with Down on the code base list)
//    against a plain Qt window of the same layout that fills the same
//    register list and sets the same 32 captions from memory, in the same run
//    (goal <= 2x);
//  - changes on a register with the Names panel open against the same
//    changes with it closed, and opening the panel against a register change
//    with it closed (goal <= 2x).
// The file has settled (its times lie an hour back), as a user's file has.
//
//   bench_svd_window [repetitions]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QMainWindow>
#include <QtTest/QTest>

#include "app/FormLook.h"
#include "app/Unit1.h"
#include "definitions/Definitions.h"
#include "definitions/SvdDevice.h"
#include "numedit/ZelBinHexEdit.h"
#include "toolkit/Application.h"
#include "toolkit/ClipboardText.h"

#include "bench/BareMainWindow.h"
#include "bench/SvdFiles.h"

namespace {

using namespace std::chrono_literals;

constexpr int kDefaultRepetitions = 21;
// Rounds run before the counted ones and left out of the median.
constexpr int kWarmUps = 2;
constexpr double kGoal = 2.0;
constexpr int kBits = 32;
constexpr auto kSettleWait = 2500ms;
// The window is given no path: it looks for this name in the working directory, which main points
// at a directory of its own. The content is SVD in spite of the ending.
constexpr const char* kFileName = "Nibwick.ini";

// The clock counts the CPU time of all the process's threads, so time spent asleep or waiting adds
// nothing. 1 s and 500,000,000 ns give 1000 + 500 = 1500 ms.
double CpuMs() {
    timespec now{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Sorts its own copy. 21 values give index 10, the middle one; an even count gives the upper of
// the two middle ones. The list must not be empty, which main ensures by asking for at least one
// repetition.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Looks a widget or action up by type and object name. A missing one ends the program, so callers
// use the result without a null check.
template <typename T> T* Find(QWidget& window, const char* name) {
    T* found = window.findChild<T*>(QLatin1String(name));
    if (found == nullptr) {
        std::fprintf(stderr, "no %s\n", name);
        std::exit(1);
    }
    return found;
}

// Waits until the window is really on screen, so that its first showing is not billed to the first
// timed change.
void ShowAndWait(QWidget& window) {
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::fprintf(stderr, "window not exposed\n");
        std::exit(1);
    }
}

void ChooseEntry(QComboBox* list, const QString& text) {
    const int index = list->findText(text);
    list->setCurrentIndex(index);
    // Qt emits activated only for a user's choice, not for setCurrentIndex, so it is emitted by
    // hand to run what hangs on that signal.
    emit list->activated(index);
    QApplication::processEvents();
}

// The entry before target is current; Down chooses target, Up goes back
// outside the measurement.
double TimedDown(QComboBox* list) {
    const double start = CpuMs();
    QTest::keyClick(list, Qt::Key_Down);
    // Handles the posted repaints while the clock still runs; without it the painting would fall
    // outside the measurement.
    QApplication::processEvents();
    const double spent = CpuMs() - start;
    QTest::keyClick(list, Qt::Key_Up);
    QApplication::processEvents();
    return spent;
}

// What both measurements work on. Pressing Down on previous must land on peripheral, so the two
// are neighbours in the code base list.
struct TTarget final {
    QString peripheral;
    QString previous; // the entry before it in the code base list
    int registers = 0;
    QString reg;     // its register with the most fields
    QString nextReg; // the register after it
};

// The peripheral of the most registers, and its register of the most fields.
TTarget ChooseTarget(const flagmill::TDefinitions& definitions) {
    TTarget target;
    const std::vector<std::string> codeBases = definitions.CodeBaseList();
    // Starts at 1 because the chosen peripheral needs an entry before it to press Down from.
    for (std::size_t i = 1; i < codeBases.size(); ++i) {
        const flagmill::TSvdPeripheral* peripheral =
            definitions.Svd()->FindPeripheral(codeBases[i]);
        const int count = static_cast<int>(peripheral->registers.size());
        // Of equal counts the first peripheral stays. Two registers are the least that leave one
        // after the chosen register.
        if (count > target.registers && count >= 2) {
            target.registers = count;
            target.peripheral = QString::fromStdString(codeBases[i]);
            target.previous = QString::fromStdString(codeBases[i - 1]);
            std::size_t most = 0;
            std::size_t best = 0;
            // Stops before the last register, so that best + 1 exists. Field counts 3, 9, 9, 12
            // give best = 1: the 12 is last and not looked at, and the second 9 does not beat the
            // first.
            for (std::size_t r = 0; r + 1 < peripheral->registers.size(); ++r) {
                const auto& fields = peripheral->registers[r].fields;
                // A register may have no field list at all, which counts as 0. When none has
                // fields, best stays at the first register.
                const std::size_t n = fields ? fields->size() : 0;
                if (n > most) {
                    most = n;
                    best = r;
                }
            }
            target.reg = QString::fromStdString(peripheral->registers[best].name);
            target.nextReg = QString::fromStdString(peripheral->registers[best + 1].name);
        }
    }
    return target;
}

// Drives both windows through the same Down key and compares the medians. Each starts on the entry
// before the target, and TimedDown brings it back there after every round.
void CodeBaseChange(const flagmill::TDefinitions& definitions, const TTarget& target,
                    int repetitions) {
    flagmill::TfrmMain window;
    ShowAndWait(window);
    auto* ourList = Find<QComboBox>(window, "cmbCodeBase");
    ChooseEntry(ourList, target.previous);

    QMainWindow bareWindow;
    // The same font as the form, so that text costs the same to measure and draw in both windows.
    bareWindow.setFont(flagmill::FormFont());
    const flagmill::bench::TBareControls bare = flagmill::bench::BuildBareWindow(bareWindow);
    QStringList codeBases;
    for (const std::string& name : definitions.CodeBaseList()) {
        codeBases << QString::fromStdString(name);
    }
    bare.codeBase->clear();
    bare.codeBase->addItems(codeBases);
    // Gathered before the timing, so that the handler below only copies ready strings into the
    // widgets and looks nothing up.
    QStringList registers;
    for (const std::string& name : definitions.GroupList(target.peripheral.toStdString())) {
        registers << QString::fromStdString(name);
    }
    const QStringList none = {QStringLiteral("None")};
    QStringList captions;
    for (int bit = 1; bit <= kBits; ++bit) {
        captions << QStringLiteral("Bit %1").arg(bit);
    }
    const int targetIndex = static_cast<int>(codeBases.indexOf(target.peripheral));
    // Captures the lists above by reference, so it may run only while this function does. The bare
    // window is its context object, which ends the connection when the window goes.
    QObject::connect(bare.codeBase, &QComboBox::activated, &bareWindow, [&](int index) {
        bare.section->clear();
        // Going back up to the previous entry leaves only "None", so each timed Down fills the
        // whole register list again.
        bare.section->addItems(index == targetIndex ? registers : none);
        bare.section->setCurrentIndex(0);
        for (int bit = 1; bit <= kBits; ++bit) {
            // bitBoxes is indexed from 1 and captions from 0: box 1 takes captions[0], "Bit 1".
            bare.bitBoxes[static_cast<std::size_t>(bit)]->setText(
                captions[static_cast<qsizetype>(bit - 1)]);
        }
    });
    ShowAndWait(bareWindow);
    ChooseEntry(bare.codeBase, target.previous);

    std::vector<double> ours;
    std::vector<double> plain;
    for (int i = 0; i < kWarmUps + repetitions; ++i) {
        // The two windows take turns in each round, so a change in the machine's speed during the
        // run touches both alike.
        const double o = TimedDown(ourList);
        const double p = TimedDown(bare.codeBase);
        if (i >= kWarmUps) {
            ours.push_back(o);
            plain.push_back(p);
        }
    }
    const double o = Median(ours);
    const double p = Median(plain);
    // The goal is only printed beside the ratio: medians of 6 ms and 4 ms show 1.50x, and a ratio
    // above the goal does not change the exit code.
    std::printf("code base change to %s (%d registers): TfrmMain %.3f ms, bare %.3f ms, "
                "ratio %.2fx, goal <=%.0fx\n",
                target.peripheral.toStdString().c_str(), target.registers, o, p, o / p, kGoal);
    std::fflush(stdout);
}

// A change, done and undone: only the doing is timed.
struct TChange final {
    std::function<void(flagmill::TfrmMain&)> doIt;
    std::function<void(flagmill::TfrmMain&)> undo;
};

// Returns the median CPU time of doIt together with the events it leaves behind. Undo and its
// events run after the clock is read, so their repaints do not leak into the next round.
double Time(flagmill::TfrmMain& window, const TChange& change, int repetitions) {
    std::vector<double> spent;
    for (int i = 0; i < kWarmUps + repetitions; ++i) {
        const double start = CpuMs();
        change.doIt(window);
        QApplication::processEvents();
        const double elapsed = CpuMs() - start;
        change.undo(window);
        QApplication::processEvents();
        if (i >= kWarmUps) {
            spent.push_back(elapsed);
        }
    }
    return Median(spent);
}

// Opens a fresh window on the target register, with the Names panel open if asked. The peripheral
// is chosen before the register, whose name is looked up in that peripheral's list, and the panel
// comes last.
std::unique_ptr<flagmill::TfrmMain> OpenOn(const TTarget& target, bool panel) {
    auto window = std::make_unique<flagmill::TfrmMain>();
    ShowAndWait(*window);
    ChooseEntry(Find<QComboBox>(*window, "cmbCodeBase"), target.peripheral);
    ChooseEntry(Find<QComboBox>(*window, "cmbSection"), target.reg);
    if (panel) {
        Find<QAction>(*window, "actNames")->trigger();
        QApplication::processEvents();
    }
    return window;
}

void PanelCosts(const TTarget& target, int repetitions) {
    // This and the next helpers build the actions of the table below. What they return captures
    // its values by copy, because it runs long after the helper has returned.
    const auto click = [](int bit) {
        return [bit](flagmill::TfrmMain& w) {
            Find<QCheckBox>(w, ("chkBit" + std::to_string(bit)).c_str())->click();
        };
    };
    const auto hex = [](const char* text) {
        return [text](flagmill::TfrmMain& w) {
            auto* field = Find<flagmill::TZelBinHexEdit>(w, "editHex");
            field->setFocus(Qt::TabFocusReason);
            field->setText(QLatin1String(text));
            QTest::keyClick(field, Qt::Key_Return);
        };
    };
    // Setting the clipboard is part of the timed action, with the panel open and closed alike.
    const auto paste = [](std::string text) {
        return [text](flagmill::TfrmMain& w) {
            flagmill::SetClipboardText(QString::fromStdString(text));
            Find<QAction>(w, "actPasteNames")->trigger();
        };
    };
    const auto step = [](const char* list, Qt::Key key) {
        return
            [list, key](flagmill::TfrmMain& w) { QTest::keyClick(Find<QComboBox>(w, list), key); };
    };
    const auto names = [](bool open) {
        return [open](flagmill::TfrmMain& w) {
            QAction* action = Find<QAction>(w, "actNames");
            // The action toggles the panel, so it is triggered only when the state differs from
            // the one wanted.
            if (action->isChecked() != open) {
                action->trigger();
            }
        };
    };
    // Undoes a step to the next code base. Key Up would bring back the peripheral but not choose
    // the register again, so both are chosen anew.
    const auto backToRegister = [target](flagmill::TfrmMain& w) {
        ChooseEntry(Find<QComboBox>(w, "cmbCodeBase"), target.peripheral);
        ChooseEntry(Find<QComboBox>(w, "cmbSection"), target.reg);
    };
    // One printed line: open is timed in the first window and closed in the second, which has no
    // panel.
    struct TRow final {
        const char* what;
        TChange open;
        TChange closed;
    };
    // A box click is its own undo, as a second click turns the bit back. $5A5A5A5A and $A5A5A5A5
    // each set 16 of the 32 bits, and their undo clears the word. The last row compares two
    // different actions: opening the panel, and a register change without it.
    const std::vector<TRow> rows = {
        {"box click", {click(2), click(2)}, {click(2), click(2)}},
        {"Enter in Hex", {hex("$5A5A5A5A"), hex("$0")}, {hex("$5A5A5A5A"), hex("$0")}},
        {"Paste Names", {paste("$A5A5A5A5"), paste("0")}, {paste("$A5A5A5A5"), paste("0")}},
        {"register change",
         {step("cmbSection", Qt::Key_Down), step("cmbSection", Qt::Key_Up)},
         {step("cmbSection", Qt::Key_Down), step("cmbSection", Qt::Key_Up)}},
        {"code base change",
         {step("cmbCodeBase", Qt::Key_Down), backToRegister},
         {step("cmbCodeBase", Qt::Key_Down), backToRegister}},
        {"open panel / register change",
         {names(true), names(false)},
         {step("cmbSection", Qt::Key_Down), step("cmbSection", Qt::Key_Up)}},
    };
    std::printf("Names panel on %s:%s\n", target.peripheral.toStdString().c_str(),
                target.reg.toStdString().c_str());
    std::printf("%-30s %10s %10s %8s %6s\n", "change (open / closed)", "open ms", "closed ms",
                "ratio", "goal");
    for (const TRow& row : rows) {
        // True for the last row, whose label starts with "open panel". Its first window must start
        // with the panel closed, because opening it is the timed action.
        const bool opening = std::string(row.what).rfind("open panel", 0) == 0;
        auto openWindow = OpenOn(target, !opening);
        const double open = Time(*openWindow, row.open, repetitions);
        // The first window is gone before the second is made, so neither is timed while the other
        // exists.
        openWindow.reset();
        auto closedWindow = OpenOn(target, false);
        const double closed = Time(*closedWindow, row.closed, repetitions);
        closedWindow.reset();
        std::printf("%-30s %10.3f %10.3f %7.2fx %5s%.0fx\n", row.what, open, closed, open / closed,
                    "<=", kGoal);
        std::fflush(stdout);
    }
}

// The handler in place before main installed its own; it receives the messages that are not
// dropped.
QtMessageHandler standardMessageHandler = nullptr;

// Offscreen platforms warn that they do not support propagateSizeHints, which would clutter the
// printed table. Other messages go on to the earlier handler unchanged.
void DropSizeHintWarnings(QtMsgType type, const QMessageLogContext& context,
                          const QString& message) {
    if (!message.contains(QLatin1String("propagateSizeHints"))) {
        standardMessageHandler(type, context, message);
    }
}

} // namespace

int main(int argc, char** argv) {
    // A word that is no number reads as 0 and is raised to 1, so that Median has a value to
    // return.
    const int repetitions = argc >= 2 ? std::max(1, std::atoi(argv[1])) : kDefaultRepetitions;
    const std::optional<std::filesystem::path> dir = flagmill::RealSvdDir();
    const std::string bytes = dir ? flagmill::FileBytes(*dir / "esp32s3.svd") : std::string();
    if (bytes.empty()) {
        std::printf("esp32s3.svd is not beside this checkout (../shared/svd): nothing measured\n");
        return 0;
    }
    // A platform set by the user is kept. This must come before the application object is made,
    // since Qt chooses its platform then.
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    standardMessageHandler = qInstallMessageHandler(DropSizeHintWarnings);
    // Only the program's name is passed on, so the repetition count is not taken for an argument
    // of the application.
    int qtArgc = 1;
    flagmill::TApplication application(qtArgc, argv);
    application.SetTitle(QStringLiteral("Flagmill 0.2b"));

    std::string pattern =
        (std::filesystem::temp_directory_path() / "svd-window-bench-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so pattern holds the real directory name afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::filesystem::path root = pattern;
    const std::filesystem::path oldCwd = std::filesystem::current_path();
    // Must come before the first window is made, which looks for its definitions file here.
    std::filesystem::current_path(root);
    {
        // The braces close the stream, so the bytes are written before the times below are set; a
        // later write would make the file new again.
        std::ofstream out(kFileName, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    struct stat info {};
    ::stat(kFileName, &info);
    // Access and modification time both go back 3600 s.
    const timespec times[2] = {{info.st_mtim.tv_sec - 3600, 0}, {info.st_mtim.tv_sec - 3600, 0}};
    ::utimensat(AT_FDCWD, kFileName, times, 0);
    // utimensat cannot set the change time back; the call itself sets it to now. Only waiting lets
    // that one age.
    std::this_thread::sleep_for(kSettleWait);

    // Parsed separately from the same bytes, so the target is chosen without asking a window.
    const flagmill::TDefinitions definitions = flagmill::TDefinitions::OfBytes(bytes);
    const TTarget target = ChooseTarget(definitions);
    std::printf("platform %s, esp32s3.svd (%.0f KB), median of %d each\n",
                std::getenv("QT_QPA_PLATFORM"), static_cast<double>(bytes.size()) / 1024,
                repetitions);
    CodeBaseChange(definitions, target, repetitions);
    PanelCosts(target, repetitions);

    // Leaves the directory before it is deleted.
    std::filesystem::current_path(oldCwd);
    std::error_code ignored;
    // With an error code this does not throw, so a directory that cannot be removed does not spoil
    // a finished run.
    std::filesystem::remove_all(root, ignored);
    return 0;
}
