/*
 * Resolves the name a command gives for a group and builds the word it stands for, or says why it
 * cannot. The constructor lists code bases and groups in flat arrays linked by index, from INI
 * sections or SVD registers; Resolve turns a name into such an index, and WordOfGroup turns the
 * index into a word. Upper entries are read only when Pairing first needs them, one code base at a
 * time, and the outcome is cached. FindGroupWord runs the whole path for one name. Trouble comes
 * back as sentences in the result.
 */
#include "cli/GroupWord.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "definitions/BitNames.h"
#include "definitions/IniFlagGroup.h"
#include "definitions/TermText.h"

#include "numtext/NumberLiteral.h"

namespace flagmill {

namespace {

constexpr char kGroupSeparator = ':';
constexpr std::string_view kCodeBasesSection = "CodeBases";
constexpr std::string_view kUpperKey = "Upper";

// Folds only A to Z, so other bytes, such as those of UTF-8 letters, must match exactly and the
// locale plays no part.
char FoldedAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualWithoutCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return FoldedAscii(x) == FoldedAscii(y);
           });
}

bool ContainsWithoutCase(std::string_view text, std::string_view part) {
    return std::search(text.begin(), text.end(), part.begin(), part.end(), [](char x, char y) {
               return FoldedAscii(x) == FoldedAscii(y);
           }) != text.end();
}

// The colon is not escaped: code base "A:B" with group "C" and code base "A" with group "B:C" both
// give "A:B:C".
std::string Section(std::string_view codeBase, std::string_view group) {
    std::string section(codeBase);
    section += kGroupSeparator;
    section += group;
    return section;
}

// Every name of a group with the bits it stands for.
std::vector<std::pair<std::string, std::uint32_t>> NamesWithMasks(const TFlagGroup& group) {
    std::vector<std::pair<std::string, std::uint32_t>> names;
    for (int bit = 1; bit <= kBitCount; ++bit) {
        const std::uint32_t mask = std::uint32_t{1} << (bit - 1);
        const std::string& caption = group.captions[static_cast<std::size_t>(bit)];
        // A default caption is no name of the group's own. Counting it would make two halves that
        // leave the same bit unnamed look as if they shared a name.
        if (!TrimmedTerm(caption).empty() && caption != DefaultBitCaption(bit)) {
            names.emplace_back(caption, mask);
        }
        for (const std::string& alias : group.aliases[static_cast<std::size_t>(bit)]) {
            names.emplace_back(alias, mask);
        }
    }
    for (const TFlagField& field : group.fields) {
        if (!field.name.empty()) {
            names.emplace_back(field.name, field.mask);
        }
        for (const TFieldValue& value : field.values) {
            for (const std::string& name : value.names) {
                names.emplace_back(name, value.value);
            }
        }
    }
    for (const TCombination& combination : group.combinations) {
        for (const std::string& name : combination.names) {
            names.emplace_back(name, combination.mask);
        }
    }
    return names;
}

} // namespace

TGroupDirectory::TGroupDirectory(const TIniSnapshot& file)
    : TGroupDirectory(TDefinitions::OfIni(file)) {}

TGroupDirectory::TGroupDirectory(TDefinitions definitions) : definitions_(std::move(definitions)) {
    if (IsSvd()) {
        ListRegisters();
        return;
    }
    const TIniSnapshot& file = definitions_.Ini();
    TListReach keys = file.KeyListReach(kCodeBasesSection);
    codeBaseReach_ = keys;
    std::vector<std::string> codeBases = file.ReadKeyNames(kCodeBasesSection);
    // The cut name is the last one read, so it must go before sorting moves it.
    if (keys.lastCut && !codeBases.empty()) {
        codeBases.pop_back();
    }
    SortWithoutCase(codeBases);
    codeBases_ = std::move(codeBases);

    sectionReach_ = file.SectionListReach();
    std::vector<std::string> sections = file.ReadSectionNames();
    // Kept aside rather than dropped, so that WhyNotListed can explain why the cut name is no
    // group.
    if (sectionReach_.lastCut && !sections.empty()) {
        cutSection_ = std::move(sections.back());
        sections.pop_back();
    }
    ListGroups(sections);
}

