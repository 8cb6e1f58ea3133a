// The built flagmill run as a user runs it: in a fresh working directory,
// with DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM unset, so that nothing
// here may need a display.
#include <gtest/gtest.h>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace flagmill {
namespace {

// The macro must be a string literal, as it is joined to the file name at compile time. It has to
// hold an absolute path, since the program runs in a temporary directory where a relative one
// would not resolve.
const QString kExamples = QStringLiteral(FLAGMILL_EXAMPLES_DIR "/Nibwick.ini");
// The code base and the group joined by a colon, as --group takes them. The blanks are the reason
// the shell commands below quote it.
const QString kOpenFlags = QStringLiteral("Linux files:open flags");

// The defaults describe a failed run, so an Outcome that was never filled in cannot pass for a
// success.
struct Outcome {
    int exitCode = -1;
    bool crashed = true;
    QByteArray out;
    QByteArray err;
};

// GoogleTest makes a new fixture for each test, so each one starts with an empty directory of its
// own and sees no files of another.
class ProgramCommandLineTest : public testing::Test {
protected:
    // A fatal failure in SetUp keeps the test's body from running without a directory.
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    // An empty name gives the directory itself, which some tests below use as Path({}).
    QString Path(const QString& name) const { return dir_.filePath(name); }

    // The file is closed when the function returns, so its bytes are written out before the
    // program is started. A failed ASSERT leaves this helper only, not the calling test.
    void WriteFile(const QString& name, const QByteArray& bytes) const {
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Starts from the caller's environment, so that PATH, library paths and the like still hold,
    // and takes out what could lead Qt to a display.
    QProcessEnvironment Environment() const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // WAYLAND_SOCKET can hand over an open connection to a compositor, and XDG_SESSION_TYPE
        // can sway which platform Qt picks, so clearing the two display variables alone would not
        // be enough.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "QT_QPA_PLATFORM",
                                 "XDG_SESSION_TYPE"}) {
            environment.remove(QString::fromLatin1(name));
        }
        return environment;
    }

    // Returns void because ASSERT_TRUE needs it; when the program does not start, the failure is
    // recorded and the caller goes on.
    void Start(QProcess& process, const QStringList& arguments,
               const QProcessEnvironment& environment) const {
        process.setProcessEnvironment(environment);
        // A default ./Nibwick.ini is thus looked up in the test's directory, where it exists only
        // if the test wrote it.
        process.setWorkingDirectory(dir_.path());
        process.start(QStringLiteral(FLAGMILL_PROGRAM), arguments);
        ASSERT_TRUE(process.waitForStarted());
    }

    Outcome RunProgram(const QStringList& arguments) const {
        return RunIn(arguments, Environment());
    }

    Outcome RunWithInput(const QStringList& arguments, const QByteArray& input) const {
        return RunIn(arguments, Environment(), input);
    }

    // Runs the program to its end and gathers what it left; RunProgram and RunWithInput go through
    // here. While it waits, QProcess takes in both output channels, so a long output cannot fill a
    // pipe and stall the program.
    Outcome RunIn(const QStringList& arguments, const QProcessEnvironment& environment,
                  const QByteArray& input = {}) const {
        QProcess process;
        Start(process, arguments, environment);
        process.write(input);
        // The channel closes once the buffered input has been written. Without this, a command
        // that reads standard input with "-" would never see its end, and the wait below would not
        // return.
        process.closeWriteChannel();
        // These uses end by themselves; -1 waits as long as they take.
        EXPECT_TRUE(process.waitForFinished(-1));
        Outcome outcome;
        outcome.exitCode = process.exitCode();
        // The exit code means something only after a normal exit, so the tests look at both.
        outcome.crashed = process.exitStatus() != QProcess::NormalExit;
        outcome.out = process.readAllStandardOutput();
        outcome.err = process.readAllStandardError();
        return outcome;
    }

    // Starts the program with Qt's plugin reports on, waits until the report
    // loaded appears, checks that the program still runs, ends it, and gives
    // what it wrote to standard error.
    QByteArray ErrorsOfAStartedWindow(const QStringList& arguments, QProcessEnvironment environment,
                                      const QByteArray& loaded) const {
        // Makes Qt log the plugins it tries and loads, the text in which loaded is searched. The
        // environment is taken by value, so the caller's copy stays as it was.
        environment.insert(QStringLiteral("QT_DEBUG_PLUGINS"), QStringLiteral("1"));
        // Qt logs to the journal when standard error is no terminal.
        environment.insert(QStringLiteral("QT_FORCE_STDERR_LOGGING"), QStringLiteral("1"));
        QProcess process;
        Start(process, arguments, environment);
        // waitForReadyRead watches the current read channel only, and that is standard output
        // unless changed. Without this line the loop would wait for a channel the report does not
        // come through.
        process.setReadChannel(QProcess::StandardError);
        QByteArray err;
        // Waits for Qt's report, not for time; the bound only keeps a broken
        // program from hanging the run.
        constexpr int kHangGuardMs = 120000;
        // The pieces are collected before they are searched, as the report may arrive split over
        // two reads. The loop ends when the report is there, when the program has ended, or when
        // nothing came within the guard time; the checks after it tell these apart.
        while (!err.contains(loaded) && process.state() == QProcess::Running &&
               process.waitForReadyRead(kHangGuardMs)) {
            err += process.readAllStandardError();
        }
        EXPECT_TRUE(err.contains(loaded)) << err.toStdString();
        // Loading the platform is not enough: a program that aborted right after it would be
        // caught here.
        EXPECT_EQ(process.state(), QProcess::Running);
        // The window would not close by itself, so the program is killed, and the wait that
        // follows collects its last output and keeps QProcess from being destroyed with a running
        // child.
        process.kill();
        process.waitForFinished(-1);
        // Adds what arrived after the last read, so that a caller checking that a message is
        // absent sees the whole output.
        return err + process.readAllStandardError();
    }

