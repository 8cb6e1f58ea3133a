/*
 * Trims a term and reads a bit number out of text in the form of a default caption, with 0 meaning
 * that it is not one.
 */
#include "definitions/TermText.h"

namespace flagmill {

namespace {
constexpr std::string_view kBlanks = " \t\r\n";
constexpr std::string_view kBitPrefix = "Bit ";
constexpr std::size_t kMaxBitDigits = 2;
} // namespace

std::string_view TrimmedTerm(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return {};
    }
    const std::size_t last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

int BitOfDefaultCaption(std::string_view term, int widthBits) {
    // The length check comes first, so that a character after the prefix exists when it is tested
    // for a leading zero.
    if (term.size() <= kBitPrefix.size() || term.size() > kBitPrefix.size() + kMaxBitDigits ||
        term.substr(0, kBitPrefix.size()) != kBitPrefix || term[kBitPrefix.size()] == '0') {
        return 0;
    }
    int bit = 0;
    for (const char digit : term.substr(kBitPrefix.size())) {
        if (digit < '0' || digit > '9') {
            return 0;
        }
        bit = bit * 10 + (digit - '0');
    }
    // "Bit 17" gives 17 for a width of 32 but 0 for a width of 16.
    return bit <= widthBits ? bit : 0;
}

} // namespace flagmill