// The groups of one code base, as its list shows them: entry 0 is the list's
// own "None".
void TGroupDirectory::AddGroups(const std::string& codeBase,
                                const std::vector<std::string>& groups) {
    // The start is noted before any group is added, and the number of starts so far gives the code
    // base's index. That holds only if this runs once for each entry of codeBases_, in order, even
    // when a list has no groups.
    codeBaseStarts_.push_back(groups_.size());
    for (std::size_t k = 1; k < groups.size(); ++k) {
        TListedGroup listed{codeBase, groups[k], Section(codeBase, groups[k])};
        // groups_.size() is the index the group is about to get. emplace keeps an earlier entry,
        // so of two groups with the same full name the first one answers to it.
        bySection_.emplace(listed.section, groups_.size());
        codeBaseOf_.push_back(codeBaseStarts_.size() - 1);
        groups_.push_back(std::move(listed));
    }
}

void TGroupDirectory::ListGroups(const std::vector<std::string>& sections) {
    const std::vector<std::vector<std::string>> lists = VectorGroupLists(sections, codeBases_);
    for (std::size_t k = 0; k < codeBases_.size(); ++k) {
        AddGroups(codeBases_[k], lists[k]);
    }
    // An end mark, so that the range from start k to start k + 1 exists for the last code base
    // too.
    codeBaseStarts_.push_back(groups_.size());
    paired_.assign(codeBases_.size(), false);
    pairings_.assign(groups_.size(), {});
}

// A peripheral's registers in the file's order, peripherals sorted as the
// window lists them.
void TGroupDirectory::ListRegisters() {
    codeBases_ = definitions_.CodeBaseList();
    codeBases_.erase(codeBases_.begin()); // the list's own "None"
    for (const std::string& codeBase : codeBases_) {
        AddGroups(codeBase, definitions_.GroupList(codeBase));
    }
    codeBaseStarts_.push_back(groups_.size());
    // Registers have no Upper entry: each is one word of its own width.
    paired_.assign(codeBases_.size(), true);
    pairings_.assign(groups_.size(), {});
}

TFlagGroup TGroupDirectory::Group(std::size_t group) const {
    const TListedGroup& listed = groups_[group];
    if (IsSvd()) {
        return definitions_.Group(listed.codeBase, listed.group);
    }
    return ReadFlagGroup(definitions_.Ini(), listed.section);
}

// Fills the cache from a const method without a lock, so threads that share a directory must take
// turns. The reference stays valid through later calls, because pairings_ gets its full size in
// the constructor. Registers of an SVD file count as paired from the start and give an empty
// pairing.
const TGroupDirectory::TPairing& TGroupDirectory::Pairing(std::size_t group) const {
    const std::size_t codeBase = codeBaseOf_[group];
    if (!paired_[codeBase]) {
        PairCodeBase(codeBaseStarts_[codeBase], codeBaseStarts_[codeBase + 1]);
        paired_[codeBase] = true;
    }
    return pairings_[group];
}

