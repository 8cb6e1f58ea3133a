// The built flagmill run as a user runs it: in a fresh working directory,
// with DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM unset, so that nothing
// here may need a display.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace flagmill {
namespace {

const QString kExamples = QStringLiteral(FLAGMILL_EXAMPLES_DIR "/Nibwick.ini");
const QString kOpenFlags = QStringLiteral("Linux files:open flags");

struct Outcome {
    int exitCode = -1;
    bool crashed = true;
    QByteArray out;
    QByteArray err;
};

class ProgramCommandLineTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    QString Path(const QString& name) const { return dir_.filePath(name); }

    void WriteFile(const QString& name, const QByteArray& bytes) const {
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QProcessEnvironment Environment() const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "QT_QPA_PLATFORM",
                                 "XDG_SESSION_TYPE"}) {
            environment.remove(QString::fromLatin1(name));
        }
        return environment;
    }

    void Start(QProcess& process, const QStringList& arguments,
               const QProcessEnvironment& environment) const {
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(dir_.path());
        process.start(QStringLiteral(FLAGMILL_PROGRAM), arguments);
        ASSERT_TRUE(process.waitForStarted());
    }

    Outcome RunProgram(const QStringList& arguments) const {
        return RunIn(arguments, Environment());
    }

    Outcome RunIn(const QStringList& arguments, const QProcessEnvironment& environment) const {
        QProcess process;
        Start(process, arguments, environment);
        // These uses end by themselves; -1 waits as long as they take.
        EXPECT_TRUE(process.waitForFinished(-1));
        Outcome outcome;
        outcome.exitCode = process.exitCode();
        outcome.crashed = process.exitStatus() != QProcess::NormalExit;
        outcome.out = process.readAllStandardOutput();
        outcome.err = process.readAllStandardError();
        return outcome;
    }

private:
    QTemporaryDir dir_;
};

TEST_F(ProgramCommandLineTest, help_and_version_print_and_exit_0_without_a_display) {
    const Outcome help = RunProgram({QStringLiteral("--help")});
    EXPECT_FALSE(help.crashed);
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.startsWith("Usage: flagmill")) << help.out.toStdString();
    EXPECT_TRUE(help.out.contains("--list"));
    EXPECT_TRUE(help.out.contains("--decode NUMBER"));
    EXPECT_TRUE(help.out.contains("--encode \"EXPRESSION\""));
    EXPECT_EQ(help.err, QByteArray());

    const Outcome version = RunProgram({QStringLiteral("--version")});
    EXPECT_FALSE(version.crashed);
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, QByteArray("flagmill 0.2b\n"));
    EXPECT_EQ(version.err, QByteArray());
}

TEST_F(ProgramCommandLineTest, an_unknown_option_gives_a_short_message_and_exit_2) {
    const Outcome outcome = RunProgram({QStringLiteral("--frobnicate")});
    EXPECT_FALSE(outcome.crashed);
    EXPECT_EQ(outcome.exitCode, 2);
    EXPECT_EQ(outcome.out, QByteArray());
    EXPECT_EQ(outcome.err, QByteArray("flagmill: Unknown option 'frobnicate'.\n"
                                      "Try 'flagmill --help' for more information.\n"));
}

TEST_F(ProgramCommandLineTest, without_a_display_one_line_names_both_variables_and_exit_1) {
    QProcessEnvironment deadX = Environment();
    deadX.insert(QStringLiteral("DISPLAY"), QStringLiteral(":987654"));
    for (const QProcessEnvironment& environment : {Environment(), deadX}) {
        const Outcome outcome = RunIn({}, environment);
        EXPECT_FALSE(outcome.crashed); // no abort
        EXPECT_EQ(outcome.exitCode, 1);
        EXPECT_EQ(outcome.out, QByteArray());
        EXPECT_EQ(outcome.err.count('\n'), 1) << outcome.err.toStdString();
        EXPECT_TRUE(outcome.err.endsWith('\n'));
        EXPECT_TRUE(outcome.err.contains("DISPLAY"));
        EXPECT_TRUE(outcome.err.contains("WAYLAND_DISPLAY"));
    }
}

TEST_F(ProgramCommandLineTest, platform_offscreen_starts_the_window_with_no_display_at_all) {
    // State: no display. Action: start with Qt's -platform offscreen, and let
    // Qt report its plugins. Expected: the platform loads, where the program
    // used to abort, and the program runs on until it is ended.
    QProcessEnvironment environment = Environment();
    environment.insert(QStringLiteral("QT_DEBUG_PLUGINS"), QStringLiteral("1"));
    // Qt logs to the journal when standard error is no terminal.
    environment.insert(QStringLiteral("QT_FORCE_STDERR_LOGGING"), QStringLiteral("1"));
    QProcess process;
    Start(process, {QStringLiteral("-platform"), QStringLiteral("offscreen")}, environment);
    process.setReadChannel(QProcess::StandardError);
    QByteArray err;
    const QByteArray loaded = "libqoffscreen.so\" loaded library";
    // Waits for Qt's report, not for time; the bound only keeps a broken
    // program from hanging the run.
    constexpr int kHangGuardMs = 120000;
    while (!err.contains(loaded) && process.state() == QProcess::Running &&
           process.waitForReadyRead(kHangGuardMs)) {
        err += process.readAllStandardError();
    }
    EXPECT_TRUE(err.contains(loaded));
    EXPECT_EQ(process.state(), QProcess::Running);
    process.kill();
    process.waitForFinished(-1);
    err += process.readAllStandardError();
    EXPECT_FALSE(err.contains("no display"));
    EXPECT_FALSE(err.contains("could not connect"));
}

