// The processor features Linux names in /proc/cpuinfo, at the CPUID bits they stand for.
#include "tests/examples/CpuFeatureNames.h"

#include <map>
#include <set>
#include <string>

#include "definitions/FlagGroup.h"
#include "definitions/IniFile.h"
#include "definitions/IniFlagGroup.h"
#include "tests/examples/ExampleSections.h"

namespace flagmill {

namespace {

// These strings are the section names looked up in the definitions file, so each must match its
// section there to the letter. They are also the key that joins a feature's row to its register's
// row. Bits 10 and 20 of this register have no row.
constexpr std::string_view kCPUID1EDX = "x86:CPUID 1 EDX";
// The names are Linux's, not always the processor manual's: bit 0 is "pni" here, which the manuals
// call SSE3. Bit 27, osxsave, tells that the system has switched XSAVE on, not just that the
// processor has it.
constexpr std::string_view kCPUID1ECX = "x86:CPUID 1 ECX";
// The digit after the dot is the subleaf, so this is leaf 7, subleaf 0. Bit 22 has no row.
constexpr std::string_view kCPUID7_0EBX = "x86:CPUID 7.0 EBX";
// Bit 4, ospke, depends on the system having enabled protection keys, whereas pku at bit 3 says
// that the processor offers them.
constexpr std::string_view kCPUID7_0ECX = "x86:CPUID 7.0 ECX";
// The speculation bits 26, 27 and 31 are hidden under these names; /proc/cpuinfo shows ibrs, ibpb,
// stibp and ssbd from the kernel's own words instead.
constexpr std::string_view kCPUID7_0EDX = "x86:CPUID 7.0 EDX";
// Same leaf as the three registers above but subleaf 1, so the two must not be mixed up when a row
// is added: bit 4 is avx_vnni here and ospke in 7.0 ECX.
constexpr std::string_view kCPUID7_1EAX = "x86:CPUID 7.1 EAX";
// Leaf numbers are hexadecimal in all these names, with or without the h: this is leaf 13, written
// 0xd in the table of registers.
constexpr std::string_view kCPUID0Dh_1EAX = "x86:CPUID 0Dh.1 EAX";
// AMD processors repeat a number of leaf 1's EDX bits in this register, such as fpu at bit 0.
// Those have no second row here; the rows begin with syscall at bit 11.
constexpr std::string_view kCPUID80000001EDX = "x86:CPUID 80000001 EDX";
// Bit 2, svm, is the one that gives leaf 8000000A its meaning.
constexpr std::string_view kCPUID80000001ECX = "x86:CPUID 80000001 ECX";
// Some rows are AMD's counterparts of bits in 7.0 EDX, at other places: amd_stibp is bit 15 here
// and intel_stibp bit 27 there; amd_ssbd is 24 and spec_ctrl_ssbd 31. The prefixes keep the names
// apart.
constexpr std::string_view kCPUID80000008EBX = "x86:CPUID 80000008 EBX";
// Thermal and power management features; the hwp rows past bit 7 refine hwp itself.
constexpr std::string_view kCPUID6EAX = "x86:CPUID 6 EAX";
// Details of AMD's virtualization, which say something only on a processor that has svm.
constexpr std::string_view kCPUID8000000AEDX = "x86:CPUID 8000000A EDX";

// Words for the last value of each row in CpuFeatureNames, so that a row reads without looking up
// what a bare true or false means.
constexpr bool kShown = true;
constexpr bool kHidden = false;
} // namespace

// Says for each section how to obtain its register: the leaf goes into EAX, the subleaf into ECX,
// and the last value tells which result to take. A section used in CpuFeatureNames needs a row
// here too. CpuFeatureNamesOfTheLibrary reads only the sections of this list, so without the row
// all features of that section would quietly count as missing from the library.
std::vector<TCpuidRegister> CpuidRegisters() {
    // Leaves from 0x80000000 up form the extended range, with its own highest leaf, reported by
    // leaf 0x80000000 as leaf 0 does for the basic range. A result means nothing when its leaf
    // lies above the highest of its range.
    return {
        {kCPUID1EDX, 0x1, 0, TCpuidRegisterName::Edx},
        {kCPUID1ECX, 0x1, 0, TCpuidRegisterName::Ecx},
        {kCPUID7_0EBX, 0x7, 0, TCpuidRegisterName::Ebx},
        {kCPUID7_0ECX, 0x7, 0, TCpuidRegisterName::Ecx},
        {kCPUID7_0EDX, 0x7, 0, TCpuidRegisterName::Edx},
        {kCPUID7_1EAX, 0x7, 1, TCpuidRegisterName::Eax},
        {kCPUID0Dh_1EAX, 0xd, 1, TCpuidRegisterName::Eax},
        {kCPUID80000001EDX, 0x80000001, 0, TCpuidRegisterName::Edx},
        {kCPUID80000001ECX, 0x80000001, 0, TCpuidRegisterName::Ecx},
        {kCPUID80000008EBX, 0x80000008, 0, TCpuidRegisterName::Ebx},
        {kCPUID6EAX, 0x6, 0, TCpuidRegisterName::Eax},
        {kCPUID8000000AEDX, 0x8000000a, 0, TCpuidRegisterName::Edx},
    };
}

// The kernel's list of processor features as Linux 6.12 (6.12.122) has it, in
// arch/x86/include/asm/cpufeatures.h: for each bit of these registers, its
// name and whether /proc/cpuinfo shows it. That kernel shows a feature under
// the name in quotes that starts the comment of its X86_FEATURE_ line; a
// feature without one is hidden, and stands here under its X86_FEATURE_ name
// in lower case. Bits the kernel gathers from elsewhere (its own words, the
// scattered leaves) are not listed.
std::vector<TCpuFeatureName> CpuFeatureNames() {
    // Each row gives section, name, bit and visibility. The bit counts from 0 within the 32-bit
    // register, so it has to stay between 0 and 31: "sse2" at 26 stands for the mask 0x4000000.
    // The library is searched by section and name, so a misspelt name here shows up as a feature
    // the library lacks, not as an error.
    return {
        {kCPUID1EDX, "fpu", 0, kShown},
        {kCPUID1EDX, "vme", 1, kShown},
        {kCPUID1EDX, "de", 2, kShown},
        {kCPUID1EDX, "pse", 3, kShown},
        {kCPUID1EDX, "tsc", 4, kShown},
        {kCPUID1EDX, "msr", 5, kShown},
        {kCPUID1EDX, "pae", 6, kShown},
        {kCPUID1EDX, "mce", 7, kShown},
        {kCPUID1EDX, "cx8", 8, kShown},
        {kCPUID1EDX, "apic", 9, kShown},
        {kCPUID1EDX, "sep", 11, kShown},
        {kCPUID1EDX, "mtrr", 12, kShown},
        {kCPUID1EDX, "pge", 13, kShown},
        {kCPUID1EDX, "mca", 14, kShown},
        {kCPUID1EDX, "cmov", 15, kShown},
        {kCPUID1EDX, "pat", 16, kShown},
        {kCPUID1EDX, "pse36", 17, kShown},
        {kCPUID1EDX, "pn", 18, kShown},
        {kCPUID1EDX, "clflush", 19, kShown},
        {kCPUID1EDX, "dts", 21, kShown},
        {kCPUID1EDX, "acpi", 22, kShown},
        {kCPUID1EDX, "mmx", 23, kShown},
        {kCPUID1EDX, "fxsr", 24, kShown},
        {kCPUID1EDX, "sse", 25, kShown},
        {kCPUID1EDX, "sse2", 26, kShown},
        {kCPUID1EDX, "ss", 27, kShown},
        {kCPUID1EDX, "ht", 28, kShown},
        {kCPUID1EDX, "tm", 29, kShown},
        {kCPUID1EDX, "ia64", 30, kShown},
        {kCPUID1EDX, "pbe", 31, kShown},

        {kCPUID1ECX, "pni", 0, kShown},
        {kCPUID1ECX, "pclmulqdq", 1, kShown},
        {kCPUID1ECX, "dtes64", 2, kShown},
        {kCPUID1ECX, "monitor", 3, kShown},
        {kCPUID1ECX, "ds_cpl", 4, kShown},
        {kCPUID1ECX, "vmx", 5, kShown},
        {kCPUID1ECX, "smx", 6, kShown},
        {kCPUID1ECX, "est", 7, kShown},
        {kCPUID1ECX, "tm2", 8, kShown},
        {kCPUID1ECX, "ssse3", 9, kShown},
        {kCPUID1ECX, "cid", 10, kShown},
        {kCPUID1ECX, "sdbg", 11, kShown},
        {kCPUID1ECX, "fma", 12, kShown},
        {kCPUID1ECX, "cx16", 13, kShown},
        {kCPUID1ECX, "xtpr", 14, kShown},
        {kCPUID1ECX, "pdcm", 15, kShown},
        {kCPUID1ECX, "pcid", 17, kShown},
        {kCPUID1ECX, "dca", 18, kShown},
        {kCPUID1ECX, "sse4_1", 19, kShown},
        {kCPUID1ECX, "sse4_2", 20, kShown},
        {kCPUID1ECX, "x2apic", 21, kShown},
        {kCPUID1ECX, "movbe", 22, kShown},
        {kCPUID1ECX, "popcnt", 23, kShown},
        {kCPUID1ECX, "tsc_deadline_timer", 24, kShown},
        {kCPUID1ECX, "aes", 25, kShown},
        {kCPUID1ECX, "xsave", 26, kShown},
        {kCPUID1ECX, "osxsave", 27, kHidden},
        {kCPUID1ECX, "avx", 28, kShown},
        {kCPUID1ECX, "f16c", 29, kShown},
        {kCPUID1ECX, "rdrand", 30, kShown},
        {kCPUID1ECX, "hypervisor", 31, kShown},

        {kCPUID7_0EBX, "fsgsbase", 0, kShown},
        {kCPUID7_0EBX, "tsc_adjust", 1, kShown},
        {kCPUID7_0EBX, "sgx", 2, kShown},
        {kCPUID7_0EBX, "bmi1", 3, kShown},
        {kCPUID7_0EBX, "hle", 4, kShown},
        {kCPUID7_0EBX, "avx2", 5, kShown},
        {kCPUID7_0EBX, "fdp_excptn_only", 6, kHidden},
        {kCPUID7_0EBX, "smep", 7, kShown},
        {kCPUID7_0EBX, "bmi2", 8, kShown},
        {kCPUID7_0EBX, "erms", 9, kShown},
        {kCPUID7_0EBX, "invpcid", 10, kShown},
        {kCPUID7_0EBX, "rtm", 11, kShown},
        {kCPUID7_0EBX, "cqm", 12, kShown},
        {kCPUID7_0EBX, "zero_fcs_fds", 13, kHidden},
        {kCPUID7_0EBX, "mpx", 14, kShown},
        {kCPUID7_0EBX, "rdt_a", 15, kShown},
        {kCPUID7_0EBX, "avx512f", 16, kShown},
        {kCPUID7_0EBX, "avx512dq", 17, kShown},
        {kCPUID7_0EBX, "rdseed", 18, kShown},
        {kCPUID7_0EBX, "adx", 19, kShown},
        {kCPUID7_0EBX, "smap", 20, kShown},
        {kCPUID7_0EBX, "avx512ifma", 21, kShown},
        {kCPUID7_0EBX, "clflushopt", 23, kShown},
        {kCPUID7_0EBX, "clwb", 24, kShown},
        {kCPUID7_0EBX, "intel_pt", 25, kShown},
        {kCPUID7_0EBX, "avx512pf", 26, kShown},
        {kCPUID7_0EBX, "avx512er", 27, kShown},
        {kCPUID7_0EBX, "avx512cd", 28, kShown},
        {kCPUID7_0EBX, "sha_ni", 29, kShown},
        {kCPUID7_0EBX, "avx512bw", 30, kShown},
        {kCPUID7_0EBX, "avx512vl", 31, kShown},

        {kCPUID7_0ECX, "avx512vbmi", 1, kShown},
        {kCPUID7_0ECX, "umip", 2, kShown},
        {kCPUID7_0ECX, "pku", 3, kShown},
        {kCPUID7_0ECX, "ospke", 4, kShown},
        {kCPUID7_0ECX, "waitpkg", 5, kShown},
        {kCPUID7_0ECX, "avx512_vbmi2", 6, kShown},
        {kCPUID7_0ECX, "shstk", 7, kHidden},
        {kCPUID7_0ECX, "gfni", 8, kShown},
        {kCPUID7_0ECX, "vaes", 9, kShown},
        {kCPUID7_0ECX, "vpclmulqdq", 10, kShown},
        {kCPUID7_0ECX, "avx512_vnni", 11, kShown},
        {kCPUID7_0ECX, "avx512_bitalg", 12, kShown},
        {kCPUID7_0ECX, "tme", 13, kShown},
        {kCPUID7_0ECX, "avx512_vpopcntdq", 14, kShown},
        {kCPUID7_0ECX, "la57", 16, kShown},
        {kCPUID7_0ECX, "rdpid", 22, kShown},
        {kCPUID7_0ECX, "bus_lock_detect", 24, kShown},
        {kCPUID7_0ECX, "cldemote", 25, kShown},
        {kCPUID7_0ECX, "movdiri", 27, kShown},
        {kCPUID7_0ECX, "movdir64b", 28, kShown},
        {kCPUID7_0ECX, "enqcmd", 29, kShown},
        {kCPUID7_0ECX, "sgx_lc", 30, kShown},

        {kCPUID7_0EDX, "avx512_4vnniw", 2, kShown},
        {kCPUID7_0EDX, "avx512_4fmaps", 3, kShown},
        {kCPUID7_0EDX, "fsrm", 4, kShown},
        {kCPUID7_0EDX, "avx512_vp2intersect", 8, kShown},
        {kCPUID7_0EDX, "srbds_ctrl", 9, kHidden},
        {kCPUID7_0EDX, "md_clear", 10, kShown},
        {kCPUID7_0EDX, "rtm_always_abort", 11, kHidden},
        {kCPUID7_0EDX, "tsx_force_abort", 13, kHidden},
        {kCPUID7_0EDX, "serialize", 14, kShown},
        {kCPUID7_0EDX, "hybrid_cpu", 15, kHidden},
        {kCPUID7_0EDX, "tsxldtrk", 16, kShown},
        {kCPUID7_0EDX, "pconfig", 18, kShown},
        {kCPUID7_0EDX, "arch_lbr", 19, kShown},
        {kCPUID7_0EDX, "ibt", 20, kShown},
        {kCPUID7_0EDX, "amx_bf16", 22, kShown},
        {kCPUID7_0EDX, "avx512_fp16", 23, kShown},
        {kCPUID7_0EDX, "amx_tile", 24, kShown},
        {kCPUID7_0EDX, "amx_int8", 25, kShown},
        {kCPUID7_0EDX, "spec_ctrl", 26, kHidden},
        {kCPUID7_0EDX, "intel_stibp", 27, kHidden},
        {kCPUID7_0EDX, "flush_l1d", 28, kShown},
        {kCPUID7_0EDX, "arch_capabilities", 29, kShown},
        {kCPUID7_0EDX, "core_capabilities", 30, kHidden},
        {kCPUID7_0EDX, "spec_ctrl_ssbd", 31, kHidden},

        {kCPUID7_1EAX, "avx_vnni", 4, kShown},
        {kCPUID7_1EAX, "avx512_bf16", 5, kShown},
        {kCPUID7_1EAX, "cmpccxadd", 7, kHidden},
        {kCPUID7_1EAX, "arch_perfmon_ext", 8, kHidden},
        {kCPUID7_1EAX, "fzrm", 10, kHidden},
        {kCPUID7_1EAX, "fsrs", 11, kHidden},
        {kCPUID7_1EAX, "fsrc", 12, kHidden},
        {kCPUID7_1EAX, "fred", 17, kShown},
        {kCPUID7_1EAX, "lkgs", 18, kHidden},
        {kCPUID7_1EAX, "wrmsrns", 19, kHidden},
        {kCPUID7_1EAX, "amx_fp16", 21, kHidden},
        {kCPUID7_1EAX, "avx_ifma", 23, kHidden},
        {kCPUID7_1EAX, "lam", 26, kShown},

        {kCPUID0Dh_1EAX, "xsaveopt", 0, kShown},
        {kCPUID0Dh_1EAX, "xsavec", 1, kShown},
        {kCPUID0Dh_1EAX, "xgetbv1", 2, kShown},
        {kCPUID0Dh_1EAX, "xsaves", 3, kShown},
        {kCPUID0Dh_1EAX, "xfd", 4, kHidden},

        {kCPUID80000001EDX, "syscall", 11, kShown},
        {kCPUID80000001EDX, "mp", 19, kShown},
        {kCPUID80000001EDX, "nx", 20, kShown},
        {kCPUID80000001EDX, "mmxext", 22, kShown},
        {kCPUID80000001EDX, "fxsr_opt", 25, kShown},
        {kCPUID80000001EDX, "pdpe1gb", 26, kShown},
        {kCPUID80000001EDX, "rdtscp", 27, kShown},
        {kCPUID80000001EDX, "lm", 29, kShown},
        {kCPUID80000001EDX, "3dnowext", 30, kShown},
        {kCPUID80000001EDX, "3dnow", 31, kShown},

        {kCPUID80000001ECX, "lahf_lm", 0, kShown},
        {kCPUID80000001ECX, "cmp_legacy", 1, kShown},
        {kCPUID80000001ECX, "svm", 2, kShown},
        {kCPUID80000001ECX, "extapic", 3, kShown},
        {kCPUID80000001ECX, "cr8_legacy", 4, kShown},
        {kCPUID80000001ECX, "abm", 5, kShown},
        {kCPUID80000001ECX, "sse4a", 6, kShown},
        {kCPUID80000001ECX, "misalignsse", 7, kShown},
        {kCPUID80000001ECX, "3dnowprefetch", 8, kShown},
        {kCPUID80000001ECX, "osvw", 9, kShown},
        {kCPUID80000001ECX, "ibs", 10, kShown},
        {kCPUID80000001ECX, "xop", 11, kShown},
        {kCPUID80000001ECX, "skinit", 12, kShown},
        {kCPUID80000001ECX, "wdt", 13, kShown},
        {kCPUID80000001ECX, "lwp", 15, kShown},
        {kCPUID80000001ECX, "fma4", 16, kShown},
        {kCPUID80000001ECX, "tce", 17, kShown},
        {kCPUID80000001ECX, "nodeid_msr", 19, kShown},
        {kCPUID80000001ECX, "tbm", 21, kShown},
        {kCPUID80000001ECX, "topoext", 22, kShown},
        {kCPUID80000001ECX, "perfctr_core", 23, kShown},
        {kCPUID80000001ECX, "perfctr_nb", 24, kShown},
        {kCPUID80000001ECX, "bpext", 26, kShown},
        {kCPUID80000001ECX, "ptsc", 27, kShown},
        {kCPUID80000001ECX, "perfctr_llc", 28, kShown},
        {kCPUID80000001ECX, "mwaitx", 29, kShown},

        {kCPUID80000008EBX, "clzero", 0, kShown},
        {kCPUID80000008EBX, "irperf", 1, kShown},
        {kCPUID80000008EBX, "xsaveerptr", 2, kShown},
        {kCPUID80000008EBX, "rdpru", 4, kShown},
        {kCPUID80000008EBX, "wbnoinvd", 9, kShown},
        {kCPUID80000008EBX, "amd_ibpb", 12, kHidden},
        {kCPUID80000008EBX, "amd_ibrs", 14, kHidden},
        {kCPUID80000008EBX, "amd_stibp", 15, kHidden},
        {kCPUID80000008EBX, "amd_stibp_always_on", 17, kHidden},
        {kCPUID80000008EBX, "amd_ppin", 23, kShown},
        {kCPUID80000008EBX, "amd_ssbd", 24, kHidden},
        {kCPUID80000008EBX, "virt_ssbd", 25, kShown},
        {kCPUID80000008EBX, "amd_ssb_no", 26, kHidden},
        {kCPUID80000008EBX, "cppc", 27, kShown},
        {kCPUID80000008EBX, "amd_psfd", 28, kHidden},
        {kCPUID80000008EBX, "btc_no", 29, kHidden},
        {kCPUID80000008EBX, "amd_ibpb_ret", 30, kHidden},
        {kCPUID80000008EBX, "brs", 31, kShown},

        {kCPUID6EAX, "dtherm", 0, kShown},
        {kCPUID6EAX, "ida", 1, kShown},
        {kCPUID6EAX, "arat", 2, kShown},
        {kCPUID6EAX, "pln", 4, kShown},
        {kCPUID6EAX, "pts", 6, kShown},
        {kCPUID6EAX, "hwp", 7, kShown},
        {kCPUID6EAX, "hwp_notify", 8, kShown},
        {kCPUID6EAX, "hwp_act_window", 9, kShown},
        {kCPUID6EAX, "hwp_epp", 10, kShown},
        {kCPUID6EAX, "hwp_pkg_req", 11, kShown},
        {kCPUID6EAX, "hwp_highest_perf_change", 15, kHidden},
        {kCPUID6EAX, "hfi", 19, kShown},

        {kCPUID8000000AEDX, "npt", 0, kShown},
        {kCPUID8000000AEDX, "lbrv", 1, kShown},
        {kCPUID8000000AEDX, "svm_lock", 2, kShown},
        {kCPUID8000000AEDX, "nrip_save", 3, kShown},
        {kCPUID8000000AEDX, "tsc_scale", 4, kShown},
        {kCPUID8000000AEDX, "vmcb_clean", 5, kShown},
        {kCPUID8000000AEDX, "flushbyasid", 6, kShown},
        {kCPUID8000000AEDX, "decodeassists", 7, kShown},
        {kCPUID8000000AEDX, "pausefilter", 10, kShown},
        {kCPUID8000000AEDX, "pfthreshold", 12, kShown},
        {kCPUID8000000AEDX, "avic", 13, kShown},
        {kCPUID8000000AEDX, "v_vmsave_vmload", 15, kShown},
        {kCPUID8000000AEDX, "vgif", 16, kShown},
        {kCPUID8000000AEDX, "x2avic", 18, kShown},
        {kCPUID8000000AEDX, "v_spec_ctrl", 20, kShown},
        {kCPUID8000000AEDX, "vnmi", 25, kShown},
        {kCPUID8000000AEDX, "svme_addr_chk", 28, kHidden},
    };
}

// Splits the kernel's list by whether the library's section for the register has the feature's
// name: true returns those it has, false those it lacks. Between them the two calls return each
// row once, in the order of the table. Only names are compared, not bits, so a name the library
// puts at the wrong bit still counts as present; comparing the values is left to the entries
// CpuFeatureConstants makes.
std::vector<TCpuFeatureName> CpuFeatureNamesOfTheLibrary(bool named) {
    // Taken once before the loop, so all the sections are read from the same state of the
    // definitions.
    const TIniSnapshot file = TIniFile(ExampleFileName()).Snapshot();
    // The keys are views and own no text, so what they point at must outlive the map; the section
    // constants refer to string literals, which do. The names are owned strings, and std::less<>
    // lets count look one up without first building a std::string.
    std::map<std::string_view, std::set<std::string, std::less<>>> namesBySection;
    for (const TCpuidRegister& reg : CpuidRegisters()) {
        // Creates the entry even when the section turns out to have no names; its features then
        // all count as lacking.
        auto& names = namesBySection[reg.section];
        for (const TNamedValue& value : NamesOf(ReadFlagGroup(file, std::string(reg.section)))) {
            // The set keeps its own copy, since the group just read lasts only as long as this
            // loop. A name that occurs twice in a section is kept once.
            names.insert(value.name);
        }
    }
    std::vector<TCpuFeatureName> features;
    for (const TCpuFeatureName& feature : CpuFeatureNames()) {
        // The count, 0 or 1, is made a bool and compared with the wanted answer: for a name the
        // library lacks, 0 != 0 is false, which equals named when the caller passed false, so the
        // feature is kept. The match is exact, including upper and lower case. A section that was
        // never read gets an empty set from the [] operator, and its features count as lacking.
        if ((namesBySection[feature.section].count(feature.name) != 0) == named) {
            features.push_back(feature);
        }
    }
    return features;
}

// The checks of the names the library gives, each against the bit the kernel gives it; a
// feature the library lacks is reported by the test on this processor, not checked.
std::vector<THeaderConstant> CpuFeatureConstants() {
    // Hidden features are included whenever the library names them, because what /proc/cpuinfo
    // shows plays no part in what bit a name has.
    std::vector<THeaderConstant> constants;
    for (const TCpuFeatureName& feature : CpuFeatureNamesOfTheLibrary(true)) {
        // Turns the bit number into the mask the library's value is compared with: "pbe" at bit 31
        // gives 0x80000000. The 1 has to be 64 bits wide and unsigned; a plain int shifted by 31
        // would become negative and widen to 0xFFFFFFFF80000000.
        constants.push_back({feature.section, feature.name, std::uint64_t{1} << feature.bit});
    }
    return constants;
}

} // namespace flagmill
