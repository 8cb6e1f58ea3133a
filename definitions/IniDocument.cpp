#include "definitions/IniDocument.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <tuple>

#include "definitions/IniLimits.h"

namespace flagmill {
namespace {

constexpr std::size_t kMaxText = std::numeric_limits<std::uint32_t>::max();
constexpr std::uint64_t kFnvOffset = 0xCBF29CE484222325ULL;
constexpr std::uint64_t kFnvPrime = 0x100000001B3ULL;
constexpr std::uint64_t kGoldenRatio = 0x9E3779B97F4A7C15ULL;
constexpr std::uint64_t kMixMultiplier = 0xFF51AFD7ED558CCDULL;

enum class TLineKind : std::uint8_t { Section, Entry };

// Sections of no more entries are searched entry by entry: a vector group has
// 32, which a scan compares faster than hashing every key of the file at each
// parse would cost.
constexpr std::size_t kScannedEntries = 64;
static_assert(2 * kScannedEntries <=
                  std::tuple_size_v<decltype(TIniDocument::TScannedKeys::keySlots)>,
              "a section's own key table stays at most half full");

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\v';
}

// Where the text of a line stops: its end, or a NUL byte.
bool IsTextStop(char c) {
    return c == '\n' || c == '\r' || c == '\0';
}

unsigned char Folded(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u >= 'A' && u <= 'Z') ? static_cast<unsigned char>(u - 'A' + 'a') : u;
}

bool EqualFolded(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Folded(a[i]) != Folded(b[i])) {
            return false;
        }
    }
    return true;
}

std::uint64_t HashFolded(std::string_view text, std::uint64_t seed) {
    std::uint64_t hash = kFnvOffset ^ seed;
    for (const char c : text) {
        hash = (hash ^ Folded(c)) * kFnvPrime;
    }
    hash ^= hash >> 33U;
    hash *= kMixMultiplier;
    return hash ^ (hash >> 33U);
}

std::uint64_t SeedOfSection(std::size_t section) {
    return (static_cast<std::uint64_t>(section) + 1) * kGoldenRatio;
}

// At most three quarters full, so probe runs stay short, and no more slots
// than that: the tables are sized for every item before duplicates are known.
std::size_t SlotCountFor(std::size_t items) {
    return items + items / 3 + 1;
}

std::size_t NextSlot(std::size_t slot, std::size_t slotCount) {
    return slot + 1 == slotCount ? 0 : slot + 1;
}

// Callers pass names as C strings to the Windows reader, which also drops
// the blanks around them.
std::string_view NormalizedName(std::string_view name) {
    name = name.substr(0, name.find('\0'));
    while (!name.empty() && IsBlank(name.front())) {
        name.remove_prefix(1);
    }
    while (!name.empty() && IsBlank(name.back())) {
        name.remove_suffix(1);
    }
    return name;
}

} // namespace

TIniDocument::TIniDocument(std::string bytes) : text_(std::move(bytes)) {
    encoding_ = DecodeIniText(text_);
    if (text_.size() > kMaxText) {
        text_.resize(CutAtBoundary(text_, kMaxText).size());
    }
    // Counted first, so that the records take no room beyond their own.
    std::size_t sectionCount = 0;
    std::size_t entryCount = 0;
    ForEachLine([&](TLineKind kind, std::size_t) {
        ++(kind == TLineKind::Section ? sectionCount : entryCount);
    });
    sections_.reserve(sectionCount);
    entries_.reserve(entryCount);
    ForEachLine([&](TLineKind kind, std::size_t offset) {
        (kind == TLineKind::Section ? sections_ : entries_)
            .push_back(static_cast<std::uint32_t>(offset));
    });
    BuildIndexes();
}

// Calls visit(kind, offset) for each section line (offset: where its name
// starts) and each entry line (offset: where its key starts).
template <typename Visit> void TIniDocument::ForEachLine(Visit visit) const {
    const char* const data = text_.data();
    const std::size_t size = text_.size();
    // The next LF, CR and NUL at or after a position, each found by memchr
    // once and kept until the lines pass it, so every byte is looked at by a
    // fast scan rather than one at a time.
    const auto next = [&](char c, std::size_t from) {
        const void* found = std::memchr(data + from, c, size - from);
        return found ? static_cast<std::size_t>(static_cast<const char*>(found) - data) : size;
    };
    std::size_t nextLf = next('\n', 0);
    std::size_t nextCr = next('\r', 0);
    std::size_t nextNul = next('\0', 0);
    bool inSection = false;
    std::size_t pos = 0;
    while (pos < size) {
        nextLf = nextLf < pos ? next('\n', pos) : nextLf;
        nextCr = nextCr < pos ? next('\r', pos) : nextCr;
        nextNul = nextNul < pos ? next('\0', pos) : nextNul;
        const std::size_t end = std::min(nextLf, nextCr);
        const std::size_t textEnd = std::min(end, nextNul);
        std::size_t begin = pos;
        while (begin < textEnd && IsBlank(data[begin])) {
            ++begin;
        }
        if (begin < textEnd && data[begin] == '[') {
            std::size_t name = begin + 1;
            while (name < textEnd && IsBlank(data[name])) {
                ++name;
            }
            visit(TLineKind::Section, name);
            inSection = true;
        } else if (begin < textEnd && data[begin] != ';' && inSection &&
                   std::memchr(data + begin, '=', textEnd - begin) != nullptr) {
            visit(TLineKind::Entry, begin);
        }
        pos = end;
        if (pos < size) {
            const bool crLf = data[pos] == '\r' && pos + 1 < size && data[pos + 1] == '\n';
            pos += crLf ? 2 : 1;
        }
    }
}

