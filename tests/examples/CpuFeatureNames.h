#pragma once
// The kernel's names of the CPUID feature bits, recorded for one kernel version, and the
// registers they stand in: what the library's x86 groups are checked against, and what the report
// on this machine's /proc/cpuinfo compares with.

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

struct TCpuFeatureName final {
    std::string_view section; // the group of the register
    std::string_view name;    // as /proc/cpuinfo shows it, or the kernel's own name in lower case
    int bit;                  // counted from 0
    bool shown;               // whether /proc/cpuinfo names the feature when the kernel has it
};

std::vector<TCpuidRegister> CpuidRegisters();
// Every feature bit of those registers that the recorded kernel lists.
std::vector<TCpuFeatureName> CpuFeatureNames();
// The recorded features whose register's group in the library names them (named), or not.
std::vector<TCpuFeatureName> CpuFeatureNamesOfTheLibrary(bool named);

} // namespace flagmill
