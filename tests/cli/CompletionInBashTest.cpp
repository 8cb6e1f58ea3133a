// The Tab typed in a real interactive bash, in a terminal that tmux holds:
// what readline puts on the line from the completion script's answer, for
// names with blanks, colons and quotes, and that the completed line runs.
#include <algorithm>
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

namespace flagmill {
namespace {

constexpr const char* kBashCompletion = "/usr/share/bash-completion/bash_completion";
// The limit in milliseconds for one tmux call and, separately, for one wait on the screen. It
// bounds a failure; a passing wait ends as soon as the screen fits.
constexpr int kSettleMs = 10000;

// The names hold what bash and readline treat specially: blanks, a colon inside a code base's own
// name, and a single quote. Bit1 stands for the value 1, so "--decode 1" prints a group's first
// name; O_CREAT as Bit2 is 2, and together with O_CLOEXEC it makes 3.
const char* const kDefinitions = "[CodeBases]\n"
                                 "Linux files=\n"
                                 "Odd: base=\n"
                                 "[Linux files:open flags]\nBit1=O_WRONLY\n"
                                 "[Linux files:stat mode]\nBit1=S_IXOTH\n"
                                 "[Odd: base:it's]\nBit1=QUOTED\n"
                                 "[Odd: base:names]\nBit1=O_CLOEXEC\nBit2=O_CREAT\n"
                                 "Where=unshare(flags)\n";

// The name becomes part of the test's name, so it must be unique and hold nothing but letters,
// digits and underscores.
struct TabRow {
    const char* name;
    QString typed;     // after the prompt, before the Tab
    QString completed; // the line after the Tab
    QString run;       // typed after the completion, then Enter
    QString output;    // a part of a line the command prints
};
void PrintTo(const TabRow& row, std::ostream* out) {
    *out << row.name;
}

class CompletionInBashTest : public testing::TestWithParam<TabRow> {
protected:
    // A skip or a failed ASSERT ends SetUp early and the test body is not run, but TearDown still
    // is, so started_ must tell it whether a server exists.
    void SetUp() override {
        if (QStandardPaths::findExecutable(QStringLiteral("tmux")).isEmpty()) {
            GTEST_SKIP() << "tmux is not installed (scripts/install-deps.sh installs it)";
        }
        if (!QFile::exists(QString::fromLatin1(kBashCompletion))) {
            GTEST_SKIP() << "bash-completion is not installed";
        }
        ASSERT_TRUE(dir_.isValid());
        QFile file(dir_.filePath(QStringLiteral("Nibwick.ini")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kDefinitions);
        file.close();
        ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("bin")));
        // The rows type plain "flagmill"; this link, in the first directory of PATH, makes that
        // name run the built program.
        ASSERT_TRUE(QFile::link(QStringLiteral(FLAGMILL_PROGRAM),
                                dir_.filePath(QStringLiteral("bin/flagmill"))));
        // A socket of its own gives the test its own tmux server, so kill-server in TearDown
        // cannot end a session of the user.
        socket_ = dir_.filePath(QStringLiteral("tmux.socket"));
        const QString path =
            dir_.filePath(QStringLiteral("bin")) + QStringLiteral(":/usr/bin:/bin");
        // Screen lines are compared whole, so 150 columns must hold the longest of them without
        // wrapping. "env -i", "--norc" and "--noprofile" keep the developer's variables and
        // startup files from changing the prompt or the completion.
        ASSERT_TRUE(Tmux(
            {QStringLiteral("new-session"), QStringLiteral("-d"), QStringLiteral("-x"),
             QStringLiteral("150"), QStringLiteral("-y"), QStringLiteral("20"),
             QStringLiteral("-c"), dir_.path(), QStringLiteral("env"), QStringLiteral("-i"),
             QStringLiteral("HOME=") + dir_.path(), QStringLiteral("PATH=") + path,
             QStringLiteral("TERM=xterm"), QStringLiteral("LANG=C.UTF-8"), QStringLiteral("bash"),
             QStringLiteral("--norc"), QStringLiteral("--noprofile"), QStringLiteral("-i")}));
        started_ = true;
        // "clear" stands last on the one line, so it wipes the echoed commands and the old prompt
        // and leaves the new prompt on the first row.
        Type(QStringLiteral("source %1; source '%2'; PS1='$ '; clear")
                 .arg(QString::fromLatin1(kBashCompletion), QStringLiteral(FLAGMILL_COMPLETION)));
        Keys(QStringLiteral("Enter"));
        // The trimmed prompt "$ " reads "$". Typing before it stands there would mix the test's
        // keys with the echo of the setup.
        ASSERT_TRUE(WaitFor([](const QStringList& lines) {
            return !lines.isEmpty() && lines.first() == QStringLiteral("$");
        })) << Screen().join(u'\n').toStdString();
    }

