#include "definitions/IniFile.h"

#include <utility>

#include "definitions/IniLimits.h"

namespace flagmill {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\v';
}

std::string DeliveredDefault(std::string_view def) {
    def = def.substr(0, def.find('\0'));
    while (!def.empty() && IsBlank(def.back())) {
        def.remove_suffix(1);
    }
    return std::string(CutAtBoundary(def, kIniValueMax));
}

} // namespace

TIniFile::TIniFile(std::string fileName) : fileName_(std::move(fileName)) {}

std::vector<std::string> TIniFile::ReadSectionNames() const {
    TNameListBuilder list;
    if (const TIniDocument* document = cache_.Refresh(fileName_)) {
        for (std::size_t section = 0; section < document->SectionCount(); ++section) {
            if (!list.Add(document->SectionName(section))) {
                break;
            }
        }
    }
    return list.Take();
}

std::vector<std::string> TIniFile::ReadKeyNames(std::string_view section) const {
    TNameListBuilder list;
    if (const TIniDocument* document = cache_.Refresh(fileName_)) {
        const std::size_t found = document->FindSection(section);
        if (found != TIniDocument::npos) {
            for (std::size_t key = 0; key < document->KeyCount(found); ++key) {
                if (!list.Add(document->KeyName(found, key))) {
                    break;
                }
            }
        }
    }
    return list.Take();
}

std::string TIniFile::ReadValue(std::string_view section, std::string_view key,
                                std::string_view def) const {
    if (const TIniDocument* document = cache_.Refresh(fileName_)) {
        const std::size_t found = document->FindSection(section);
        if (found != TIniDocument::npos) {
            if (const auto value = document->FindValue(found, key)) {
                return std::string(CutAtBoundary(*value, kIniValueMax));
            }
        }
    }
    return DeliveredDefault(def);
}

} // namespace flagmill
