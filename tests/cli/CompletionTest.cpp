// The bash completion script, run as bash runs it: its function called with
// the words, the current word and the previous one that bash hands a
// completion function for the typed line, against the built program.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace flagmill {
namespace {

// "$(touch pwned)" in a group name and in a bit name would create the file pwned if a shell
// evaluated the name; the test looks for that file. "open flags" and "open mode" share a start so
// that one word has two answers, and a field's value name shares "O_CL" with two bit names.
const char* const kDefinitions = "[CodeBases]\n"
                                 "Linux files=\n"
                                 "Odd: base=\n"
                                 "[Linux files:open flags]\nBit1=O_WRONLY\n"
                                 "[Linux files:open mode]\nBit1=X\n"
                                 "[Linux files:stat mode]\nBit1=X\n"
                                 "[Linux files:fd flags]\nBit1=FD_CLOEXEC\n"
                                 "[Odd: base:a $(touch pwned) group]\nBit1=Y\n"
                                 "[Odd: base:it's]\nBit1=Q\n"
                                 "[Odd: base:names]\nBit1=O_CLOEXEC\nBit2=O_CREAT\n"
                                 "Bit3=O_CLOSE$(touch pwned)\nField1=$30 MODE\n"
                                 "Field1.$10=O_CL_FIELD\nWhere=open(flags)\n";

// The completion library that completion scripts build on.
constexpr const char* kBashCompletion = "/usr/share/bash-completion/bash_completion";

// One typed line in the forms that bash hands over together: the whole text, its split words and
// the word to replace. They must describe the same line, as nothing here derives one from another.
struct CompletionRow {
    // The test's name is built from it, so it must be unique and hold nothing but letters, digits
    // and underscores.
    const char* name;
    QString line; // as typed after the program's name, up to the cursor
    // COMP_WORDS as bash splits the line: at blanks outside quotes, and at
    // the colons and equals signs of an unquoted word.
    QStringList words;
    // The word readline replaces: the current word without an opening
    // quote, or its part after the last colon when unquoted.
    QString word;
    // Written with the escapes that the word's quoting asks for, since readline puts the text on
    // the line.
    QStringList expected; // COMPREPLY, in order
};
// GoogleTest finds this through the row's namespace and prints the name on a failure instead of
// the bytes of the struct.
void PrintTo(const CompletionRow& row, std::ostream* out) {
    *out << row.name;
}
} // namespace
} // namespace flagmill

// GoogleTest looks for PrintTo in the namespace of the argument's type, which for QStringList is
// Qt's: the global one, or the one Qt was built with. That is why the flagmill namespace is closed
// before this function and opened again after it.
QT_BEGIN_NAMESPACE
// Readable lists in failure messages.
inline void PrintTo(const QStringList& list, std::ostream* out) {
    *out << "{ ";
    // The quotes make an empty item or a blank at either end visible.
    for (const QString& item : list) {
        *out << '"' << item.toStdString() << "\" ";
    }
    *out << '}';
}
QT_END_NAMESPACE

