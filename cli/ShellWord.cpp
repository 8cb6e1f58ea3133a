/*
 * Reads a half-typed shell word and writes completion candidates back in the same quoting.
 * ReadTypedWord tracks the open quote character by character; CompletionReply uses the opening
 * quote it recorded to choose the escaping and, for an unquoted word, the colons of its text to
 * choose where the reply starts.
 */
#include "cli/ShellWord.h"

#include <algorithm>

namespace flagmill {

namespace {

constexpr char kSingle = '\'';
constexpr char kDouble = '"';
constexpr char kBackslash = '\\';
constexpr char kColon = ':';
// What an unquoted word must escape, as printf %q does.
constexpr std::string_view kUnquotedSpecial = " \t\n\\'\"$`!&*(){}[];|<>?~#";
constexpr std::string_view kDoubleSpecial = "\\\"$`";

} // namespace

TTypedWord ReadTypedWord(std::string_view word) {
    TTypedWord typed;
    // Only a quote at the very start counts: ab"c keeps quote 0 and is answered as an unquoted
    // word.
    if (!word.empty() && (word.front() == kSingle || word.front() == kDouble)) {
        typed.quote = word.front();
    }
    char quote = 0;
    for (std::size_t i = 0; i < word.size(); ++i) {
        const char c = word[i];
        if (quote == kSingle) {
            if (c == kSingle) {
                quote = 0;
            } else {
                typed.text += c;
            }
        } else if (c == kBackslash) {
            // The next character is taken as it is, inside double quotes too; a backslash at the
            // very end is dropped.
            if (i + 1 < word.size()) {
                typed.text += word[++i];
            }
        } else if (quote == kDouble) {
            if (c == kDouble) {
                quote = 0;
            } else {
                typed.text += c;
            }
        } else if (c == kSingle || c == kDouble) {
            quote = c;
        } else {
            typed.text += c;
        }
    }
    return typed;
}

std::string CompletionReply(const TTypedWord& word, std::string_view candidate) {
    std::string reply;
    reply.reserve(candidate.size() + 8);
    // A quoted reply holds neither the opening nor the closing quote, only what stands between
    // them.
    if (word.quote == kSingle) {
        for (const char c : candidate) {
            if (c == kSingle) {
                reply += "'\\''";
            } else {
                reply += c;
            }
        }
        return reply;
    }
    if (word.quote == kDouble) {
        for (const char c : candidate) {
            if (kDoubleSpecial.find(c) != std::string_view::npos) {
                reply += kBackslash;
            }
            reply += c;
        }
        return reply;
    }
    // Unquoted, readline's word starts after the typed text's last colon.
    const auto colons = std::count(word.text.begin(), word.text.end(), kColon);
    std::size_t start = 0;
    // Skips as many colons in the candidate as were typed: for a:b and the candidate a:bc, start
    // becomes 2 and the reply is bc. A candidate with fewer colons gets an empty reply.
    for (std::ptrdiff_t i = 0; i < colons && start != std::string_view::npos; ++i) {
        start = candidate.find(kColon, start);
        start = start == std::string_view::npos ? start : start + 1;
    }
    if (start == std::string_view::npos) {
        return reply;
    }
    for (const char c : candidate.substr(start)) {
        if (kUnquotedSpecial.find(c) != std::string_view::npos) {
            reply += kBackslash;
        }
        reply += c;
    }
    return reply;
}

} // namespace flagmill
