#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace flagmill {

// One definitions file's content, parsed by the rules of the Windows reader:
// - a line ends at CR LF, LF or a lone CR; a NUL byte ends the text of its
//   line (that reader works on C strings), so no name or value holds one;
// - blanks (space, tab, vertical tab) around a line, a name and a value are
//   dropped;
// - "[" opens a section line; the name runs to the first "]" (or the line's
//   end) and the rest of the line is ignored; "[]" names the empty section;
// - a line starting with ";" is a comment; ";" elsewhere and "#" are text;
// - in a section, a line holding "=" is an entry: the key before the first
//   "=", the value after it; other lines, and lines before the first
//   section, are ignored;
// - a value of two or more characters that starts and ends with the same
//   quote (' or ") loses that outer pair;
// - a UTF-8 byte-order mark at the start is skipped.
// Names are matched without regard to ASCII letter case; when a section or a
// key occurs twice, lookups take the first.
//
// Positions are kept as offsets into the owned content, so copies stay valid.
class TIniDocument final {
public:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    // Content beyond 4 GiB is ignored (offsets are 32-bit).
    explicit TIniDocument(std::string content);

    const std::string& Content() const { return content_; }

    std::size_t SectionCount() const { return sections_.size(); }
    std::string_view SectionName(std::size_t section) const;
    // The first section of that name (which is cut at a NUL byte and
    // stripped of blanks first), or npos.
    std::size_t FindSection(std::string_view name) const;

    std::size_t KeyCount(std::size_t section) const { return sections_[section].entryCount; }
    std::string_view KeyName(std::size_t section, std::size_t key) const;
    // The value of the first entry of that key (cut and stripped like a
    // section name) in that section; nothing when the key is absent.
    std::optional<std::string_view> FindValue(std::size_t section, std::string_view key) const;

private:
    struct TSpan final {
        std::uint32_t offset = 0;
        std::uint32_t length = 0;
    };
    struct TSection final {
        TSpan name;
        std::uint32_t firstEntry = 0;
        std::uint32_t entryCount = 0;
    };
    struct TEntry final {
        TSpan key;
        TSpan value;
    };

    void ParseLine(std::size_t begin, std::size_t end);
    void BuildIndexes();
    std::string_view Text(TSpan span) const;

    std::string content_;
    std::vector<TSection> sections_;
    std::vector<TEntry> entries_;
    // Open-addressing hash tables over the first occurrences: a slot holds a
    // section (or entry) index plus one, zero when empty.
    std::vector<std::uint32_t> sectionSlots_;
    std::vector<std::uint32_t> keySlots_;
};

} // namespace flagmill
