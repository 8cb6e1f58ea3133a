#pragma once

#include <cstdint>
#include <string_view>
#include <type_traits>
#include <vector>

namespace flagmill {

// One name of the example definitions file, with the value its system header gives it.
struct THeaderConstant final {
    std::string_view section; // "<code base>:<vector group>"
    std::string_view name;    // the constant as the header spells it
    // What the name stands for in the group's 32-bit word: a bit (also for an alias), a field's
    // mask or one of its values (0 too), a combination's bits.
    std::uint64_t value;
};

// A constant's bits as an unsigned word. Headers write the top bit of a 32-bit word as (1 << 31),
// a negative int: that is the word's bit 31, not a 64-bit value with the upper half set.
template <typename T> constexpr std::uint64_t BitsOf(T value) {
    if constexpr (std::is_enum_v<T>) {
        return BitsOf(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_signed_v<T> && sizeof(T) <= sizeof(std::int32_t)) {
        return static_cast<std::uint32_t>(value);
    } else {
        return static_cast<std::uint64_t>(value);
    }
}

// The upper half of a 64-bit flag word, for a group that shows bits 32 to 63; 0 (no bit at all)
// when the constant has a bit in the lower half.
constexpr std::uint64_t UpperHalfOf(std::uint64_t bits) {
    return (bits & 0xFFFFFFFFU) == 0 ? bits >> 32 : 0;
}

// The bit of a constant that is a bit number rather than a mask (signal N, capability N), in a
// group whose first bit stands for number first; 0 (no bit at all) outside the group's 64 bits.
template <typename T> constexpr std::uint64_t BitAtNumber(T number, std::int64_t first) {
    const std::int64_t index = static_cast<std::int64_t>(number) - first;
    return index >= 0 && index < 64 ? std::uint64_t{1} << index : 0;
}

// Each takes name and value from the header itself: a misspelt name does not compile, a wrong bit
// fails the test.
#define FLAGMILL_HEADER_CONSTANT(section, name)                                                    \
    ::flagmill::THeaderConstant {                                                                  \
        section, #name, ::flagmill::BitsOf(name)                                                   \
    }
#define FLAGMILL_HEADER_CONSTANT_HIGH(section, name)                                               \
    ::flagmill::THeaderConstant {                                                                  \
        section, #name, ::flagmill::UpperHalfOf(::flagmill::BitsOf(name))                          \
    }
#define FLAGMILL_HEADER_BIT_NUMBER(section, name, first)                                           \
    ::flagmill::THeaderConstant {                                                                  \
        section, #name, ::flagmill::BitAtNumber(name, first)                                       \
    }

// A name whose value is not one bit: a field's mask, a field value (as the word holds it, zero
// too) or a combination of several bits.
#define FLAGMILL_HEADER_VALUE(section, name)                                                       \
    ::flagmill::THeaderConstant {                                                                  \
        section, #name, ::flagmill::BitsOf(name)                                                   \
    }
// The same for a name in bits 32 to 63, in a group that shows them.
#define FLAGMILL_HEADER_VALUE_HIGH(section, name)                                                  \
    ::flagmill::THeaderConstant {                                                                  \
        section, #name, ::flagmill::UpperHalfOf(::flagmill::BitsOf(name))                          \
    }

// A name whose value in the word is what a header's own macro or a further step makes of it
// (FUTEX_OP() places an operation at bits 28-31, PERF_MEM_S() a data source name at its field's
// shift, an execution domain is the low byte of its persona). The name is
// compiled too, so a misspelt one does not compile; how gives its place.
#define FLAGMILL_HEADER_VALUE_AS(section, name, how)                                               \
    ::flagmill::THeaderConstant {                                                                  \
        section, #name, ::flagmill::BitsOf((static_cast<void>(name), (how)))                       \
    }
// The same for a name in bits 32 to 63, in a group that shows them.
#define FLAGMILL_HEADER_VALUE_AS_HIGH(section, name, how)                                          \
    ::flagmill::THeaderConstant {                                                                  \
        section, #name,                                                                            \
            ::flagmill::UpperHalfOf(::flagmill::BitsOf((static_cast<void>(name), (how))))          \
    }

// A combination that later kernels extend (the ioctls a descriptor accepts, so far): the library
// gives it as the headers of Debian 12 define it, recorded as recorded. Installed headers that
// hold each recorded bit, and perhaps more, agree; headers that lack one contradict the library,
// and the check then fails with their value.
constexpr std::uint64_t GrownValue(std::uint64_t installed, std::uint64_t recorded) {
    return (installed & recorded) == recorded ? recorded : installed;
}
#define FLAGMILL_HEADER_GROWING_VALUE(section, name, recorded)                                     \
    ::flagmill::THeaderConstant {                                                                  \
        section, #name, ::flagmill::GrownValue(::flagmill::BitsOf(name), recorded)                 \
    }

// The two groups whose names come from both the C library's and the kernel's headers.
inline constexpr std::string_view kOpenFlagsSection = "Linux files:open flags";
inline constexpr std::string_view kInterfaceFlagsSection = "Linux network:interface flags";

// One function per translation unit: headers that clash with each other stay apart.
std::vector<THeaderConstant> CLibraryHeaderConstants();
std::vector<THeaderConstant> KernelHeaderConstants();
std::vector<THeaderConstant> ProcessHeaderConstants();
std::vector<THeaderConstant> SignalHeaderConstants();
std::vector<THeaderConstant> CapabilityHeaderConstants();
std::vector<THeaderConstant> KernelFileHeaderConstants();
std::vector<THeaderConstant> CLibraryFileHeaderConstants();
std::vector<THeaderConstant> TerminalHeaderConstants();
std::vector<THeaderConstant> KernelTerminalHeaderConstants();
std::vector<THeaderConstant> NetworkHeaderConstants();
std::vector<THeaderConstant> KernelNetworkHeaderConstants();
std::vector<THeaderConstant> MemoryHeaderConstants();
std::vector<THeaderConstant> EventHeaderConstants();
std::vector<THeaderConstant> ElfHeaderConstants();
std::vector<THeaderConstant> CpuHeaderConstants();
// The kernel's names of the CPUID feature bits (CpuFeatureNames.h).
std::vector<THeaderConstant> CpuFeatureConstants();
std::vector<THeaderConstant> PciHeaderConstants();
std::vector<THeaderConstant> DeviceHeaderConstants();
std::vector<THeaderConstant> PciCapabilityHeaderConstants();
std::vector<THeaderConstant> DeviceBusHeaderConstants();
std::vector<THeaderConstant> VideoHeaderConstants();
std::vector<THeaderConstant> UsbHeaderConstants();
std::vector<THeaderConstant> ElfPropertyHeaderConstants();
std::vector<THeaderConstant> X86ControlHeaderConstants();
std::vector<THeaderConstant> DocumentedWordConstants();
std::vector<THeaderConstant> IoUringHeaderConstants();
std::vector<THeaderConstant> PerfHeaderConstants();
std::vector<THeaderConstant> SecurityHeaderConstants();
std::vector<THeaderConstant> KernelFileSystemHeaderConstants();
std::vector<THeaderConstant> KernelProcessHeaderConstants();
std::vector<THeaderConstant> KernelMemoryHeaderConstants();
std::vector<THeaderConstant> KernelSocketHeaderConstants();
std::vector<THeaderConstant> CLibrarySystemHeaderConstants();
// Registers no header names, and names no installed header defines: the names and bits of their
// public documents.
std::vector<THeaderConstant> DocumentedRegisterConstants();

// Every constant above, in one table.
std::vector<THeaderConstant> AllHeaderConstants();

} // namespace flagmill
