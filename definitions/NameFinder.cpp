/*
 * Finds the names in flag groups that match a text or stand for the number it reads as. FindNames
 * reads each group and OfferGroup hands all its places, captions, aliases, fields, values and
 * combinations to one TMatchCollector. The collector decides on each offer at once whether and how
 * it matches, and orders the kept ones only at the end, when Sorted moves them out. The position
 * of a group in the given list is part of that order.
 */
#include "definitions/NameFinder.h"

#include <algorithm>
#include <optional>

#include "definitions/BitNames.h"
#include "definitions/FlagGroup.h"
#include "definitions/IniFlagGroup.h"

#include "numtext/NumText.h"
#include "numtext/NumberLiteral.h"

namespace flagmill {

namespace {

constexpr int kNumberBits = 64;
constexpr char kGroupSeparator = ':';

// Changes ASCII letters only, so the bytes of longer UTF-8 characters pass through untouched.
char Folded(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string FoldedCopy(std::string_view text) {
    std::string folded(text);
    std::transform(folded.begin(), folded.end(), folded.begin(), Folded);
    return folded;
}

// Boxes count from 1 and bits from 0: box 20 gives 1 << 19, which is 0x80000.
std::uint32_t BoxMask(int box) {
    return std::uint32_t{1} << (box - 1);
}

// Gives a box number: for 0x101000 the lowest set bit is 12, so the result is 13. An empty mask
// gives 1.
int LowestBit(std::uint32_t mask) {
    for (int bit = 1; bit <= kBitCount; ++bit) {
        if (mask & BoxMask(bit)) {
            return bit;
        }
    }
    return 1;
}

std::string HexMask(std::uint64_t mask) {
    return "$" + FormatHex(static_cast<std::int64_t>(mask), 1);
}

constexpr int kHalfBits = 32;

// The number a text stands for, when it reads as one.
std::optional<std::uint64_t> NumberOf(std::string_view text) {
    // Read with 64 bits although a group's values have 32, so that a number can also match an
    // upper half by its value in the whole word.
    const TNumberReading reading = ReadNumberLiteral(text, kNumberBits, false);
    return reading.Ok() ? std::optional<std::uint64_t>(reading.value) : std::nullopt;
}

// Collects the matches of one text, in the order they are offered, with the
// keys that order them at the end.
class TMatchCollector final {
public:
    explicit TMatchCollector(std::string_view text)
        : folded_(FoldedCopy(text)), number_(NumberOf(text)) {}

    // Tests the value first, then the value as an upper half, then the text, and drops what
    // matches none. Places are kept out of the number tests because their value is 0 and the
    // number 0 would find them all. For an upper half, the name of value 4 is found by
    // 0x400000000, since 4 << 32 is that number.
    void Offer(TNameMatch match, std::size_t groupOrder, bool upperHalf) {
        const bool named = match.kind != TMatchKind::Place;
        if (number_ && named && *number_ == match.value) {
            match.how = TMatchHow::Value;
        } else if (number_ && named && upperHalf && match.value != 0 &&
                   *number_ == std::uint64_t{match.value} << kHalfBits) {
            match.how = TMatchHow::Value;
            match.inWholeWord = true;
            match.place = WholeWordPlace(match);
        } else {
            const std::string foldedName = FoldedCopy(match.name);
            if (foldedName == folded_) {
                match.how = TMatchHow::Exact;
            } else if (foldedName.find(folded_) != std::string::npos) {
                match.how = TMatchHow::Contains;
            } else {
                return;
            }
        }
        match.exact = match.how == TMatchHow::Exact;
        // The size before the push is the number of matches kept so far, which serves as the offer
        // order.
        matches_.push_back({std::move(match), groupOrder, matches_.size()});
    }

    std::vector<TNameMatch> Sorted() {
        // The kinds of match sort in the order TMatchHow declares them. The offer order as the
        // last key leaves no two entries equal, so std::sort, which is not stable, still gives the
        // same list each time.
        std::sort(matches_.begin(), matches_.end(), [](const TKeyed& a, const TKeyed& b) {
            if (a.match.how != b.match.how) {
                return a.match.how < b.match.how;
            }
            if (a.groupOrder != b.groupOrder) {
                return a.groupOrder < b.groupOrder;
            }
            if (a.match.lowestBit != b.match.lowestBit) {
                return a.match.lowestBit < b.match.lowestBit;
            }
            return a.offerOrder < b.offerOrder;
        });
        std::vector<TNameMatch> sorted;
        sorted.reserve(matches_.size());
        // The matches are moved out, so the collector is used up after this call.
        for (TKeyed& keyed : matches_) {
            sorted.push_back(std::move(keyed.match));
        }
        return sorted;
    }

private:
    // The place of an upper half's name in the whole word.
    static std::string WholeWordPlace(const TNameMatch& match) {
        const std::uint64_t mask = std::uint64_t{match.value} << kHalfBits;
        switch (match.kind) {
        case TMatchKind::Bit:
            // lowestBit counts from 1 and WordBitPlace from 0, so box 3 of the upper half becomes
            // 3 - 1 + 32 = bit 34.
            return WordBitPlace(match.lowestBit - 1 + kHalfBits);
        case TMatchKind::Combination:
            return "combination " + HexMask(mask);
        default:
            return match.place + " of the word " + HexMask(mask);
        }
    }

    struct TKeyed final {
        TNameMatch match;
        std::size_t groupOrder = 0;
        std::size_t offerOrder = 0;
    };

    std::string folded_;
    std::optional<std::uint64_t> number_;
    std::vector<TKeyed> matches_;
};

void OfferGroup(const TGroupName& named, const TFlagGroup& flags, std::size_t groupOrder,
                TMatchCollector& collector) {
    const auto offer = [&](TMatchKind kind, const std::string& place, const std::string& name,
                           std::uint32_t value, int lowestBit) {
        TNameMatch match;
        match.codeBase = named.codeBase;
        match.group = named.group;
        match.place = place;
        match.name = name;
        match.lowestBit = lowestBit;
        match.kind = kind;
        match.value = value;
        collector.Offer(std::move(match), groupOrder, !named.lowHalf.empty());
    };
    for (const std::string& place : flags.places) {
        // Lowest bit 0 lies below every box number and sorts places before the group's other names
        // within the same kind of match.
        offer(TMatchKind::Place, "where", place, 0, 0);
    }
    for (int bit = 1; bit <= kBitCount; ++bit) {
        const std::string& caption = flags.captions[static_cast<std::size_t>(bit)];
        const std::string place = BitPlace(bit);
        // A default caption is no name of the group's own.
        if (!caption.empty() && caption != DefaultBitCaption(bit)) {
            offer(TMatchKind::Bit, place, caption, BoxMask(bit), bit);
        }
        for (const std::string& alias : flags.aliases[static_cast<std::size_t>(bit)]) {
            offer(TMatchKind::Bit, place, alias, BoxMask(bit), bit);
        }
    }
    for (const TFlagField& field : flags.fields) {
        // A field's values get the field's lowest bit, not that of their own value, so they sort
        // next to the field, and a value of 0 has a position too.
        const int lowest = LowestBit(field.mask);
        const std::string mask = HexMask(field.mask);
        if (!field.name.empty()) {
            offer(TMatchKind::Field, "field " + mask, field.name, field.mask, lowest);
        }
        // The field's name and mask tell apart equal value names in different fields; an unnamed
        // field shows its mask alone.
        const std::string place = "field " + (field.name.empty() ? mask : field.name + " " + mask);
        for (const TFieldValue& value : field.values) {
            for (const std::string& name : value.names) {
                offer(TMatchKind::FieldValue, place, name, value.value, lowest);
            }
        }
    }
    for (const std::string& name : flags.zeroNames) {
        offer(TMatchKind::Zero, "zero", name, 0, 1);
    }
    for (const TCombination& combination : flags.combinations) {
        const int lowest = LowestBit(combination.mask);
        const std::string place = "combination " + HexMask(combination.mask);
        for (const std::string& name : combination.names) {
            offer(TMatchKind::Combination, place, name, combination.mask, lowest);
        }
    }
}

} // namespace

std::string BitPlace(int box) {
    return WordBitPlace(box - 1);
}

std::string WordBitPlace(int bit) {
    return "bit " + std::to_string(bit) + " " + HexMask(std::uint64_t{1} << bit);
}

std::vector<TGroupName> ListedGroupNames(const TIniSnapshot& file) {
    std::vector<TGroupName> names;
    const std::vector<std::string> codeBases = CodeBaseList(file);
    const std::vector<std::string> sections = file.ReadSectionNames();
    // Entry 0 of both lists is "None", the list's own entry.
    for (std::size_t i = 1; i < codeBases.size(); ++i) {
        const std::vector<std::string> groups = VectorGroupList(sections, codeBases[i]);
        for (std::size_t k = 1; k < groups.size(); ++k) {
            // The low half is left empty, so numbers are compared only with the group's own 32-bit
            // values here.
            names.push_back({codeBases[i], groups[k], {}});
        }
    }
    return names;
}

std::vector<TNameMatch> FindNames(const TIniSnapshot& file, std::string_view text) {
    if (text.empty()) {
        return {};
    }
    return FindNames(file, text, ListedGroupNames(file));
}

std::vector<TNameMatch> FindNames(const TIniSnapshot& file, std::string_view text,
                                  const std::vector<TGroupName>& groups) {
    // An empty text is contained in every name, so without this return all names would match.
    if (text.empty()) {
        return {};
    }
    TMatchCollector collector(text);
    for (std::size_t order = 0; order < groups.size(); ++order) {
        const TGroupName& named = groups[order];
        OfferGroup(named, ReadFlagGroup(file, named.codeBase + kGroupSeparator + named.group),
                   order, collector);
    }
    return collector.Sorted();
}

} // namespace flagmill