// Only the groups of one code base can pair, so a command that needs one
// group's word reads the Upper entries of its code base alone.
void TGroupDirectory::PairCodeBase(std::size_t begin, std::size_t end) const {
    std::unordered_map<std::string_view, std::size_t> byName;
    std::vector<std::string> entries(end - begin);
    for (std::size_t i = begin; i < end; ++i) {
        byName.emplace(groups_[i].group, i);
        entries[i - begin] = std::string(
            TrimmedTerm(definitions_.Ini().ReadValue(groups_[i].section, kUpperKey, "")));
    }
    std::vector<std::optional<std::size_t>> named(end - begin);
    std::vector<bool> isNamed(end - begin, false);
    for (std::size_t i = begin; i < end; ++i) {
        const std::string& entry = entries[i - begin];
        if (entry.empty()) {
            continue;
        }
        // The lookup is exact, letter case included, and uses the group's name without its code
        // base; of two groups with one name, the first is found.
        const auto found = byName.find(entry);
        if (found == byName.end()) {
            pairings_[i].problem = "names " + QuotedInput(entry) +
                                   ", which is no vector group of code base " +
                                   QuotedInput(groups_[i].codeBase);
        } else if (found->second == i) {
            // A group that names itself is not marked as named by that, so another group may still
            // take it as its upper half.
            pairings_[i].problem = "names the group itself";
        } else {
            named[i - begin] = found->second;
            isNamed[found->second - begin] = true;
        }
    }
    // Pairs are judged only once isNamed is complete, since a later group may name an earlier one.
    // With A naming B and B naming C, A gets B, while B is named itself and stays alone. With A
    // and B naming each other, neither gets a pair.
    std::vector<std::optional<std::size_t>> takenBy(end - begin);
    for (std::size_t i = begin; i < end; ++i) {
        if (!named[i - begin]) {
            continue;
        }
        const std::size_t upper = *named[i - begin];
        const std::string upperName = QuotedInput(groups_[upper].group);
        if (isNamed[i - begin]) {
            // In a chain or a cycle, this group is another's upper half.
            pairings_[i].problem =
                "names " + upperName + ", but this group is the upper half of another group itself";
        } else if (const auto& taken = takenBy[upper - begin]) {
            // The first group in list order wins: if A and B both name C, A gets it and B keeps
            // this message.
            pairings_[i].problem = "names " + upperName + ", which is the upper half of " +
                                   QuotedInput(groups_[*taken].section) + " already";
        } else {
            takenBy[upper - begin] = i;
            pairings_[i].upper = upper;
        }
    }
    // Running this twice for a code base would add the ending twice, which the flag in Pairing
    // prevents.
    for (std::size_t i = begin; i < end; ++i) {
        if (!pairings_[i].problem.empty()) {
            pairings_[i].problem += "; the word stays 32 bits wide";
        }
    }
}

std::optional<std::size_t> TGroupDirectory::FullName(std::string_view name, bool& none) const {
    none = false;
    // A code base name may hold the colon itself, so every listed code base
    // that the text starts with is tried.
    for (const std::string& codeBase : codeBases_) {
        // The length test comes first, so that the character after the code base exists when it is
        // compared with the colon.
        if (name.size() <= codeBase.size() || name.compare(0, codeBase.size(), codeBase) != 0 ||
            name[codeBase.size()] != kGroupSeparator) {
            continue;
        }
        if (name.substr(codeBase.size() + 1) == kNoneEntry) {
            none = true;
            return std::nullopt;
        }
    }
    const auto found = bySection_.find(std::string(name));
    if (found != bySection_.end()) {
        return found->second;
    }
    return std::nullopt;
}

std::string TGroupDirectory::Candidates(const std::vector<std::size_t>& groups) const {
    std::string text;
    const std::size_t shown = std::min(groups.size(), kCandidates);
    for (std::size_t i = 0; i < shown; ++i) {
        text += (i == 0 ? "" : ", ") + QuotedInput(groups_[groups[i]].section);
    }
    if (groups.size() > shown) {
        text += " and " + std::to_string(groups.size() - shown) + " more";
    }
    return text;
}

// Explains a name that the file holds but the section list could not give; an empty result means
// that the list's limits are not the reason.
std::string TGroupDirectory::WhyNotListed(const TIniSnapshot& file, std::string_view name) const {
    if (!cutSection_.empty() && name == cutSection_) {
        return "it is the start of a longer section name, which the section list cuts short";
    }
    // Compares without letter case, so a name that differs from a listed section only in case is
    // not reported as lying past the end.
    const auto listed = [&] {
        const std::vector<std::string> sections = file.ReadSectionNames();
        return std::any_of(sections.begin(), sections.end(), [&](const std::string& section) {
            return EqualWithoutCase(section, name);
        });
    };
    // Only the error path pays for the second look at the list.
    if (sectionReach_.Missing() > 0 && file.HasSection(name) && !listed()) {
        return sectionReach_.end == TListEnd::EmptyName
                   ? "its section lies past the empty section name that ends the section list"
                   : "its section lies past the " + std::to_string(kIniNameListBytes) +
                         " bytes of the section list";
    }
    return {};
}

