// Words whose bits no installed header names: the names and values are transcribed from the public
// documents each group's comment cites (processor manuals, the kernel's sources and
// Documentation/), and the test holds the file to this transcription.

#include "tests/examples/HeaderConstants.h"

namespace flagmill {

namespace {
constexpr std::string_view kPte031 = "x86:PTE 0-31";
constexpr std::string_view kPte3263 = "x86:PTE 32-63";
constexpr std::string_view kPfErrorCode = "x86:#PF error code";
constexpr std::string_view kIa32Xss = "x86:IA32_XSS";
constexpr std::string_view kFeatureControl = "x86:FEATURE_CONTROL";
constexpr std::string_view kSpecCtrl = "x86:SPEC_CTRL";
constexpr std::string_view kArchCapabilities = "x86:ARCH_CAPABILITIES";
constexpr std::string_view kKpageflags3263 = "Linux memory:kpageflags 32-63";
constexpr std::string_view kPagemap3263 = "Linux memory:pagemap 32-63";
constexpr std::string_view kTaskPfFlags = "Linux processes:task PF flags";

constexpr THeaderConstant Documented(std::string_view section, std::string_view name,
                                     std::uint64_t value) {
    return THeaderConstant{section, name, value};
}
} // namespace

std::vector<THeaderConstant> DocumentedWordConstants() {
    return {
        // Intel 64 and IA-32 Architectures Software Developer's Manual, Volume 3A, Table 4-19
        // "Format of a Page-Table Entry that Maps a 4-KByte Page".
        Documented(kPte031, "P", 1),
        Documented(kPte031, "R/W", 2),
        Documented(kPte031, "U/S", 4),
        Documented(kPte031, "PWT", 8),
        Documented(kPte031, "PCD", 0x10),
        Documented(kPte031, "A", 0x20),
        Documented(kPte031, "D", 0x40),
        Documented(kPte031, "PAT", 0x80),
        Documented(kPte031, "G", 0x100),

        // The same table, bits 32-63 of the entry.
        Documented(kPte3263, "PK", 0x78000000),
        Documented(kPte3263, "XD", 0x80000000),

        // Intel 64 and IA-32 Architectures Software Developer's Manual, Volume 3A, section 4.7
        // "Page-Fault Exceptions"; the aliases are the kernel's, arch/x86/include/asm/trap_pf.h.
        Documented(kPfErrorCode, "P", 1),
        Documented(kPfErrorCode, "X86_PF_PROT", 1),
        Documented(kPfErrorCode, "W/R", 2),
        Documented(kPfErrorCode, "X86_PF_WRITE", 2),
        Documented(kPfErrorCode, "U/S", 4),
        Documented(kPfErrorCode, "X86_PF_USER", 4),
        Documented(kPfErrorCode, "RSVD", 8),
        Documented(kPfErrorCode, "X86_PF_RSVD", 8),
        Documented(kPfErrorCode, "I/D", 0x10),
        Documented(kPfErrorCode, "X86_PF_INSTR", 0x10),
        Documented(kPfErrorCode, "PK", 0x20),
        Documented(kPfErrorCode, "X86_PF_PK", 0x20),
        Documented(kPfErrorCode, "SS", 0x40),
        Documented(kPfErrorCode, "X86_PF_SHSTK", 0x40),
        Documented(kPfErrorCode, "HLAT", 0x80),
        Documented(kPfErrorCode, "SGX", 0x8000),
        Documented(kPfErrorCode, "X86_PF_SGX", 0x8000),

        // Intel 64 and IA-32 Architectures Software Developer's Manual, Volume 1, section 13.1:
        // the supervisor state components.
        Documented(kIa32Xss, "PT", 0x100),
        Documented(kIa32Xss, "PASID", 0x400),
        Documented(kIa32Xss, "CET_U", 0x800),
        Documented(kIa32Xss, "CET_S", 0x1000),
        Documented(kIa32Xss, "HDC", 0x2000),
        Documented(kIa32Xss, "UINTR", 0x4000),
        Documented(kIa32Xss, "LBR", 0x8000),
        Documented(kIa32Xss, "HWP", 0x10000),

        // Intel 64 and IA-32 Architectures Software Developer's Manual, Volume 4, Table 2-2, MSR
        // 3Ah; the names are the kernel's, arch/x86/include/asm/msr-index.h.
        Documented(kFeatureControl, "FEAT_CTL_LOCKED", 1),
        Documented(kFeatureControl, "FEAT_CTL_VMX_ENABLED_INSIDE_SMX", 2),
        Documented(kFeatureControl, "FEAT_CTL_VMX_ENABLED_OUTSIDE_SMX", 4),
        Documented(kFeatureControl, "FEAT_CTL_SGX_LC_ENABLED", 0x20000),
        Documented(kFeatureControl, "FEAT_CTL_SGX_ENABLED", 0x40000),
        Documented(kFeatureControl, "FEAT_CTL_LMCE_ENABLED", 0x100000),

        // Intel 64 and IA-32 Architectures Software Developer's Manual, Volume 4, Table 2-2, MSR
        // 48h; the names are the kernel's, arch/x86/include/asm/msr-index.h.
        Documented(kSpecCtrl, "SPEC_CTRL_IBRS", 1),
        Documented(kSpecCtrl, "SPEC_CTRL_STIBP", 2),
        Documented(kSpecCtrl, "SPEC_CTRL_SSBD", 4),
        Documented(kSpecCtrl, "SPEC_CTRL_RRSBA_DIS_S", 0x40),
        Documented(kSpecCtrl, "SPEC_CTRL_BHI_DIS_S", 0x400),

        // Intel 64 and IA-32 Architectures Software Developer's Manual, Volume 4, Table 2-2, MSR
        // 10Ah; the names are the kernel's, arch/x86/include/asm/msr-index.h.
        Documented(kArchCapabilities, "ARCH_CAP_RDCL_NO", 1),
        Documented(kArchCapabilities, "ARCH_CAP_IBRS_ALL", 2),
        Documented(kArchCapabilities, "ARCH_CAP_RSBA", 4),
        Documented(kArchCapabilities, "ARCH_CAP_SKIP_VMENTRY_L1DFLUSH", 8),
        Documented(kArchCapabilities, "ARCH_CAP_SSB_NO", 0x10),
        Documented(kArchCapabilities, "ARCH_CAP_MDS_NO", 0x20),
        Documented(kArchCapabilities, "ARCH_CAP_PSCHANGE_MC_NO", 0x40),
        Documented(kArchCapabilities, "ARCH_CAP_TSX_CTRL_MSR", 0x80),
        Documented(kArchCapabilities, "ARCH_CAP_TAA_NO", 0x100),
        Documented(kArchCapabilities, "ARCH_CAP_SBDR_SSDP_NO", 0x2000),
        Documented(kArchCapabilities, "ARCH_CAP_FBSDP_NO", 0x4000),
        Documented(kArchCapabilities, "ARCH_CAP_PSDP_NO", 0x8000),
        Documented(kArchCapabilities, "ARCH_CAP_FB_CLEAR", 0x20000),
        Documented(kArchCapabilities, "ARCH_CAP_FB_CLEAR_CTRL", 0x40000),
        Documented(kArchCapabilities, "ARCH_CAP_RRSBA", 0x80000),
        Documented(kArchCapabilities, "ARCH_CAP_BHI_NO", 0x100000),
        Documented(kArchCapabilities, "ARCH_CAP_PBRSB_NO", 0x1000000),
        Documented(kArchCapabilities, "ARCH_CAP_GDS_CTRL", 0x2000000),
        Documented(kArchCapabilities, "ARCH_CAP_GDS_NO", 0x4000000),
        Documented(kArchCapabilities, "ARCH_CAP_RFDS_NO", 0x8000000),
        Documented(kArchCapabilities, "ARCH_CAP_RFDS_CLEAR", 0x10000000),

        // The kernel's include/linux/kernel-page-flags.h (KPF_* from 32 up, which the installed
        // uapi header leaves out); the word is described in
        // Documentation/admin-guide/mm/pagemap.rst.
        Documented(kKpageflags3263, "KPF_RESERVED", 1),
        Documented(kKpageflags3263, "KPF_MLOCKED", 2),
        Documented(kKpageflags3263, "KPF_MAPPEDTODISK", 4),
        Documented(kKpageflags3263, "KPF_PRIVATE", 8),
        Documented(kKpageflags3263, "KPF_PRIVATE_2", 0x10),
        Documented(kKpageflags3263, "KPF_OWNER_PRIVATE", 0x20),
        Documented(kKpageflags3263, "KPF_ARCH", 0x40),
        Documented(kKpageflags3263, "KPF_UNCACHED", 0x80),
        Documented(kKpageflags3263, "KPF_SOFTDIRTY", 0x100),
        Documented(kKpageflags3263, "KPF_ARCH_2", 0x200),
        Documented(kKpageflags3263, "KPF_ARCH_3", 0x400),

        // The kernel's fs/proc/task_mmu.c (PM_*), laid out in
        // Documentation/admin-guide/mm/pagemap.rst; bit n of the entry is bit n-32 here.
        Documented(kPagemap3263, "PM_SOFT_DIRTY", 0x800000),
        Documented(kPagemap3263, "PM_MMAP_EXCLUSIVE", 0x1000000),
        Documented(kPagemap3263, "PM_UFFD_WP", 0x2000000),
        Documented(kPagemap3263, "PM_GUARD_REGION", 0x4000000),
        Documented(kPagemap3263, "PM_FILE", 0x20000000),
        Documented(kPagemap3263, "PM_SWAP", 0x40000000),
        Documented(kPagemap3263, "PM_PRESENT", 0x80000000),

        // The kernel's include/linux/sched.h (PF_*), as of Linux 6.x.
        Documented(kTaskPfFlags, "PF_VCPU", 1),
        Documented(kTaskPfFlags, "PF_IDLE", 2),
        Documented(kTaskPfFlags, "PF_EXITING", 4),
        Documented(kTaskPfFlags, "PF_POSTCOREDUMP", 8),
        Documented(kTaskPfFlags, "PF_IO_WORKER", 0x10),
        Documented(kTaskPfFlags, "PF_WQ_WORKER", 0x20),
        Documented(kTaskPfFlags, "PF_FORKNOEXEC", 0x40),
        Documented(kTaskPfFlags, "PF_MCE_PROCESS", 0x80),
        Documented(kTaskPfFlags, "PF_SUPERPRIV", 0x100),
        Documented(kTaskPfFlags, "PF_DUMPCORE", 0x200),
        Documented(kTaskPfFlags, "PF_SIGNALED", 0x400),
        Documented(kTaskPfFlags, "PF_MEMALLOC", 0x800),
        Documented(kTaskPfFlags, "PF_NPROC_EXCEEDED", 0x1000),
        Documented(kTaskPfFlags, "PF_USED_MATH", 0x2000),
        Documented(kTaskPfFlags, "PF_USER_WORKER", 0x4000),
        Documented(kTaskPfFlags, "PF_NOFREEZE", 0x8000),
        Documented(kTaskPfFlags, "PF_KSWAPD", 0x20000),
        Documented(kTaskPfFlags, "PF_MEMALLOC_NOFS", 0x40000),
        Documented(kTaskPfFlags, "PF_MEMALLOC_NOIO", 0x80000),
        Documented(kTaskPfFlags, "PF_LOCAL_THROTTLE", 0x100000),
        Documented(kTaskPfFlags, "PF_KTHREAD", 0x200000),
        Documented(kTaskPfFlags, "PF_RANDOMIZE", 0x400000),
        Documented(kTaskPfFlags, "PF_NO_SETAFFINITY", 0x4000000),
        Documented(kTaskPfFlags, "PF_MCE_EARLY", 0x8000000),
        Documented(kTaskPfFlags, "PF_MEMALLOC_PIN", 0x10000000),
        Documented(kTaskPfFlags, "PF_BLOCK_TS", 0x20000000),
        Documented(kTaskPfFlags, "PF_SUSPEND_TASK", 0x80000000),
    };
}

} // namespace flagmill
