#pragma once
// What the Names panel shows of a group's word, read from the definitions'
// model alone: the word's width and expression, one row per field with its
// bits, value and value name, and the combinations a word sets. The panel
// reads the model through this class only, so that a change of the model
// changes this file and no widget. No toolkit here.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "definitions/FlagGroup.h"
#include "definitions/FlagWord.h"

namespace flagmill {

// A named value of a field, counted from the field's lowest bit ("O_RDWR" is
// 2 of O_ACCMODE).
struct TPanelFieldValue final {
    std::uint64_t value = 0;
    std::string name;
};

// A field of the word, its bits counted from 0 as headers count them.
struct TPanelField final {
    int lsb = 0;
    int msb = 0;
    std::uint64_t mask = 0; // as the word holds it
    std::string name;       // may be empty
    std::string description;
    std::vector<TPanelFieldValue> values; // ascending
    // The field as its group holds it, and where the group's bit 0 lies in
    // the word (32 for an upper group): what names a value that the list
    // does not (don't-care bits, a register's isDefault).
    TFlagField source;
    int shift = 0;
};

// A combination whose bits a word sets.
struct TPanelCombination final {
    std::uint64_t mask = 0;
    std::string name;
};

class TNamesPanelModel final {
public:
    // The 32 bits of the default captions, as under "None".
    TNamesPanelModel();
    // One group's word (32 bits, or a register's 8 to 64), or with upper the
    // 64-bit word of the pair.
    explicit TNamesPanelModel(const TFlagGroup& low, const TFlagGroup* upper = nullptr);

    int Width() const { return width_; }
    std::uint64_t WordMask() const;
    // The expression as the command line's --decode writes it.
    std::string Expression(std::uint64_t word) const { return word_.Format(word); }
    TExpressionReading Read(std::string_view text) const { return word_.Read(text); }

    const std::vector<TPanelField>& Fields() const { return fields_; }
    // The field's value in word, counted from its lowest bit.
    static std::uint64_t FieldValue(const TPanelField& field, std::uint64_t word);
    // The first name of that value, empty for an unnamed one.
    static std::string FieldValueName(const TPanelField& field, std::uint64_t word);
    // word with the field's bits holding value, or nothing when value does
    // not fit the field.
    static std::optional<std::uint64_t> WithFieldValue(const TPanelField& field, std::uint64_t word,
                                                       std::uint64_t value);
    // A value as the user writes it: one of the field's value names, or a
    // number in decimal or "$" (or "0x") hexadecimal. Nothing when it names
    // no value or does not fit.
    static std::optional<std::uint64_t> ReadFieldValue(const TPanelField& field,
                                                       std::string_view text);

    // The combinations whose bits are all set in word, in the group's order.
    std::vector<TPanelCombination> SetCombinations(std::uint64_t word) const;

private:
    void AddGroup(const TFlagGroup& group, int shift);

    int width_ = kBitCount;
    TFlagWord word_;
    std::vector<TPanelField> fields_;
    std::vector<TPanelCombination> combinations_;
};

} // namespace flagmill
