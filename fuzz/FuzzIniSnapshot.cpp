// Any definitions file, parsed in memory (no file): a snapshot's reads agree
// with a plain line-by-line reading of the same text, stay within the buffer
// limits and give UTF-8 only. The input is a recipe that the target expands
// into the file (see IniRecipe.h), so that inputs of a few hundred bytes
// reach past both limits (see the seeds in corpus/definitions).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "definitions/IniDocument.h"
#include "definitions/IniLimits.h"
#include "definitions/IniSnapshot.h"
#include "definitions/IniText.h"

#include "fuzz/IniRecipe.h"

namespace {

using flagmill::BufferLength;
using flagmill::CutToBuffer;
using flagmill::kIniNameListBytes;
using flagmill::kIniValueMax;
using flagmill::TIniDocument;
using flagmill::TIniEncoding;
using flagmill::TIniSnapshot;

// No value holds a line end, so getting this default back means "absent".
constexpr std::string_view kAbsent = "\n";
// A file near the limits holds thousands of names; a sample of them, spread
// from the first to the last, keeps a run to a few milliseconds at most.
constexpr std::size_t kSectionsChecked = 16;
constexpr std::size_t kKeysCheckedPerSection = 32;
constexpr std::size_t kQueryBytes = 24;
constexpr std::size_t kQueriesWithTheInputAsDefault = 2;
constexpr std::uint64_t kFnvOffset = 0xCBF29CE484222325ULL;
constexpr std::uint64_t kFnvPrime = 0x100000001B3ULL;
constexpr std::size_t npos = static_cast<std::size_t>(-1);

// The index of the i-th of at most budget items picked from count, spread
// evenly from the first to the last (all of them when they fit).
FLAGMILL_NOT_TRACED std::size_t Spread(std::size_t i, std::size_t count, std::size_t budget) {
    return count <= budget ? i : i * (count - 1) / (budget - 1);
}

FLAGMILL_NOT_TRACED void Require(bool holds, const char* invariant) {
    if (!holds) {
        std::fprintf(stderr, "broken invariant: %s\n", invariant);
        std::abort();
    }
}

FLAGMILL_NOT_TRACED bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\v';
}

FLAGMILL_NOT_TRACED std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

FLAGMILL_NOT_TRACED char Folded(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

FLAGMILL_NOT_TRACED bool SameBytes(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i]) {
            return false;
        }
    }
    return true;
}

// The first item stored under each (tag, name), names compared as given.
class TFirstOf final {
public:
    FLAGMILL_NOT_TRACED void Reset(std::size_t items) {
        std::size_t count = 16;
        while (count < 2 * items) {
            count *= 2;
        }
        slots_.assign(count, TSlot{});
    }

    FLAGMILL_NOT_TRACED void Add(std::uint64_t tag, std::string_view name, std::size_t item) {
        TSlot& slot = SlotOf(tag, name);
        if (slot.item == npos) {
            slot = {tag, name, item};
        }
    }

    FLAGMILL_NOT_TRACED std::size_t Find(std::uint64_t tag, std::string_view name) {
        return SlotOf(tag, name).item;
    }

private:
    struct TSlot final {
        std::uint64_t tag = 0;
        std::string_view name;
        std::size_t item = npos;
    };

    FLAGMILL_NOT_TRACED TSlot& SlotOf(std::uint64_t tag, std::string_view name) {
        std::uint64_t hash = kFnvOffset ^ tag;
        for (const char c : name) {
            hash = (hash ^ static_cast<unsigned char>(c)) * kFnvPrime;
        }
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t at = (hash ^ (hash >> 29U)) & mask;; at = (at + 1) & mask) {
            TSlot& slot = slots_[at];
            if (slot.item == npos || (slot.tag == tag && SameBytes(slot.name, name))) {
                return slot;
            }
        }
    }

    std::vector<TSlot> slots_;
};

// The format's rules, read the plain way: one line after the other. Names
// and values are views of the text; names are looked up in a folded copy of
// it, where each name sits at its own offset. Storage is kept from one input
// to the next.
class TReference final {
public:
    struct TEntry final {
        std::string_view key;
        std::string_view value;
    };
    struct TSection final {
        std::string_view name;
        std::size_t firstEntry = 0;
        std::size_t endEntry = 0;
    };