TGroupChoice TGroupDirectory::ResolveAddress(std::string_view name) const {
    const std::string_view number = TrimmedTerm(name.substr(1));
    const TNumberReading reading = ReadNumberLiteral(number, kMaxWordBits, false);
    if (!reading.Ok()) {
        return {std::nullopt, false, DescribeNumberFault(number, reading.fault, kMaxWordBits), {}};
    }
    if (!IsSvd()) {
        return {std::nullopt,
                false,
                QuotedInput(name) + " names a register by its address, which only SVD files give",
                {}};
    }
    if (const auto place = definitions_.RegisterAt(reading.value)) {
        const auto found = bySection_.find(Section(place->codeBase, place->group));
        if (found != bySection_.end()) {
            return {found->second, false, {}, {}};
        }
    }
    return {std::nullopt, false, "no register starts at " + QuotedInput(number), {}};
}

// Apart from "None", an "@" at the start settles the matter: the text is read as an address and
// not tried as a name. Then come the full name, the exact group name and the match without letter
// case. The first of these that finds anything ends the search, with an error if it finds several.
TGroupChoice TGroupDirectory::Resolve(std::string_view name) const {
    if (name == kNoneEntry) {
        return {std::nullopt, true, {}, {}};
    }
    if (!name.empty() && name.front() == '@') {
        return ResolveAddress(name);
    }
    const char* const groupWord = IsSvd() ? "register" : "vector group";
    const char* const groupsWord = IsSvd() ? "registers" : "vector groups";
    const char* const codeBaseWord = IsSvd() ? "peripheral" : "code base";
    bool none = false;
    if (const std::optional<std::size_t> full = FullName(name, none); full || none) {
        return {full, none, {}, {}};
    }
    // Gathered in one pass: each exact match is also in folded, and each folded one in containing.
    // The last list only feeds the hint and never resolves a name.
    std::vector<std::size_t> bare;
    std::vector<std::size_t> folded;
    std::vector<std::size_t> containing;
    for (std::size_t i = 0; i < groups_.size(); ++i) {
        const TListedGroup& group = groups_[i];
        if (group.group == name) {
            bare.push_back(i);
        }
        if (EqualWithoutCase(group.group, name) || EqualWithoutCase(group.section, name)) {
            folded.push_back(i);
        }
        if (ContainsWithoutCase(group.section, name)) {
            containing.push_back(i);
        }
    }
    // Exact matches go first: if the groups are "Mode" and "MODE", the name "Mode" finds one and
    // is not ambiguous.
    for (const std::vector<std::size_t>* matches : {&bare, &folded}) {
        if (matches->size() == 1) {
            return {matches->front(), false, {}, {}};
        }
        if (matches->size() > 1) {
            return {std::nullopt,
                    false,
                    QuotedInput(name) + " names " + std::to_string(matches->size()) + " " +
                        groupsWord + ": " + Candidates(*matches) + "; give the " + codeBaseWord +
                        " too",
                    {}};
        }
    }
    // Must come before the messages for unknown names, as such a section does exist in the file.
    if (const std::string why = IsSvd() ? std::string() : WhyNotListed(File(), name);
        !why.empty()) {
        return {std::nullopt,
                false,
                "the vector group " + QuotedInput(name) + " cannot be reached: " + why,
                {}};
    }
    std::string error = std::string("unknown ") + groupWord + " " + QuotedInput(name);
    const std::size_t separator = name.find(kGroupSeparator);
    std::string_view groupPart = name;
    if (separator != std::string_view::npos) {
        const auto codeBase =
            std::find_if(codeBases_.begin(), codeBases_.end(), [&](const std::string& listed) {
                return name.size() > listed.size() && name.compare(0, listed.size(), listed) == 0 &&
                       name[listed.size()] == kGroupSeparator;
            });
        // For "X:Y" the message blames the code base "X" if it is not listed, else the group "Y"
        // within it; groupPart becomes "Y" either way.
        if (codeBase == codeBases_.end()) {
            error = std::string("unknown ") + codeBaseWord + " " +
                    QuotedInput(name.substr(0, separator));
            if (codeBaseReach_.Missing() > 0) {
                error += " (the code base list leaves " + std::to_string(codeBaseReach_.Missing()) +
                         " out, past the " + std::to_string(kIniNameListBytes) +
                         " bytes of [CodeBases])";
            }
            groupPart = name.substr(separator + 1);
        } else {
            groupPart = name.substr(codeBase->size() + 1);
            error = std::string("unknown ") + groupWord + " " + QuotedInput(groupPart) + " of " +
                    codeBaseWord + " " + QuotedInput(*codeBase);
        }
    }
    // A wider search by the group part alone, in all code bases, when the full text matched
    // nothing: "X:Mod" can then suggest "Z:Mode". The sizes differ only if a code base was split
    // off. An empty part is left out because it would match every group.
    if (containing.empty() && groupPart.size() != name.size() && !groupPart.empty()) {
        for (std::size_t i = 0; i < groups_.size(); ++i) {
            if (ContainsWithoutCase(groups_[i].group, groupPart)) {
                containing.push_back(i);
            }
        }
    }
    TGroupChoice choice{std::nullopt, false, error, {}};
    if (!containing.empty()) {
        choice.hint = "did you mean " + Candidates(containing) + "?";
    }
    return choice;
}

