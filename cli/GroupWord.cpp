/*
 * Resolves the text of --group to a TFlagWord read from the definitions snapshot. FindGroupWord
 * finds a listed code base and group that together make up the text, then WordOf reads the group's
 * section and joins its Upper group. Failures come back as an error string beside an empty word.
 */
#include "cli/GroupWord.h"

#include <algorithm>
#include <vector>

#include "definitions/BitNames.h"
#include "definitions/FlagGroup.h"

namespace flagmill {

namespace {

constexpr char kGroupSeparator = ':';

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

std::string Section(std::string_view codeBase, std::string_view group) {
    std::string section(codeBase);
    section += kGroupSeparator;
    section += group;
    return section;
}

// Needs at least one entry in groups, since the search starts at begin() + 1.
bool Listed(const std::vector<std::string>& groups, std::string_view group) {
    // Entry 0 is the list's own "None".
    return std::find(groups.begin() + 1, groups.end(), group) != groups.end();
}

TGroupWord WordOf(const TIniSnapshot& file, std::string_view codeBase, std::string_view groupName,
                  const std::vector<std::string>& groups) {
    const TFlagGroup low = ReadFlagGroup(file, Section(codeBase, groupName));
    if (low.upperGroup.empty()) {
        return {TFlagWord(low), {}};
    }
    // Checked before the upper section is read, so a group is never joined with itself or with an
    // unlisted one.
    if (low.upperGroup == groupName || !Listed(groups, low.upperGroup)) {
        return {std::nullopt, "the Upper entry of " + Quoted(Section(codeBase, groupName)) +
                                  " names " + Quoted(low.upperGroup) +
                                  ", which is no other vector group of code base " +
                                  Quoted(codeBase)};
    }
    const TFlagGroup upper = ReadFlagGroup(file, Section(codeBase, low.upperGroup));
    return {TFlagWord(low, upper), {}};
}

} // namespace

TGroupWord FindGroupWord(const TIniSnapshot& file, std::string_view group) {
    const std::vector<std::string> codeBases = CodeBaseList(file);
    const std::vector<std::string> sections = file.ReadSectionNames();
    std::optional<std::string> firstCodeBase;
    for (const std::string& codeBase : codeBases) {
        // The size test comes first so that the index of the separator stays within the text.
        if (group.size() <= codeBase.size() || group.compare(0, codeBase.size(), codeBase) != 0 ||
            group[codeBase.size()] != kGroupSeparator) {
            continue;
        }
        // Kept for the error message only; later code bases are still tried. With "A" and "A:B"
        // listed, "A:B:C" is first group "B:C" of "A", then group "C" of "A:B".
        if (!firstCodeBase) {
            firstCodeBase = codeBase;
        }
        const std::string_view groupName = group.substr(codeBase.size() + 1);
        if (groupName == kNoneEntry) {
            return {TFlagWord(), {}};
        }
        const std::vector<std::string> groups = VectorGroupList(sections, codeBase);
        if (Listed(groups, groupName)) {
            return WordOf(file, codeBase, groupName, groups);
        }
    }
    if (firstCodeBase) {
        return {std::nullopt, "unknown vector group " +
                                  Quoted(group.substr(firstCodeBase->size() + 1)) +
                                  " of code base " + Quoted(*firstCodeBase)};
    }
    // No listed code base fits, so the text up to its first colon is reported, or all of it
    // without one.
    const std::string_view codeBase = group.substr(0, group.find(kGroupSeparator));
    return {std::nullopt, "unknown code base " + Quoted(codeBase)};
}

} // namespace flagmill
