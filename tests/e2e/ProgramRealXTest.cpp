// The built program in a real X server: started in a working directory of
// its own, closed as a user closes it, it ends with exit code 0, and it
// writes no file on the way.
#include <cstdlib>
#include <string>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "tests/e2e/XWindowClose.h"
#include "tests/support/RealXTest.h"
#include "tests/support/StraceCheck.h"

namespace flagmill::test {
namespace {

constexpr int kTimeoutMs = 20'000;
const QString kProgram = QStringLiteral(FLAGMILL_PROGRAM);

class ProgramInRealX : public RealXTest {
protected:
    // Starts the program (through wrapper, when given) with the working
    // directory of the test, and waits for its main window.
    void Start(const QStringList& wrapper = {}) {
        ASSERT_TRUE(workDir_.isValid() && runtimeDir_.isValid());
        QFile definitions(workDir_.filePath(QStringLiteral("Nibwick.ini")));
        ASSERT_TRUE(definitions.open(QIODevice::WriteOnly));
        definitions.write("[CodeBases]\nKernel=\n[Kernel:Flags]\nBit1=Up\n");
        definitions.close();

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // A desktop session has its runtime directory; without one, Qt would
        // make one in /tmp.
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir_.path());
        program_.setProcessEnvironment(environment);
        program_.setWorkingDirectory(workDir_.path());
        const QStringList command = wrapper + QStringList{kProgram};
        program_.start(command.first(), command.mid(1));
        ASSERT_TRUE(program_.waitForStarted(kTimeoutMs));
        window_ =
            XdotoolOutput({"search", "--sync", "--onlyvisible", "--name", "^Flagmill v 0.2b$"})
                .split(u'\n', Qt::SkipEmptyParts)
                .value(0);
        ASSERT_FALSE(window_.isEmpty());
        // The program's own process, also when a wrapper started it.
        windowPid_ = XdotoolOutput({"getwindowpid", window_}).trimmed();
        ASSERT_FALSE(windowPid_.isEmpty());
        Xdotool({"windowfocus", "--sync", window_});
    }

    // File > Exit by its access keys, the second once the menu shows.
    void ExitByMenu() {
        Xdotool({"windowfocus", "--sync", window_});
        Xdotool({"key", "alt+f"});
        ASSERT_TRUE(QTest::qWaitFor([this] { return VisibleWindows() > 1; }, kTimeoutMs))
            << "the File menu did not open";
        Xdotool({"key", "x"});
    }

    // The program's windows on the screen: its main window, and an open menu.
    int VisibleWindows() {
        return static_cast<int>(XdotoolOutput({"search", "--onlyvisible", "--pid", windowPid_})
                                    .split(u'\n', Qt::SkipEmptyParts)
                                    .size());
    }

    void ExpectEndedWithCode0() {
        ASSERT_TRUE(program_.state() == QProcess::NotRunning ||
                    program_.waitForFinished(kTimeoutMs));
        EXPECT_EQ(program_.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program_.exitCode(), 0) << program_.readAllStandardError().toStdString();
    }

    QString XdotoolOutput(const QStringList& args) {
        return ToolOutput(QStringLiteral("xdotool"), args);
    }

    static QString ToolOutput(const QString& tool, const QStringList& args) {
        QProcess process;
        process.start(tool, args);
        EXPECT_TRUE(process.waitForFinished(kTimeoutMs));
        return QString::fromLocal8Bit(process.readAllStandardOutput());
    }

    void TearDown() override {
        if (program_.state() != QProcess::NotRunning) {
            program_.kill();
            program_.waitForFinished();
        }
        RealXTest::TearDown();
    }

    QTemporaryDir workDir_;
    QTemporaryDir runtimeDir_;
    QProcess program_;
    QString window_;
    QString windowPid_;
};

TEST_F(ProgramInRealX, file_exit_ends_the_program_with_code_0) {
    Start();
    ExitByMenu();
    ExpectEndedWithCode0();
}

TEST_F(ProgramInRealX, the_close_button_ends_the_program_with_code_0) {
    // State: the program runs. Action: the window manager's close request, as
    // the title bar's close button and Alt+F4 send it. Expected: exit code 0.
    Start();
    // Once, as one click sends it.
    ASSERT_TRUE(SendWindowClose(std::getenv("DISPLAY"), window_.toULong()));
    ExpectEndedWithCode0();
}

TEST_F(ProgramInRealX, the_border_cannot_resize_the_window_but_it_may_grow_when_maximised) {
    // Expected: the size hints say the client area is the least size and each
    // step of a border drag is 32767 pixels, which no drag reaches; there is
    // no greatest size, so a window manager may maximise it.
    Start();
    const QString hints = ToolOutput(QStringLiteral("xprop"), {"-id", window_, "WM_NORMAL_HINTS"});
    EXPECT_TRUE(hints.contains(QLatin1String("minimum size: 750 by"))) << hints.toStdString();
    EXPECT_TRUE(hints.contains(QLatin1String("resize increment: 32767 by 32767")))
        << hints.toStdString();
    EXPECT_FALSE(hints.contains(QLatin1String("maximum size"))) << hints.toStdString();
    ExitByMenu();
    ExpectEndedWithCode0();
}

// One line of strace output that changes the file system: an open for writing
// or creating, or a call that makes, renames, links or removes a name, when it
// succeeded. Devices (/dev/null, ...) are not files the program writes.
bool IsFileWrite(const QString& line) {
    static const QRegularExpression call(QStringLiteral(R"(^\d+\s+(\w+)\((.*)\)\s+=\s+(-?\d+))"));
    const QRegularExpressionMatch match = call.match(line);
    if (!match.hasMatch() || match.captured(3).startsWith(u'-')) {
        return false;
    }
    const QString name = match.captured(1);
    const QString args = match.captured(2);
    if (name.startsWith(QLatin1String("open")) || name == QLatin1String("creat")) {
        static const QRegularExpression writing(QStringLiteral("O_WRONLY|O_RDWR|O_CREAT|O_TRUNC"));
        return (name == QLatin1String("creat") || args.contains(writing)) &&
               !args.contains(QLatin1String("\"/dev/"));
    }
    return true;
}

TEST_F(ProgramInRealX, the_program_writes_no_file) {
    if (const std::string why = WhyStraceCannotTrace(); !why.empty()) {
        GTEST_SKIP() << why;
    }
    const QString log = workDir_.filePath(QStringLiteral("strace.log"));
    Start({QStringLiteral("strace"), QStringLiteral("-f"), QStringLiteral("-qq"),
           QStringLiteral("-o"), log, QStringLiteral("-e"),
           QStringLiteral("trace=open,openat,creat,mkdir,mkdirat,rename,renameat,renameat2,"
                          "link,linkat,symlink,symlinkat,unlink,unlinkat,rmdir,truncate")});
    // Work that could write: a code base change and the menu.
    Xdotool({"key", "Tab", "Tab", "Tab", "Down"});
    ExitByMenu();
    ExpectEndedWithCode0();

    QFile trace(log);
    ASSERT_TRUE(trace.open(QIODevice::ReadOnly));
    QStringList writes;
    int calls = 0;
    while (!trace.atEnd()) {
        const QString line = QString::fromLocal8Bit(trace.readLine()).trimmed();
        ++calls;
        if (IsFileWrite(line)) {
            writes << line;
        }
    }
    EXPECT_GT(calls, 10) << "strace saw nothing";
    EXPECT_TRUE(writes.isEmpty()) << writes.join(u'\n').toStdString();
}

} // namespace
} // namespace flagmill::test
