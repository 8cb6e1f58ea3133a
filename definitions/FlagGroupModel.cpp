/*
 * Supplies default captions and looks up captions, field value names and the outermost set bits of
 * a mask. Captions number bits from 1, while the mask helpers count from 0.
 */
#include "definitions/FlagGroup.h"

namespace flagmill {

std::string DefaultBitCaption(int bit) {
    return "Bit " + std::to_string(bit);
}

TGroupNames UnnamedGroup() {
    TGroupNames names;
    for (int bit = 1; bit <= kBitCount; ++bit) {
        names[static_cast<std::size_t>(bit)] = DefaultBitCaption(bit);
    }
    return names;
}

const std::string& TFlagGroup::Caption(int bit) const {
    // Upper captions start again at entry 1, so bit kBitCount + 1 reads upperCaptions entry 1.
    return bit > kBitCount ? upperCaptions.at(static_cast<std::size_t>(bit - kBitCount))
                           : captions.at(static_cast<std::size_t>(bit));
}

TFlagGroup FlagGroupOfCaptions(const TGroupNames& captions) {
    TFlagGroup group;
    group.captions = captions;
    return group;
}

std::string FieldValueName(const TFlagField& field, std::uint64_t value) {
    // A value named exactly comes before one whose don't-care bits match it.
    for (const bool exact : {true, false}) {
        for (const TFieldValue& named : field.values) {
            // With value 4 and dontCare 3, inputs 4 to 7 all match; entries without names are
            // passed over.
            if ((named.dontCare == 0) == exact && !named.names.empty() &&
                (value & ~named.dontCare) == (named.value & ~named.dontCare)) {
                return named.names.front();
            }
        }
    }
    return field.otherValues;
}

int LowestBitOf(std::uint64_t mask) {
    // Without this check the loop below would never end for 0.
    if (mask == 0) {
        return -1;
    }
    int bit = 0;
    while ((mask & 1U) == 0) {
        mask >>= 1;
        ++bit;
    }
    return bit;
}

// Counts the shifts that empty the mask, starting at -1: 12 takes four and gives 3.
int HighestBitOf(std::uint64_t mask) {
    int bit = -1;
    while (mask != 0) {
        mask >>= 1;
        ++bit;
    }
    return bit;
}

} // namespace flagmill
