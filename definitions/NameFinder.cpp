#include "definitions/NameFinder.h"

#include <algorithm>
#include <cstdint>
#include <iomanip>
#include <sstream>

#include "definitions/BitNames.h"
#include "definitions/FlagGroup.h"
#include "definitions/IniFlagGroup.h"

namespace flagmill {

namespace {

char Folded(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string FoldedCopy(std::string_view text) {
    std::string folded(text);
    std::transform(folded.begin(), folded.end(), folded.begin(), Folded);
    return folded;
}

int LowestBit(std::uint32_t mask) {
    for (int bit = 1; bit <= kBitCount; ++bit) {
        if (mask & (std::uint32_t{1} << (bit - 1))) {
            return bit;
        }
    }
    return 1;
}

std::string HexMask(std::uint32_t mask) {
    std::ostringstream text;
    text << '$' << std::uppercase << std::hex << mask;
    return text.str();
}

// Collects the matches of one text, in the order they are offered, with the
// keys that order them at the end.
class TMatchCollector final {
public:
    explicit TMatchCollector(std::string_view text) : folded_(FoldedCopy(text)) {}

    void Offer(const std::string& codeBase, const std::string& group, std::size_t groupOrder,
               const std::string& place, const std::string& name, int lowestBit) {
        const std::string foldedName = FoldedCopy(name);
        const bool exact = foldedName == folded_;
        if (!exact && foldedName.find(folded_) == std::string::npos) {
            return;
        }
        matches_.push_back(
            {{codeBase, group, place, name, lowestBit, exact}, groupOrder, matches_.size()});
    }

    std::vector<TNameMatch> Sorted() {
        std::sort(matches_.begin(), matches_.end(), [](const TKeyed& a, const TKeyed& b) {
            if (a.match.exact != b.match.exact) {
                return a.match.exact;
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
        for (TKeyed& keyed : matches_) {
            sorted.push_back(std::move(keyed.match));
        }
        return sorted;
    }

private:
    struct TKeyed final {
        TNameMatch match;
        std::size_t groupOrder = 0;
        std::size_t offerOrder = 0;
    };

    std::string folded_;
    std::vector<TKeyed> matches_;
};

} // namespace

std::vector<TNameMatch> FindNames(const TIniSnapshot& file, std::string_view text) {
    if (text.empty()) {
        return {};
    }
    TMatchCollector collector(text);
    const std::vector<std::string> codeBases = CodeBaseList(file);
    const std::vector<std::string> sections = file.ReadSectionNames();
    std::size_t groupOrder = 0;
    // Entry 0 of both lists is "None", the list's own entry.
    for (std::size_t i = 1; i < codeBases.size(); ++i) {
        const std::string& codeBase = codeBases[i];
        const std::vector<std::string> groups = VectorGroupList(sections, codeBase);
        for (std::size_t k = 1; k < groups.size(); ++k, ++groupOrder) {
            const std::string& group = groups[k];
            const TFlagGroup flags = ReadFlagGroup(file, codeBase + ":" + group);
            const auto offer = [&](const std::string& place, const std::string& name,
                                   int lowestBit) {
                collector.Offer(codeBase, group, groupOrder, place, name, lowestBit);
            };
            for (int bit = 1; bit <= kBitCount; ++bit) {
                const std::string& caption = flags.captions[static_cast<std::size_t>(bit)];
                const std::string place = DefaultBitCaption(bit);
                // A default caption is no name of the group's own.
                if (!caption.empty() && caption != place) {
                    offer(place, caption, bit);
                }
                for (const std::string& alias : flags.aliases[static_cast<std::size_t>(bit)]) {
                    offer(place, alias, bit);
                }
            }
            for (const TFlagField& field : flags.fields) {
                const int lowest = LowestBit(field.mask);
                const std::string mask = HexMask(field.mask);
                if (!field.name.empty()) {
                    offer("field " + mask, field.name, lowest);
                }
                const std::string place =
                    "field " + (field.name.empty() ? mask : field.name + " " + mask);
                for (const TFieldValue& value : field.values) {
                    for (const std::string& name : value.names) {
                        offer(place, name, lowest);
                    }
                }
            }
            for (const std::string& name : flags.zeroNames) {
                offer("zero", name, 1);
            }
            for (const TCombination& combination : flags.combinations) {
                const int lowest = LowestBit(combination.mask);
                const std::string place = "combination " + HexMask(combination.mask);
                for (const std::string& name : combination.names) {
                    offer(place, name, lowest);
                }
            }
        }
    }
    return collector.Sorted();
}

} // namespace flagmill