namespace flagmill {
namespace {

// Starts one bash per row without a terminal, so it checks the script's answer itself and not what
// readline makes of it.
class CompletionTest : public testing::TestWithParam<CompletionRow> {
protected:
    void SetUp() override {
        if (!QFile::exists(QString::fromLatin1(kBashCompletion))) {
            GTEST_SKIP() << kBashCompletion << " is missing (Debian package bash-completion)";
        }
        ASSERT_TRUE(dir_.isValid());
        // The bash run has this directory as its working directory, and the rows without a
        // definitions option expect the names of this file. Both QFile objects close when SetUp
        // returns, so the text is written out before the program reads it.
        QFile file(dir_.filePath(QStringLiteral("Nibwick.ini")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kDefinitions);
        // The blank in the file name means that an earlier word has to lose its quotes or
        // backslashes before it names the file. Its group is not in the first file, so the reply
        // shows which file was read.
        QFile other(dir_.filePath(QStringLiteral("other defs.ini")));
        ASSERT_TRUE(other.open(QIODevice::WriteOnly));
        other.write("[CodeBases]\nOther base=\n[Other base:its group]\nBit1=Z\n");
    }

    // Runs the completion function on words, the last being completed.
    QStringList Complete(const QString& line, const QStringList& words, const QString& word) const {
        const QString script = QStringLiteral(
            "source \"$BASH_COMPLETION\"\n"
            "source \"$SCRIPT\"\n"
            "mapfile -t COMP_WORDS < <(printf '%s\\n' \"$@\")\n"
            "COMP_CWORD=$(( ${#COMP_WORDS[@]} - 1 ))\n"
            "COMP_LINE=\"${COMP_WORDS[0]} $LINE\"\n"
            "COMP_POINT=${#COMP_LINE}\n"
            "_flagmill \"${COMP_WORDS[0]}\" \"$WORD\" \"${COMP_WORDS[COMP_CWORD-1]}\"\n"
            "printf '%s\\n' \"${COMPREPLY[@]}\"\n");
        QProcess bash;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The row's texts reach the script as variables and arguments and are not pasted into it,
        // so their quotes and dollar signs cannot change the script.
        environment.insert(QStringLiteral("BASH_COMPLETION"), QString::fromLatin1(kBashCompletion));
        environment.insert(QStringLiteral("SCRIPT"), QStringLiteral(FLAGMILL_COMPLETION));
        environment.insert(QStringLiteral("WORD"), word);
        environment.insert(QStringLiteral("LINE"), line);
        bash.setProcessEnvironment(environment);
        // "other defs.ini" is a relative name, and "touch pwned" would leave its file here, where
        // the test looks.
        bash.setWorkingDirectory(dir_.path());
        // After "-c" and the script, bash takes the next argument as $0, so the extra "bash" keeps
        // the first word in "$@".
        bash.start(QStringLiteral("bash"),
                   QStringList{QStringLiteral("-c"), script, QStringLiteral("bash")} + words);
        EXPECT_TRUE(bash.waitForFinished(-1));
        EXPECT_EQ(bash.exitCode(), 0) << bash.readAllStandardError().toStdString();
        // The last line break yields an empty item after the split, and printf prints one empty
        // line even for an empty COMPREPLY. Removing empty items turns "--group" and its line
        // break into one item, and no offers into the empty list that such a row expects.
        QStringList reply = QString::fromUtf8(bash.readAllStandardOutput()).split(u'\n');
        reply.removeAll(QString());
        return reply;
    }

    // Each test has its own object and so its own directory; a file pwned left by one row cannot
    // fail another.
    QTemporaryDir dir_;
};

TEST_P(CompletionTest, offers_what_fits_the_typed_word) {
    const CompletionRow& row = GetParam();
    QStringList words = row.words;
    // The rows leave the program out. It goes first, as COMP_WORDS[0], and is also the command
    // name that the completion function receives.
    words.prepend(QStringLiteral(FLAGMILL_PROGRAM));
    EXPECT_EQ(Complete(row.line, words, row.word), row.expected);
    // Names are data: nothing in them ever runs.
    EXPECT_FALSE(QFile::exists(dir_.filePath(QStringLiteral("pwned"))));
}

INSTANTIATE_TEST_SUITE_P(
    Lines, CompletionTest,
    testing::Values(
        CompletionRow{"options",
                      QStringLiteral("--gr"),
                      {QStringLiteral("--gr")},
                      QStringLiteral("--gr"),
                      {QStringLiteral("--group")}},
        CompletionRow{"options_of_a_dash",
                      QStringLiteral("--d"),
                      {QStringLiteral("--d")},
                      QStringLiteral("--d"),
                      {QStringLiteral("--definitions"), QStringLiteral("--decode"),
                       QStringLiteral("--dump")}},
        CompletionRow{"groups_escaped_when_unquoted",
                      QStringLiteral("--group Li"),
                      {QStringLiteral("--group"), QStringLiteral("Li")},
                      QStringLiteral("Li"),
                      {QStringLiteral("Linux\\ files:fd\\ flags"),
                       QStringLiteral("Linux\\ files:open\\ flags"),
                       QStringLiteral("Linux\\ files:open\\ mode"),
                       QStringLiteral("Linux\\ files:stat\\ mode")}},
        CompletionRow{"groups_after_the_colon_of_an_unquoted_word",
                      QStringLiteral("--group Linux\\ files:op"),
                      {QStringLiteral("--group"), QStringLiteral("Linux\\ files"),
                       QStringLiteral(":"), QStringLiteral("op")},
                      QStringLiteral("op"),
                      {QStringLiteral("open\\ flags"), QStringLiteral("open\\ mode")}},
        CompletionRow{"groups_whole_inside_double_quotes",
                      QStringLiteral("--group \"Linux files:st"),
                      {QStringLiteral("--group"), QStringLiteral("\"Linux files:st")},
                      QStringLiteral("Linux files:st"),
                      {QStringLiteral("Linux files:stat mode")}},
        CompletionRow{"shell_characters_escaped_inside_double_quotes",
                      QStringLiteral("--group \"Odd: base:"),
                      {QStringLiteral("--group"), QStringLiteral("\"Odd: base:")},
                      QStringLiteral("Odd: base:"),
                      {QStringLiteral("Odd: base:a \\$(touch pwned) group"),
                       QStringLiteral("Odd: base:it's"), QStringLiteral("Odd: base:names")}},
        CompletionRow{"groups_whole_inside_single_quotes",
                      QStringLiteral("--group 'Odd: base:a"),
                      {QStringLiteral("--group"), QStringLiteral("'Odd: base:a")},
                      QStringLiteral("Odd: base:a"),
                      {QStringLiteral("Odd: base:a $(touch pwned) group")}},
        CompletionRow{"groups_of_the_file_named_by_d",
                      QStringLiteral("-d 'other defs.ini' --group "),
                      {QStringLiteral("-d"), QStringLiteral("'other defs.ini'"),
                       QStringLiteral("--group"), QStringLiteral("")},
                      QStringLiteral(""),
                      {QStringLiteral("Other\\ base:its\\ group")}},
        CompletionRow{"groups_of_the_file_named_by_definitions_equals",
                      QStringLiteral("--definitions=other\\ defs.ini --group O"),
                      {QStringLiteral("--definitions"), QStringLiteral("="),
                       QStringLiteral("other\\ defs.ini"), QStringLiteral("--group"),
                       QStringLiteral("O")},
                      QStringLiteral("O"),
                      {QStringLiteral("Other\\ base:its\\ group")}},
        CompletionRow{"nothing_for_a_group_that_no_name_starts",
                      QStringLiteral("--group Nope"),
                      {QStringLiteral("--group"), QStringLiteral("Nope")},
                      QStringLiteral("Nope"),
                      {}},
        CompletionRow{"a_quote_of_a_name_inside_single_quotes_closes_and_reopens",
                      QStringLiteral("--group 'Odd: base:it"),
                      {QStringLiteral("--group"), QStringLiteral("'Odd: base:it")},
                      QStringLiteral("Odd: base:it"),
                      {QStringLiteral("Odd: base:it'\\''s")}},
        CompletionRow{"a_quote_of_a_name_unquoted_is_escaped",
                      QStringLiteral("--group Odd:\\ base:it"),
                      {QStringLiteral("--group"), QStringLiteral("Odd"), QStringLiteral(":"),
                       QStringLiteral("\\ base"), QStringLiteral(":"), QStringLiteral("it")},
                      QStringLiteral("it"),
                      {QStringLiteral("it\\'s")}},
        CompletionRow{"a_group_name_without_its_code_base",
                      QStringLiteral("--group fd"),
                      {QStringLiteral("--group"), QStringLiteral("fd")},
                      QStringLiteral("fd"),
                      {QStringLiteral("fd\\ flags")}},
        CompletionRow{"names_of_the_group_after_encode",
                      QStringLiteral("--group 'Odd: base:names' --encode O_CL"),
                      {QStringLiteral("--group"), QStringLiteral("'Odd: base:names'"),
                       QStringLiteral("--encode"), QStringLiteral("O_CL")},
                      QStringLiteral("O_CL"),
                      {QStringLiteral("O_CLOEXEC"), QStringLiteral("O_CLOSE\\$\\(touch\\ pwned\\)"),
                       QStringLiteral("O_CL_FIELD")}},
        CompletionRow{"the_last_term_inside_double_quotes",
                      QStringLiteral("--group names --encode \"O_CREAT | O_CL"),
                      {QStringLiteral("--group"), QStringLiteral("names"),
                       QStringLiteral("--encode"), QStringLiteral("\"O_CREAT | O_CL")},
                      QStringLiteral("O_CREAT | O_CL"),
                      {QStringLiteral("O_CREAT | O_CLOEXEC"),
                       QStringLiteral("O_CREAT | O_CLOSE\\$(touch pwned)"),
                       QStringLiteral("O_CREAT | O_CL_FIELD")}},
        CompletionRow{"the_last_term_inside_single_quotes",
                      QStringLiteral("--group names --encode 'O_CREAT|O_CLOE"),
                      {QStringLiteral("--group"), QStringLiteral("names"),
                       QStringLiteral("--encode"), QStringLiteral("'O_CREAT|O_CLOE")},
                      QStringLiteral("O_CREAT|O_CLOE"),
                      {QStringLiteral("O_CREAT|O_CLOEXEC")}},
        CompletionRow{"names_and_places_of_every_group_after_find",
                      QStringLiteral("--find FD"),
                      {QStringLiteral("--find"), QStringLiteral("FD")},
                      QStringLiteral("FD"),
                      {QStringLiteral("FD_CLOEXEC")}},
        CompletionRow{"places_after_find",
                      QStringLiteral("--find 'op"),
                      {QStringLiteral("--find"), QStringLiteral("'op")},
                      QStringLiteral("op"),
                      {QStringLiteral("open(flags)")}},
        CompletionRow{"nothing_for_decode",
                      QStringLiteral("--group names --decode 0"),
                      {QStringLiteral("--group"), QStringLiteral("names"),
                       QStringLiteral("--decode"), QStringLiteral("0")},
                      QStringLiteral("0"),
                      {}},
        CompletionRow{"platform_names",
                      QStringLiteral("-platform of"),
                      {QStringLiteral("-platform"), QStringLiteral("of")},
                      QStringLiteral("of"),
                      {QStringLiteral("offscreen")}}),
    [](const testing::TestParamInfo<CompletionRow>& info) { return info.param.name; });

} // namespace
} // namespace flagmill
