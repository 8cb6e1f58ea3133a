/*
 * Turns an INI-like definitions file into sections, and a section into named numbers.
 * ReadRawSections splits the text into sections with their keys and the comment above them;
 * EntriesOf then works out the values behind a section's names, with NamesOfValue splitting alias
 * lists and the local helpers parsing numbers and key suffixes. An entry that does not read does
 * not stop the work: it leaves a text in faults beside the names that did read. No state is kept
 * between calls.
 */
#include "tests/examples/ExampleSections.h"

#include <fstream>

namespace flagmill {

namespace {

constexpr int kWordBits = 32;

// Strips spaces only, so a tab stays part of the name. The result views the caller's characters
// and must not outlive them.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    return text;
}

// A number as the file writes them: decimal, "$" or "0x" hexadecimal, up to 32 bits.
std::optional<std::uint64_t> NumberOf(std::string_view text) {
    int base = 10;
    if (text.substr(0, 1) == "$") {
        base = 16;
        text.remove_prefix(1);
    } else if (text.substr(0, 2) == "0x" || text.substr(0, 2) == "0X") {
        base = 16;
        text.remove_prefix(2);
    }
    // Ten digits are enough for 4294967295, and ten hexadecimal digits stay below 2^40, so the
    // 64-bit sum below cannot overflow before the range check.
    if (text.empty() || text.size() > 10) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (const char c : text) {
        int digit = 0;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (base == 16 && c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else if (base == 16 && c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        } else {
            return std::nullopt;
        }
        value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
    }
    if (value > 0xFFFFFFFFU) {
        return std::nullopt;
    }
    return value;
}

// The number after prefix in key ("Bit12" gives 12), written without a leading zero; nullopt
// when the key is not prefix and a number.
std::optional<int> IndexAfter(std::string_view key, std::string_view prefix) {
    if (key.substr(0, prefix.size()) != prefix) {
        return std::nullopt;
    }
    const std::string_view digits = key.substr(prefix.size());
    // Indexes run from 1 to 99: "Bit0", "Bit05" and "Bit100" are all refused here.
    if (digits.empty() || digits.size() > 2 || digits.front() == '0') {
        return std::nullopt;
    }
    int index = 0;
    for (const char digit : digits) {
        if (digit < '0' || digit > '9') {
            return std::nullopt;
        }
        index = index * 10 + (digit - '0');
    }
    return index;
}

} // namespace

// A file that cannot be opened gives an empty list, not an error.
std::vector<TRawSection> ReadRawSections(const std::string& fileName) {
    std::ifstream file(fileName);
    std::vector<TRawSection> sections;
    std::vector<std::string> comment;
    std::string line;
    while (std::getline(file, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        // A blank line cuts a comment off from the header below it.
        if (line.empty()) {
            comment.clear();
        } else if (line.front() == ';') {
            comment.push_back(line);
        } else if (line.front() == '[' && line.back() == ']') {
            sections.push_back({line.substr(1, line.size() - 2), comment, {}});
            comment.clear();
        } else if (const std::size_t equals = line.find('=');
                   equals != std::string::npos && !sections.empty()) {
            // Splits at the first "=", so a value may contain more of them. Keys before the first
            // header are dropped.
            sections.back().keys.emplace_back(line.substr(0, equals), line.substr(equals + 1));
        }
    }
    return sections;
}

std::vector<std::string> NamesOfValue(std::string_view value) {
    std::vector<std::string> names;
    while (true) {
        const std::size_t bar = value.find('|');
        // Without a bar, substr takes the whole rest, so an empty value still gives one empty
        // name.
        names.emplace_back(Trimmed(value.substr(0, bar)));
        if (bar == std::string_view::npos) {
            return names;
        }
        value.remove_prefix(bar + 1);
    }
}

TGroupEntries EntriesOf(const TRawSection& section) {
    TGroupEntries entries;
    const auto addNames = [&entries](const std::string& key, std::string_view value,
                                     std::uint64_t bits) {
        for (std::string& name : NamesOfValue(value)) {
            entries.names.push_back({key, std::move(name), bits});
        }
    };
    for (const auto& [key, value] : section.keys) {
        const std::size_t dot = key.find('.');
        const std::string_view head = std::string_view(key).substr(0, dot);
        if (key == "Upper") {
            entries.upperGroup = value;
        } else if (const auto bit = IndexAfter(key, "Bit"); bit && *bit <= kWordBits) {
            // Bits count from 1: Bit1 gives 1 and Bit32 gives 0x80000000. Bit33 matches no branch
            // and ends as a fault.
            addNames(key, value, std::uint64_t{1} << (*bit - 1));
        } else if (const auto alias = IndexAfter(key, "Alias"); alias && *alias <= kWordBits) {
            addNames(key, value, std::uint64_t{1} << (*alias - 1));
        } else if (IndexAfter(head, "Field") && dot != std::string::npos) {
            const auto fieldValue = NumberOf(std::string_view(key).substr(dot + 1));
            if (fieldValue) {
                addNames(key, value, *fieldValue);
            } else {
                entries.faults.push_back(key + ": the value in the key is no number");
            }
        } else if (IndexAfter(key, "Field") || IndexAfter(key, "Combination")) {
            // "<mask>" or "<mask> <name>|<alias>..."; a combination needs its name.
            const std::size_t blank = value.find(' ');
            // With no blank, the whole value is the mask. "0xF0 mode|alt" gives two names, both
            // with 0xF0.
            const auto mask = NumberOf(std::string_view(value).substr(0, blank));
            if (!mask) {
                entries.faults.push_back(key + ": the mask is no number");
            } else if (blank != std::string::npos) {
                // A bare mask is complete for a Field, whose names may come from its
                // "FieldK.VALUE" keys.
                addNames(key, std::string_view(value).substr(blank + 1), *mask);
            } else if (key.front() == 'C') {
                entries.faults.push_back(key + ": a combination without a name");
            }
        } else {
            entries.faults.push_back(key + ": not a key of a vector group");
        }
    }
    return entries;
}

} // namespace flagmill
