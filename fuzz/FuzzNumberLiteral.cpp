// Every input reads without undefined behaviour; a number that reads in one
// width reads alike in the wider one, its value fits the width, and the value
// written in each of the forms reads back as itself, in every way of reading
// numbers without a prefix.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "numtext/NumberLiteral.h"

namespace {

using flagmill::ReadNumberLiteral;
using flagmill::TNumberFault;
using flagmill::TNumberReading;
using flagmill::TUnprefixedBase;

constexpr TUnprefixedBase kBases[] = {TUnprefixedBase::C, TUnprefixedBase::Hex,
                                      TUnprefixedBase::Octal};

std::string InBase(std::uint64_t value, unsigned base) {
    std::string digits;
    do {
        digits.insert(digits.begin(), "0123456789abcdef"[value % base]);
        value /= base;
    } while (value != 0);
    return digits;
}

void RequireReadsAs(const std::string& text, std::uint64_t value, int width,
                    TUnprefixedBase unprefixed) {
    const TNumberReading again = ReadNumberLiteral(text, width, false, unprefixed);
    if (!again.Ok() || again.value != value) {
        std::abort();
    }
}

// A mask as /proc writes it: C's rule must not guess at it.
bool IsMaskShapedOctal(const std::string& text, std::uint64_t value) {
    return (text.size() == 8 || text.size() == 16) && value > 7;
}

void RequireWritingsReadBack(std::uint64_t value, int width) {
    for (const TUnprefixedBase unprefixed : kBases) {
        for (const std::string& text :
             {"0x" + InBase(value, 16), "$" + InBase(value, 16), "0o" + InBase(value, 8),
              "0b" + InBase(value, 2), "0X" + InBase(value, 16) + "ULL"}) {
            // With --hex, "0b" and 6 or 14 binary digits looks like a mask.
            if (unprefixed == TUnprefixedBase::Hex && text.rfind("0b", 0) == 0 &&
                (text.size() == 8 || text.size() == 16)) {
                if (ReadNumberLiteral(text, width, false, unprefixed).fault !=
                    TNumberFault::MaskNoPrefix) {
                    std::abort();
                }
                continue;
            }
            RequireReadsAs(text, value, width, unprefixed);
        }
    }
    RequireReadsAs(InBase(value, 10), value, width, TUnprefixedBase::C);
    RequireReadsAs("0" + InBase(value, 8) + "u", value, width, TUnprefixedBase::C);
    RequireReadsAs(InBase(value, 16), value, width, TUnprefixedBase::Hex);
    RequireReadsAs(InBase(value, 8), value, width, TUnprefixedBase::Octal);
    const std::string octal = "0" + InBase(value, 8);
    if (IsMaskShapedOctal(octal, value)) {
        if (ReadNumberLiteral(octal, width, false).fault != TNumberFault::MaskNoPrefix) {
            std::abort();
        }
    } else {
        RequireReadsAs(octal, value, width, TUnprefixedBase::C);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const TUnprefixedBase unprefixed : kBases) {
        for (const bool allowNegative : {false, true}) {
            const TNumberReading narrow = ReadNumberLiteral(text, 32, allowNegative, unprefixed);
            const TNumberReading wide = ReadNumberLiteral(text, 64, allowNegative, unprefixed);
            if (narrow.Ok()) {
                if (narrow.value > 0xFFFFFFFFU || !wide.Ok() ||
                    (wide.value & 0xFFFFFFFFU) != narrow.value) {
                    std::abort(); // a narrow reading that the wide one contradicts
                }
                RequireWritingsReadBack(narrow.value, 32);
            } else if (wide.Ok() ? narrow.fault != TNumberFault::TooWide
                                 : narrow.fault != wide.fault) {
                std::abort(); // only the width may part the two readings
            }
            if (wide.Ok()) {
                RequireWritingsReadBack(wide.value, 64);
            }
            // The message is a sentence about the text, whatever the fault, and
            // quotes at most 80 characters of it (the rest of the sentence is short).
            const std::string message =
                flagmill::DescribeNumberFault(text, narrow.fault, 32, unprefixed);
            if (message.empty() || message.size() > 4 * 80 + 200) {
                std::abort();
            }
        }
    }
    const TNumberReading unsignedReading = ReadNumberLiteral(text, 64, false);
    const TNumberReading signedReading = ReadNumberLiteral(text, 64, true);
    if (unsignedReading.Ok() &&
        (!signedReading.Ok() || signedReading.value != unsignedReading.value)) {
        std::abort(); // allowing a sign takes nothing away
    }
    return 0;
}