// Names are compared exactly, and their masks play no part. A name that the upper half gives more
// than once, say as an alias and as a field, is reported once.
std::vector<std::string> NamesOfBothHalves(const TFlagGroup& low, const TFlagGroup& upper,
                                           std::string_view upperSection) {
    std::map<std::string, std::uint32_t> lowNames;
    for (auto& [name, mask] : NamesWithMasks(low)) {
        lowNames.emplace(std::move(name), mask);
    }
    std::vector<std::string> sentences;
    std::set<std::string> reported;
    for (const auto& [name, mask] : NamesWithMasks(upper)) {
        if (lowNames.count(name) != 0 && reported.insert(name).second) {
            sentences.push_back(QuotedInput(name) + " is a name of both halves (also of " +
                                QuotedInput(upperSection) +
                                "), so expressions write its bits as a number");
        }
    }
    return sentences;
}

TGroupWord WordOfGroup(const TGroupDirectory& directory, std::size_t group) {
    const TListedGroup& listed = directory.Groups()[group];
    const TIniSnapshot& file = directory.File();
    const TFlagGroup low = directory.Group(group);
    const TGroupDirectory::TPairing& pairing = directory.Pairing(group);
    TGroupWord word;
    if (!pairing.problem.empty()) {
        word.warnings.push_back(listed.section + ": " + std::string(kUpperKey) + ": " +
                                pairing.problem);
    }
    // A failed pairing ends here too, with its warning and the group's word alone. Registers of an
    // SVD file are never paired, so the INI read below meets only INI groups.
    if (!pairing.upper) {
        word.word = TFlagWord(low);
        word.halves.push_back(low);
        return word;
    }
    const std::string& upperSection = directory.Groups()[*pairing.upper].section;
    const TFlagGroup upper = ReadFlagGroup(file, upperSection);
    for (const std::string& sentence : NamesOfBothHalves(low, upper, upperSection)) {
        word.warnings.push_back(listed.section + ": " + std::string(kUpperKey) + ": " + sentence);
    }
    word.word = TFlagWord(low, upper);
    // Low half first: FieldLines takes a half's place in this list as its bit position, 32 for the
    // second.
    word.halves = {low, upper};
    return word;
}

TGroupWord FindGroupWord(const TIniSnapshot& file, std::string_view group) {
    return FindGroupWord(TDefinitions::OfIni(file), group);
}

// Lists every group for this one name; for several names, one directory with calls of Resolve and
// WordOfGroup avoids repeating that.
TGroupWord FindGroupWord(const TDefinitions& definitions, std::string_view group) {
    const TGroupDirectory directory(definitions);
    const TGroupChoice choice = directory.Resolve(group);
    // Tested before group, because "None" leaves group empty too and would otherwise look like a
    // failure without a message.
    if (choice.none) {
        return {TFlagWord(), {}, {}, {}, {FlagGroupOfCaptions(UnnamedGroup())}};
    }
    if (!choice.group) {
        return {std::nullopt, choice.error, choice.hint, {}, {}};
    }
    return WordOfGroup(directory, *choice.group);
}

} // namespace flagmill
