#pragma once
// The word that bash completes, as the user is typing it, and the candidates
// written back for it: the completion script hands the word over as typed,
// and the program answers with replies that readline can insert as they are,
// so that the script does no work per candidate.

#include <string>
#include <string_view>

namespace flagmill {

struct TTypedWord final {
    char quote = 0;   // the quote the word opens with (' or "), or 0
    std::string text; // the word as the shell reads it: quotes and backslashes removed
};

// The plain forms: 'quoted', "quoted", back\ slashed, and a quote left open
// at the end. Never evaluates anything.
TTypedWord ReadTypedWord(std::string_view word);

// candidate (which starts with word.text) as readline replaces the word: in
// single quotes whole, a quote of it closed, escaped and opened again
// ('\''); in double quotes whole, with \ " $ ` escaped; unquoted, from after
// the last colon of the word (where readline's word starts), with a
// backslash before each character the shell would take for more than itself.
std::string CompletionReply(const TTypedWord& word, std::string_view candidate);

} // namespace flagmill
