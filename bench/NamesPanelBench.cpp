// The Names panel's cost on the shipped library (offscreen): each change
// the user makes, in a window with the panel open against the same change in
// a window with it closed, in the same run. CPU time (kernel time included)
// from the action to the window repainted, median of the repetitions.
// Opening the panel is set against a group change with it closed; a field
// edit, which only the open panel offers, against the same value typed into
// the Hex field and entered with it closed, an expression edit against Paste
// Names of the same text. Goal: every ratio <= 2.
//
//   bench_names_panel [repetitions]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QtTest/QTest>

#include "app/Unit1.h"
#include "numedit/ZelBinHexEdit.h"
#include "toolkit/Application.h"
#include "toolkit/ClipboardText.h"

namespace {

constexpr int kDefaultRepetitions = 41;
// Only printed beside each ratio; a row above it does not change the exit code.
constexpr double kGoal = 2.0;

// The process clock counts all threads, so work Qt hands to another thread is included, while time
// spent waiting is not.
double CpuMs() {
    timespec now{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Sorts its own copy. An even count gives the upper of the two middle values: of 4, the third. The
// list must not be empty, which main ensures by asking for at least one repetition.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Looks through all descendants for this object name and type, so a widget of another type counts
// as absent. Ending the program here lets callers use the result without a null check.
template <typename T> T* Find(QWidget& window, const char* name) {
    T* found = window.findChild<T*>(QLatin1String(name));
    if (found == nullptr) {
        std::fprintf(stderr, "no %s\n", name);
        std::exit(1);
    }
    return found;
}

// Setting the index from code does not emit activated, which Qt keeps for choices by the user, so
// it is emitted by hand. The text has to match an entry exactly, including case.
void ChooseEntry(QComboBox* list, const char* text) {
    const int index = list->findText(QLatin1String(text));
    list->setCurrentIndex(index);
    emit list->activated(index);
    QApplication::processEvents();
}

// A change, done and undone: only the doing is timed, not the typing or
// the opening of an editor that leads to it.
struct TChange final {
    std::function<void(flagmill::TfrmMain&)> doIt;
    std::function<void(flagmill::TfrmMain&)> undo;
    // Optional: Time skips it when empty. It sets up what doIt relies on, such as the focused line
    // or the clipboard, and runs again before every repetition.
    std::function<void(flagmill::TfrmMain&)> prepare = nullptr;
};

// Each round runs prepare, doIt and undo, handling events after each step, so every round starts
// from the state the first one found. An undo that fell short would make later rounds time a
// different change.
double Time(flagmill::TfrmMain& window, const TChange& change, int repetitions) {
    std::vector<double> spent;
    for (int i = 0; i < repetitions + 2; ++i) {
        if (change.prepare) {
            change.prepare(window);
            // Handled before the clock starts, so that repainting caused by the preparation is not
            // charged to the change.
            QApplication::processEvents();
        }
        const double start = CpuMs();
        change.doIt(window);
        // Repaints and other posted events run here, not inside doIt, so this call must stay
        // between the two clock readings.
        QApplication::processEvents();
        const double elapsed = CpuMs() - start;
        change.undo(window);
        QApplication::processEvents();
        // With 41 repetitions the loop runs 43 rounds, drops the first two and takes the median at
        // index 20 of the sorted rest.
        if (i >= 2) { // warm-ups
            spent.push_back(elapsed);
        }
    }
    return Median(spent);
}

// The focus matters as much as the text, since PressReturn sends its key to whichever widget holds
// it.
void Type(QLineEdit* line, const QString& text) {
    line->setFocus(Qt::TabFocusReason);
    line->setText(text);
}

// Return on the focused line, or the focused list's line.
void PressReturn() {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

void Enter(QLineEdit* line, const QString& text) {
    Type(line, text);
    PressReturn();
}

void EnterHex(flagmill::TfrmMain& window, const char* text) {
    Enter(Find<flagmill::TZelBinHexEdit>(window, "editHex"), QLatin1String(text));
}

void Paste(flagmill::TfrmMain& window, const char* text) {
    // Replaces whatever the clipboard held, also when Paste serves as an undo.
    flagmill::SetClipboardText(QLatin1String(text));
    Find<QAction>(window, "actPasteNames")->trigger();
}

// The value typed into the access mode's editor, not yet taken.
void TypeField(flagmill::TfrmMain& window, const char* text) {
    auto* table = Find<QTableWidget>(window, "tblFields");
    // The first field's row and its third column, where the value is edited.
    const QModelIndex value = table->model()->index(0, 2);
    table->setFocus(Qt::TabFocusReason);
    table->setCurrentIndex(value);
    table->edit(value);
    // The editor exists only once edit has opened it, and the line edit is a child inside it.
    // Focusing that line lets the later Return take the value.
    auto* line = table->indexWidget(value)->findChild<QLineEdit*>();
    line->setFocus(Qt::TabFocusReason);
    line->setText(QLatin1String(text));
}

// The key goes straight to the list without opening it. Up undoes Down only if the starting entry
// is not the last one.
void Step(QComboBox* list, Qt::Key key) {
    QTest::keyClick(list, key);
}

std::unique_ptr<flagmill::TfrmMain> OpenWindow(bool panel, const char* codeBase,
                                               const char* group) {
    auto window = std::make_unique<flagmill::TfrmMain>();
    window->show();
    // Until the window is exposed nothing is painted, and the times would lack the repainting they
    // are meant to include.
    if (!QTest::qWaitForWindowExposed(window.get())) {
        std::exit(1);
    }
    ChooseEntry(Find<QComboBox>(*window, "cmbCodeBase"), codeBase);
    ChooseEntry(Find<QComboBox>(*window, "cmbSection"), group);
    if (panel) {
        // trigger toggles the action, so this counts on a new window starting with the panel
        // closed.
        Find<QAction>(*window, "actNames")->trigger();
        QApplication::processEvents();
    }
    return window;
}

struct TRow final {
    const char* what;
    TChange open;
    TChange closed; // the same change, or its like, with the panel closed
};

// Kept at namespace scope because a Qt message handler is a plain function and cannot capture the
// one it replaced.
QtMessageHandler standardMessageHandler = nullptr;

// The offscreen platform warns about propagateSizeHints, which would break up the table. Other
// messages pass on to the previous handler.
void DropSizeHintWarnings(QtMsgType type, const QMessageLogContext& context,
                          const QString& message) {
    if (!message.contains(QLatin1String("propagateSizeHints"))) {
        standardMessageHandler(type, context, message);
    }
}

} // namespace

int main(int argc, char** argv) {
    // atoi yields 0 for text that is no number, which becomes one repetition, so Median gets at
    // least one value.
    const int repetitions = argc >= 2 ? std::max(1, std::atoi(argv[1])) : kDefaultRepetitions;
    // Qt reads this variable when the application object is constructed, so it has to be set
    // before that. A platform chosen by the caller is kept, which allows a run on a real display.
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    standardMessageHandler = qInstallMessageHandler(DropSizeHintWarnings);
    // Qt is shown just the program name, not the repetition count.
    int qtArgc = 1;
    flagmill::TApplication application(qtArgc, argv);
    application.SetTitle(QStringLiteral("Flagmill 0.2b"));
    std::filesystem::current_path(FLAGMILL_EXAMPLES_DIR);

    // These helpers build actions that take the window as an argument, because the rows are put
    // together before a window exists. The widget lookup therefore happens inside the action and
    // is part of the timed work. Captured texts are bare pointers, which is fine for string
    // literals.
    const auto click = [](int bit) {
        return [bit](flagmill::TfrmMain& w) {
            Find<QCheckBox>(w, ("chkBit" + std::to_string(bit)).c_str())->click();
        };
    };
    const auto hex = [](const char* text) {
        return [text](flagmill::TfrmMain& w) { EnterHex(w, text); };
    };
    const auto paste = [](const char* text) {
        return [text](flagmill::TfrmMain& w) { Paste(w, text); };
    };
    const auto step = [](const char* list, Qt::Key key) {
        return [list, key](flagmill::TfrmMain& w) { Step(Find<QComboBox>(w, list), key); };
    };
    const auto names = [](bool open) {
        return [open](flagmill::TfrmMain& w) {
            QAction* action = Find<QAction>(w, "actNames");
            // Compares first, so asking for a state the panel already has does nothing instead of
            // toggling it away.
            if (action->isChecked() != open) {
                action->trigger();
            }
        };
    };
    const auto typeExpression = [](const char* text) {
        return [text](flagmill::TfrmMain& w) {
            Type(Find<QLineEdit>(w, "editNames"), QLatin1String(text));
        };
    };
    const auto typeField = [](const char* text) {
        return [text](flagmill::TfrmMain& w) { TypeField(w, text); };
    };
    // For pasting as the timed step alone. The undo of that row leaves "0" on the clipboard, so
    // the expression has to be put back before each round.
    const auto setClipboard = [](const char* text) {
        return [text](flagmill::TfrmMain&) { flagmill::SetClipboardText(QLatin1String(text)); };
    };
    const auto pasteClipboard = [](flagmill::TfrmMain& w) {
        Find<QAction>(w, "actPasteNames")->trigger();
    };
    // Takes no notice of the window: it relies on the row's prepare step having left the right
    // line focused.
    const auto pressReturn = [](flagmill::TfrmMain&) { PressReturn(); };
    const auto typeHex = [](const char* text) {
        return [text](flagmill::TfrmMain& w) {
            Type(Find<flagmill::TZelBinHexEdit>(w, "editHex"), QLatin1String(text));
        };
    };

    struct TGroup final {
        const char* codeBase;
        const char* group;
        std::vector<TRow> rows;
    };
    const std::vector<TGroup> groups = {
        {"Linux files",
         "open flags",
         {{"box click", {click(7), click(7)}, {click(7), click(7)}},
          {"Enter in Hex", {hex("$101042"), hex("$0")}, {hex("$101042"), hex("$0")}},
          {"Paste Names",
           {paste("O_RDWR | O_SYNC"), paste("0")},
           {paste("O_RDWR | O_SYNC"), paste("0")}},
          {"group change",
           {step("cmbSection", Qt::Key_Down), step("cmbSection", Qt::Key_Up)},
           {step("cmbSection", Qt::Key_Down), step("cmbSection", Qt::Key_Up)}},
          {"code base change",
           {step("cmbCodeBase", Qt::Key_Down),
            [](flagmill::TfrmMain& w) {
                // A step back up would restore the code base alone, so the undo chooses both by
                // name, code base first, as OpenWindow does.
                ChooseEntry(Find<QComboBox>(w, "cmbCodeBase"), "Linux files");
                ChooseEntry(Find<QComboBox>(w, "cmbSection"), "open flags");
            }},
           {step("cmbCodeBase", Qt::Key_Down),
            [](flagmill::TfrmMain& w) {
                ChooseEntry(Find<QComboBox>(w, "cmbCodeBase"), "Linux files");
                ChooseEntry(Find<QComboBox>(w, "cmbSection"), "open flags");
            }}},
          {"field edit / Enter in Hex",
           {pressReturn, paste("0"), typeField("O_RDWR")},
           {pressReturn, paste("0"), typeHex("$2")}},
          {"expression / Paste",
           {pressReturn, paste("0"), typeExpression("O_RDWR | O_SYNC")},
           {pasteClipboard, paste("0"), setClipboard("O_RDWR | O_SYNC")}},
          {"open panel / group change",
           {names(true), names(false)},
           {step("cmbSection", Qt::Key_Down), step("cmbSection", Qt::Key_Up)}}}},
        {"Linux capabilities",
         "capabilities 0-31",
         {{"box click", {click(7), click(7)}, {click(7), click(7)}},
          {"Enter in Hex", {hex("$FFFFFFFF"), hex("$0")}, {hex("$FFFFFFFF"), hex("$0")}},
          {"Paste Names",
           {paste("CAP_CHOWN | CAP_KILL"), paste("0")},
           {paste("CAP_CHOWN | CAP_KILL"), paste("0")}},
          {"open panel / group change",
           {names(true), names(false)},
           {step("cmbSection", Qt::Key_Down), step("cmbSection", Qt::Key_Up)}}}},
    };

    std::printf("platform %s, shipped library, median of %d changes each\n",
                std::getenv("QT_QPA_PLATFORM"), repetitions);
    std::printf("%-20s %-28s %10s %10s %8s %6s\n", "group", "change (open / closed)", "open ms",
                "closed ms", "ratio", "goal");
    for (const TGroup& group : groups) {
        for (const TRow& row : group.rows) {
            // True if the label starts with "open panel". That row's timed action opens the panel
            // itself, so its window must start with the panel closed.
            const bool opening = std::string(row.what).rfind("open panel", 0) == 0;
            auto openWindow = OpenWindow(!opening, group.codeBase, group.group);
            const double open = Time(*openWindow, row.open, repetitions);
            // Destroyed before the next window opens: the clock covers the whole process, so a
            // second living window could add its own events to the times.
            openWindow.reset();
            auto closedWindow = OpenWindow(false, group.codeBase, group.group);
            const double closed = Time(*closedWindow, row.closed, repetitions);
            closedWindow.reset();
            std::printf("%-20s %-28s %10.3f %10.3f %7.2fx %5s%.0fx\n", group.group, row.what, open,
                        closed, open / closed, "<=", kGoal);
            // Shows each row as soon as it is measured, even when the output goes to a pipe or
            // file and would be buffered.
            std::fflush(stdout);
        }
    }
    return 0;
}