template <typename Visit> void TIniDocument::ForEachSectionsEntries(Visit visit) const {
    std::size_t entry = 0;
    for (std::size_t section = 0; section < sections_.size(); ++section) {
        const std::size_t first = entry;
        while (entry < entries_.size() &&
               (section + 1 == sections_.size() || entries_[entry] < sections_[section + 1])) {
            ++entry;
        }
        visit(section, first, entry);
    }
}

void TIniDocument::BuildIndexes() {
    sectionSlots_.assign(SlotCountFor(sections_.size()), 0);
    // One bit a section, so that even millions of them cost little.
    std::vector<bool> firstOccurrence(sections_.size());
    for (std::size_t section = 0; section < sections_.size(); ++section) {
        const std::string_view name = SectionName(section);
        std::size_t slot = HashFolded(name, 0) % sectionSlots_.size();
        bool duplicate = false;
        while (sectionSlots_[slot] != 0) {
            if (SectionNameIs(sectionSlots_[slot] - 1, name)) {
                duplicate = true;
                break;
            }
            slot = NextSlot(slot, sectionSlots_.size());
        }
        if (!duplicate) {
            sectionSlots_[slot] = static_cast<std::uint32_t>(section + 1);
            firstOccurrence[section] = true;
        }
    }

    // Only the first section of a name is ever searched for keys.
    const auto hashed = [&](std::size_t section, std::size_t first, std::size_t end) {
        return firstOccurrence[section] && end - first > kScannedEntries;
    };
    std::size_t indexedEntries = 0;
    ForEachSectionsEntries([&](std::size_t section, std::size_t first, std::size_t end) {
        indexedEntries += hashed(section, first, end) ? end - first : 0;
    });
    keySlots_.assign(SlotCountFor(indexedEntries), 0);
    ForEachSectionsEntries([&](std::size_t section, std::size_t first, std::size_t end) {
        if (!hashed(section, first, end)) {
            return;
        }
        const std::uint64_t seed = SeedOfSection(section);
        for (std::size_t entry = first; entry < end; ++entry) {
            const std::string_view key = KeyName(entry);
            std::size_t slot = HashFolded(key, seed) % keySlots_.size();
            bool duplicate = false;
            while (keySlots_[slot] != 0) {
                const std::uint32_t other = keySlots_[slot] - 1;
                // Other sections' entries share the table; only this one's count.
                if (other >= first && other < end && KeyNameIs(other, key)) {
                    duplicate = true;
                    break;
                }
                slot = NextSlot(slot, keySlots_.size());
            }
            if (!duplicate) {
                keySlots_[slot] = static_cast<std::uint32_t>(entry + 1);
            }
        }
    });
}

bool TIniDocument::IsParseOf(std::string_view bytes) const {
    return DecodesTo(bytes, text_, encoding_);
}

std::string_view TIniDocument::SectionName(std::size_t section) const {
    const char* const data = text_.data();
    const std::size_t begin = sections_[section];
    std::size_t end = begin;
    while (end < text_.size() && data[end] != ']' && !IsTextStop(data[end])) {
        ++end;
    }
    while (end > begin && IsBlank(data[end - 1])) {
        --end;
    }
    return std::string_view(data + begin, end - begin);
}

// Reads the section's name only as far as it agrees with name: most names a
// probe meets differ within their first characters, and a file of many
// sections would otherwise find each name's end again at every probe.
bool TIniDocument::SectionNameIs(std::size_t section, std::string_view name) const {
    const char* const data = text_.data();
    const std::size_t size = text_.size();
    const auto endsName = [&](std::size_t pos) {
        return pos == size || data[pos] == ']' || IsTextStop(data[pos]);
    };
    std::size_t pos = sections_[section];
    for (const char c : name) {
        if (endsName(pos) || Folded(data[pos]) != Folded(c)) {
            return false;
        }
        ++pos;
    }
    while (!endsName(pos) && IsBlank(data[pos])) {
        ++pos;
    }
    return endsName(pos);
}

std::size_t TIniDocument::FindSection(std::string_view name) const {
    name = NormalizedName(name);
    for (std::size_t slot = HashFolded(name, 0) % sectionSlots_.size(); sectionSlots_[slot] != 0;
         slot = NextSlot(slot, sectionSlots_.size())) {
        const std::size_t section = sectionSlots_[slot] - 1;
        if (SectionNameIs(section, name)) {
            return section;
        }
    }
    return npos;
}

