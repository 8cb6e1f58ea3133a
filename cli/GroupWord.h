#pragma once
// The groups the command line offers and the word a command's --group names:
// "<code base>:<vector group>" as the window's lists offer it, or a shorter
// name, with its aliases, fields and combinations, and joined with its Upper
// group into one 64-bit word where the pair is sound.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "definitions/Definitions.h"
#include "definitions/FlagGroup.h"
#include "definitions/FlagWord.h"
#include "definitions/IniSnapshot.h"

#include "numtext/QuotedInput.h"

namespace flagmill {

struct TListedGroup final {
    std::string codeBase;
    std::string group;
    std::string section; // "<code base>:<group>"
};

// A group name that --group was given, resolved: a listed group, the "None"
// word, or why neither.
struct TGroupChoice final {
    std::optional<std::size_t> group; // index into TGroupDirectory::Groups()
    bool none = false;                // the word of default captions
    std::string error;                // one sentence without a full stop
    std::string hint;                 // "did you mean …?", for an unknown name
};

// Every listed code base and its listed groups, read once for a whole
// command, in the order the window's lists show them ("None" left out). A
// name that the file's list limits cut short is no group here: the command
// line neither lists nor accepts it (the window shows it, as the format
// defines). An SVD file's code bases are its peripherals and its groups their
// registers (Definitions.h); no list limit applies to them.
class TGroupDirectory final {
public:
    explicit TGroupDirectory(const TIniSnapshot& file);
    explicit TGroupDirectory(TDefinitions definitions);

    const TDefinitions& Definitions() const { return definitions_; }
    const TIniSnapshot& File() const { return definitions_.Ini(); }
    bool IsSvd() const { return definitions_.Format() == TDefinitions::TFormat::Svd; }
    // The model of a listed group (without its Upper half).
    TFlagGroup Group(std::size_t group) const;
    const std::vector<std::string>& CodeBases() const { return codeBases_; }
    const std::vector<TListedGroup>& Groups() const { return groups_; }
    const TListReach& SectionReach() const { return sectionReach_; }
    const TListReach& CodeBaseReach() const { return codeBaseReach_; }

    // In this order: the full name (also "<code base>:None", and "None"
    // alone); a group name without its code base that one group has; a
    // whole full or group name, letter case aside, that one group matches;
    // "@ADDRESS" (a number as --decode reads it), the register of an SVD file
    // whose first byte is at that address. Anything else is an error that names up to kCandidates
    // candidates.
    TGroupChoice Resolve(std::string_view name) const;

    // The index of the group that holds bits 32 to 63 of group's word, when
    // its Upper entry names one soundly; else why not in problem (empty
    // without an Upper entry). An Upper entry is skipped when it names the
    // group itself or no listed group of its code base, when its group is
    // another's upper half itself (a chain, a cycle), or when the group it
    // names is an earlier group's upper half already.
    struct TPairing final {
        std::optional<std::size_t> upper;
        std::string problem;
    };
    const TPairing& Pairing(std::size_t group) const;

    static constexpr std::size_t kCandidates = 10;

private:
    void ListGroups(const std::vector<std::string>& sections);
    void ListRegisters();
    void AddGroups(const std::string& codeBase, const std::vector<std::string>& groups);
    TGroupChoice ResolveAddress(std::string_view name) const;
    void PairCodeBase(std::size_t begin, std::size_t end) const;
    std::optional<std::size_t> FullName(std::string_view name, bool& none) const;
    std::string Candidates(const std::vector<std::size_t>& groups) const;
    std::string WhyNotListed(const TIniSnapshot& file, std::string_view name) const;

    TDefinitions definitions_;
    std::vector<std::string> codeBases_;
    std::vector<TListedGroup> groups_;
    // Where each code base's groups start in groups_ (one more at the end),
    // and each group's code base.
    std::vector<std::size_t> codeBaseStarts_;
    std::vector<std::size_t> codeBaseOf_;
    // Paired when first asked for, a code base at a time.
    mutable std::vector<bool> paired_;
    mutable std::vector<TPairing> pairings_;
    // "<code base>:<group>" to the first group of that full name.
    std::unordered_map<std::string, std::size_t> bySection_;
    TListReach sectionReach_;
    TListReach codeBaseReach_;
    std::string cutSection_; // the section name the list cut short, if any
};

struct TGroupWord final {
    std::optional<TFlagWord> word;
    std::string error;                 // when there is no word: one sentence without a full stop
    std::string hint;                  // a sentence that may follow the error, or empty
    std::vector<std::string> warnings; // what was skipped in making the word, one sentence each
    // The models the word was made of: the group, then its Upper group if paired.
    std::vector<TFlagGroup> halves;
};

// The word of a resolved group: its own 32 bits, or 64 with its upper half.
TGroupWord WordOfGroup(const TGroupDirectory& directory, std::size_t group);

// Resolves group and gives its word (see TGroupDirectory::Resolve).
TGroupWord FindGroupWord(const TIniSnapshot& file, std::string_view group);
TGroupWord FindGroupWord(const TDefinitions& definitions, std::string_view group);

// The names that both halves of a 64-bit word give, one sentence each:
// expressions cannot tell such bits apart.
std::vector<std::string> NamesOfBothHalves(const TFlagGroup& low, const TFlagGroup& upper,
                                           std::string_view upperSection);

} // namespace flagmill
