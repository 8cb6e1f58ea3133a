#include "tests/examples/CpuFeatureNames.h"

#include <array>
#include <cpuid.h>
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
#include <unistd.h>

namespace flagmill {
namespace {

// The feature names of the first processor in /proc/cpuinfo, empty without a "flags" line.
std::set<std::string, std::less<>> ProcCpuinfoFlags() {
    std::ifstream cpuinfo("/proc/cpuinfo");
    std::string line;
    while (std::getline(cpuinfo, line)) {
        const std::size_t colon = line.find(':');
        if (line.rfind("flags", 0) == 0 && colon != std::string::npos) {
            std::istringstream words(line.substr(colon + 1));
            std::set<std::string, std::less<>> flags;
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
// /proc/cpuinfo follows the kernel's. Empty when the processor has no such leaf.
std::optional<std::uint32_t> ReadCpuidRegister(const TCpuidRegister& reg) {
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
}

class CpuFeatureNamesOfThisProcessor : public ::testing::Test {
protected:
    void SetUp() override {
        if (flags_.empty()) {
            GTEST_SKIP() << "/proc/cpuinfo shows no flags";
        }
        for (const TCpuidRegister& reg : CpuidRegisters()) {
            if (const std::optional<std::uint32_t> value = ReadCpuidRegister(reg)) {
                registers_.emplace(reg.section, *value);
            }
        }
    }

    // Whether the processor sets the feature's bit; empty when its leaf is absent.
    std::optional<bool> BitIsSet(const TCpuFeatureName& feature) const {
        const auto reg = registers_.find(feature.section);
        if (reg == registers_.end()) {
            return std::nullopt;
        }
        return (reg->second >> feature.bit & 1U) != 0;
    }

    const std::set<std::string, std::less<>> flags_ = ProcCpuinfoFlags();
    std::map<std::string_view, std::uint32_t> registers_;
};

TEST_F(CpuFeatureNamesOfThisProcessor, NamesNoFeatureInProcCpuinfoWhoseBitTheProcessorClears) {
    // State: this machine's processor and the kernel running it.
    // Action: for every feature name the library gives a CPUID bit, look it up in
    // /proc/cpuinfo and read the bit.
    // Expected: a name that /proc/cpuinfo shows stands at a bit the processor sets; a name at
    // the wrong bit, or in the wrong register, shows up here.
    int compared = 0;
    for (const TCpuFeatureName& feature : CpuFeatureNames()) {
        const std::optional<bool> set = BitIsSet(feature);
        if (!set || feature.shows == TCpuinfoShows::Never) {
            continue;
        }
        ++compared;
        if (flags_.count(feature.name) != 0) {
            EXPECT_TRUE(*set) << "/proc/cpuinfo shows " << feature.name << ", but ["
                              << feature.section << "] bit " << feature.bit << " is clear";
        }
    }
    std::cout << "compared " << compared << " feature names with /proc/cpuinfo\n";
    EXPECT_GT(compared, 0);
}

TEST_F(CpuFeatureNamesOfThisProcessor, FindsInProcCpuinfoEveryFeatureTheProcessorSets) {
    // Action: read every bit that the kernel reports as it reads it.
    // Expected: /proc/cpuinfo shows the bit's name whenever the processor sets the bit.
    for (const TCpuFeatureName& feature : CpuFeatureNames()) {
        const std::optional<bool> set = BitIsSet(feature);
        if (set && *set && feature.shows == TCpuinfoShows::AsRead) {
            EXPECT_EQ(flags_.count(feature.name), 1U)
                << "[" << feature.section << "] bit " << feature.bit << " is set, but "
                << "/proc/cpuinfo does not show " << feature.name;
        }
    }
}

} // namespace
} // namespace flagmill
