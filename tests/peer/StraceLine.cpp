#include "tests/peer/StraceLine.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <optional>
#include <string>

#include "tests/peer/StraceGroups.h"

#include "numtext/NumberLiteral.h"

namespace flagmill {

namespace {

bool IsNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

// The end of the text that starts at `at` and runs to the first of `stops` outside brackets,
// strings and comments, or to the end of text.
std::size_t EndOfItem(std::string_view text, std::size_t at, std::string_view stops) {
    // A closing bracket lowers the depth only while it is above 0. At depth 0 it falls through to
    // the stops test, which is how the ")" or "}" of the enclosing list can end an item.
    int depth = 0;
    for (std::size_t i = at; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            for (++i; i < text.size() && text[i] != '"'; ++i) {
                // A backslash takes the next character with it, so an escaped quote does not end
                // the string.
                i += text[i] == '\\' ? 1 : 0;
            }
        } else if (text.compare(i, 2, "/*") == 0) {
            const std::size_t close = text.find("*/", i + 2);
            // close + 1 is the comment's last slash, which the loop's ++i then passes. An unclosed
            // comment runs to the end of the text.
            i = close == std::string_view::npos ? text.size() : close + 1;
        } else if (c == '(' || c == '[' || c == '{') {
            ++depth;
        } else if ((c == ')' || c == ']' || c == '}') && depth > 0) {
            --depth;
        } else if (depth == 0 && stops.find(c) != std::string_view::npos) {
            return i;
        }
    }
    return text.size();
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    return text;
}

std::vector<std::string_view> TopLevelItems(std::string_view text, std::string_view stops) {
    std::vector<std::string_view> items;
    std::size_t at = 0;
    // With <= the item after the last stop is kept: "a," gives "a" and an empty item, and empty
    // text gives one empty item. When EndOfItem returns the size, at becomes one more than it and
    // the loop ends.
    while (at <= text.size()) {
        const std::size_t end = EndOfItem(text, at, stops);
        items.push_back(Trimmed(text.substr(at, end - at)));
        at = end + 1;
    }
    return items;
}

// A name strace printed for a word: a constant, not a number, a shift ("21<<MAP_HUGE_SHIFT") or
// a guess ("PER_???").
bool IsStraceName(std::string_view name) {
    // The leading digit rules out shifts such as 21<<MAP_HUGE_SHIFT and octal modes such as 0755.
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name.front())) != 0) {
        return false;
    }
    for (const char c : name) {
        if (!IsNameChar(c)) {
            return false;
        }
    }
    return true;
}

// A number as strace writes it, with the names of its comment: "0xd /* B9600 */".
struct TCommentedNumber final {
    std::uint64_t value = 0;
    std::string_view names; // the comment's text, empty without one
    std::string_view rest;  // what follows the comment
};

std::optional<TCommentedNumber> ReadCommentedNumber(std::string_view item) {
    const std::size_t comment = item.find("/*");
    const std::size_t shift = item.find("<<");
    const std::string number(Trimmed(item.substr(0, std::min(comment, shift))));
    if (number.empty() || std::isdigit(static_cast<unsigned char>(number.front())) == 0) {
        return std::nullopt;
    }
    // strace writes numbers as C does: decimal, 0x hexadecimal, 0 octal.
    const TNumberReading reading = ReadNumberLiteral(number, 64, false);
    if (!reading.Ok()) {
        return std::nullopt;
    }
    TCommentedNumber read;
    read.value = reading.value;
    if (shift < comment) {
        read.rest = item.substr(shift);
    } else if (comment != std::string_view::npos) {
        const std::size_t close = std::min(item.find("*/", comment), item.size());
        read.names = item.substr(comment + 2, close - comment - 2);
        read.rest = Trimmed(item.substr(std::min(close + 2, item.size())));
    }
    return read;
}

