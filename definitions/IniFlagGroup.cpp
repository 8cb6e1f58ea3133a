/*
 * Reads one section of a definitions file into a flag group: captions of single bits, their
 * aliases, named combinations, multi-bit fields with named values, and a few settings. The keys
 * are first sorted by kind and number, then each kind is read in a fixed order. All kinds share
 * one register of names, so the kind read earlier keeps a disputed name and the later entry is
 * reported. Faulty entries are skipped with a problem noted under their key, and reading goes on,
 * so the caller gets a group together with its list of problems.
 */
#include "definitions/IniFlagGroup.h"

#include <algorithm>
#include <bitset>
#include <map>
#include <optional>
#include <unordered_map>
#include <utility>

#include "definitions/BitNames.h"
#include "definitions/IniLimits.h"
#include "definitions/TermText.h"

#include "numtext/NumText.h"
#include "numtext/NumberLiteral.h"

namespace flagmill {

namespace {

constexpr int kWordBits = 32;
// Alias, Field and Combination are followed by a number in the key, and Bit is used here only to
// find unusable numbers; the other words must match the whole key.
constexpr std::string_view kAliasKey = "Alias";
constexpr std::string_view kFieldKey = "Field";
constexpr std::string_view kCombinationKey = "Combination";
constexpr std::string_view kUpperKey = "Upper";
constexpr std::string_view kZeroKey = "Zero";
constexpr std::string_view kOctalBitsKey = "OctalBits";
constexpr std::string_view kTraceStyleKey = "TraceStyle";
constexpr std::string_view kWhereKey = "Where";
constexpr std::string_view kBitKey = "Bit";
constexpr char kNameSeparator = '|';
constexpr char kValueSeparator = '.';
// Nine digits give at most 999999999, which fits a 32-bit int, so the sum in EntryNumber cannot
// overflow.
constexpr std::size_t kMaxEntryDigits = 9;
// A cut name ends a list up to 3 bytes short of full, not to split a character.
constexpr std::size_t kMaxCutShortfall = 3;
// How much of a name that a limit cut short a message shows.
constexpr std::size_t kShownCutChars = 20;

// Bytes outside A to Z pass unchanged, so the parts of a multi-byte character are left alone and
// the locale plays no role.
char FoldedAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Keys match without regard to ASCII letter case, as the file's lookups do.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (FoldedAscii(text[i]) != FoldedAscii(prefix[i])) {
            return false;
        }
    }
    return true;
}

std::string FoldedKey(std::string_view key) {
    std::string folded(key);
    std::transform(folded.begin(), folded.end(), folded.begin(), FoldedAscii);
    return folded;
}