private:
    // Removes the directory and the files in it when the fixture is destroyed.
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
    // Standard error is compared as a whole, so that even a stray toolkit warning fails the test.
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
    // The complaint goes to standard error alone; a script that reads the output gets nothing to
    // mistake for a result.
    EXPECT_EQ(outcome.out, QByteArray());
    EXPECT_EQ(outcome.err, QByteArray("flagmill: unknown option '--frobnicate'\n"
                                      "Try 'flagmill --help' for more information.\n"));
}

TEST_F(ProgramCommandLineTest, without_a_display_one_line_names_both_variables_and_exit_1) {
    QProcessEnvironment deadX = Environment();
    // DISPLAY is set but names a server that is not expected to run, so the mere presence of the
    // variable must not be taken for a display.
    deadX.insert(QStringLiteral("DISPLAY"), QStringLiteral(":987654"));
    for (const QProcessEnvironment& environment : {Environment(), deadX}) {
        const Outcome outcome = RunIn({}, environment);
        EXPECT_FALSE(outcome.crashed); // no abort
        EXPECT_EQ(outcome.exitCode, 1);
        EXPECT_EQ(outcome.out, QByteArray());
        // One newline in all, and that at the end, means exactly one line.
        EXPECT_EQ(outcome.err.count('\n'), 1) << outcome.err.toStdString();
        EXPECT_TRUE(outcome.err.endsWith('\n'));
        EXPECT_TRUE(outcome.err.contains("DISPLAY"));
        EXPECT_TRUE(outcome.err.contains("WAYLAND_DISPLAY"));
    }
}

