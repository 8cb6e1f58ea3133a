/*
 * Judge has the matching group of the library format a decoded word's value, then lists the names
 * strace printed that the expression does not account for. View prepares what that needs, a
 * formatter and a map from alias to written name, on the first request for a section and keeps it
 * for later words.
 */
#include "tests/peer/LibraryPeer.h"

#include <algorithm>
#include <set>
#include <utility>

#include "definitions/FlagGroup.h"
#include "definitions/IniFlagGroup.h"

namespace flagmill {

namespace {

// emplace leaves an existing entry alone, so a name that occurs twice keeps the spelling met
// first.
void AddNames(std::map<std::string, std::string>& firstNames, const TNameList& names) {
    for (const std::string& name : names) {
        firstNames.emplace(name, names.empty() ? name : names.front());
    }
}

void AddGroupNames(std::map<std::string, std::string>& firstNames, const TFlagGroup& group) {
    for (int bit = 1; bit <= kBitCount; ++bit) {
        const std::string& caption = group.captions[static_cast<std::size_t>(bit)];
        firstNames.emplace(caption, caption);
        for (const std::string& alias : group.aliases[static_cast<std::size_t>(bit)]) {
            firstNames.emplace(alias, caption);
        }
    }
    for (const TFlagField& field : group.fields) {
        for (const TFieldValue& value : field.values) {
            AddNames(firstNames, value.names);
        }
    }
    for (const TCombination& combination : group.combinations) {
        AddNames(firstNames, combination.names);
    }
}

// Cuts at " | ": "A | B" gives "A" at 0, then "B" at 4, and the next start, 8, is past the end. An
// empty expression gives one empty term.
std::vector<std::string> TermsOf(const std::string& expression) {
    std::vector<std::string> terms;
    std::size_t at = 0;
    while (at <= expression.size()) {
        const std::size_t bar = std::min(expression.find(" | ", at), expression.size());
        terms.push_back(expression.substr(at, bar - at));
        at = bar + 3;
    }
    return terms;
}

} // namespace

TLibraryPeer::TLibraryPeer(TIniSnapshot library) : library_(std::move(library)) {}

const TLibraryPeer::TGroupView* TLibraryPeer::View(const std::string& section) {
    const auto found = views_.find(section);
    if (found != views_.end()) {
        return found->second.get();
    }
    std::unique_ptr<TGroupView> view;
    const std::vector<std::string> sections = library_.ReadSectionNames();
    if (std::find(sections.begin(), sections.end(), section) != sections.end()) {
        const TFlagGroup group = ReadFlagGroup(library_, section);
        view = std::make_unique<TGroupView>();
        AddGroupNames(view->firstNames, group);
        // The upper group sits under the same prefix: "Linux files:x" keeps "Linux files:".
        // Without a colon, npos + 1 wraps to 0 and the prefix is empty.
        const std::string upperSection =
            section.substr(0, section.find(':') + 1) + group.upperGroup;
        if (!group.upperGroup.empty() &&
            std::find(sections.begin(), sections.end(), upperSection) != sections.end()) {
            const TFlagGroup upper = ReadFlagGroup(library_, upperSection);
            AddGroupNames(view->firstNames, upper);
            view->word = TFlagWord(group, upper);
        } else {
            view->word = TFlagWord(group);
        }
    }
    // A null view is stored too, so an unknown section is searched for once. The returned pointer
    // outlives later insertions, as the map owns each view through a unique_ptr.
    return views_.emplace(section, std::move(view)).first->second.get();
}

TPeerVerdict TLibraryPeer::Judge(const TStraceWord& word) {
    TPeerVerdict verdict;
    const TGroupView* view = View(word.section);
    if (view == nullptr) {
        return verdict;
    }
    verdict.known = true;
    // For a group that is not 64 bits wide only the low half counts: 0xFFFFFFFF80000000 becomes
    // 0x80000000.
    const std::uint64_t value =
        view->word.Width() == 64 ? word.value : word.value & std::uint64_t{0xFFFFFFFF};
    verdict.expression = view->word.Format(value);
    const std::vector<std::string> terms = TermsOf(verdict.expression);
    const std::set<std::string> written(terms.begin(), terms.end());
    for (const std::string& name : word.names) {
        const auto first = view->firstNames.find(name);
        const bool named = written.count(name) != 0 ||
                           (first != view->firstNames.end() && written.count(first->second) != 0);
        if (!named) {
            verdict.missing.push_back(name);
        }
    }
    return verdict;
}

} // namespace flagmill
