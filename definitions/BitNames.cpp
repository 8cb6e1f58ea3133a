#include "definitions/BitNames.h"

#include <algorithm>
#include <cctype>

#include "definitions/IniSnapshot.h"

namespace flagmill {

namespace {

const std::string kCodeBasesSection = "CodeBases";
constexpr char kGroupSeparator = ':';

std::string BitKey(int bit) {
    return "Bit" + std::to_string(bit);
}

// The keys and default names of bits 1 to 32 (index 0 unused), made once:
// a code base change looks up 32 of them per vector group.
struct TBitTexts final {
    std::vector<std::string> keys;
    std::vector<std::string> captions;
    TBitTexts() : keys(kBitCount + 1), captions(kBitCount + 1) {
        for (int bit = 1; bit <= kBitCount; ++bit) {
            keys[static_cast<std::size_t>(bit)] = BitKey(bit);
            captions[static_cast<std::size_t>(bit)] = DefaultBitCaption(bit);
        }
    }
};

const TBitTexts& BitTexts() {
    static const TBitTexts texts;
    return texts;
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

std::vector<std::string> CodeBaseList(const TIniSnapshot& file) {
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

void TBitNames::Fill(const TIniSnapshot& file, std::string_view codeBase,
                     const std::vector<std::string>& groupList) {
    const TBitTexts& texts = BitTexts();
    rows_.assign(groupList.size(), std::vector<std::string>(kBitCount + 1));
    std::string section;
    for (std::size_t row = 1; row < groupList.size(); ++row) {
        section.assign(codeBase).append(1, kGroupSeparator).append(groupList[row]);
        for (std::size_t bit = 1; bit <= kBitCount; ++bit) {
            rows_[row][bit] = file.ReadValue(section, texts.keys[bit], texts.captions[bit]);
        }
    }
}

const std::string& TBitNames::Name(std::size_t row, int bit) const {
    return rows_.at(row).at(static_cast<std::size_t>(bit));
}

} // namespace flagmill