// The number of an entry ("Field12"): decimal without a leading zero, from 1 up.
std::optional<int> EntryNumber(std::string_view digits) {
    // Refusing a leading zero leaves one spelling per number: "12" gives 12, while "012", "0" and
    // "" give nothing. So two different keys of one kind cannot claim the same number.
    if (digits.empty() || digits.size() > kMaxEntryDigits || digits.front() == '0' ||
        digits.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    int number = 0;
    for (const char digit : digits) {
        number = number * 10 + (digit - '0');
    }
    return number;
}

std::string Hex(std::uint32_t value) {
    return "$" + FormatHex(value, 1);
}

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// Bits count from 1: bit 1 gives 1, bit 3 gives 4, and bit 32 the top bit. A bit of 0 would shift
// by a negative count, so callers must pass 1 to 32.
std::uint32_t BitMask(int bit) {
    return std::uint32_t{1} << (bit - 1);
}

std::string BitOwner(int bit) {
    return "bit " + std::to_string(bit);
}

// A name and its aliases as an entry spells them: "A | B", blanks around each
// name dropped, empty names left out.
std::vector<std::string_view> SplitNames(std::string_view text) {
    std::vector<std::string_view> names;
    std::size_t start = 0;
    // The bound includes the end of the text, where a trailing separator leaves one last, empty
    // name to drop. For "A | B" the passes start at 0 and 3, and 6 ends the loop. The names are
    // views into text, which must outlive them.
    while (start <= text.size()) {
        std::size_t end = text.find(kNameSeparator, start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        const std::string_view name = TrimmedTerm(text.substr(start, end - start));
        if (!name.empty()) {
            names.push_back(name);
        }
        start = end + 1;
    }
    return names;
}

// "<mask> <rest>": the mask's text and what follows it, blanks dropped.
std::pair<std::string_view, std::string_view> MaskAndRest(std::string_view value) {
    value = TrimmedTerm(value);
    const std::size_t blank = value.find_first_of(" \t");
    // A value with no blank is all mask, and the rest is empty; "6 Read | Write" gives "6" and
    // "Read | Write".
    if (blank == std::string_view::npos) {
        return {value, {}};
    }
    return {value.substr(0, blank), TrimmedTerm(value.substr(blank))};
}

int BitCount(std::uint32_t mask) {
    return static_cast<int>(std::bitset<kWordBits>(mask).count());
}

// Who holds each name of the group, so that no name means two things. Two
// entries may share a name for the same bits: a field's one-bit value and
// that bit, say.
class TNameOwners final {
public:
    // The owner that already holds name for other bits, else empty.
    std::string OtherOwner(std::string_view name, std::uint32_t mask) const {
        // A name held for the same mask counts as free. Names are compared exactly, with letter
        // case, unlike keys.
        const auto found = owners_.find(std::string(name));
        return found == owners_.end() || found->second.mask == mask ? std::string()
                                                                    : found->second.owner;
    }
    void Add(std::string_view name, std::uint32_t mask, const std::string& owner) {
        // emplace keeps the first owner when the name is there already. Callers ask OtherOwner
        // first, so the entry kept then has the same mask.
        owners_.emplace(std::string(name), TOwner{mask, owner});
    }

private:
    struct TOwner final {
        std::uint32_t mask = 0;
        std::string owner;
    };
    std::unordered_map<std::string, TOwner> owners_;
};

// The key stays as the file spells it, so that a problem can point to it.
struct TNumberedEntry final {
    std::string key;
    std::string value;
};

// The entries beyond Bit1 to Bit32, by kind and number.
struct TGroupEntries final {
    // Ordered maps make entries of a kind read by rising number, not by place in the file: when
    // two aliases dispute a name, the lower bit keeps it.
    std::map<int, TNumberedEntry> aliases;
    std::map<int, TNumberedEntry> fields;
    // Field number to its value entries, in the order of the file.
    std::map<int, std::vector<std::pair<std::string, TNumberedEntry>>> fieldValues;
    std::map<int, TNumberedEntry> combinations;
    // Upper and Where keep no key, since nothing is reported about them once they are collected.
    std::optional<std::string> upper;
    std::optional<TNumberedEntry> zero;
    std::optional<TNumberedEntry> octalBits;
    std::optional<TNumberedEntry> traceStyle;
    std::optional<std::string> where;
    std::vector<TDefinitionProblem> unreadableKeys;
};

// Reads one section, once: Read gives its result away, and the register of names is filled as it
// goes.
class TGroupReader final {
public:
    TGroupReader(const TIniSnapshot& file, std::string_view section)
        : file_(file), section_(section) {}

    TFlagGroup Read() {
        // Captions come first, so a bit's own caption wins its name over every later entry.
        group_.captions = ReadGroupCaptions(file_, section_);
        RegisterCaptions();
        const TGroupEntries entries = CollectEntries();
        group_.problems.insert(group_.problems.end(), entries.unreadableKeys.begin(),
                               entries.unreadableKeys.end());
        // Collecting the entries fills cutValues_ as a side effect, so this must come after
        // CollectEntries.
        group_.problems.insert(group_.problems.end(), cutValues_.begin(), cutValues_.end());
        ReadAliases(entries);
        ReadCombinations(entries);
        ReadFields(entries);
        // Needs both the combinations and the accepted fields, so it follows the two readers
        // above.
        DropCombinationsWithinFields();
        if (entries.zero) {
            // The mask 0 is also that of a field's value 0, so both may carry the same name, such
            // as "None".
            group_.zeroNames = TakeNames(entries.zero->value, 0, "the word 0", entries.zero->key);
        }
        if (entries.upper) {
            group_.upperGroup = std::string(TrimmedTerm(*entries.upper));
        }
        if (entries.octalBits) {
            // Mask has reported an unreadable number by then; the group just gets 0.
            group_.octalBits =
                Mask(TrimmedTerm(entries.octalBits->value), entries.octalBits->key).value_or(0);
        }
        if (entries.traceStyle) {
            ReadTraceStyle(*entries.traceStyle);
        }
        if (entries.where) {
            // Places are split like names but not entered in the register, so a place may be
            // spelled like a flag.
            for (const std::string_view place : SplitNames(*entries.where)) {
                group_.places.emplace_back(place);
            }
        }
        // A member is not moved on return by itself, hence the explicit move; group_ is spent
        // afterwards.
        return std::move(group_);
    }

private:
    void Problem(const std::string& key, std::string message) {
        group_.problems.push_back({key, std::move(message)});
    }

    // A caption is read as ever, shared or not; a shared one is reported,
    // since expressions cannot tell its bits apart.
    void RegisterCaptions() {
        for (int bit = 1; bit <= kBitCount; ++bit) {
            const std::string& caption = group_.captions[static_cast<std::size_t>(bit)];
            // A blank or default caption claims no name, which leaves that text free for other
            // entries.
            if (TrimmedTerm(caption).empty() || caption == DefaultBitCaption(bit)) {
                continue;
            }
            const std::string other = names_.OtherOwner(caption, BitMask(bit));
            // With "Ready" on bits 3 and 5, bit 3 holds the name for mask 4, bit 5 asks with mask
            // 16, and the problem goes to Bit5.
            if (!other.empty()) {
                Problem("Bit" + std::to_string(bit),
                        Quoted(caption) + " is also the name of " + other +
                            ", so expressions write both bits as a number");
                continue;
            }
            names_.Add(caption, BitMask(bit), BitOwner(bit));
        }
    }

    TGroupEntries CollectEntries() const {
        TGroupEntries entries;
        std::vector<std::string> seen;
        std::vector<std::string> keys = file_.ReadKeyNames(section_);
        // A key that the list cut short is the start of another key: it names
        // no entry of its own. Only a full list can end in one.
        std::size_t used = 1;
        // Counts each key with one byte after it, and one more for the end of the list: "Bit1" and
        // "Zero" make 1 + 5 + 5 = 11.
        for (const std::string& key : keys) {
            used += key.size() + 1;
        }
        // The length test comes first, so the file is asked about a cut only when the list is
        // nearly full.
        if (used + kMaxCutShortfall >= kIniNameListBytes && file_.KeyListReach(section_).lastCut) {
            keys.pop_back();
        }
        for (const std::string& key : keys) {
            // A repeated key reads as its first entry, which is taken already.
            std::string folded = FoldedKey(key);
            // Folding makes "BIT1" a repeat of "Bit1"; the spelling met first is the one kept for
            // messages.
            if (std::find(seen.begin(), seen.end(), folded) != seen.end()) {
                continue;
            }
            seen.push_back(std::move(folded));
            Collect(key, entries);
        }
        return entries;
    }

    // "Bit" and digits, but none of the keys Bit1 to Bit32 that captions read.
    static bool UnusedBitKey(std::string_view key) {
        if (!StartsWithNoCase(key, kBitKey)) {
            return false;
        }
        const std::string_view digits = key.substr(kBitKey.size());
        if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) {
            return false;
        }
        const std::optional<int> bit = EntryNumber(digits);
        // True for "Bit0", "Bit01" and "Bit33"; false for "Bit7", which the captions read. A key
        // like "BitOrder" has been turned away above, as it has no plain number.
        return !bit || *bit > kBitCount;
    }

    // Sorts one key by its prefix. A numbered kind returns once its number is accepted; otherwise,
    // as with "Alias33" or "Field0", control falls through to the report at the end.
    void Collect(const std::string& key, TGroupEntries& entries) const {
        const std::string_view text = key;
        if (StartsWithNoCase(text, kAliasKey)) {
            const std::optional<int> bit = EntryNumber(text.substr(kAliasKey.size()));
            if (bit && *bit <= kBitCount) {
                entries.aliases[*bit] = {key, Value(key)};
                return;
            }
        } else if (StartsWithNoCase(text, kCombinationKey)) {
            if (const auto number = EntryNumber(text.substr(kCombinationKey.size()))) {
                entries.combinations[*number] = {key, Value(key)};
                return;
            }
        } else if (StartsWithNoCase(text, kFieldKey)) {
            const std::string_view rest = text.substr(kFieldKey.size());
            // Only the first dot divides: "Field3.8" gives field 3 and the value text "8". Without
            // a dot the whole rest is the field number.
            const std::size_t dot = rest.find(kValueSeparator);
            if (const auto number = EntryNumber(rest.substr(0, dot))) {
                if (dot == std::string_view::npos) {
                    entries.fields[*number] = {key, Value(key)};
                } else {
                    // The value stays text for now, because its field's mask may come later in the
                    // file and is read only in ReadFields.
                    entries.fieldValues[*number].push_back(
                        {std::string(rest.substr(dot + 1)), {key, Value(key)}});
                }
                return;
            }
        } else {
            // Equal length together with the prefix test means equality without regard to case, so
            // "UpperLimit" is not taken for Upper.
            if (text.size() == kUpperKey.size() && StartsWithNoCase(text, kUpperKey)) {
                entries.upper = Value(key);
            } else if (text.size() == kZeroKey.size() && StartsWithNoCase(text, kZeroKey)) {
                entries.zero = TNumberedEntry{key, Value(key)};
            } else if (text.size() == kTraceStyleKey.size() &&
                       StartsWithNoCase(text, kTraceStyleKey)) {
                entries.traceStyle = TNumberedEntry{key, Value(key)};
            } else if (text.size() == kOctalBitsKey.size() &&
                       StartsWithNoCase(text, kOctalBitsKey)) {
                entries.octalBits = TNumberedEntry{key, Value(key)};
            } else if (text.size() == kWhereKey.size() && StartsWithNoCase(text, kWhereKey)) {
                entries.where = Value(key);
            } else if (UnusedBitKey(text)) {
                entries.unreadableKeys.push_back(
                    {key, "only Bit1 to Bit32 name bits, so this entry is not used"});
            }
            return; // every other key is for other readers
        }
        entries.unreadableKeys.push_back(
            {key, "the entry's number is not one this file format knows"});
    }

    // A value that its length limit cut short ends in the start of a name:
    // that name is dropped, and the cut reported.
    std::string Value(const std::string& key) const {
        std::string value = file_.ReadValue(section_, key, "");
        // A value well short of the limit cannot have been cut, so ValueIsCut is asked only near
        // it.
        if (value.size() + kMaxCutShortfall >= kIniValueMax && file_.ValueIsCut(section_, key)) {
            const std::size_t bar = value.rfind(kNameSeparator);
            // When there is no separator, bar is npos and bar + 1 wraps to 0, so the message shows
            // the start of the whole value.
            cutValues_.push_back({key, "the value is cut at " + std::to_string(kIniValueMax) +
                                           " characters, so its last name " +
                                           Quoted(CutAtBoundary(TrimmedTerm(value.substr(bar + 1)),
                                                                kShownCutChars)) +
                                           "… is left out"});
            // "A | B | Lon" keeps "A | B "; a value with no separator is emptied, since its only
            // name is the cut one.
            value.erase(bar == std::string::npos ? 0 : bar);
        }
        return value;
    }

    // The names of an entry that no other part of the group holds yet.
    TNameList TakeNames(std::string_view text, std::uint32_t mask, const std::string& owner,
                        const std::string& key) {
        TNameList names;
        for (const std::string_view name : SplitNames(text)) {
            // Only the disputed name is left out; the others of the entry still count. A name
            // already held for this same mask is taken without a report.
            const std::string other = names_.OtherOwner(name, mask);
            if (!other.empty()) {
                Problem(key, Quoted(name) + " is already the name of " + other);
                continue;
            }
            // "A | A" gives one name, and the order of the entry is kept.
            if (std::find(names.begin(), names.end(), name) == names.end()) {
                names.emplace_back(name);
            }
        }
        for (const std::string& name : names) {
            names_.Add(name, mask, owner);
        }
        return names;
    }

    void ReadTraceStyle(const TNumberedEntry& entry) {
        const std::string_view style = TrimmedTerm(entry.value);
        // The style's word must match in letter case, unlike the keys. An unknown word is reported
        // and leaves the group's style as it was.
        if (style == "shifts") {
            group_.traceStyle = TTraceStyle::Shifts;
        } else if (style == "signals") {
            group_.traceStyle = TTraceStyle::Signals;
        } else {
            Problem(entry.key, Quoted(style) + " is no trace style: give shifts or signals");
        }
    }

    // An empty result means that the problem has been noted, so callers just skip the entry.
    std::optional<std::uint32_t> Mask(std::string_view text, const std::string& key) {
        const TNumberReading reading = ReadNumberLiteral(text, kWordBits, false);
        if (!reading.Ok()) {
            Problem(key, DescribeNumberFault(text, reading.fault, kWordBits));
            return std::nullopt;
        }
        return static_cast<std::uint32_t>(reading.value);
    }

    void ReadAliases(const TGroupEntries& entries) {
        for (const auto& [bit, entry] : entries.aliases) {
            TNameList names = TakeNames(entry.value, BitMask(bit), BitOwner(bit), entry.key);
            const std::string& caption = group_.captions[static_cast<std::size_t>(bit)];
            // The caption belongs to the same bit, so TakeNames lets it through; it is removed
            // here to keep it from being listed as its own alias.
            names.erase(std::remove(names.begin(), names.end(), caption), names.end());
            group_.aliases[static_cast<std::size_t>(bit)] = std::move(names);
        }
    }

    void ReadCombinations(const TGroupEntries& entries) {
        for (const auto& [number, entry] : entries.combinations) {
            const auto [maskText, namesText] = MaskAndRest(entry.value);
            const std::optional<std::uint32_t> mask = Mask(maskText, entry.key);
            if (!mask) {
                continue;
            }
            // A mask of 4 holds one bit, which is a matter for Bit3 or Alias3; 6 holds two and
            // passes.
            if (BitCount(*mask) < 2) {
                Problem(entry.key, "the mask " + Hex(*mask) + " holds fewer than 2 bits");
                continue;
            }
            const std::string owner = "combination " + std::to_string(number);
            TNameList names = TakeNames(namesText, *mask, owner, entry.key);
            if (names.empty()) {
                // No names can mean that none were given, reported here, or that all were
                // disputed, which TakeNames has reported one by one.
                if (SplitNames(namesText).empty()) {
                    Problem(entry.key, "the combination " + Hex(*mask) + " has no name");
                }
                continue;
            }
            // Both lists grow together, so one index finds a combination and its key in
            // DropCombinationsWithinFields.
            group_.combinations.push_back({*mask, std::move(names)});
            combinationKeys_.push_back(entry.key);
        }
    }

    // A combination may hold a field's value beside other bits (a persona: an execution domain
    // with flags); one that lies wholly within fields is a field value, and no combination.
    void DropCombinationsWithinFields() {
        std::uint32_t fieldBits = 0;
        for (const TFlagField& field : group_.fields) {
            fieldBits |= field.mask;
        }
        std::vector<TCombination> kept;
        for (std::size_t i = 0; i < group_.combinations.size(); ++i) {
            TCombination& combination = group_.combinations[i];
            // With a field over hex F0, a combination of hex 30 is dropped, while hex 31 stays
            // because its lowest bit lies outside. Without any field every combination stays.
            if ((combination.mask & ~fieldBits) == 0) {
                Problem(combinationKeys_[i], "the mask " + Hex(combination.mask) +
                                                 " lies within the fields: name it as a value");
                continue;
            }
            kept.push_back(std::move(combination));
        }
        // From here on combinationKeys_ may no longer line up with the combinations, so it must
        // not be indexed by them after this step.
        group_.combinations = std::move(kept);
    }

    // The earlier field that mask overlaps, or empty. A combination may overlap a field: it
    // then stands for one value of the field with its other bits set.
    std::string Overlapped(std::uint32_t mask, const std::map<int, std::uint32_t>& fields) const {
        // Fields are tried by rising number, so the message names the lowest one that overlaps.
        for (const auto& [number, fieldMask] : fields) {
            if ((fieldMask & mask) != 0) {
                return "field " + std::to_string(number);
            }
        }
        return {};
    }

    void ReadFields(const TGroupEntries& entries) {
        // Holds accepted fields only: a refused one neither blocks a later field from its bits nor
        // gives its values a home.
        std::map<int, std::uint32_t> fieldMasks;
        for (const auto& [number, entry] : entries.fields) {
            const auto [maskText, name] = MaskAndRest(entry.value);
            const std::optional<std::uint32_t> mask = Mask(maskText, entry.key);
            if (!mask) {
                continue;
            }
            if (*mask == 0) {
                Problem(entry.key, "the mask " + Hex(*mask) + " holds no bit");
                continue;
            }
            // Fields must not share bits, so that each bit of a word belongs to at most one field.
            if (const std::string other = Overlapped(*mask, fieldMasks); !other.empty()) {
                Problem(entry.key, "the mask " + Hex(*mask) + " overlaps " + other);
                continue;
            }
            fieldMasks.emplace(number, *mask);
            // The field's own name may be empty and is not entered in the register; only the names
            // of its values are.
            TFlagField field{*mask, std::string(name), {}};
            const auto values = entries.fieldValues.find(number);
            if (values != entries.fieldValues.end()) {
                ReadFieldValues(number, values->second, field);
            }
            group_.fields.push_back(std::move(field));
        }
        // Reports each value entry whose field is absent or was refused above, as otherwise it
        // would vanish without a word.
        for (const auto& [number, values] : entries.fieldValues) {
            if (fieldMasks.count(number) == 0) {
                for (const auto& value : values) {
                    Problem(value.second.key, "there is no field " + std::to_string(number));
                }
            }
        }
    }

    void ReadFieldValues(int number,
                         const std::vector<std::pair<std::string, TNumberedEntry>>& values,
                         TFlagField& field) {
        const std::string fieldName = "field " + std::to_string(number);
        std::map<std::uint32_t, std::string> keyOfValue;
        for (const auto& [valueText, entry] : values) {
            const std::optional<std::uint32_t> value = Mask(valueText, entry.key);
            if (!value) {
                continue;
            }
            // Values are written in place, not shifted down: under the mask hex 30, hex 20 is a
            // value of the field and 2 lies outside.
            if ((*value & ~field.mask) != 0) {
                Problem(entry.key, "the value " + Hex(*value) + " lies outside the mask " +
                                       Hex(field.mask) + " of " + fieldName);
                continue;
            }
            // Compares numbers, not texts, so two spellings of one value meet here though their
            // keys differ.
            if (const auto earlier = keyOfValue.find(*value); earlier != keyOfValue.end()) {
                Problem(entry.key, "the value " + Hex(*value) + " of " + fieldName +
                                       " is named by " + earlier->second + " already");
                continue;
            }
            const std::string owner = "the value " + Hex(*value) + " of " + fieldName;
            // The value itself serves as the mask, so a value of 4 may share its name with bit 3.
            TNameList names = TakeNames(entry.value, *value, owner, entry.key);
            if (names.empty()) {
                if (SplitNames(entry.value).empty()) {
                    Problem(entry.key, "the value " + Hex(*value) + " has no name");
                }
                continue;
            }
            // Recorded only once a name was taken, so an entry left without names does not stop a
            // later one from naming the value.
            keyOfValue.emplace(*value, entry.key);
            field.values.push_back({*value, std::move(names)});
        }
        // Entries arrive in file order; the values are distinct by now, so sorting gives one
        // definite order.
        std::sort(field.values.begin(), field.values.end(),
                  [](const TFieldValue& a, const TFieldValue& b) { return a.value < b.value; });
    }

    // A reference, so the snapshot must outlive the reader; the section's name is copied.
    const TIniSnapshot& file_;
    std::string section_;
    TFlagGroup group_;
    TNameOwners names_;
    std::vector<std::string> combinationKeys_; // the key of each of group_.combinations
    // Mutable because Value records cuts while CollectEntries, which is const, runs; Read then
    // moves them on to the group's problems.
    mutable std::vector<TDefinitionProblem> cutValues_;
};

} // namespace

// Each call gets a new reader, so names are compared within one section and not across groups.
TFlagGroup ReadFlagGroup(const TIniSnapshot& file, std::string_view section) {
    return TGroupReader(file, section).Read();
}

} // namespace flagmill
