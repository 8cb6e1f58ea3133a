// The record of the kernel's CPUID feature names, and a report of how this machine's kernel shows
// them in /proc/cpuinfo. Kernels differ: they turn features off (a dependency, clearcpuid=, an
// erratum), show features the processor does not report (synthetic bits), and hypervisors
// report combinations no processor has. So this machine is reported on, never judged.
#include "tests/examples/CpuFeatureNames.h"

#include <array>
#include <cstdint>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <sys/utsname.h>
#include <unistd.h>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

namespace flagmill {
namespace {

using TFlags = std::set<std::string, std::less<>>;
using TRegisters = std::map<std::string_view, std::uint32_t>;

// The feature names of the first processor in /proc/cpuinfo, empty without a "flags" line.
TFlags ProcCpuinfoFlags() {
    std::ifstream cpuinfo("/proc/cpuinfo");
    std::string line;
    while (std::getline(cpuinfo, line)) {
        const std::size_t colon = line.find(':');
        if (line.rfind("flags", 0) == 0 && colon != std::string::npos) {
            std::istringstream words(line.substr(colon + 1));
            TFlags flags;
            for (std::string word; words >> word;) {
                flags.insert(word);
            }
            return flags;
        }
    }
    return {};
}

// The register as the kernel reads it: through the kernel's cpuid driver on the first processor
// where that is open to us, else as CPUID answers this thread. The two can differ: some
// hypervisors answer CPUID in user mode from another table than in kernel mode, and
// /proc/cpuinfo follows the kernel's. Empty when the processor has no such leaf, or is no x86.
std::optional<std::uint32_t> ReadCpuidRegister(const TCpuidRegister& reg) {
#if defined(__x86_64__) || defined(__i386__)
    if (static_cast<std::uint32_t>(__get_cpuid_max(reg.leaf & 0x80000000U, nullptr)) < reg.leaf) {
        return std::nullopt;
    }
    std::array<std::uint32_t, 4> words{};
    bool read = false;
    if (const int driver = open("/dev/cpu/0/cpuid", O_RDONLY | O_CLOEXEC); driver >= 0) {
        const auto position = static_cast<off_t>(std::uint64_t{reg.subleaf} << 32 | reg.leaf);
        read = pread(driver, words.data(), sizeof(words), position) ==
               static_cast<ssize_t>(sizeof(words));
        close(driver);
    }
    if (!read) {
        __cpuid_count(reg.leaf, reg.subleaf, words[0], words[1], words[2], words[3]);
    }
    return words[static_cast<std::size_t>(reg.reg)];
#else
    (void)reg;
    return std::nullopt;
#endif
}

TRegisters ReadCpuidRegisters() {
    TRegisters registers;
    for (const TCpuidRegister& reg : CpuidRegisters()) {
        if (const std::optional<std::uint32_t> value = ReadCpuidRegister(reg)) {
            registers.emplace(reg.section, *value);
        }
    }
    return registers;
}

// How /proc/cpuinfo shows the recorded features, against the bits of the registers.
struct TCpuinfoReport final {
    int agree = 0;                       // shown exactly when set, or hidden and absent
    std::vector<std::string> turnedOff;  // set, but not shown: the kernel turned it off
    std::vector<std::string> added;      // shown, but clear: the kernel set it itself
    std::vector<std::string> unhidden;   // shown, although the recorded kernel hides it
    std::vector<std::string> unreadable; // registers the processor does not have
};

std::string Where(const TCpuFeatureName& feature) {
    return std::string(feature.name) + " ([" + std::string(feature.section) + "] bit " +
           std::to_string(feature.bit) + ")";
}

TCpuinfoReport Compare(const std::vector<TCpuFeatureName>& features, const TRegisters& registers,
                       const TFlags& flags) {
    TCpuinfoReport report;
    std::set<std::string_view> unreadable;
    for (const TCpuFeatureName& feature : features) {
        const auto reg = registers.find(feature.section);
        if (reg == registers.end()) {
            unreadable.insert(feature.section);
            continue;
        }
        const bool set = (reg->second >> feature.bit & 1U) != 0;
        const bool listed = flags.count(feature.name) != 0;
        if (!feature.shown) {
            if (listed) {
                report.unhidden.push_back(Where(feature));
            } else {
                ++report.agree;
            }
        } else if (set == listed) {
            ++report.agree;
        } else {
            (set ? report.turnedOff : report.added).push_back(Where(feature));
        }
    }
    report.unreadable.assign(unreadable.begin(), unreadable.end());
    return report;
}

void Print(const char* what, const std::vector<std::string>& items) {
    std::cout << "  " << what << ": " << items.size() << "\n";
    for (const std::string& item : items) {
        std::cout << "    " << item << "\n";
    }
}

TEST(CpuFeatureRecord, ListsEachBitOfARegisterOnceUnderANameOfItsOwn) {
    // Expected: every feature stands in a register of the table, at a bit of a 32-bit register,
    // and no bit or name stands twice in a register.
    std::set<std::string_view> sections;
    for (const TCpuidRegister& reg : CpuidRegisters()) {
        EXPECT_TRUE(sections.insert(reg.section).second) << reg.section << " twice";
    }
    std::set<std::pair<std::string_view, int>> bits;
    std::set<std::pair<std::string_view, std::string_view>> names;
    for (const TCpuFeatureName& feature : CpuFeatureNames()) {
        EXPECT_EQ(sections.count(feature.section), 1U) << Where(feature) << ": no such register";
        EXPECT_TRUE(feature.bit >= 0 && feature.bit < 32) << Where(feature);
        EXPECT_TRUE(bits.insert({feature.section, feature.bit}).second) << Where(feature);
        EXPECT_TRUE(names.insert({feature.section, feature.name}).second) << Where(feature);
        EXPECT_FALSE(feature.name.empty()) << Where(feature);
    }
}

TEST(CpuFeatureRecord, ReportsTheFeaturesTheLibraryLacks) {
    // The library need not name every feature the kernel lists; each one it gives is checked
    // against the record with the other header constants.
    const std::vector<TCpuFeatureName> lacking = CpuFeatureNamesOfTheLibrary(false);
    std::vector<std::string> items;
    for (const TCpuFeatureName& feature : lacking) {
        items.push_back(Where(feature));
    }
    std::cout << "the kernel's feature list against the library:\n";
    Print("features the library does not name", items);
    EXPECT_LT(lacking.size(), CpuFeatureNames().size()) << "the library names no feature";
}

struct TCompareRow final {
    const char* name;
    bool shown;         // the recorded feature: bit 3 of register A, named "f"
    std::uint32_t bits; // register A
    bool listed;        // whether /proc/cpuinfo shows "f"
    int agree;
    std::size_t turnedOff, added, unhidden;
};

class CpuinfoComparison : public ::testing::TestWithParam<TCompareRow> {};

TEST_P(CpuinfoComparison, SortsEachFeatureByWhatTheKernelDid) {
    const TCompareRow& row = GetParam();
    const std::vector<TCpuFeatureName> features{{"A", "f", 3, row.shown}, {"B", "g", 0, true}};
    const TRegisters registers{{"A", row.bits}};
    const TFlags flags = row.listed ? TFlags{"f", "other"} : TFlags{"other"};
    const TCpuinfoReport report = Compare(features, registers, flags);
    EXPECT_EQ(report.agree, row.agree);
    EXPECT_EQ(report.turnedOff.size(), row.turnedOff);
    EXPECT_EQ(report.added.size(), row.added);
    EXPECT_EQ(report.unhidden.size(), row.unhidden);
    EXPECT_EQ(report.unreadable, std::vector<std::string>{"B"});
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CpuinfoComparison,
    ::testing::Values(TCompareRow{"set_and_shown", true, 0x8, true, 1, 0, 0, 0},
                      TCompareRow{"clear_and_absent", true, 0x7, false, 1, 0, 0, 0},
                      TCompareRow{"set_but_turned_off", true, 0x8, false, 0, 1, 0, 0},
                      TCompareRow{"clear_but_added", true, 0x0, true, 0, 0, 1, 0},
                      TCompareRow{"hidden_and_absent", false, 0x8, false, 1, 0, 0, 0},
                      TCompareRow{"hidden_but_shown", false, 0x8, true, 0, 0, 0, 1}),
    [](const ::testing::TestParamInfo<TCompareRow>& info) { return std::string(info.param.name); });

TEST(CpuFeatureNamesOfThisProcessor, ReportsHowProcCpuinfoShowsThem) {
    // State: this machine's processor and the kernel running it. Action: read every recorded
    // feature's bit and look its name up in /proc/cpuinfo. Expected: a report, never a failure.
    const TFlags flags = ProcCpuinfoFlags();
    if (flags.empty()) {
        GTEST_SKIP() << "/proc/cpuinfo shows no flags line: nothing to report";
    }
    const TRegisters registers = ReadCpuidRegisters();
    if (registers.empty()) {
        GTEST_SKIP() << "no CPUID register can be read here (no x86 processor)";
    }
    utsname system{};
    uname(&system);
    const TCpuinfoReport report = Compare(CpuFeatureNames(), registers, flags);
    std::cout << "/proc/cpuinfo of kernel " << system.release
              << " against the feature list of Linux 6.12:\n  agreeing: " << report.agree << "\n";
    Print("set, but not shown (the kernel turned them off, or predates them)", report.turnedOff);
    Print("shown, but clear (the kernel set them itself)", report.added);
    Print("shown, although Linux 6.12 hides them", report.unhidden);
    Print("registers this processor does not have", report.unreadable);
}

} // namespace
} // namespace flagmill
