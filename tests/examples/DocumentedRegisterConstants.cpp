// Registers whose bits no installed header names. The names and bit numbers are transcribed from
// the public documents cited per group; the test holds the file to this transcription.
#include "tests/examples/HeaderConstants.h"

namespace flagmill {

namespace {
constexpr std::string_view kXcr0 = "x86:XCR0";
constexpr std::string_view kEfer = "x86:EFER";
constexpr std::string_view kCpuid70Ecx = "x86:CPUID 7.0 ECX";

constexpr THeaderConstant Documented(std::string_view section, std::string_view name, int bit) {
    return THeaderConstant{section, name, std::uint64_t{1} << bit};
}
} // namespace

std::vector<THeaderConstant> DocumentedRegisterConstants() {
    return {
        // Intel 64 and IA-32 Architectures Software Developer's Manual, Volume 1, section 13.1
        // "XSAVE-Supported Features and State-Component Bitmaps": the user state components.
        Documented(kXcr0, "X87", 0),
        Documented(kXcr0, "SSE", 1),
        Documented(kXcr0, "AVX", 2),
        Documented(kXcr0, "BNDREGS", 3),
        Documented(kXcr0, "BNDCSR", 4),
        Documented(kXcr0, "opmask", 5),
        Documented(kXcr0, "ZMM_Hi256", 6),
        Documented(kXcr0, "Hi16_ZMM", 7),
        Documented(kXcr0, "PKRU", 9),
        Documented(kXcr0, "XTILECFG", 17),
        Documented(kXcr0, "XTILEDATA", 18),

        // AMD64 Architecture Programmer's Manual, Volume 2, section 3.1.7 "Extended Feature
        // Enable Register (EFER)", MSR C000_0080h.
        Documented(kEfer, "SCE", 0),
        Documented(kEfer, "LME", 8),
        Documented(kEfer, "LMA", 10),
        Documented(kEfer, "NXE", 11),
        Documented(kEfer, "SVME", 12),
        Documented(kEfer, "LMSLE", 13),
        Documented(kEfer, "FFXSR", 14),
        Documented(kEfer, "TCE", 15),

        // Intel 64 and IA-32 Architectures Software Developer's Manual, Volume 2A, CPUID,
        // Table 3-8: the two bits of leaf 7 sub-leaf 0 ECX that the kernel does not list.
        Documented(kCpuid70Ecx, "PREFETCHWT1", 0),
        Documented(kCpuid70Ecx, "KL", 23),
    };
}

} // namespace flagmill
