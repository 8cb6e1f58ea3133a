// Every input reads without undefined behaviour; a number that reads in one
// width reads alike in the wider one, its value fits the width, and the value
// written in each of the forms reads back as itself.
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

std::string InBase(std::uint64_t value, unsigned base) {
    std::string digits;
    do {
        digits.insert(digits.begin(), "0123456789abcdef"[value % base]);
        value /= base;
    } while (value != 0);
    return digits;
}

void RequireWritingsReadBack(std::uint64_t value, int width) {
    for (const std::string& text :
         {InBase(value, 10), "0x" + InBase(value, 16), "$" + InBase(value, 16),
          "0" + InBase(value, 8), "0o" + InBase(value, 8), "0b" + InBase(value, 2),
          "0X" + InBase(value, 16) + "ULL"}) {
        const TNumberReading again = ReadNumberLiteral(text, width, false);
        if (!again.Ok() || again.value != value) {
            std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const bool allowNegative : {false, true}) {
        const TNumberReading narrow = ReadNumberLiteral(text, 32, allowNegative);
        const TNumberReading wide = ReadNumberLiteral(text, 64, allowNegative);
        if (narrow.Ok()) {
            if (narrow.value > 0xFFFFFFFFU || !wide.Ok() ||
                (wide.value & 0xFFFFFFFFU) != narrow.value) {
                std::abort(); // a narrow reading that the wide one contradicts
            }
            RequireWritingsReadBack(narrow.value, 32);
        } else if (wide.Ok() ? narrow.fault != TNumberFault::TooWide : narrow.fault != wide.fault) {
            std::abort(); // only the width may part the two readings
        }
        if (wide.Ok()) {
            RequireWritingsReadBack(wide.value, 64);
        }
        // The message is a sentence about the text, whatever the fault.
        if (flagmill::DescribeNumberFault(text, narrow.fault, 32).empty()) {
            std::abort();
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