    void TearDown() override {
        if (started_) {
            Tmux({QStringLiteral("kill-server")});
        }
    }

    // Runs one tmux client on the test's server, without the user's tmux configuration. False
    // means that it did not start, ran out of time, crashed or exited nonzero; in the first two
    // cases output is left as it was.
    bool Tmux(const QStringList& arguments, QString* output = nullptr) const {
        QProcess tmux;
        tmux.start(QStringLiteral("tmux"),
                   QStringList{QStringLiteral("-S"), socket_, QStringLiteral("-f"),
                               QStringLiteral("/dev/null")} +
                       arguments);
        if (!tmux.waitForFinished(kSettleMs)) {
            return false;
        }
        if (output) {
            *output = QString::fromUtf8(tmux.readAllStandardOutput());
        }
        return tmux.exitStatus() == QProcess::NormalExit && tmux.exitCode() == 0;
    }
    // "-l" sends the text as characters instead of looking up key names, which Keys relies on, and
    // "--" lets it start with a dash, as "--decode 1" does.
    void Type(const QString& text) const {
        EXPECT_TRUE(
            Tmux({QStringLiteral("send-keys"), QStringLiteral("-l"), QStringLiteral("--"), text}));
    }
    void Keys(const QString& key) const { EXPECT_TRUE(Tmux({QStringLiteral("send-keys"), key})); }

    // The terminal's lines, trailing blanks and empty lines dropped.
    QStringList Screen() const {
        QString text;
        // A failed capture leaves the text empty and the result an empty list, so callers test
        // isEmpty() before first() or last().
        Tmux({QStringLiteral("capture-pane"), QStringLiteral("-p")}, &text);
        QStringList lines;
        for (const QString& line : text.split(u'\n')) {
            lines << line.trimmed();
        }
        // The pane is 20 rows high; dropping the empty ones at the bottom makes last() the row
        // where the shell stands.
        while (!lines.isEmpty() && lines.last().isEmpty()) {
            lines.removeLast();
        }
        return lines;
    }
    // Polls the screen until it shows what is wanted, or the time is up.
    template <typename Wanted> bool WaitFor(Wanted wanted) const {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < kSettleMs) {
            if (wanted(Screen())) {
                return true;
            }
            QThread::msleep(20);
        }
        return false;
    }

    // Removed with the test object, which is after TearDown has stopped the server that works in
    // it.
    QTemporaryDir dir_;
    QString socket_;
    bool started_ = false;
};

TEST_P(CompletionInBashTest, the_tab_completes_the_name_and_the_line_runs) {
    const TabRow& row = GetParam();
    Type(row.typed);
    Keys(QStringLiteral("Tab"));
    // A blank at the end of completed is trimmed here as it is on the screen. It counts in the
    // second step: without it "--octal" and "--decode 3" would run together as one word.
    const QString completed = QStringLiteral("$ ") + row.completed;
    EXPECT_TRUE(WaitFor([&](const QStringList& lines) {
        return !lines.isEmpty() && lines.last() == completed.trimmed();
    })) << "wanted: "
        << completed.toStdString() << "\nscreen:\n"
        << Screen().join(u'\n').toStdString();
    Type(row.run);
    Keys(QStringLiteral("Enter"));
    // A quote left open would show the continuation prompt instead.
    EXPECT_TRUE(WaitFor([&](const QStringList& lines) {
        // The terminal shows a tab as blanks.
        const bool printed = std::any_of(lines.begin(), lines.end(), [&](const QString& line) {
            // The typed line could hold the wanted text itself, so rows with the prompt do not
            // count. A result such as "$3" does, as no blank follows its dollar sign.
            return !line.startsWith(QStringLiteral("$ ")) && line != QStringLiteral("$") &&
                   line.contains(row.output);
        });
        return printed && lines.last() == QStringLiteral("$");
    })) << "wanted: "
        << row.output.toStdString() << "\nscreen:\n"
        << Screen().join(u'\n').toStdString();
}