TEST_F(ProgramCommandLineTest, platform_offscreen_starts_the_window_with_no_display_at_all) {
    // State: no display. Action: start with Qt's -platform offscreen, spelt
    // either way, and let Qt report its plugins. Expected: the platform loads,
    // where the program used to abort, and the program runs on until it is
    // ended. Qt itself reads only "-platform NAME"; the other spelling
    // reaches it through QT_QPA_PLATFORM.
    for (const QStringList& arguments :
         {QStringList{QStringLiteral("-platform"), QStringLiteral("offscreen")},
          QStringList{QStringLiteral("--platform=offscreen")}}) {
        // The quote inside the searched text closes the library's path in Qt's report, so the
        // match covers the end of the file name and the words after it.
        const QByteArray err =
            ErrorsOfAStartedWindow(arguments, Environment(), "libqoffscreen.so\" loaded library");
        // The returned text runs up to the kill, so these messages must not appear after the
        // plugin was loaded either.
        EXPECT_FALSE(err.contains("no display")) << arguments.join(' ').toStdString();
        EXPECT_FALSE(err.contains("could not connect"));
    }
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

    // The way back, with the long spelling of -d. The three lines are one number in decimal,
    // hexadecimal and binary: 524288 + 512 + 64 + 1 = 524865 = $80241.
    const Outcome encode = RunProgram(
        {QStringLiteral("--definitions"), kExamples, QStringLiteral("--group"), kOpenFlags,
         QStringLiteral("--encode"), QStringLiteral("O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC")});
    EXPECT_EQ(encode.exitCode, 0);
    EXPECT_EQ(encode.out, QByteArray("524865\n$80241\n10000000001001000001\n"));
    EXPECT_EQ(encode.err, QByteArray());
}

TEST_F(ProgramCommandLineTest, reads_nibwick_ini_of_the_working_directory_by_default) {
    // No -d is given below, so the file is found by its name in the working directory alone.
    WriteFile(QStringLiteral("Nibwick.ini"), "[CodeBases]\nK=\n[K:G]\nBit2=Two\n");
    const Outcome list = RunProgram({QStringLiteral("--list")});
    EXPECT_EQ(list.exitCode, 0);
    EXPECT_EQ(list.out, QByteArray("K\n  G\n"));
    const Outcome decode = RunProgram({QStringLiteral("--group"), QStringLiteral("K:G"),
                                       QStringLiteral("--decode"), QStringLiteral("6")});
    // 6 is $2 + $4. Bit2 names $2; nothing names $4, so it is kept as a number at the end and not
    // dropped.
    EXPECT_EQ(decode.out, QByteArray("Two | $4\n"));
}

TEST_F(ProgramCommandLineTest, a_definitions_file_that_gives_nothing_is_reported_with_exit_1) {
    // Missing, a directory, a device, an empty file, and no ./Nibwick.ini.
    ASSERT_TRUE(QDir(Path({})).mkdir(QStringLiteral("dir.ini")));
    WriteFile(QStringLiteral("empty.ini"), {});
    // The rows go through --list, --find, --encode and --decode, so that each of these commands is
    // seen to report an unusable file. The messages are compared whole. /dev/null would read like
    // an empty file, yet it must be told apart from one.
    const struct {
        QStringList arguments;
        QByteArray message;
    } cases[] = {
        {{QStringLiteral("-d"), Path(QStringLiteral("missing.ini")), QStringLiteral("--list")},
         "flagmill: no definitions in " + Path(QStringLiteral("missing.ini")).toUtf8() +
             ": No such file or directory\n"},
        {{QStringLiteral("-d"), Path(QStringLiteral("dir.ini")), QStringLiteral("--find"),
          QStringLiteral("X")},
         "flagmill: no definitions in " + Path(QStringLiteral("dir.ini")).toUtf8() +
             ": it is a directory\n"},
        {{QStringLiteral("-d"), QStringLiteral("/dev/null"), QStringLiteral("--list")},
         "flagmill: no definitions in /dev/null: it is not a regular file\n"},
        {{QStringLiteral("-d"), Path(QStringLiteral("empty.ini")), QStringLiteral("--group"),
          kOpenFlags, QStringLiteral("--encode"), QStringLiteral("1")},
         "flagmill: no definitions in " + Path(QStringLiteral("empty.ini")).toUtf8() +
             ": the file is empty\n"},
        {{QStringLiteral("--group"), kOpenFlags, QStringLiteral("--decode"), QStringLiteral("1")},
         "flagmill: no definitions in ./Nibwick.ini: No such file or directory\n"},
    };
    for (const auto& row : cases) {
        const Outcome outcome = RunProgram(row.arguments);
        EXPECT_FALSE(outcome.crashed);
        EXPECT_EQ(outcome.exitCode, 1) << row.arguments.join(' ').toStdString();
        // Nothing may reach standard output, or a script could take it for a result.
        EXPECT_EQ(outcome.out, QByteArray());
        EXPECT_EQ(outcome.err, row.message);
    }
}

