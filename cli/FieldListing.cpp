/*
 * Turns a word into tab-separated text, one line for each field with bits and one for each set bit
 * that no field covers. FieldLines walks the halves, collects lines with their bit positions, then
 * sorts and joins them. A group's place in halves decides which 32 bits it reads, so the low half
 * must come first.
 */
#include "cli/FieldListing.h"

#include <algorithm>

#include "numtext/QuotedInput.h"

namespace flagmill {

namespace {

constexpr char kTab = '\t';
constexpr std::uint64_t kFirstHexValue = 8;

struct TFieldLine final {
    int high = 0;
    int low = 0;
    std::string text; // the columns after the bits
};

std::string Bits(int high, int low) {
    return "[" + std::to_string(high) + ":" + std::to_string(low) + "]";
}

std::string Columns(const std::string& name, std::uint64_t value, const std::string& valueName,
                    const std::string& description) {
    std::string text = name;
    text.append(1, kTab).append(FieldNumber(value)).append(1, kTab).append(valueName);
    text.append(1, kTab).append(description.empty() ? std::string() : KeptInput(description));
    return text;
}

} // namespace

std::string FieldNumber(std::uint64_t value) {
    // Zero must take this branch: the loop below would add no digit for it and leave a bare "$".
    if (value < kFirstHexValue) {
        return std::to_string(value);
    }
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string digits;
    // Digits come out lowest first, so each goes in front: 26 gives A, then 1, hence "$1A".
    for (; value != 0; value >>= 4) {
        digits.insert(digits.begin(), kDigits[value & 0xF]);
    }
    return "$" + digits;
}

std::string FieldLines(const std::vector<TFlagGroup>& halves, int width, std::uint64_t word) {
    std::vector<TFieldLine> lines;
    std::uint64_t covered = 0;
    for (std::size_t half = 0; half < halves.size(); ++half) {
        const TFlagGroup& group = halves[half];
        const int shift = static_cast<int>(half) * kBitCount;
        const std::uint64_t bits = word >> shift;
        for (const TFlagField& field : group.fields) {
            const int low = LowestBitOf(field.mask);
            if (low < 0) {
                continue;
            }
            // The bits stay in place for FieldValueName and move down for the number: with mask
            // 0x30 and bits 0x25, held is 0x20 and the number is 2.
            const std::uint64_t held = bits & field.mask;
            covered |= field.mask << shift;
            lines.push_back(
                {HighestBitOf(field.mask) + shift, low + shift,
                 Columns(field.name, held >> low, FieldValueName(field, held), field.description)});
        }
        const int groupWidth = std::min(group.width, width - shift);
        // Runs after the group's fields, because covered must already hold all of them.
        for (int bit = 0; bit < groupWidth; ++bit) {
            const std::uint64_t mask = std::uint64_t{1} << (bit + shift);
            if ((word & mask) != 0 && (covered & mask) == 0) {
                lines.push_back(
                    {bit + shift, bit + shift, Columns(group.Caption(bit + 1), 1, {}, {})});
            }
        }
    }
    // Lines with the same top bit keep the order they were collected in.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const TFieldLine& a, const TFieldLine& b) { return a.high > b.high; });
    std::string text;
    for (const TFieldLine& line : lines) {
        text.append(Bits(line.high, line.low)).append(1, kTab).append(line.text) += '\n';
    }
    return text;
}

} // namespace flagmill