// "0x80000 /* O_RDONLY|O_CLOEXEC */", "0 /* AT_STATX_SYNC_AS_STAT */|0x100 /*
// AT_SYMLINK_NOFOLLOW */", "0": the number and the names in the comments; nothing when the text
// is no number, as for a pointer, a string or a struct. A shifted field, "0xd /* B9600 */<<0x10
// /* IBSHIFT */", is its value shifted, named as strace writes it without -X verbose
// (B9600<<IBSHIFT).
std::optional<TStraceWord> ReadWord(std::string_view text) {
    TStraceWord word;
    for (const std::string_view item : TopLevelItems(text, "|")) {
        const std::optional<TCommentedNumber> read = ReadCommentedNumber(item);
        if (!read) {
            return std::nullopt;
        }
        if (read->rest.substr(0, 2) == "<<") {
            const std::optional<TCommentedNumber> shift = ReadCommentedNumber(read->rest.substr(2));
            if (!shift || shift->value >= 64) {
                return std::nullopt;
            }
            word.value |= read->value << shift->value;
            // A shift without a name is written as its number: FUTEX_OP_ADD<<28.
            const std::string_view shiftText = Trimmed(read->rest.substr(2));
            const std::string_view shiftName =
                shift->names.empty() ? shiftText : Trimmed(shift->names);
            const std::string_view name = Trimmed(read->names);
            if (IsStraceName(name) && !shiftName.empty()) {
                word.names.push_back(std::string(name) + "<<" + std::string(shiftName));
            }
            continue;
        }
        word.value |= read->value;
        const std::string_view names = read->names;
        std::size_t at = 0;
        while (at <= names.size()) {
            const std::size_t bar = std::min(names.find('|', at), names.size());
            const std::string_view name = Trimmed(names.substr(at, bar - at));
            if (IsStraceName(name)) {
                word.names.emplace_back(name);
            }
            at = bar + 1;
        }
    }
    return word;
}

// Every "field=value" inside text, at any depth.
void CollectFields(std::string_view call, std::string_view text, std::vector<TStraceWord>& words) {
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '"') {
            for (++at; at < text.size() && text[at] != '"'; ++at) {
                at += text[at] == '\\' ? 1 : 0;
            }
            continue;
        }
        // The name character before the = is what makes it a field; at 0 there is nothing before
        // it to look at.
        if (text[at] != '=' || at == 0 || !IsNameChar(text[at - 1])) {
            continue;
        }
        std::size_t start = at;
        while (start > 0 && IsNameChar(text[start - 1])) {
            --start;
        }
        const std::string_view field = text.substr(start, at - start);
        // The scan goes on from the = and not from this end, so fields inside a nested struct
        // value are met in their turn.
        const std::size_t end = EndOfItem(text, at + 1, ",}]");
        const std::string section = StraceFieldGroup(call, field);
        if (!section.empty()) {
            if (std::optional<TStraceWord> word =
                    ReadWord(Trimmed(text.substr(at + 1, end - at - 1)))) {
                word->call = std::string(call);
                word->where = std::string(field);
                word->section = section;
                words.push_back(std::move(*word));
            }
        }
    }
}

} // namespace

std::vector<TStraceWord> FlagWordsOfStraceLine(std::string_view line) {
    if (line.rfind("[pid ", 0) == 0) {
        // Without a "] " the sum wraps round to 1, and the "pid " that is left fails the test for
        // "(" below.
        line.remove_prefix(std::min(line.find("] ") + 2, line.size()));
    }
    std::size_t nameEnd = 0;
    while (nameEnd < line.size() && IsNameChar(line[nameEnd])) {
        ++nameEnd;
    }
    // Signal and exit lines ("---", "+++") and resumed calls ("<...") start with no name
    // character, so nameEnd stays 0.
    if (nameEnd == 0 || nameEnd >= line.size() || line[nameEnd] != '(' ||
        line.find("<unfinished") != std::string_view::npos) {
        return {};
    }
    const std::string_view call = line.substr(0, nameEnd);
    const std::size_t close = EndOfItem(line, nameEnd + 1, ")");
    // No closing bracket at depth 0 means the line was cut short.
    if (close >= line.size()) {
        return {};
    }
    const std::string_view argumentText = line.substr(nameEnd + 1, close - nameEnd - 1);
    const std::vector<std::string_view> arguments = TopLevelItems(argumentText, ",");
    std::vector<TStraceWord> words;
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        const std::string section = StraceArgumentGroup(call, index, arguments);
        if (section.empty()) {
            continue;
        }
        if (std::optional<TStraceWord> word = ReadWord(arguments[index])) {
            word->call = std::string(call);
            word->where = "arg " + std::to_string(index);
            word->section = section;
            words.push_back(std::move(*word));
        }
    }
    // Fields come after all arguments whatever their place in the line: for newfstatat the flags
    // of argument 3 precede st_mode.
    CollectFields(call, argumentText, words);
    return words;
}

} // namespace flagmill