    FLAGMILL_NOT_TRACED void Read(std::string_view text) {
        text_ = text;
        folded_.assign(text);
        for (char& c : folded_) {
            c = Folded(c);
        }
        sections_.clear();
        entries_.clear();
        std::size_t pos = 0;
        while (pos < text.size()) {
            std::size_t end = pos;
            while (end < text.size() && text[end] != '\r' && text[end] != '\n') {
                ++end;
            }
            std::string_view line = text.substr(pos, end - pos);
            for (std::size_t i = 0; i < line.size(); ++i) {
                if (line[i] == '\0') {
                    line = line.substr(0, i);
                    break;
                }
            }
            AddLine(Trimmed(line));
            pos = end;
            if (pos < text.size()) {
                pos += text.compare(pos, 2, "\r\n") == 0 ? 2 : 1;
            }
        }
        sectionIndex_.Reset(sections_.size());
        keyIndex_.Reset(entries_.size());
        for (std::size_t i = 0; i < sections_.size(); ++i) {
            sectionIndex_.Add(0, FoldedView(sections_[i].name), i);
            for (std::size_t entry = sections_[i].firstEntry; entry < sections_[i].endEntry;
                 ++entry) {
                keyIndex_.Add(i, FoldedView(entries_[entry].key), entry);
            }
        }
    }

    const std::vector<TSection>& Sections() const { return sections_; }
    const TEntry& Entry(std::size_t entry) const { return entries_[entry]; }

    FLAGMILL_NOT_TRACED std::size_t Find(std::string_view name) {
        return sectionIndex_.Find(0, FoldedQuery(name));
    }

    FLAGMILL_NOT_TRACED std::optional<std::string_view> Value(std::size_t section,
                                                              std::string_view key) {
        const std::size_t entry = keyIndex_.Find(section, FoldedQuery(key));
        if (entry == npos) {
            return std::nullopt;
        }
        return entries_[entry].value;
    }

private:
    FLAGMILL_NOT_TRACED void AddLine(std::string_view line) {
        if (line.empty() || line.front() == ';') {
            return;
        }
        if (line.front() == '[') {
            const std::string_view name = line.substr(1, line.find(']') - 1);
            sections_.push_back({Trimmed(name), entries_.size(), entries_.size()});
            return;
        }
        const std::size_t equals = line.find('=');
        if (sections_.empty() || equals == std::string_view::npos) {
            return;
        }
        std::string_view value = Trimmed(line.substr(equals + 1));
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
            value.back() == value.front()) {
            value = value.substr(1, value.size() - 2);
        }
        entries_.push_back({Trimmed(line.substr(0, equals)), value});
        sections_.back().endEntry = entries_.size();
    }

    // A name of the text, in the folded copy.
    std::string_view FoldedView(std::string_view name) const {
        return std::string_view(folded_).substr(
            static_cast<std::size_t>(name.data() - text_.data()), name.size());
    }

    // A caller's name as the reader takes it: to a NUL, without blanks, folded.
    FLAGMILL_NOT_TRACED std::string_view FoldedQuery(std::string_view name) {
        query_.clear();
        for (const char c : Trimmed(name.substr(0, name.find('\0')))) {
            query_.push_back(Folded(c));
        }
        return Trimmed(query_);
    }

    std::string_view text_;
    std::string folded_;
    std::string query_;
    std::vector<TSection> sections_;
    std::vector<TEntry> entries_;
    TFirstOf sectionIndex_;
    TFirstOf keyIndex_;
};

// Whether list is names as the reader's list buffer holds them: whole names
// while they fit with the zero byte after each and the one that ends the
// list, then the name that crosses the limit cut to the room left (a name cut
// to nothing is left out); an empty name ends the list.
FLAGMILL_NOT_TRACED bool IsListOf(const std::vector<std::string>& list,
                                  const std::vector<std::string_view>& names,
                                  TIniEncoding encoding) {
    std::size_t used = 1;
    std::size_t at = 0;
    for (const std::string_view name : names) {
        if (name.empty()) {
            break;
        }
        const std::size_t length = BufferLength(name, encoding);
        if (used + length + 1 <= kIniNameListBytes) {
            if (at == list.size() || !SameBytes(list[at++], name)) {
                return false;
            }
            used += length + 1;
            continue;
        }
        const std::size_t room = kIniNameListBytes - used;
        const std::string_view cut = room > 1 ? CutToBuffer(name, room - 1, encoding) : "";
        if (!cut.empty() && (at == list.size() || !SameBytes(list[at++], cut))) {
            return false;
        }
        break;
    }
    return at == list.size();
}

