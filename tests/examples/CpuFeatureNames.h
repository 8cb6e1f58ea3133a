#pragma once
// The names Linux gives the CPUID feature bits, and the registers they stand in: what the library
// check holds the x86 groups to, and what the live check compares with /proc/cpuinfo.

#include <cstdint>
#include <string_view>
#include <vector>

#include "tests/examples/HeaderConstants.h"

namespace flagmill {

enum class TCpuidRegisterName : std::uint8_t { Eax, Ebx, Ecx, Edx };

// The CPUID leaf, sub-leaf and register a group of the library shows.
struct TCpuidRegister final {
    std::string_view section;
    std::uint32_t leaf;
    std::uint32_t subleaf;
    TCpuidRegisterName reg;
};

// When /proc/cpuinfo shows a feature's name.
enum class TCpuinfoShows : std::uint8_t {
    AsRead,             // exactly when the processor sets the bit
    UnlessKernelClears, // only if set, but the kernel may turn the feature off or predate it
    Never               // the kernel lists it but keeps it out of /proc/cpuinfo
};

struct TCpuFeatureName final {
    std::string_view section; // the group of the register
    std::string_view name;    // as /proc/cpuinfo shows it
    int bit;                  // counted from 0
    TCpuinfoShows shows;
};

std::vector<TCpuidRegister> CpuidRegisters();
std::vector<TCpuFeatureName> CpuFeatureNames();

} // namespace flagmill
