/*
 * Turns one flag group, or a pair forming a 64-bit word, into field rows and combinations, and
 * answers questions about words from them. The constructor does the filtering and shifting once
 * through AddGroup, low group first, so later methods can take every mask as lying in its final
 * place. No word is stored: each method gets it as an argument. WithFieldValue holds the rule of
 * what fits a field, and ReadFieldValue applies the same rule to typed numbers.
 */
#include "app/NamesPanelModel.h"

#include <algorithm>
#include <bitset>

#include "definitions/TermText.h"

#include "numtext/NumText.h"

namespace flagmill {

namespace {

constexpr int kWideWidth = 64;

// A register has its own width; an INI group has 32 bits.
int WidthOf(const TFlagGroup& group) {
    return group.registerFields ? group.width : kBitCount;
}

int BitCount(std::uint64_t mask) {
    return static_cast<int>(std::bitset<kWideWidth>(mask).count());
}

} // namespace

TNamesPanelModel::TNamesPanelModel() : TNamesPanelModel(FlagGroupOfCaptions(UnnamedGroup())) {}

// With an upper group the width is 64, whatever width the low group has of its own.
TNamesPanelModel::TNamesPanelModel(const TFlagGroup& low, const TFlagGroup* upper)
    : width_(upper == nullptr ? WidthOf(low) : kWideWidth),
      word_(upper == nullptr ? TFlagWord(low) : TFlagWord(low, *upper)) {
    AddGroup(low, 0);
    if (upper != nullptr) {
        AddGroup(*upper, kBitCount);
    }
}

// Leaves out what the word's expression leaves out: a field that is empty or
// overlaps an earlier one, a value outside its field, a combination of fewer
// than two bits or over a field.
void TNamesPanelModel::AddGroup(const TFlagGroup& group, int shift) {
    // Starts from the fields already taken, so that an upper group cannot claim bits of the low
    // one.
    std::uint64_t fieldBits = 0;
    for (const TPanelField& field : fields_) {
        fieldBits |= field.mask;
    }
    for (const TFlagField& field : group.fields) {
        const std::uint64_t mask = field.mask << shift;
        // Shifting back reveals bits pushed out of the word: $180000000 moved up by 32 keeps only
        // its lower bit, and comes back as $80000000.
        if (mask == 0 || (mask >> shift) != field.mask || (mask & fieldBits) != 0) {
            continue;
        }
        fieldBits |= mask;
        TPanelField row;
        row.mask = mask;
        row.lsb = LowestBitOf(mask);
        row.msb = HighestBitOf(mask);
        row.name = field.name;
        row.description = field.description;
        row.source = field;
        row.shift = shift;
        for (const TFieldValue& value : field.values) {
            // A group holds a value at its place among the group's bits, a row counts it from the
            // field's lowest bit. In an upper group, $20 in a field of mask $30 is moved up by 32
            // and then down by lsb 36, which gives 2.
            const std::uint64_t held = value.value << shift;
            const std::uint64_t counted = held >> row.lsb;
            const bool known =
                std::any_of(row.values.begin(), row.values.end(),
                            [&](const TPanelFieldValue& v) { return v.value == counted; });
            // Of several entries for the same number the first one stays, under its first name.
            if ((held & ~mask) == 0 && !known && !value.names.empty()) {
                row.values.push_back({counted, value.names.front()});
            }
        }
        std::sort(
            row.values.begin(), row.values.end(),
            [](const TPanelFieldValue& a, const TPanelFieldValue& b) { return a.value < b.value; });
        fields_.push_back(std::move(row));
    }
    for (const TCombination& combination : group.combinations) {
        const std::uint64_t mask = combination.mask << shift;
        // Tested after all fields of the group are in, so a combination over any of them is
        // dropped wherever it was listed.
        if (BitCount(mask) >= 2 && (mask & fieldBits) == 0 && !combination.names.empty()) {
            combinations_.push_back({mask, combination.names.front()});
        }
    }
}

std::uint64_t TNamesPanelModel::WordMask() const {
    // Shifting a 64-bit number by 64 is undefined, so the full width is a case of its own; a width
    // of 8 gives $FF.
    return width_ == kWideWidth ? ~std::uint64_t{0} : (std::uint64_t{1} << width_) - 1;
}

std::uint64_t TNamesPanelModel::FieldValue(const TPanelField& field, std::uint64_t word) {
    return (word & field.mask) >> field.lsb;
}

std::string TNamesPanelModel::FieldValueName(const TPanelField& field, std::uint64_t word) {
    const std::uint64_t value = FieldValue(field, word);
    for (const TPanelFieldValue& named : field.values) {
        if (named.value == value) {
            return named.name;
        }
    }
    // Don't-care bits and isDefault name values the list holds no entry for.
    return flagmill::FieldValueName(field.source, (word & field.mask) >> field.shift);
}

std::optional<std::uint64_t> TNamesPanelModel::WithFieldValue(const TPanelField& field,
                                                              std::uint64_t word,
                                                              std::uint64_t value) {
    const std::uint64_t held = value << field.lsb;
    // The first test catches bits lost at the top, the second bits outside the field: for mask
    // $30, 5 becomes $50 and is refused, while 2 becomes $20 and fits.
    if ((held >> field.lsb) != value || (held & ~field.mask) != 0) {
        return std::nullopt;
    }
    return (word & ~field.mask) | held;
}

std::optional<std::uint64_t> TNamesPanelModel::ReadFieldValue(const TPanelField& field,
                                                              std::string_view text) {
    const std::string_view term = TrimmedTerm(text);
    // Names come before numbers, so a value name that looks like a number means its named value.
    for (const TPanelFieldValue& named : field.values) {
        if (named.name == term) {
            return named.value;
        }
    }
    // The number fields' own forms: decimal, "$" or "0x" hexadecimal.
    std::int64_t number = 0;
    try {
        number = ParseInt64(term);
    } catch (const EConvertError&) {
        return std::nullopt;
    }
    // The sign is tested before the cast, which would turn -1 into a huge number. The word 0 is a
    // mere placeholder, as only the fit matters.
    if (number < 0 || !WithFieldValue(field, 0, static_cast<std::uint64_t>(number))) {
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(number);
}

std::vector<TPanelCombination> TNamesPanelModel::SetCombinations(std::uint64_t word) const {
    std::vector<TPanelCombination> set;
    for (const TPanelCombination& combination : combinations_) {
        // All bits of the mask must be set: mask $6 is listed for the word $7 but not for $4.
        if ((word & combination.mask) == combination.mask) {
            set.push_back(combination);
        }
    }
    return set;
}

} // namespace flagmill
