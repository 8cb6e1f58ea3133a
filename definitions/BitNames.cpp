#include "definitions/BitNames.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "definitions/FlagGroup.h"
#include "definitions/IniFile.h"
#include "definitions/IniFlagGroup.h"
#include "definitions/IniSnapshot.h"

namespace flagmill {

namespace {

const std::string kCodeBasesSection = "CodeBases";
constexpr char kGroupSeparator = ':';

std::string BitKey(int bit) {
    return "Bit" + std::to_string(bit);
}

// The keys and default names of bits 1 to 32 (index 0 unused), made once:
// a group's reading looks up 32 of them.
struct TBitTexts final {
    TGroupNames keys;
    TGroupNames captions;
    TBitTexts() {
        for (int bit = 1; bit <= kBitCount; ++bit) {
            keys[static_cast<std::size_t>(bit)] = BitKey(bit);
            captions[static_cast<std::size_t>(bit)] = DefaultBitCaption(bit);
        }
    }
};

// Built on the first call, so it does not depend on the order in which globals of different source
// files are initialized.
const TBitTexts& BitTexts() {
    static const TBitTexts texts;
    return texts;
}

unsigned char FoldedAscii(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u >= 'A' && u <= 'Z') ? static_cast<unsigned char>(u - 'A' + 'a') : u;
}

// Folds ASCII letters only, as the list control of the platform does for
// 8-bit text; a locale's tolower would be no different on UTF-8 bytes, only slower.
bool LessWithoutCase(const std::string& a, const std::string& b) {
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        // Compared as unsigned bytes, so the non-ASCII bytes of UTF-8 names sort after ASCII; as
        // signed characters they would come first.
        const unsigned char x = FoldedAscii(a[i]);
        const unsigned char y = FoldedAscii(b[i]);
        if (x != y) {
            return x < y;
        }
    }
    // When one name begins the other, the shorter comes first: "Ab" before "abc".
    return a.size() < b.size();
}

std::vector<std::string> SortedWithNoneFirst(std::vector<std::string> names) {
    SortWithoutCase(names);
    // Inserted after the sort, since a name such as "Alpha" would otherwise take entry 0, which
    // the table treats as "None".
    names.insert(names.begin(), std::string(kNoneEntry));
    return names;
}

} // namespace

TGroupNames ReadGroupCaptions(const TIniSnapshot& file, std::string_view section) {
    const TBitTexts& texts = BitTexts();
    TGroupNames names;
    for (std::size_t bit = 1; bit <= kBitCount; ++bit) {
        names[bit] = file.ReadValue(section, texts.keys[bit], texts.captions[bit]);
    }
    return names;
}

void SortWithoutCase(std::vector<std::string>& names) {
    std::stable_sort(names.begin(), names.end(), LessWithoutCase);
}

std::vector<std::string> CodeBaseList(const TIniSnapshot& file) {
    return SortedWithNoneFirst(file.ReadKeyNames(kCodeBasesSection));
}

std::vector<std::string> CodeBaseList(const TIniFile& file) {
    return CodeBaseList(file.Snapshot());
}

std::vector<std::string> VectorGroupList(const std::vector<std::string>& sectionNames,
                                         std::string_view codeBase) {
    // The separator belongs to the prefix, so the code base "Win" does not pick up the section
    // "Win32:Styles".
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

std::vector<std::vector<std::string>> VectorGroupLists(const std::vector<std::string>& sectionNames,
                                                       const std::vector<std::string>& codeBases) {
    // Each code base's place in codeBases; a name given twice shares its list.
    std::unordered_map<std::string_view, std::size_t> placeOf;
    for (std::size_t k = 0; k < codeBases.size(); ++k) {
        placeOf.emplace(codeBases[k], k);
    }
    std::vector<std::vector<std::string>> groups(codeBases.size());
    for (std::size_t i = 1; i < sectionNames.size(); ++i) {
        const std::string_view section = sectionNames[i];
        // A code base may hold the separator itself: every prefix that ends
        // before one may be a code base.
        for (std::size_t colon = section.find(kGroupSeparator); colon != std::string_view::npos;
             colon = section.find(kGroupSeparator, colon + 1)) {
            const auto found = placeOf.find(section.substr(0, colon));
            if (found != placeOf.end()) {
                groups[found->second].emplace_back(section.substr(colon + 1));
            }
        }
    }
    for (std::size_t k = 0; k < codeBases.size(); ++k) {
        const std::size_t first = placeOf.at(codeBases[k]);
        groups[k] = first == k ? SortedWithNoneFirst(std::move(groups[k])) : groups[first];
    }
    return groups;
}

void TBitNames::Fill(const TIniSnapshot& file, std::string_view codeBase,
                     std::vector<std::string> groupList) {
    Fill(TDefinitions::OfIni(file), codeBase, std::move(groupList));
}

void TBitNames::Fill(const TDefinitions& definitions, std::string_view codeBase,
                     std::vector<std::string> groupList) {
    file_ = definitions;
    codeBase_ = codeBase;
    groups_ = std::move(groupList);
    rows_.clear();
    rows_.resize(groups_.size());
    flagGroups_.clear();
    flagGroups_.resize(groups_.size());
}

void TBitNames::Fill(const TIniFile& file, std::string_view codeBase,
                     std::vector<std::string> groupList) {
    Fill(file.Snapshot(), codeBase, std::move(groupList));
}

const std::string& TBitNames::Name(std::size_t row, int bit) const {
    return Row(row).at(static_cast<std::size_t>(bit));
}

const TGroupNames& TBitNames::Row(std::size_t row) const {
    std::optional<TGroupNames>& names = rows_.at(row);
    if (!names) {
        // "None" names nothing. An INI row reads its BitN keys alone; a
        // register's captions come from its fields.
        if (row == 0) {
            names = TGroupNames{};
        } else if (file_.Format() == TDefinitions::TFormat::Svd) {
            names = Group(row).captions;
        } else {
            names = ReadGroupCaptions(file_.Ini(), Section(row));
        }
    }
    return *names;
}

const TFlagGroup& TBitNames::Group(std::size_t row) const {
    std::shared_ptr<const TFlagGroup>& group = flagGroups_.at(row);
    if (!group) {
        group = std::make_shared<const TFlagGroup>(row == 0 ? FlagGroupOfCaptions(UnnamedGroup())
                                                            : file_.Group(codeBase_, groups_[row]));
    }
    return *group;
}

std::string TBitNames::Section(std::size_t row) const {
    return codeBase_ + kGroupSeparator + groups_[row];
}

} // namespace flagmill