// Entries follow their section's name in the text and come before the next
// section's, so offsets tell which section owns an entry.
std::size_t TIniDocument::FirstEntry(std::size_t section) const {
    return static_cast<std::size_t>(
        std::upper_bound(entries_.begin(), entries_.end(), sections_[section]) - entries_.begin());
}

std::size_t TIniDocument::EndEntry(std::size_t section) const {
    if (section + 1 == sections_.size()) {
        return entries_.size();
    }
    return static_cast<std::size_t>(
        std::lower_bound(entries_.begin(), entries_.end(), sections_[section + 1]) -
        entries_.begin());
}

std::string_view TIniDocument::KeyName(std::size_t entry) const {
    const char* const data = text_.data();
    const std::size_t begin = entries_[entry];
    // Every entry's line holds "=" before its text stops.
    const auto* equals =
        static_cast<const char*>(std::memchr(data + begin, '=', text_.size() - begin));
    std::size_t end = static_cast<std::size_t>(equals - data);
    while (end > begin && IsBlank(data[end - 1])) {
        --end;
    }
    return std::string_view(data + begin, end - begin);
}

// Like SectionNameIs, for a key, which ends at the line's first "=".
bool TIniDocument::KeyNameIs(std::size_t entry, std::string_view key) const {
    const char* const data = text_.data();
    std::size_t pos = entries_[entry];
    for (const char c : key) {
        if (data[pos] == '=' || Folded(data[pos]) != Folded(c)) {
            return false;
        }
        ++pos;
    }
    while (IsBlank(data[pos])) {
        ++pos;
    }
    return data[pos] == '=';
}

std::string_view TIniDocument::EntryValue(std::size_t entry) const {
    const char* const data = text_.data();
    const std::size_t size = text_.size();
    const std::size_t keyBegin = entries_[entry];
    std::size_t begin =
        static_cast<std::size_t>(
            static_cast<const char*>(std::memchr(data + keyBegin, '=', size - keyBegin)) - data) +
        1;
    std::size_t end = begin;
    while (end < size && !IsTextStop(data[end])) {
        ++end;
    }
    while (begin < end && IsBlank(data[begin])) {
        ++begin;
    }
    while (end > begin && IsBlank(data[end - 1])) {
        --end;
    }
    if (end - begin >= 2 && (data[begin] == '"' || data[begin] == '\'') &&
        data[end - 1] == data[begin]) {
        ++begin;
        --end;
    }
    return std::string_view(data + begin, end - begin);
}

std::optional<std::string_view> TIniDocument::FindValue(std::size_t section,
                                                        std::string_view key) const {
    key = NormalizedName(key);
    const std::size_t first = FirstEntry(section);
    const std::size_t end = EndEntry(section);
    if (end - first <= kScannedEntries) {
        for (std::size_t entry = first; entry < end; ++entry) {
            if (KeyNameIs(entry, key)) {
                return EntryValue(entry);
            }
        }
        return std::nullopt;
    }
    for (std::size_t slot = HashFolded(key, SeedOfSection(section)) % keySlots_.size();
         keySlots_[slot] != 0; slot = NextSlot(slot, keySlots_.size())) {
        const std::uint32_t entry = keySlots_[slot] - 1;
        if (entry >= first && entry < end && KeyNameIs(entry, key)) {
            return EntryValue(entry);
        }
    }
    return std::nullopt;
}

TIniDocument::TScannedKeys TIniDocument::ScannedKeys(std::size_t section) const {
    TScannedKeys scanned;
    scanned.firstEntry = FirstEntry(section);
    const std::size_t end = EndEntry(section);
    if (end - scanned.firstEntry > kScannedEntries) {
        return scanned;
    }
    constexpr std::size_t kMask = std::tuple_size_v<decltype(scanned.keySlots)> - 1;
    scanned.keys.reserve(end - scanned.firstEntry);
    for (std::size_t entry = scanned.firstEntry; entry < end; ++entry) {
        const std::string_view key = KeyName(entry);
        std::size_t slot = HashFolded(key, 0) & kMask;
        while (scanned.keySlots[slot] != 0 &&
               !EqualFolded(scanned.keys[scanned.keySlots[slot] - 1U], key)) {
            slot = (slot + 1) & kMask;
        }
        if (scanned.keySlots[slot] == 0) {
            scanned.keySlots[slot] = static_cast<std::uint8_t>(scanned.keys.size() + 1);
        }
        scanned.keys.push_back(key);
    }
    return scanned;
}

std::optional<std::string_view> TIniDocument::FindValueAmong(std::size_t section,
                                                             const TScannedKeys& scanned,
                                                             std::string_view key) const {
    if (scanned.keys.empty()) {
        return FindValue(section, key);
    }
    key = NormalizedName(key);
    constexpr std::size_t kMask = std::tuple_size_v<decltype(scanned.keySlots)> - 1;
    for (std::size_t slot = HashFolded(key, 0) & kMask; scanned.keySlots[slot] != 0;
         slot = (slot + 1) & kMask) {
        const std::size_t index = scanned.keySlots[slot] - 1U;
        if (EqualFolded(scanned.keys[index], key)) {
            return EntryValue(scanned.firstEntry + index);
        }
    }
    return std::nullopt;
}

} // namespace flagmill
