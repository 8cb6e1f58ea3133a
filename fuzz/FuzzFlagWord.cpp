// A fuzzed group and fuzzed words and expressions: every word written as
// names reads back as the word, and an expression that reads is written and
// read again to the same word.
//
// The input is the body of a section [K:G] (its entries: BitN, AliasN,
// FieldK, CombinationK, Upper; an Upper group is another section [K:name] in
// the same text), then a line "%%", then one word or expression per line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "definitions/FlagWord.h"
#include "definitions/IniFlagGroup.h"

#include "numtext/NumberLiteral.h"

namespace {

using flagmill::TExpressionReading;
using flagmill::TFlagGroup;
using flagmill::TFlagWord;

constexpr std::string_view kSeparator = "\n%%\n";
constexpr std::string_view kCodeBase = "K";

std::uint64_t WithinWidth(std::uint64_t word, const TFlagWord& flagWord) {
    return flagWord.Width() == 64 ? word : word & 0xFFFFFFFFU;
}

void RequireRoundTrip(const TFlagWord& flagWord, std::uint64_t word) {
    word = WithinWidth(word, flagWord);
    const TExpressionReading reading = flagWord.Read(flagWord.Format(word));
    if (!reading.Understood() || reading.word != word) {
        std::abort(); // a written word that does not read back
    }
}

void RequireStableReading(const TFlagWord& flagWord, std::string_view expression) {
    const TExpressionReading first = flagWord.Read(expression);
    if (first.badTerms.size() > flagmill::kKeptBadTerms) {
        std::abort(); // more bad terms kept than a message shows
    }
    if (!first.Understood()) {
        (void)flagmill::DescribeBadTerms(first);
        return;
    }
    RequireRoundTrip(flagWord, first.word);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t separator = input.find(kSeparator);
    const std::string_view definitions = input.substr(0, separator);
    const std::string_view words = separator == std::string_view::npos
                                       ? std::string_view()
                                       : input.substr(separator + kSeparator.size());

    const flagmill::TIniSnapshot file =
        flagmill::TIniSnapshot::OfBytes("[CodeBases]\nK=\n[K:G]\n" + std::string(definitions));
    const TFlagGroup group = flagmill::ReadFlagGroup(file, "K:G");
    const TFlagWord flagWord =
        group.upperGroup.empty()
            ? TFlagWord(group)
            : TFlagWord(group, flagmill::ReadFlagGroup(file, std::string(kCodeBase) + ":" +
                                                                 group.upperGroup));

    // The words a group's own parts make, and the extremes.
    RequireRoundTrip(flagWord, 0);
    RequireRoundTrip(flagWord, ~std::uint64_t{0});
    for (const flagmill::TFlagField& field : group.fields) {
        for (const flagmill::TFieldValue& value : field.values) {
            RequireRoundTrip(flagWord, value.value);
            RequireRoundTrip(flagWord, value.value | ~std::uint64_t{field.mask});
        }
    }
    for (const flagmill::TCombination& combination : group.combinations) {
        RequireRoundTrip(flagWord, combination.mask);
    }

    // Each line: a word when it reads as a number, and an expression anyway.
    std::size_t start = 0;
    while (start < words.size()) {
        std::size_t end = words.find('\n', start);
        if (end == std::string_view::npos) {
            end = words.size();
        }
        const std::string_view line = words.substr(start, end - start);
        start = end + 1;
        const flagmill::TNumberReading number = flagmill::ReadNumberLiteral(line, 64, true);
        if (number.Ok()) {
            RequireRoundTrip(flagWord, number.value);
        }
        RequireStableReading(flagWord, line);
    }
    return 0;
}
