// The word bash completes, read as the shell reads it, and the replies
// written back for it in each quoting.
#include "cli/ShellWord.h"

#include <gtest/gtest.h>
#include <string>

namespace flagmill {
namespace {

// Checks reading and replying as one path: ReadTypedWord turns the typed text into a TTypedWord,
// and that same word goes to CompletionReply with a candidate, so the reply depends on the quoting
// that was found. Each row gives the typed text, the quote and plain text expected from it, and
// the reply for its candidate.
struct WordRow {
    const char* name;
    const char* typed;
    // 0 for an unquoted word. A quote already closed still counts: 'Linux files':o is read as
    // single-quoted, and its reply is the whole candidate without backslashes.
    char quote;
    const char* text;
    const char* candidate;
    const char* reply;
};
void PrintTo(const WordRow& row, std::ostream* out) {
    *out << row.name;
}

class ShellWordTest : public testing::TestWithParam<WordRow> {};

TEST_P(ShellWordTest, reads_the_typed_word_and_writes_the_reply_for_its_quoting) {
    const TTypedWord word = ReadTypedWord(GetParam().typed);
    EXPECT_EQ(word.quote, GetParam().quote);
    EXPECT_EQ(word.text, GetParam().text);
    EXPECT_EQ(CompletionReply(word, GetParam().candidate), GetParam().reply);
}

INSTANTIATE_TEST_SUITE_P(
    Words, ShellWordTest,
    testing::Values(
        WordRow{"plain", "Li", 0, "Li", "Linux files:open flags", "Linux\\ files:open\\ flags"},
        WordRow{"unquoted_after_the_colon", "Linux\\ files:op", 0, "Linux files:op",
                "Linux files:open flags", "open\\ flags"},
        WordRow{"unquoted_after_two_colons", "Odd:\\ base:it", 0, "Odd: base:it", "Odd: base:it's",
                "it\\'s"},
        WordRow{"unquoted_shell_characters", "", 0, "", "a $(b) `c` [d] {e} ~f #g !h &i;j|k<l>m?*",
                "a\\ \\$\\(b\\)\\ \\`c\\`\\ \\[d\\]\\ \\{e\\}\\ \\~f\\ \\#g\\ \\!h\\ "
                "\\&i\\;j\\|k\\<l\\>m\\?\\*"},
        WordRow{"double_quoted_whole_with_its_colons", "\"Linux files:st", '"', "Linux files:st",
                "Linux files:stat mode", "Linux files:stat mode"},
        WordRow{"double_quoted_escapes", "\"Odd", '"', "Odd", "Odd: $(x) \"q\" `y` \\z",
                "Odd: \\$(x) \\\"q\\\" \\`y\\` \\\\z"},
        WordRow{"single_quoted_closes_and_reopens_for_a_quote", "'Odd: base:i", '\'', "Odd: base:i",
                "Odd: base:it's", "Odd: base:it'\\''s"},
        WordRow{"single_quoted_keeps_everything_else", "'a", '\'', "a", "a $(b) \"c\" \\d",
                "a $(b) \"c\" \\d"},
        WordRow{"a_closed_quote_inside", "'Linux files':o", '\'', "Linux files:o",
                "Linux files:open flags", "Linux files:open flags"},
        WordRow{"a_backslash_at_the_end_is_dropped", "ab\\", 0, "ab", "abc", "abc"},
        WordRow{"double_quotes_keep_a_single_quote", "\"it's", '"', "it's", "it's", "it's"}),
    [](const testing::TestParamInfo<WordRow>& info) { return info.param.name; });

} // namespace
} // namespace flagmill