// In the first row a single quote is open, so the quote in "it's" has to close it, add \' and open
// it again: 'Odd: base:it'\''s'. In the row with two terms, 2 for O_CREAT and 1 for O_CLOEXEC give
// $3.
INSTANTIATE_TEST_SUITE_P(
    Lines, CompletionInBashTest,
    testing::Values(
        TabRow{"group_with_a_quote_inside_single_quotes",
               QStringLiteral("flagmill --group 'Odd: base:it"),
               QStringLiteral("flagmill --group 'Odd: base:it'\\''s' "),
               QStringLiteral("--decode 1"), QStringLiteral("QUOTED")},
        TabRow{"group_with_a_quote_unquoted", QStringLiteral("flagmill --group Odd:\\ base:it"),
               QStringLiteral("flagmill --group Odd:\\ base:it\\'s "), QStringLiteral("--decode 1"),
               QStringLiteral("QUOTED")},
        TabRow{"group_with_blanks_inside_double_quotes",
               QStringLiteral("flagmill --group \"Linux files:st"),
               QStringLiteral("flagmill --group \"Linux files:stat mode\" "),
               QStringLiteral("--decode 1"), QStringLiteral("S_IXOTH")},
        TabRow{"group_with_blanks_after_an_unquoted_colon",
               QStringLiteral("flagmill --group Linux\\ files:op"),
               QStringLiteral("flagmill --group Linux\\ files:open\\ flags "),
               QStringLiteral("--decode 1"), QStringLiteral("O_WRONLY")},
        TabRow{"last_term_of_an_expression_inside_double_quotes",
               QStringLiteral("flagmill --group names --encode \"O_CREAT | O_CL"),
               QStringLiteral("flagmill --group names --encode \"O_CREAT | O_CLOEXEC\" "),
               QStringLiteral(""), QStringLiteral("$3")},
        TabRow{"a_place_after_find", QStringLiteral("flagmill --find unsh"),
               QStringLiteral("flagmill --find unshare\\(flags\\) "), QStringLiteral(""),
               QStringLiteral("where")},
        TabRow{"a_format_after_format",
               QStringLiteral("flagmill --group names --decode 3 --format st"),
               QStringLiteral("flagmill --group names --decode 3 --format strace "),
               QStringLiteral(""), QStringLiteral("O_CLOEXEC|O_CREAT")},
        TabRow{"a_format_after_format_and_an_equals_sign",
               QStringLiteral("flagmill --group names --encode O_CREAT --format=de"),
               QStringLiteral("flagmill --group names --encode O_CREAT --format=decimal "),
               QStringLiteral(""), QStringLiteral("2")},
        TabRow{"the_format_option", QStringLiteral("flagmill --group names --encode O_CREAT --fo"),
               QStringLiteral("flagmill --group names --encode O_CREAT --format "),
               QStringLiteral("hex"), QStringLiteral("$2")},
        TabRow{"the_octal_option", QStringLiteral("flagmill --group names --oc"),
               QStringLiteral("flagmill --group names --octal "), QStringLiteral("--decode 3"),
               QStringLiteral("O_CLOEXEC | O_CREAT")},
        // "--help" and "--hex" share "--he".
        TabRow{"the_hex_option", QStringLiteral("flagmill --group names --decode 3 --h"),
               QStringLiteral("flagmill --group names --decode 3 --he"), QStringLiteral("x"),
               QStringLiteral("O_CLOEXEC | O_CREAT")}),
    [](const testing::TestParamInfo<TabRow>& info) { return info.param.name; });

} // namespace
} // namespace flagmill
