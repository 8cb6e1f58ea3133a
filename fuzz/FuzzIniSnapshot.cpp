// Any bytes as a definitions file, parsed in memory (no file): a snapshot's
// reads agree with a plain line-by-line reading of the same text, stay within
// the buffer limits and give UTF-8 only. Inputs reach past both limits (see
// fuzz_inisnapshot.options and the seeds in corpus/).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "definitions/IniDocument.h"
#include "definitions/IniLimits.h"
#include "definitions/IniSnapshot.h"
#include "definitions/IniText.h"

namespace {

using flagmill::BufferLength;
using flagmill::CutToBuffer;
using flagmill::kIniNameListBytes;
using flagmill::kIniValueMax;
using flagmill::TIniDocument;
using flagmill::TIniEncoding;
using flagmill::TIniSnapshot;
using flagmill::TNameListBuilder;

// No value holds a line end, so getting this default back means "absent".
constexpr std::string_view kAbsent = "\n";
constexpr std::size_t kSectionsChecked = 256;
constexpr std::size_t kLookupsChecked = 4096;
constexpr std::size_t kQueryBytes = 24;
constexpr std::size_t kQueriesWithTheInputAsDefault = 2;

void Require(bool holds, const char* invariant) {
    if (!holds) {
        std::fprintf(stderr, "broken invariant: %s\n", invariant);
        std::abort();
    }
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\v';
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::string Folded(std::string_view text) {
    std::string folded(text);
    for (char& c : folded) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return folded;
}

// The format's rules, read the plain way: one line after the other, every
// name and value kept as a string.
struct TReference final {
    struct TEntry final {
        std::string key;
        std::string value;
    };
    struct TSection final {
        std::string name;
        std::vector<TEntry> entries;
        std::map<std::string, std::size_t> firstKey; // folded key -> entry
    };
    std::vector<TSection> sections;
    std::map<std::string, std::size_t> firstSection; // folded name -> index

    explicit TReference(std::string_view text) {
        std::size_t pos = 0;
        while (pos < text.size()) {
            const std::size_t end = std::min(text.find_first_of("\r\n", pos), text.size());
            std::string_view line = text.substr(pos, end - pos);
            line = Trimmed(line.substr(0, line.find('\0')));
            AddLine(line);
            pos = end;
            if (pos < text.size()) {
                pos += text.compare(pos, 2, "\r\n") == 0 ? 2 : 1;
            }
        }
        for (std::size_t i = 0; i < sections.size(); ++i) {
            firstSection.emplace(Folded(sections[i].name), i);
            for (std::size_t entry = 0; entry < sections[i].entries.size(); ++entry) {
                sections[i].firstKey.emplace(Folded(sections[i].entries[entry].key), entry);
            }
        }
    }

    void AddLine(std::string_view line) {
        if (line.empty() || line.front() == ';') {
            return;
        }
        if (line.front() == '[') {
            const std::string_view name = line.substr(1, line.find(']') - 1);
            sections.push_back({std::string(Trimmed(name)), {}, {}});
            return;
        }
        const std::size_t equals = line.find('=');
        if (sections.empty() || equals == std::string_view::npos) {
            return;
        }
        std::string_view value = Trimmed(line.substr(equals + 1));
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
            value.back() == value.front()) {
            value = value.substr(1, value.size() - 2);
        }
        sections.back().entries.push_back(
            {std::string(Trimmed(line.substr(0, equals))), std::string(value)});
    }

    const TSection* Find(std::string_view name) const {
        const auto found = firstSection.find(Folded(Trimmed(name.substr(0, name.find('\0')))));
        return found == firstSection.end() ? nullptr : &sections[found->second];
    }

    static std::optional<std::string> Value(const TSection& section, std::string_view key) {
        const auto found = section.firstKey.find(Folded(Trimmed(key.substr(0, key.find('\0')))));
        if (found == section.firstKey.end()) {
            return std::nullopt;
        }
        return section.entries[found->second].value;
    }
};

template <typename Names>
std::vector<std::string> Listed(const Names& names, TIniEncoding encoding) {
    TNameListBuilder list(encoding);
    for (const auto& name : names) {
        if (!list.Add(name)) {
            break;
        }
    }
    return list.Take();
}

void CheckList(const std::vector<std::string>& names, TIniEncoding encoding) {
    std::size_t bytes = 1;
    for (const std::string& name : names) {
        Require(!name.empty(), "an empty name ends a list");
        Require(flagmill::IsUtf8(name), "a name is UTF-8");
        bytes += BufferLength(name, encoding) + 1;
    }
    Require(bytes <= kIniNameListBytes, "a list fits its buffer");
}

void CheckValue(const std::string& value, TIniEncoding encoding) {
    Require(flagmill::IsUtf8(value), "a value is UTF-8");
    Require(BufferLength(value, encoding) <= kIniValueMax, "a value fits its buffer");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const auto document = std::make_shared<const TIniDocument>(bytes);
    const TIniSnapshot snapshot(document);
    const TIniEncoding encoding = document->Encoding();
    Require(document->IsParseOf(bytes), "a document is the parse of its own bytes");

    std::string text = bytes;
    Require(flagmill::DecodeIniText(text) == encoding, "the document keeps the encoding");
    const TReference reference(text);

    std::vector<std::string> sectionNames;
    for (const TReference::TSection& section : reference.sections) {
        sectionNames.push_back(section.name);
    }
    const std::vector<std::string> sections = snapshot.ReadSectionNames();
    Require(sections == Listed(sectionNames, encoding), "the section list");
    CheckList(sections, encoding);

    const std::string query = bytes.substr(0, kQueryBytes);
    std::vector<std::string> queried = {"", query};
    for (std::size_t i = 0; i < sectionNames.size() && i < kSectionsChecked; ++i) {
        queried.push_back(sectionNames[i]);
    }
    std::size_t lookups = 0;
    for (std::size_t queryIndex = 0; queryIndex < queried.size(); ++queryIndex) {
        const std::string& name = queried[queryIndex];
        const TReference::TSection* section = reference.Find(name);
        std::vector<std::string> keyNames;
        if (section != nullptr) {
            for (const TReference::TEntry& entry : section->entries) {
                keyNames.push_back(entry.key);
            }
        }
        const std::vector<std::string> keys = snapshot.ReadKeyNames(name);
        Require(keys == Listed(keyNames, encoding), "a key list");
        CheckList(keys, encoding);

        for (std::size_t i = 0; i < keyNames.size() && lookups < kLookupsChecked; ++i, ++lookups) {
            const std::string value = snapshot.ReadValue(name, keyNames[i], kAbsent);
            const std::optional<std::string> expected = TReference::Value(*section, keyNames[i]);
            Require(expected.has_value(), "the reference finds its own key");
            Require(value == CutToBuffer(*expected, kIniValueMax, encoding), "a value");
            CheckValue(value, encoding);
        }
        // Any text as a key. The input as the default, cut like a value, for
        // the first queries only: a long default costs a long copy each time.
        const bool inputAsDefault = queryIndex < kQueriesWithTheInputAsDefault;
        const std::string value =
            snapshot.ReadValue(name, query, inputAsDefault ? std::string_view(bytes) : kAbsent);
        const std::optional<std::string> expected =
            section == nullptr ? std::nullopt : TReference::Value(*section, query);
        if (expected) {
            Require(value == CutToBuffer(*expected, kIniValueMax, encoding), "a queried value");
        } else if (inputAsDefault) {
            Require(value.size() <= kIniValueMax, "a default fits its buffer");
        } else {
            Require(value == kAbsent, "an absent key gives the default");
        }
    }
    return 0;
}