TEST_F(ProgramCommandLineTest, odd_definitions_files_read_as_the_definitions_rules_say) {
    // Bytes that are no ini text give no code bases, and no crash.
    QByteArray garbage;
    // 131 is odd, so i * 131 modulo 256 takes each byte value once in 256 steps, and 16 times in
    // 4096. The noise thus holds zero bytes, newlines and brackets, and is the same on each run.
    for (int i = 0; i < 4096; ++i) {
        garbage += static_cast<char>((i * 131) % 256);
    }
    WriteFile(QStringLiteral("garbage.ini"), garbage);
    const Outcome noise = RunProgram(
        {QStringLiteral("-d"), Path(QStringLiteral("garbage.ini")), QStringLiteral("--list")});
    EXPECT_FALSE(noise.crashed);
    EXPECT_EQ(noise.exitCode, 1);
    // The file does have content, so the message differs from the one for an empty file.
    EXPECT_TRUE(noise.err.endsWith(": it lists no code bases\n")) << noise.err.toStdString();

    // A name longer than a value may be is cut to 2,047 characters; the first
    // section is never a group; blanks and case of keys are the reader's.
    WriteFile(QStringLiteral("odd.ini"), "[K:First]\nBit1=never\n[CodeBases]\nK=\n[K:G]\n"
                                         "  bit1  =  " +
                                             QByteArray(3000, 'N') + "\nBIT2=Two\n");
    const QString odd = Path(QStringLiteral("odd.ini"));
    const Outcome list = RunProgram({QStringLiteral("-d"), odd, QStringLiteral("--list")});
    EXPECT_EQ(list.out, QByteArray("K\n  G\n"));
    // 3 asks for bits 1 and 2 together, whose keys are written "  bit1  " and "BIT2"; both must be
    // found in spite of the blanks and the letter case.
    const Outcome decode =
        RunProgram({QStringLiteral("-d"), odd, QStringLiteral("--group"), QStringLiteral("K:G"),
                    QStringLiteral("--decode"), QStringLiteral("3")});
    EXPECT_EQ(decode.exitCode, 0);
    // Of the 3000 letters 2047 remain, and the cut does not spill into the next key, as Two still
    // follows.
    EXPECT_EQ(decode.out, QByteArray(2047, 'N') + " | Two\n");
    // [K:First] is well formed and K is a listed code base, but the section stands first in the
    // file, so its group must be reported as unknown and not decoded.
    const Outcome first =
        RunProgram({QStringLiteral("-d"), odd, QStringLiteral("--group"), QStringLiteral("K:First"),
                    QStringLiteral("--decode"), QStringLiteral("1")});
    EXPECT_EQ(first.exitCode, 1);
    EXPECT_TRUE(first.err.contains("unknown vector group \"First\"")) << first.err.toStdString();
}

