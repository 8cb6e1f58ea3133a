#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "definitions/IniText.h"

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
// - a UTF-8 byte-order mark at the start is skipped, and a file that is not
//   UTF-8 is read as Windows-1252 (see DecodeIniText); names and values are
//   UTF-8 either way.
// Names are matched without regard to ASCII letter case; when a section or a
// key occurs twice, lookups take the first.
//
// A file of 16 MiB may hold millions of lines, so each section and entry is
// kept as one 32-bit offset into the text, and its name and value are found
// again from there when asked for; the records are counted before they are
// stored, and the hash tables hold a third more slots than items. Reading any
// file so costs at most about six times its size. The document is never
// changed once built, so snapshots share it.
class TIniDocument final {
public:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    // Decodes bytes and parses them; text beyond 4 GiB is ignored (offsets
    // are 32-bit).
    explicit TIniDocument(std::string bytes);

    TIniEncoding Encoding() const { return encoding_; }
    // Whether a file holding bytes would give this very document.
    bool IsParseOf(std::string_view bytes) const;

    std::size_t SectionCount() const { return sections_.size(); }
    std::string_view SectionName(std::size_t section) const;
    // The first section of that name (which is cut at a NUL byte and
    // stripped of blanks first), or npos.
    std::size_t FindSection(std::string_view name) const;

    // The entries of a section are numbered from FirstEntry to EndEntry.
    std::size_t FirstEntry(std::size_t section) const;
    std::size_t EndEntry(std::size_t section) const;
    std::string_view KeyName(std::size_t entry) const;
    // The value of the first entry of that key (cut and stripped like a
    // section name) in that section; nothing when the key is absent.
    std::optional<std::string_view> FindValue(std::size_t section, std::string_view key) const;

    // For a caller that reads many values of one section: the keys of a
    // short section's entries, found once and hashed in a table of their own
    // (none for a long one, which FindValue hashes), and the same lookup as
    // FindValue among them.
    struct TScannedKeys final {
        std::size_t firstEntry = 0;
        std::vector<std::string_view> keys;
        // A small hash table over the first occurrences among keys: a slot
        // holds a key's index plus one, zero when empty.
        std::array<std::uint8_t, 128> keySlots{};
    };
    TScannedKeys ScannedKeys(std::size_t section) const;
    std::optional<std::string_view> FindValueAmong(std::size_t section, const TScannedKeys& scanned,
                                                   std::string_view key) const;

private:
    template <typename Visit> void ForEachLine(Visit visit) const;
    // Calls visit(section, firstEntry, endEntry) for each section in order.
    template <typename Visit> void ForEachSectionsEntries(Visit visit) const;
    void BuildIndexes();
    std::string_view EntryValue(std::size_t entry) const;
    // Whether a section's name (or an entry's key) is name without regard to
    // ASCII case; name is cut and stripped already.
    bool SectionNameIs(std::size_t section, std::string_view name) const;
    bool KeyNameIs(std::size_t entry, std::string_view key) const;

    std::string text_;
    TIniEncoding encoding_ = TIniEncoding::Utf8;
    // Where each section's name starts (after "[" and blanks).
    std::vector<std::uint32_t> sections_;
    // Where each entry's line starts (after blanks), in file order.
    std::vector<std::uint32_t> entries_;
    // Open-addressing hash tables over the first occurrences: a slot holds a
    // section (or entry) index plus one, zero when empty. Keys are hashed for
    // sections of many entries only; short ones are scanned.
    std::vector<std::uint32_t> sectionSlots_;
    std::vector<std::uint32_t> keySlots_;
};

} // namespace flagmill
