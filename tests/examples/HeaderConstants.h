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
// A constant whose place in the word the header gives by a further step: an execution domain as
// the low byte of its persona, a preference shifted into its field.
#define FLAGMILL_HEADER_VALUE(section, name, value)                                                \
    ::flagmill::THeaderConstant {                                                                  \
        section, #name, ::flagmill::BitsOf(value)                                                  \
    }
#define FLAGMILL_HEADER_BIT_NUMBER(section, name, first)                                           \
    ::flagmill::THeaderConstant {                                                                  \
        section, #name, ::flagmill::BitAtNumber(name, first)                                       \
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
std::vector<THeaderConstant> PciHeaderConstants();
std::vector<THeaderConstant> DeviceHeaderConstants();
// Registers no header names, and names no installed header defines: the names and bits of their
// public documents.
std::vector<THeaderConstant> DocumentedRegisterConstants();

// Every constant above, in one table.
std::vector<THeaderConstant> AllHeaderConstants();

} // namespace flagmill
