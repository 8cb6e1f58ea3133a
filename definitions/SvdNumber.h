#pragma once
// The numbers of an SVD file: scaledNonNegativeInteger (decimal, 0x hex, #
// binary, with an optional k, M, G or T multiplier) and the values of
// enumeratedValue, whose binary forms (0b, #) may hold x for a bit whose
// state does not matter.

#include <cstdint>
#include <optional>
#include <string_view>

namespace flagmill {

std::optional<std::uint64_t> ReadSvdNumber(std::string_view text);

struct TSvdEnumNumber final {
    std::uint64_t value = 0;    // the don't-care bits 0
    std::uint64_t dontCare = 0; // the bits written x
};

std::optional<TSvdEnumNumber> ReadSvdEnumNumber(std::string_view text);

} // namespace flagmill