TEST_F(ProgramCommandLineTest, decodes_numbers_as_strace_and_stat_print_them) {
    // A file mode in octal, as stat and strace show it.
    WriteFile(QStringLiteral("modes.ini"), "[CodeBases]\nFiles=\n[Files:mode]\nBit1=S_IXOTH\n"
                                           "Bit3=S_IROTH\nBit6=S_IRGRP\nBit8=S_IWUSR\n"
                                           "Bit9=S_IRUSR\nBit12=S_ISUID\n");
    // The leading 0 makes the number octal. 0644 gives the four names: 0400 S_IRUSR, 0200 S_IWUSR,
    // 040 S_IRGRP and 04 S_IROTH. What is left, 0100000, is $8000, the file type, which these
    // definitions do not name.
    const Outcome mode = RunProgram({QStringLiteral("-d"), Path(QStringLiteral("modes.ini")),
                                     QStringLiteral("--group"), QStringLiteral("Files:mode"),
                                     QStringLiteral("--decode"), QStringLiteral("0100644")});
    EXPECT_EQ(mode.exitCode, 0);
    EXPECT_EQ(mode.out, QByteArray("S_IROTH | S_IRGRP | S_IWUSR | S_IRUSR | $8000\n"));
    // Too wide for the word: an error naming the width, never a cut.
    const Outcome wide =
        RunProgram({QStringLiteral("-d"), kExamples, QStringLiteral("--group"), kOpenFlags,
                    QStringLiteral("--decode"), QStringLiteral("4294967296")});
    EXPECT_EQ(wide.exitCode, 1);
    EXPECT_EQ(wide.out, QByteArray());
    EXPECT_TRUE(wide.err.contains("32-bit")) << wide.err.toStdString();
}

TEST_F(ProgramCommandLineTest, a_64_bit_word_decodes_and_encodes_in_one_call) {
    // Upper= in the first group names the second as bits 32 to 63 of the same word, so Bit1 there
    // is bit 32 and Bit9 is bit 40.
    WriteFile(QStringLiteral("caps.ini"),
              "[CodeBases]\nLinux capabilities=\n"
              "[Linux capabilities:capabilities 0-31]\nBit1=CAP_CHOWN\nUpper=capabilities 32-63\n"
              "[Linux capabilities:capabilities 32-63]\nBit1=CAP_MAC_OVERRIDE\n"
              "Bit9=CAP_CHECKPOINT_RESTORE\n");
    // Names the lower group alone; the upper one must be reached through its Upper key.
    const QStringList group = {QStringLiteral("-d"), Path(QStringLiteral("caps.ini")),
                               QStringLiteral("--group"),
                               QStringLiteral("Linux capabilities:capabilities 0-31")};
    // 0x10100000001 has bits 0, 32 and 40 set. The upper half is 0x101, that is Bit1 and Bit9 of
    // the second group.
    const Outcome decode = RunProgram(
        group + QStringList{QStringLiteral("--decode"), QStringLiteral("0x10100000001")});
    EXPECT_EQ(decode.exitCode, 0);
    EXPECT_EQ(decode.out, QByteArray("CAP_CHOWN | CAP_MAC_OVERRIDE | CAP_CHECKPOINT_RESTORE\n"));
    const Outcome encode = RunProgram(
        group + QStringList{QStringLiteral("--encode"), QStringLiteral("CAP_MAC_OVERRIDE")});
    EXPECT_EQ(encode.exitCode, 0);
    // Bit 32 alone is 2^32 = 4294967296. For a 64-bit word the other two lines are padded to the
    // full width, 16 hexadecimal and 64 binary digits, unlike the 32-bit result of the open flags
    // above.
    EXPECT_EQ(encode.out, QByteArray("4294967296\n$0000000100000000\n"
                                     "00000000000000000000000000000001000000000000000000000000000"
                                     "00000\n"));
}

