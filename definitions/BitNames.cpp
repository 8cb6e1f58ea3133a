#include "definitions/BitNames.h"

#include <algorithm>
#include <cctype>

#include "definitions/IniFile.h"

namespace flagmill {

namespace {

const std::string kCodeBasesSection = "CodeBases";
constexpr char kGroupSeparator = ':';

std::string BitKey(int bit) {
    return "Bit" + std::to_string(bit);
}

bool LessWithoutCase(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) <
               std::tolower(static_cast<unsigned char>(y));
    });
}

std::vector<std::string> SortedWithNoneFirst(std::vector<std::string> names) {
    SortWithoutCase(names);
    names.insert(names.begin(), std::string(kNoneEntry));
    return names;
}

} // namespace

std::string DefaultBitCaption(int bit) {
    return "Bit " + std::to_string(bit);
}

void SortWithoutCase(std::vector<std::string>& names) {
    std::stable_sort(names.begin(), names.end(), LessWithoutCase);
}

std::vector<std::string> CodeBaseList(const TIniFile& file) {
    return SortedWithNoneFirst(file.ReadKeyNames(kCodeBasesSection));
}

std::vector<std::string> VectorGroupList(const std::vector<std::string>& sectionNames,
                                         std::string_view codeBase) {
    const std::string prefix = std::string(codeBase) + kGroupSeparator;
    std::vector<std::string> groups;
    // The first section is [CodeBases] in a well-formed file, so it is skipped
    // whatever its name.
    for (std::size_t i = 1; i < sectionNames.size(); ++i) {
        const std::string& section = sectionNames[i];
        if (section.compare(0, prefix.size(), prefix) == 0) {
            groups.push_back(section.substr(prefix.size()));
        }
    }
    return SortedWithNoneFirst(std::move(groups));
}

void TBitNames::Fill(const TIniFile& file, std::string_view codeBase,
                     const std::vector<std::string>& groupList) {
    rows_.assign(groupList.size(), std::vector<std::string>(kBitCount + 1));
    for (std::size_t row = 1; row < groupList.size(); ++row) {
        const std::string section = std::string(codeBase) + kGroupSeparator + groupList[row];
        for (int bit = 1; bit <= kBitCount; ++bit) {
            rows_[row][static_cast<std::size_t>(bit)] =
                file.ReadValue(section, BitKey(bit), DefaultBitCaption(bit));
        }
    }
}

const std::string& TBitNames::Name(std::size_t row, int bit) const {
    return rows_.at(row).at(static_cast<std::size_t>(bit));
}

} // namespace flagmill
