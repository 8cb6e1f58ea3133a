#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace flagmill {

// One named bit of the example definitions file, with the value its system header gives it.
struct THeaderConstant final {
    std::string_view section; // "<code base>:<vector group>"
    std::string_view name;    // the constant as the header spells it
    std::uint64_t value;
};

// Takes name and value from the header itself: a misspelt name does not compile, a wrong bit
// fails the test.
#define FLAGMILL_HEADER_CONSTANT(section, name)                                                    \
    ::flagmill::THeaderConstant {                                                                  \
        section, #name, static_cast<std::uint64_t>(name)                                           \
    }

// The two groups whose names come from both the C library's and the kernel's headers.
inline constexpr std::string_view kOpenFlagsSection = "Linux files:open flags";
inline constexpr std::string_view kInterfaceFlagsSection = "Linux network:interface flags";

// Constants from the C library's headers.
std::vector<THeaderConstant> CLibraryHeaderConstants();
// Constants from the kernel's own headers, which clash with the C library's where they overlap.
std::vector<THeaderConstant> KernelHeaderConstants();

} // namespace flagmill