TEST_F(ProgramCommandLineTest, a_column_of_values_decodes_in_one_process_with_lines_aligned) {
    // State: 10,000 values from a log, one of them bad.
    QByteArray input;
    QByteArray expected;
    for (int i = 0; i < 10000; ++i) {
        if (i == 4321) {
            input += "0xZZ\n";
            // A value that cannot be read still takes up a line of output, an empty one. Without
            // it, the results after it would move up by one against the input.
            expected += "\n";
        } else {
            // Even rows hold the flags of the traced open call and odd ones 0, so a result that
            // slipped by one line would not match. 0 still gives a name, as Field1.0 names it.
            input += (i % 2 == 0 ? "0x80241\n" : "0\n");
            expected += (i % 2 == 0 ? "O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC\n" : "O_RDONLY\n");
        }
    }
    WriteFile(QStringLiteral("open.ini"),
              "[CodeBases]\nLinux files=\n[Linux files:open flags]\nField1=$3 O_ACCMODE\n"
              "Field1.0=O_RDONLY\nField1.1=O_WRONLY\nBit7=O_CREAT\nBit10=O_TRUNC\n"
              "Bit20=O_CLOEXEC\n");
    // The "-" in place of a number makes --decode read values from standard input, one to a line.
    const Outcome outcome = RunWithInput({QStringLiteral("-d"), Path(QStringLiteral("open.ini")),
                                          QStringLiteral("--group"), kOpenFlags,
                                          QStringLiteral("--decode"), QStringLiteral("-")},
                                         input);
    EXPECT_FALSE(outcome.crashed);
    // One bad value makes the exit code 1, although the 9,999 others were decoded.
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_EQ(outcome.out, expected);
    EXPECT_TRUE(outcome.err.startsWith("flagmill: line 4322: ")) << outcome.err.toStdString();
    EXPECT_EQ(outcome.err.count('\n'), 1);
}

TEST_F(ProgramCommandLineTest, finds_which_group_names_a_constant) {
    const Outcome outcome = RunProgram(
        {QStringLiteral("-d"), kExamples, QStringLiteral("--find"), QStringLiteral("O_CLOEXEC")});
    EXPECT_EQ(outcome.exitCode, 0);
    // Only the start is compared, as the examples file may name the constant in further groups.
    // Tabs part the fields, since the group and the place hold blanks themselves.
    EXPECT_TRUE(outcome.out.startsWith("Linux files:open flags\tbit 19 $80000\tO_CLOEXEC\n"))
        << outcome.out.toStdString();
    const Outcome none = RunProgram(
        {QStringLiteral("-d"), kExamples, QStringLiteral("--find"), QStringLiteral("NO_SUCH_X")});
    // Finding nothing is told by the exit code, with no line of output, so that a script can test
    // for it.
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_EQ(none.out, QByteArray());
}