FLAGMILL_NOT_TRACED void CheckList(const std::vector<std::string>& names, TIniEncoding encoding) {
    std::size_t bytes = 1;
    for (const std::string& name : names) {
        Require(!name.empty(), "an empty name ends a list");
        Require(flagmill::IsUtf8(name), "a name is UTF-8");
        bytes += BufferLength(name, encoding) + 1;
    }
    Require(bytes <= kIniNameListBytes, "a list fits its buffer");
}

FLAGMILL_NOT_TRACED void CheckValue(const std::string& value, TIniEncoding encoding) {
    Require(flagmill::IsUtf8(value), "a value is UTF-8");
    Require(BufferLength(value, encoding) <= kIniValueMax, "a value fits its buffer");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Kept from one input to the next, so that a run allocates little.
    static flagmill::TIniRecipe recipe;
    static std::string bytes;
    static std::string text;
    static TReference reference;
    static std::vector<std::string_view> names;
    recipe.Expand(std::string_view(reinterpret_cast<const char*>(data), size), bytes);

    const auto document = std::make_shared<const TIniDocument>(bytes);
    const TIniSnapshot snapshot(document);
    const TIniEncoding encoding = document->Encoding();
    Require(document->IsParseOf(bytes), "a document is the parse of its own bytes");

    text.assign(bytes);
    Require(flagmill::DecodeIniText(text) == encoding, "the document keeps the encoding");
    reference.Read(text);

    names.clear();
    for (const TReference::TSection& section : reference.Sections()) {
        names.push_back(section.name);
    }
    const std::vector<std::string> sections = snapshot.ReadSectionNames();
    Require(IsListOf(sections, names, encoding), "the section list");
    CheckList(sections, encoding);

    const std::string query = bytes.substr(0, kQueryBytes);
    std::vector<std::string_view> queried = {"", query};
    const std::size_t sectionCount = reference.Sections().size();
    for (std::size_t i = 0; i < sectionCount && i < kSectionsChecked; ++i) {
        queried.push_back(reference.Sections()[Spread(i, sectionCount, kSectionsChecked)].name);
    }
    for (std::size_t queryIndex = 0; queryIndex < queried.size(); ++queryIndex) {
        const std::string_view name = queried[queryIndex];
        const std::size_t found = reference.Find(name);
        names.clear();
        if (found != npos) {
            const TReference::TSection& section = reference.Sections()[found];
            for (std::size_t entry = section.firstEntry; entry < section.endEntry; ++entry) {
                names.push_back(reference.Entry(entry).key);
            }
        }
        const std::vector<std::string> keys = snapshot.ReadKeyNames(name);
        Require(IsListOf(keys, names, encoding), "a key list");
        CheckList(keys, encoding);

        for (std::size_t i = 0; i < names.size() && i < kKeysCheckedPerSection; ++i) {
            const std::string_view key = names[Spread(i, names.size(), kKeysCheckedPerSection)];
            const std::string value = snapshot.ReadValue(name, key, kAbsent);
            const std::optional<std::string_view> expected = reference.Value(found, key);
            Require(expected.has_value(), "the reference finds its own key");
            Require(SameBytes(value, CutToBuffer(*expected, kIniValueMax, encoding)), "a value");
            CheckValue(value, encoding);
        }
        // Any text as a key. The whole file as the default, cut like a
        // value, for the first queries only: a long default costs a long
        // copy each time.
        const bool fileAsDefault = queryIndex < kQueriesWithTheInputAsDefault;
        const std::string value =
            snapshot.ReadValue(name, query, fileAsDefault ? std::string_view(bytes) : kAbsent);
        const std::optional<std::string_view> expected =
            found == npos ? std::nullopt : reference.Value(found, query);
        if (expected) {
            Require(SameBytes(value, CutToBuffer(*expected, kIniValueMax, encoding)),
                    "a queried value");
        } else if (fileAsDefault) {
            Require(value.size() <= kIniValueMax, "a default fits its buffer");
        } else {
            Require(SameBytes(value, kAbsent), "an absent key gives the default");
        }
    }
    return 0;
}
