/*
 * Searches the names in an SVD device for a text, ignoring ASCII case, and lists the matches with
 * exact ones before those that merely contain it. FindSvdNames walks peripherals in sorted name
 * order, then registers, fields and named values, offering each name to one TSvdSearch. That
 * object keeps the folded search text and two result lists, which are joined once the walk is
 * over. Peripheral names are not searched themselves; they go into a match as its codeBase.
 */
#include "definitions/SvdNameFinder.h"

#include <algorithm>
#include <cstdio>

#include "definitions/BitNames.h"
#include "definitions/SvdDevice.h"

namespace flagmill {

namespace {

// Bytes outside A to Z pass unchanged, whatever the locale, so non-ASCII letters match only byte
// for byte.
char Folded(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string FoldedText(std::string_view text) {
    std::string folded(text);
    std::transform(folded.begin(), folded.end(), folded.begin(), Folded);
    return folded;
}

// Pads to at least eight digits, so 0x40 becomes 0x00000040; longer values keep all their digits.
std::string Hex(std::uint64_t value) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%08llX", static_cast<unsigned long long>(value));
    return text;
}

// Values below 8 stay decimal and the rest become unpadded hex: 7 gives "7", 10 gives "$A".
std::string FieldNumberText(std::uint64_t value) {
    if (value < 8) {
        return std::to_string(value);
    }
    char text[24];
    std::snprintf(text, sizeof text, "$%llX", static_cast<unsigned long long>(value));
    return text;
}

class TSvdSearch final {
public:
    explicit TSvdSearch(std::string_view text) : folded_(FoldedText(text)) {}

    void Offer(const std::string& codeBase, const std::string& group, std::string place,
               const std::string& name, TMatchKind kind, int lowestBit) {
        const std::string foldedName = FoldedText(name);
        const bool exact = foldedName == folded_;
        // Containment runs one way: "en" finds TXEN, but "txen" does not find EN.
        if (!exact && foldedName.find(folded_) == std::string::npos) {
            return;
        }
        TNameMatch match;
        match.codeBase = codeBase;
        match.group = group;
        match.place = std::move(place);
        match.name = name;
        match.lowestBit = lowestBit;
        match.exact = exact;
        match.kind = kind;
        match.how = exact ? TMatchHow::Exact : TMatchHow::Contains;
        (exact ? exact_ : containing_).push_back(std::move(match));
    }

    // Moves the results out, so call it once, after the last Offer. Each group keeps the order in
    // which it was offered.
    std::vector<TNameMatch> Matches() {
        exact_.insert(exact_.end(), std::make_move_iterator(containing_.begin()),
                      std::make_move_iterator(containing_.end()));
        return std::move(exact_);
    }

private:
    std::string folded_;
    std::vector<TNameMatch> exact_;
    std::vector<TNameMatch> containing_;
};

} // namespace

std::vector<TNameMatch> FindSvdNames(const TSvdDevice& device, std::string_view text) {
    // An empty text is contained in every name and would match the whole device.
    if (text.empty()) {
        return {};
    }
    std::vector<const TSvdPeripheral*> peripherals;
    for (const TSvdPeripheral& peripheral : device.Peripherals()) {
        peripherals.push_back(&peripheral);
    }
    std::vector<std::string> names;
    for (const TSvdPeripheral* peripheral : peripherals) {
        names.push_back(peripheral->name);
    }
    SortWithoutCase(names);
    TSvdSearch search(text);
    for (const std::string& name : names) {
        const TSvdPeripheral* peripheral = device.FindPeripheral(name);
        if (peripheral == nullptr) {
            continue;
        }
        for (const TSvdRegister& reg : peripheral->registers) {
            search.Offer(peripheral->name, reg.name, "register @" + Hex(reg.address), reg.name,
                         TMatchKind::Place, 0);
            if (!reg.fields) {
                continue;
            }
            for (const TFlagField& field : *reg.fields) {
                const int low = LowestBitOf(field.mask);
                const int high = HighestBitOf(field.mask);
                // Registers pass 0 as lowestBit, so fields pass low + 1: a field starting at bit 0
                // gives 1 and stays distinct.
                search.Offer(peripheral->name, reg.name,
                             "field [" + std::to_string(high) + ":" + std::to_string(low) + "]",
                             field.name, TMatchKind::Field, low + 1);
                for (const std::vector<TFieldValue>* values :
                     {&field.values, &field.writeOnlyValues}) {
                    for (const TFieldValue& value : *values) {
                        for (const std::string& valueName : value.names) {
                            // The value is held at its place in the register, so it is shifted
                            // down for display: 0x30 in a field with low 4 shows as 3.
                            search.Offer(peripheral->name, reg.name,
                                         "value " + field.name + "=" +
                                             FieldNumberText(value.value >> low),
                                         valueName, TMatchKind::FieldValue, low + 1);
                        }
                    }
                }
            }
        }
    }
    return search.Matches();
}

} // namespace flagmill
