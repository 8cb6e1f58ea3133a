#include "definitions/IniDocument.h"

#include <cstring>
#include <limits>

namespace flagmill {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::size_t kMaxContent = std::numeric_limits<std::uint32_t>::max();
constexpr std::uint64_t kFnvOffset = 0xCBF29CE484222325ULL;
constexpr std::uint64_t kFnvPrime = 0x100000001B3ULL;
constexpr std::uint64_t kGoldenRatio = 0x9E3779B97F4A7C15ULL;
constexpr std::uint64_t kMixMultiplier = 0xFF51AFD7ED558CCDULL;

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\v';
}

bool IsLineEnd(char c) {
    return c == '\n' || c == '\r';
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

// A power of two at least twice the item count keeps probe runs short.
std::size_t SlotCountFor(std::size_t items) {
    std::size_t slots = 8;
    while (slots < 2 * items) {
        slots *= 2;
    }
    return slots;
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

TIniDocument::TIniDocument(std::string content) : content_(std::move(content)) {
    if (content_.size() > kMaxContent) {
        content_.resize(kMaxContent);
    }
    const std::size_t size = content_.size();
    std::size_t pos = std::string_view(content_).substr(0, kByteOrderMark.size()) == kByteOrderMark
                          ? kByteOrderMark.size()
                          : 0;
    while (pos < size) {
        std::size_t end = pos;
        while (end < size && !IsLineEnd(content_[end])) {
            ++end;
        }
        ParseLine(pos, end);
        pos = end;
        if (pos < size) {
            const bool crLf = content_[pos] == '\r' && pos + 1 < size && content_[pos + 1] == '\n';
            pos += crLf ? 2 : 1;
        }
    }
    BuildIndexes();
}

void TIniDocument::ParseLine(std::size_t begin, std::size_t end) {
    const char* const data = content_.data();
    if (const void* nul = std::memchr(data + begin, '\0', end - begin)) {
        end = static_cast<std::size_t>(static_cast<const char*>(nul) - data);
    }
    while (begin < end && IsBlank(data[begin])) {
        ++begin;
    }
    while (end > begin && IsBlank(data[end - 1])) {
        --end;
    }
    if (begin == end || data[begin] == ';') {
        return;
    }
    const auto span = [](std::size_t from, std::size_t to) {
        return TSpan{static_cast<std::uint32_t>(from), static_cast<std::uint32_t>(to - from)};
    };
    if (data[begin] == '[') {
        std::size_t nameBegin = begin + 1;
        const void* close = std::memchr(data + nameBegin, ']', end - nameBegin);
        std::size_t nameEnd =
            close ? static_cast<std::size_t>(static_cast<const char*>(close) - data) : end;
        while (nameBegin < nameEnd && IsBlank(data[nameBegin])) {
            ++nameBegin;
        }
        while (nameEnd > nameBegin && IsBlank(data[nameEnd - 1])) {
            --nameEnd;
        }
        sections_.push_back(
            TSection{span(nameBegin, nameEnd), static_cast<std::uint32_t>(entries_.size()), 0});
        return;
    }
    if (sections_.empty()) {
        return;
    }
    const void* equals = std::memchr(data + begin, '=', end - begin);
    if (!equals) {
        return;
    }
    const auto equalsPos = static_cast<std::size_t>(static_cast<const char*>(equals) - data);
    std::size_t keyEnd = equalsPos;
    while (keyEnd > begin && IsBlank(data[keyEnd - 1])) {
        --keyEnd;
    }
    std::size_t valueBegin = equalsPos + 1;
    while (valueBegin < end && IsBlank(data[valueBegin])) {
        ++valueBegin;
    }
    std::size_t valueEnd = end;
    if (valueEnd - valueBegin >= 2 && (data[valueBegin] == '"' || data[valueBegin] == '\'') &&
        data[valueEnd - 1] == data[valueBegin]) {
        ++valueBegin;
        --valueEnd;
    }
    entries_.push_back(TEntry{span(begin, keyEnd), span(valueBegin, valueEnd)});
    ++sections_.back().entryCount;
}

void TIniDocument::BuildIndexes() {
    sectionSlots_.assign(SlotCountFor(sections_.size()), 0);
    const std::size_t sectionMask = sectionSlots_.size() - 1;
    std::vector<std::size_t> firstOccurrences;
    std::size_t indexedEntries = 0;
    for (std::size_t section = 0; section < sections_.size(); ++section) {
        const std::string_view name = Text(sections_[section].name);
        std::size_t slot = HashFolded(name, 0) & sectionMask;
        bool duplicate = false;
        while (sectionSlots_[slot] != 0) {
            if (EqualFolded(Text(sections_[sectionSlots_[slot] - 1].name), name)) {
                duplicate = true;
                break;
            }
            slot = (slot + 1) & sectionMask;
        }
        if (!duplicate) {
            sectionSlots_[slot] = static_cast<std::uint32_t>(section + 1);
            firstOccurrences.push_back(section);
            indexedEntries += sections_[section].entryCount;
        }
    }

    keySlots_.assign(SlotCountFor(indexedEntries), 0);
    const std::size_t keyMask = keySlots_.size() - 1;
    for (const std::size_t section : firstOccurrences) {
        const TSection& owner = sections_[section];
        const std::uint64_t seed = SeedOfSection(section);
        for (std::uint32_t entry = owner.firstEntry; entry < owner.firstEntry + owner.entryCount;
             ++entry) {
            const std::string_view key = Text(entries_[entry].key);
            std::size_t slot = HashFolded(key, seed) & keyMask;
            bool duplicate = false;
            while (keySlots_[slot] != 0) {
                const std::uint32_t other = keySlots_[slot] - 1;
                // Earlier sections' entries share the table; only this one's count.
                if (other >= owner.firstEntry && EqualFolded(Text(entries_[other].key), key)) {
                    duplicate = true;
                    break;
                }
                slot = (slot + 1) & keyMask;
            }
            if (!duplicate) {
                keySlots_[slot] = entry + 1;
            }
        }
    }
}

std::string_view TIniDocument::Text(TSpan span) const {
    return std::string_view(content_).substr(span.offset, span.length);
}

std::string_view TIniDocument::SectionName(std::size_t section) const {
    return Text(sections_[section].name);
}

std::size_t TIniDocument::FindSection(std::string_view name) const {
    name = NormalizedName(name);
    const std::size_t mask = sectionSlots_.size() - 1;
    for (std::size_t slot = HashFolded(name, 0) & mask; sectionSlots_[slot] != 0;
         slot = (slot + 1) & mask) {
        const std::size_t section = sectionSlots_[slot] - 1;
        if (EqualFolded(SectionName(section), name)) {
            return section;
        }
    }
    return npos;
}

std::string_view TIniDocument::KeyName(std::size_t section, std::size_t key) const {
    return Text(entries_[sections_[section].firstEntry + key].key);
}

std::optional<std::string_view> TIniDocument::FindValue(std::size_t section,
                                                        std::string_view key) const {
    key = NormalizedName(key);
    const TSection& owner = sections_[section];
    const std::size_t mask = keySlots_.size() - 1;
    for (std::size_t slot = HashFolded(key, SeedOfSection(section)) & mask; keySlots_[slot] != 0;
         slot = (slot + 1) & mask) {
        const std::uint32_t entry = keySlots_[slot] - 1;
        if (entry >= owner.firstEntry && entry - owner.firstEntry < owner.entryCount &&
            EqualFolded(Text(entries_[entry].key), key)) {
            return Text(entries_[entry].value);
        }
    }
    return std::nullopt;
}

} // namespace flagmill