TEST_F(ProgramCommandLineTest, decodes_and_encodes_the_flags_of_an_open_call_from_a_trace) {
    // openat(AT_FDCWD, "out.txt", O_WRONLY|O_CREAT|O_TRUNC|O_CLOEXEC, 0666)
    // shows its flags as 0x80241.
    const Outcome decode =
        RunProgram({QStringLiteral("-d"), kExamples, QStringLiteral("--group"), kOpenFlags,
                    QStringLiteral("--decode"), QStringLiteral("0x80241")});
    EXPECT_EQ(decode.exitCode, 0);
    EXPECT_EQ(decode.out, QByteArray("O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC\n"));
    EXPECT_EQ(decode.err, QByteArray());

    const Outcome encode = RunProgram(
        {QStringLiteral("--definitions"), kExamples, QStringLiteral("--group"), kOpenFlags,
         QStringLiteral("--encode"), QStringLiteral("O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC")});
    EXPECT_EQ(encode.exitCode, 0);
    EXPECT_EQ(encode.out, QByteArray("524865\n$80241\n10000000001001000001\n"));
    EXPECT_EQ(encode.err, QByteArray());
}

TEST_F(ProgramCommandLineTest, reads_nibwick_ini_of_the_working_directory_by_default) {
    WriteFile(QStringLiteral("Nibwick.ini"), "[CodeBases]\nK=\n[K:G]\nBit2=Two\n");
    const Outcome list = RunProgram({QStringLiteral("--list")});
    EXPECT_EQ(list.exitCode, 0);
    EXPECT_EQ(list.out, QByteArray("K\n  G\n"));
    const Outcome decode = RunProgram({QStringLiteral("--group"), QStringLiteral("K:G"),
                                       QStringLiteral("--decode"), QStringLiteral("6")});
    EXPECT_EQ(decode.out, QByteArray("Two | $4\n"));
}

TEST_F(ProgramCommandLineTest, a_missing_definitions_file_reads_as_empty_and_is_named_in_errors) {
    const QString missing = Path(QStringLiteral("missing.ini"));
    const Outcome list = RunProgram({QStringLiteral("-d"), missing, QStringLiteral("--list")});
    EXPECT_EQ(list.exitCode, 0);
    EXPECT_EQ(list.out, QByteArray());

    const Outcome decode =
        RunProgram({QStringLiteral("-d"), missing, QStringLiteral("--group"), kOpenFlags,
                    QStringLiteral("--decode"), QStringLiteral("1")});
    EXPECT_EQ(decode.exitCode, 1);
    EXPECT_EQ(decode.out, QByteArray());
    EXPECT_EQ(decode.err, "flagmill: unknown code base \"Linux files\" in " + missing.toUtf8() +
                              " (the file is missing or unreadable)\n");

    // "None" is every list's own entry, so its group reads without a file.
    const Outcome none = RunProgram({QStringLiteral("-d"), missing, QStringLiteral("--group"),
                                     QStringLiteral("None:None"), QStringLiteral("--decode"),
                                     QStringLiteral("0b11")});
    EXPECT_EQ(none.exitCode, 0);
    EXPECT_EQ(none.out, QByteArray("$3\n"));
}

TEST_F(ProgramCommandLineTest, odd_definitions_files_read_as_the_definitions_rules_say) {
    // A directory in place of the file reads as no file.
    ASSERT_TRUE(QDir(Path({})).mkdir(QStringLiteral("dir.ini")));
    const Outcome directory = RunProgram(
        {QStringLiteral("-d"), Path(QStringLiteral("dir.ini")), QStringLiteral("--list")});
    EXPECT_EQ(directory.exitCode, 0);
    EXPECT_EQ(directory.out, QByteArray());

    // Bytes that are no ini text give no sections, and no crash.
    QByteArray garbage;
    for (int i = 0; i < 4096; ++i) {
        garbage += static_cast<char>((i * 131) % 256);
    }
    WriteFile(QStringLiteral("garbage.ini"), garbage);
    const Outcome noise = RunProgram(
        {QStringLiteral("-d"), Path(QStringLiteral("garbage.ini")), QStringLiteral("--list")});
    EXPECT_FALSE(noise.crashed);
    EXPECT_EQ(noise.exitCode, 0);

    // A name longer than a value may be is cut to 2,047 characters; the first
    // section is never a group; blanks and case of keys are the reader's.
    WriteFile(QStringLiteral("odd.ini"), "[K:First]\nBit1=never\n[CodeBases]\nK=\n[K:G]\n"
                                         "  bit1  =  " +
                                             QByteArray(3000, 'N') + "\nBIT2=Two\n");
    const QString odd = Path(QStringLiteral("odd.ini"));
    const Outcome list = RunProgram({QStringLiteral("-d"), odd, QStringLiteral("--list")});
    EXPECT_EQ(list.out, QByteArray("K\n  G\n"));
    const Outcome decode =
        RunProgram({QStringLiteral("-d"), odd, QStringLiteral("--group"), QStringLiteral("K:G"),
                    QStringLiteral("--decode"), QStringLiteral("3")});
    EXPECT_EQ(decode.exitCode, 0);
    EXPECT_EQ(decode.out, QByteArray(2047, 'N') + " | Two\n");
    const Outcome first =
        RunProgram({QStringLiteral("-d"), odd, QStringLiteral("--group"), QStringLiteral("K:First"),
                    QStringLiteral("--decode"), QStringLiteral("1")});
    EXPECT_EQ(first.exitCode, 1);
    EXPECT_TRUE(first.err.contains("unknown vector group \"First\"")) << first.err.toStdString();
}

} // namespace
} // namespace flagmill
