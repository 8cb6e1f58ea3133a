// Registers whose bits no installed header names, and the few names of other groups that no
// installed header defines. The names and bit numbers are transcribed from the public documents
// cited per group; the test holds the file to this transcription.
#include "tests/examples/HeaderConstants.h"

namespace flagmill {

namespace {
constexpr std::string_view kXcr0 = "x86:XCR0";
constexpr std::string_view kEfer = "x86:EFER";
constexpr std::string_view kCpuid70Ecx = "x86:CPUID 7.0 ECX";
constexpr std::string_view kStatvfsFFlag = "Linux mounts:statvfs f_flag";
constexpr std::string_view kMSGFlags = "Linux network:MSG flags";
constexpr std::string_view kLoopFlags = "Linux devices:loop flags";
constexpr std::string_view kPkeyRights = "Linux memory:pkey rights";
constexpr std::string_view kFanotifyMask = "Linux files:fanotify mask";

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
        // The kernel source's include/linux/statfs.h: flags the kernel sets in statfs() results,
        // which the C library's <sys/statvfs.h> does not name.
        Documented(kStatvfsFFlag, "ST_VALID", 5),
        Documented(kStatvfsFFlag, "ST_NOSYMFOLLOW", 13),

        // The kernel source's include/linux/socket.h: MSG_PROBE, MSG_PROXY's bit in the kernel.
        Documented(kMSGFlags, "MSG_PROBE", 4),

        // The kernel source's include/linux/socket.h (Linux 6.1): the kernel's own flags, which
        // strace names.
        Documented(kMSGFlags, "MSG_SENDPAGE_NOTLAST", 17),
        Documented(kMSGFlags, "MSG_NO_SHARED_FRAGS", 19),
        Documented(kMSGFlags, "MSG_CMSG_COMPAT", 31),

        // The kernel source's arch/powerpc/include/asm/pkeys.h.
        Documented(kPkeyRights, "PKEY_DISABLE_EXECUTE", 2),

        // The kernel's include/uapi/linux/fanotify.h of Linux 5.7.
        Documented(kFanotifyMask, "FAN_DIR_MODIFY", 19),

        // Linux 2.6's include/linux/loop.h, before the flag left the kernel.
        Documented(kLoopFlags, "LO_FLAGS_USE_AOPS", 1),
    };
}

} // namespace flagmill
