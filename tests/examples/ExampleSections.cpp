/*
 * Gives the example tests the shipped definitions in two forms: raw sections split straight from
 * the file's lines, and a flat list of names drawn from a group that is already parsed.
 * ReadRawSections walks the file once, holding comment lines until a header takes them or a blank
 * line drops them; a file that can't be opened gives no sections. CommentText joins the comment a
 * section kept. NamesOf works on the parsed group instead, and leaves out a bit that still has its
 * default caption.
 */
#include "tests/examples/ExampleSections.h"

#include <algorithm>
#include <fstream>

#include "numtext/NumText.h"

namespace flagmill {

namespace {

std::string Hex(std::uint32_t value) {
    return "$" + FormatHex(value, 1);
}

} // namespace

std::string ExampleFileName() {
    return FLAGMILL_EXAMPLES_DIR "/Nibwick.ini";
}

std::vector<TRawSection> ReadRawSections(const std::string& fileName) {
    std::ifstream file(fileName);
    std::vector<TRawSection> sections;
    std::vector<std::string> comment;
    std::string line;
    while (std::getline(file, line)) {
        // A '\r' left by a Windows line end would stand after the ']' and hide the header from the
        // test below.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.empty()) {
            comment.clear();
        } else if (line.front() == ';') {
            comment.push_back(line);
        } else if (line.front() == '[' && line.back() == ']') {
            sections.push_back({line.substr(1, line.size() - 2), comment, {}});
            comment.clear();
        } else if (const std::size_t equals = line.find('=');
                   equals != std::string::npos && !sections.empty()) {
            // Splits at the first '=', so a value may hold more of them. A key before the first
            // header has no section and is dropped.
            sections.back().keys.emplace_back(line.substr(0, equals), line.substr(equals + 1));
        }
    }
    return sections;
}

std::string CommentText(const TRawSection& section) {
    std::string text;
    for (const std::string& line : section.comment) {
        // A line of only ';' and blanks gives npos, which min turns into the line's size, so
        // substr yields an empty string instead of throwing.
        const std::size_t start = std::min(line.find_first_not_of("; "), line.size());
        text += (text.empty() ? "" : " ") + line.substr(start);
    }
    return text;
}

std::vector<TNamedValue> NamesOf(const TFlagGroup& group) {
    std::vector<TNamedValue> names;
    for (int bit = 1; bit <= kBitCount; ++bit) {
        // Bits count from 1: bit 5 is 1 << 4, or $10.
        const std::uint32_t value = std::uint32_t{1} << (bit - 1);
        const std::string& caption = group.captions[static_cast<std::size_t>(bit)];
        if (caption != DefaultBitCaption(bit)) {
            names.push_back({caption, value, TNameKind::Bit, "Bit" + std::to_string(bit)});
        }
        for (const std::string& alias : group.aliases[static_cast<std::size_t>(bit)]) {
            names.push_back({alias, value, TNameKind::Alias, "Alias" + std::to_string(bit)});
        }
    }
    for (const TFlagField& field : group.fields) {
        const std::string where = "Field " + Hex(field.mask);
        if (!field.name.empty()) {
            names.push_back(
                {field.name, static_cast<std::uint32_t>(field.mask), TNameKind::Field, where});
        }
        for (const TFieldValue& value : field.values) {
            for (const std::string& name : value.names) {
                names.push_back({name, static_cast<std::uint32_t>(value.value),
                                 TNameKind::FieldValue, where + " value " + Hex(value.value)});
            }
        }
    }
    for (const TCombination& combination : group.combinations) {
        for (const std::string& name : combination.names) {
            names.push_back({name, static_cast<std::uint32_t>(combination.mask),
                             TNameKind::Combination, "Combination " + Hex(combination.mask)});
        }
    }
    for (const std::string& name : group.zeroNames) {
        names.push_back({name, 0, TNameKind::Zero, "Zero"});
    }
    return names;
}

} // namespace flagmill
