/*
 * Answers reads of section names, key names and values from one shared, parsed document, applying
 * the buffer limits on the way out. Each read looks up the section, then the key, and cuts what it
 * found in the units of the file's encoding. The reach methods run the same list building without
 * keeping names, so their figures match what the list reads return. Only ReadValue changes state:
 * it remembers its last section between calls. Without a document, lists are empty and values fall
 * back to the default.
 */
#include "definitions/IniSnapshot.h"

#include <utility>

#include "definitions/IniLimits.h"

namespace flagmill {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\v';
}

// The caller's text, not the file's: cut in bytes whatever the file's encoding.
std::string DeliveredDefault(std::string_view def) {
    def = def.substr(0, def.find('\0'));
    // Blanks go before the cut, so a default longer than 2,047 bytes can still end in a blank
    // afterwards.
    while (!def.empty() && IsBlank(def.back())) {
        def.remove_suffix(1);
    }
    return std::string(CutAtBoundary(def, kIniValueMax));
}

} // namespace

TIniSnapshot::TIniSnapshot(std::shared_ptr<const TIniDocument> document)
    : document_(std::move(document)) {}

TIniSnapshot TIniSnapshot::OfBytes(std::string bytes) {
    return TIniSnapshot(std::make_shared<const TIniDocument>(std::move(bytes)));
}

std::vector<std::string> TIniSnapshot::ReadSectionNames() const {
    if (!document_) {
        return {};
    }
    TNameListBuilder list(document_->Encoding());
    for (std::size_t section = 0; section < document_->SectionCount(); ++section) {
        // A name that was cut is already in the list when Add returns false, so stopping here
        // loses nothing that the buffer holds.
        if (!list.Add(document_->SectionName(section))) {
            break;
        }
    }
    return list.Take();
}

std::vector<std::string> TIniSnapshot::ReadKeyNames(std::string_view section) const {
    if (!document_) {
        return {};
    }
    TNameListBuilder list(document_->Encoding());
    const std::size_t found = document_->FindSection(section);
    if (found != TIniDocument::npos) {
        const std::size_t end = document_->EndEntry(found);
        for (std::size_t entry = document_->FirstEntry(found); entry < end; ++entry) {
            if (!list.Add(document_->KeyName(entry))) {
                break;
            }
        }
    }
    return list.Take();
}

TListReach TIniSnapshot::SectionListReach() const {
    if (!document_) {
        return {};
    }
    TNameListBuilder list(document_->Encoding(), false);
    for (std::size_t section = 0; section < document_->SectionCount(); ++section) {
        // The loop goes on after Add returns false: names past the end must still be offered, or
        // Missing would come out too low.
        list.Add(document_->SectionName(section));
    }
    return list.Reach();
}

TListReach TIniSnapshot::KeyListReach(std::string_view section) const {
    if (!document_) {
        return {};
    }
    TNameListBuilder list(document_->Encoding(), false);
    const std::size_t found = document_->FindSection(section);
    if (found != TIniDocument::npos) {
        const std::size_t end = document_->EndEntry(found);
        for (std::size_t entry = document_->FirstEntry(found); entry < end; ++entry) {
            list.Add(document_->KeyName(entry));
        }
    }
    return list.Reach();
}

bool TIniSnapshot::ValueIsCut(std::string_view section, std::string_view key) const {
    if (!document_) {
        return false;
    }
    const std::size_t found = document_->FindSection(section);
    if (found == TIniDocument::npos) {
        return false;
    }
    const std::optional<std::string_view> value = document_->FindValue(found, key);
    // An absent key gives false. The sizes compared are both in bytes, which works for either
    // encoding because a cut only ever shortens the text.
    return value && CutToBuffer(*value, kIniValueMax, document_->Encoding()).size() < value->size();
}

bool TIniSnapshot::HasSection(std::string_view section) const {
    return document_ && document_->FindSection(section) != TIniDocument::npos;
}

std::string TIniSnapshot::ReadValue(std::string_view section, std::string_view key,
                                    std::string_view def) const {
    if (!document_) {
        return DeliveredDefault(def);
    }
    // The known flag tells a first call for an empty section name from a remembered one. An absent
    // section is remembered too, as npos, so asking for it again costs no new search.
    if (!last_.known || last_.asked != section) {
        last_.known = true;
        last_.asked.assign(section);
        last_.section = document_->FindSection(section);
        // The scanned keys belong to the previous section; kept, they would be used to look up
        // values in the new one.
        last_.keys.reset();
    } else if (!last_.keys && last_.section != TIniDocument::npos) {
        // A second value of the section: more are likely to follow.
        last_.keys = document_->ScannedKeys(last_.section);
    }
    if (last_.section != TIniDocument::npos) {
        // The first value read from a section takes the plain search, and later ones in a row use
        // the scanned keys.
        const auto value = last_.keys ? document_->FindValueAmong(last_.section, *last_.keys, key)
                                      : document_->FindValue(last_.section, key);
        if (value) {
            return std::string(CutToBuffer(*value, kIniValueMax, document_->Encoding()));
        }
    }
    return DeliveredDefault(def);
}

} // namespace flagmill