TEST_F(ProgramCommandLineTest, no_display_of_any_kind_ends_in_one_line_never_in_an_abort) {
    // Each row names a display or platform that cannot work. localhost:59000 stands for TCP port
    // 6000 + 59000 = 65000, where no X server is expected. The wayland row points XDG_RUNTIME_DIR
    // at the test's own directory, which holds no compositor's socket.
    const struct {
        const char* name;
        QStringList arguments;
        std::vector<std::pair<QString, QString>> variables;
    } cases[] = {
        {"garbage display", {}, {{QStringLiteral("DISPLAY"), QStringLiteral("garbage")}}},
        {"tcp display", {}, {{QStringLiteral("DISPLAY"), QStringLiteral("localhost:59000")}}},
        {"xcb option", {QStringLiteral("-platform"), QStringLiteral("xcb")}, {}},
        {"xcb variable", {}, {{QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb")}}},
        {"wayland variable",
         {},
         {{QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland")},
          {QStringLiteral("XDG_RUNTIME_DIR"), Path({})}}},
        {"no such platform", {QStringLiteral("-platform"), QStringLiteral("nosuchplatform")}, {}},
    };
    for (const auto& row : cases) {
        // Made anew for each row, so that a variable of one row does not reach the next.
        QProcessEnvironment environment = Environment();
        for (const auto& [name, value] : row.variables) {
            environment.insert(name, value);
        }
        const Outcome outcome = RunIn(row.arguments, environment);
        EXPECT_FALSE(outcome.crashed) << row.name;
        EXPECT_EQ(outcome.exitCode, 1) << row.name;
        EXPECT_EQ(outcome.out, QByteArray()) << row.name;
        EXPECT_EQ(outcome.err.count('\n'), 1) << row.name << outcome.err.toStdString();
        EXPECT_TRUE(outcome.err.startsWith("flagmill: no display")) << outcome.err.toStdString();
    }
}

// The program run by sh with a redirection or a pipe of the row's own.
Outcome RunInShell(const QString& script, const QProcessEnvironment& environment) {
    // No working directory is set here, so the scripts name their files by full paths.
    QProcess process;
    process.setProcessEnvironment(environment);
    // The script is one argument after -c; the shell alone splits it, which is why paths and names
    // in it need ShellQuoted.
    process.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script});
    EXPECT_TRUE(process.waitForStarted());
    EXPECT_TRUE(process.waitForFinished(-1));
    Outcome outcome;
    // This is the exit code of the script's last command. When the program is followed by a pipe
    // or another command, it says nothing about the program, and the tests that do so compare the
    // output instead.
    outcome.exitCode = process.exitCode();
    outcome.crashed = process.exitStatus() != QProcess::NormalExit;
    outcome.out = process.readAllStandardOutput();
    outcome.err = process.readAllStandardError();
    return outcome;
}

QString ShellQuoted(const QString& text) {
    QString quoted = text;
    // Nothing can be escaped inside single quotes, so a quote is written by closing them, adding
    // an escaped one and opening them again: it's becomes 'it'\''s'.
    quoted.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

// Every command that writes to standard output, as shell words: the
// program's name, its arguments, its input.
QStringList OutputCommands() {
    // Put into the commands without quotes, so the path of the built program must hold no blanks
    // or shell characters.
    const QString program = QStringLiteral(FLAGMILL_PROGRAM);
    const QString file = ShellQuoted(kExamples);
    const QString group = ShellQuoted(kOpenFlags);
    // Passing all values to one arg() call replaces the markers in a single pass, so a "%1" inside
    // a path would not be replaced again. In the two commands fed by a pipe the program comes
    // last, so a redirection added at the end applies to it and not to printf or echo.
    return {
        QStringLiteral("%1 -d %2 --group %3 --decode 0x1").arg(program, file, group),
        QStringLiteral("printf '1\\n2\\n' | %1 -d %2 --group %3 --decode -")
            .arg(program, file, group),
        QStringLiteral("%1 -d %2 --group %3 --encode O_CREAT").arg(program, file, group),
        QStringLiteral("echo O_CREAT | %1 -d %2 --group %3 --encode -").arg(program, file, group),
        QStringLiteral("%1 -d %2 --list").arg(program, file),
        QStringLiteral("%1 -d %2 --find O_CREAT").arg(program, file),
        QStringLiteral("%1 --help").arg(program),
        QStringLiteral("%1 --version").arg(program)};
}

TEST_F(ProgramCommandLineTest, a_full_disk_on_standard_output_ends_with_one_line_and_exit_1) {
    for (const QString& command : OutputCommands()) {
        // Writes to /dev/full fail with "no space left on device", as on a full disk. The outputs
        // are short, so a program that buffers them may meet the error only when it flushes at its
        // end.
        const Outcome outcome = RunInShell(command + QStringLiteral(" >/dev/full"), Environment());
        EXPECT_FALSE(outcome.crashed) << command.toStdString();
        EXPECT_EQ(outcome.exitCode, 1) << command.toStdString();
        EXPECT_EQ(outcome.err,
                  QByteArray("flagmill: cannot write standard output: No space left on device\n"))
            << command.toStdString();
    }
}

TEST_F(ProgramCommandLineTest, a_failing_standard_error_ends_with_exit_1) {
    // State: a command that only writes a message, and that message cannot
    // be written; and a command that succeeds with standard error full.
    const QString program = QStringLiteral(FLAGMILL_PROGRAM);
    // "nope" is no number, so there is a message and no result. With the message lost, the exit
    // code is all that still tells of the failure.
    const Outcome failing =
        RunInShell(QStringLiteral("%1 -d %2 --group %3 --decode nope 2>/dev/full")
                       .arg(program, ShellQuoted(kExamples), ShellQuoted(kOpenFlags)),
                   Environment());
    EXPECT_EQ(failing.exitCode, 1);
    // Writing the version fails, and so does the report of that failure; the program must still
    // end normally with 1.
    const Outcome both = RunInShell(
        QStringLiteral("%1 --version >/dev/full 2>/dev/full").arg(program), Environment());
    EXPECT_FALSE(both.crashed);
    EXPECT_EQ(both.exitCode, 1);
    EXPECT_EQ(both.err, QByteArray());
}

TEST_F(ProgramCommandLineTest, a_closed_pipe_ends_every_command_quietly) {
    // State: the reader takes one line and goes; the shell ignores SIGPIPE,
    // so that the program sees the failed write itself, and an endless input
    // must not keep it reading.
    for (const QString& command : OutputCommands()) {
        // A signal ignored by the shell stays ignored in the programs it starts, so the write
        // fails with an error instead of killing the program. Its standard error goes to a file,
        // which cat prints once the pipeline is over. As head's own output is discarded, all that
        // can come back is a message of the program, and there must be none.
        const Outcome outcome =
            RunInShell(QStringLiteral("trap '' PIPE; %1 2>%2 | head -c 1 >/dev/null; cat %2")
                           .arg(command, ShellQuoted(Path(QStringLiteral("err")))),
                       Environment());
        EXPECT_EQ(outcome.out, QByteArray()) << command.toStdString();
    }
    // yes never stops by itself, so the pipeline ends only if the program gives up reading once
    // its output fails. There is no time limit: a program that read on would hang this test.
    const Outcome endless = RunInShell(
        QStringLiteral("trap '' PIPE; yes 0x41 | %1 -d %2 --group %3 --decode - 2>%4 | head -n 1; "
                       "cat %4")
            .arg(QStringLiteral(FLAGMILL_PROGRAM), ShellQuoted(kExamples), ShellQuoted(kOpenFlags),
                 ShellQuoted(Path(QStringLiteral("err")))),
        Environment());
    // 0x41 is $40 + $1. head passes on one line, and the empty rest shows that standard error
    // stayed silent.
    EXPECT_EQ(endless.out, QByteArray("O_WRONLY | O_CREAT\n"));
}

TEST_F(ProgramCommandLineTest, the_command_needs_no_toolkit_or_display_library) {
    // The libraries the program names are those the loader maps for every
    // one-shot call.
    QProcess readelf;
    // readelf lists the libraries the program itself names, not those that they need in turn.
    readelf.start(QStringLiteral("readelf"),
                  {QStringLiteral("--dynamic"), QStringLiteral(FLAGMILL_PROGRAM)});
    if (!readelf.waitForStarted()) {
        // The tool may be missing on a machine that can run all the other tests, so this is a skip
        // and not a failure.
        GTEST_SKIP() << "readelf is not installed";
    }
    ASSERT_TRUE(readelf.waitForFinished(-1));
    const QByteArray dynamic = readelf.readAllStandardOutput();
    // The checks below look for what must be absent and would pass on an empty or wrong output as
    // well. This makes sure that a list of libraries was read at all.
    ASSERT_TRUE(dynamic.contains("(NEEDED)")) << dynamic.toStdString();
    // Beginnings of names, so that one entry covers a family: libX matches libX11 and libXext.
    // Letter case counts, so libxcb needs an entry of its own.
    for (const char* library : {"libQt", "libX", "libxcb", "libGL", "libEGL", "libfontconfig",
                                "libfreetype", "libdbus", "libicu", "libglib"}) {
        EXPECT_FALSE(dynamic.contains(library)) << library << "\n" << dynamic.toStdString();
    }
}

} // namespace
} // namespace flagmill
