// Kept apart from the C library's headers: <asm/fcntl.h> and <linux/if.h> redefine what
// <fcntl.h> and <net/if.h> define.
#include <asm-generic/mman-common.h>
#include <asm/fcntl.h>
#include <asm/processor-flags.h>
#include <linux/eventpoll.h>
#include <linux/if.h>
#include <linux/memfd.h>
#include <linux/mman.h>
#include <linux/shm.h>

#include "tests/examples/HeaderConstants.h"

namespace flagmill {

namespace {
// Builds a table of flag constants taken from the kernel's own headers, covering x86 registers,
// the memory calls, epoll and a few open and interface flags. Each entry ties a section name to
// one constant, so the numbers come from the headers and are not typed by hand. The names below
// serve the one function, which takes no input and keeps no state. kOpenFlagsSection and
// kInterfaceFlagsSection arrive with HeaderConstants.h. The kernel headers in use must define
// every name listed, or the build stops.
constexpr std::string_view kEflags = "x86:EFLAGS";
// The entries run from X86_CR0_PE at bit 0 to X86_CR0_PG at bit 31, so a value with PG set
// (0x80000000) does not fit a signed 32-bit int.
constexpr std::string_view kCr0 = "x86:CR0";
// CR3 mostly holds the page table address. The two entries are the low flag bits, PWT at bit 3 and
// PCD at bit 4.
constexpr std::string_view kCr3 = "x86:CR3";
// Entries go up in bit order, from X86_CR4_VME at bit 0 to X86_CR4_CET at bit 23; bits 15 and 19
// have no entry. Keeping that order makes a gap easy to spot.
constexpr std::string_view kCr4 = "x86:CR4";
constexpr std::string_view kMmapProt = "Linux memory:mmap prot";
// A huge page size is not a flag but the base-2 logarithm of the size, stored in six bits from bit
// 26 up. 2 MB is 2^21, so MAP_HUGE_2MB is 21 << 26, or 0x54000000. 16 GB gives 34 << 26, or
// 0x88000000, which reaches bit 31. Sizes share bits, so a size must be compared as a whole field
// and two sizes must not be ORed together.
constexpr std::string_view kMmapFlags = "Linux memory:mmap flags";
// Sizes are encoded as for mmap. MFD_HUGE_64KB is 16 << 26, or 0x40000000: it has one bit set, yet
// it is still a field value, and MFD_HUGE_2MB contains that same bit.
constexpr std::string_view kMemfdFlags = "Linux memory:memfd flags";
// The same twelve sizes appear under mmap, memfd and shmget, so a size added to one list most
// likely belongs in the other two.
constexpr std::string_view kShmgetFlags = "Linux memory:shmget flags";
constexpr std::string_view kEpollEvents = "Linux events:epoll events";

// Bit 26 is also the lowest bit of the huge page size field, so MAP_UNINITIALIZED cannot be told
// from an odd size code by that bit alone: MAP_HUGE_2MB (code 21) has it set, MAP_HUGE_16MB (code
// 24) has not. The assertion stops the build if the header ever moves the flag. It needs no
// parentheses, since << binds tighter than ==.
static_assert(MAP_UNINITIALIZED == 1 << 26, "mmap flags: MAP_UNINITIALIZED shares bit 26");
} // namespace

// The result is a new vector on each call, built from the list in the order written. The section
// names are views of string literals, which live as long as the program, so a view of one stays
// valid after the return.
std::vector<THeaderConstant> KernelHeaderConstants() {
    // Single-bit flags of a register come first, in bit order. X86_EFLAGS_IOPL stands apart at the
    // end because it is a two-bit field, 3 << 12 or 0x3000, between OF at bit 11 and NT at bit 14;
    // a privilege level of 1 sets just part of it.
    return {
        // The C library has no single-bit names for these: its O_LARGEFILE is 0 on 64-bit, yet
        // the kernel sets the bit and reports it in /proc/<pid>/fdinfo.
        FLAGMILL_HEADER_CONSTANT(kOpenFlagsSection, O_LARGEFILE),
        FLAGMILL_HEADER_CONSTANT(kOpenFlagsSection, __O_SYNC),
        FLAGMILL_HEADER_CONSTANT(kOpenFlagsSection, __O_TMPFILE),

        FLAGMILL_HEADER_CONSTANT(kInterfaceFlagsSection, IFF_LOWER_UP),
        FLAGMILL_HEADER_CONSTANT(kInterfaceFlagsSection, IFF_DORMANT),
        FLAGMILL_HEADER_CONSTANT(kInterfaceFlagsSection, IFF_ECHO),

        FLAGMILL_HEADER_CONSTANT(kEflags, X86_EFLAGS_CF),
        FLAGMILL_HEADER_CONSTANT(kEflags, X86_EFLAGS_FIXED),
        FLAGMILL_HEADER_CONSTANT(kEflags, X86_EFLAGS_PF),
        FLAGMILL_HEADER_CONSTANT(kEflags, X86_EFLAGS_AF),
        FLAGMILL_HEADER_CONSTANT(kEflags, X86_EFLAGS_ZF),
        FLAGMILL_HEADER_CONSTANT(kEflags, X86_EFLAGS_SF),
        FLAGMILL_HEADER_CONSTANT(kEflags, X86_EFLAGS_TF),
        FLAGMILL_HEADER_CONSTANT(kEflags, X86_EFLAGS_IF),
        FLAGMILL_HEADER_CONSTANT(kEflags, X86_EFLAGS_DF),
        FLAGMILL_HEADER_CONSTANT(kEflags, X86_EFLAGS_OF),
        FLAGMILL_HEADER_CONSTANT(kEflags, X86_EFLAGS_NT),
        FLAGMILL_HEADER_CONSTANT(kEflags, X86_EFLAGS_RF),
        FLAGMILL_HEADER_CONSTANT(kEflags, X86_EFLAGS_VM),
        FLAGMILL_HEADER_CONSTANT(kEflags, X86_EFLAGS_AC),
        FLAGMILL_HEADER_CONSTANT(kEflags, X86_EFLAGS_VIF),
        FLAGMILL_HEADER_CONSTANT(kEflags, X86_EFLAGS_VIP),
        FLAGMILL_HEADER_CONSTANT(kEflags, X86_EFLAGS_ID),

        FLAGMILL_HEADER_CONSTANT(kCr0, X86_CR0_PE),
        FLAGMILL_HEADER_CONSTANT(kCr0, X86_CR0_MP),
        FLAGMILL_HEADER_CONSTANT(kCr0, X86_CR0_EM),
        FLAGMILL_HEADER_CONSTANT(kCr0, X86_CR0_TS),
        FLAGMILL_HEADER_CONSTANT(kCr0, X86_CR0_ET),
        FLAGMILL_HEADER_CONSTANT(kCr0, X86_CR0_NE),
        FLAGMILL_HEADER_CONSTANT(kCr0, X86_CR0_WP),
        FLAGMILL_HEADER_CONSTANT(kCr0, X86_CR0_AM),
        FLAGMILL_HEADER_CONSTANT(kCr0, X86_CR0_NW),
        FLAGMILL_HEADER_CONSTANT(kCr0, X86_CR0_CD),
        FLAGMILL_HEADER_CONSTANT(kCr0, X86_CR0_PG),

        FLAGMILL_HEADER_CONSTANT(kCr3, X86_CR3_PWT),
        FLAGMILL_HEADER_CONSTANT(kCr3, X86_CR3_PCD),

        FLAGMILL_HEADER_CONSTANT(kCr4, X86_CR4_VME),
        FLAGMILL_HEADER_CONSTANT(kCr4, X86_CR4_PVI),
        FLAGMILL_HEADER_CONSTANT(kCr4, X86_CR4_TSD),
        FLAGMILL_HEADER_CONSTANT(kCr4, X86_CR4_DE),
        FLAGMILL_HEADER_CONSTANT(kCr4, X86_CR4_PSE),
        FLAGMILL_HEADER_CONSTANT(kCr4, X86_CR4_PAE),
        FLAGMILL_HEADER_CONSTANT(kCr4, X86_CR4_MCE),
        FLAGMILL_HEADER_CONSTANT(kCr4, X86_CR4_PGE),
        FLAGMILL_HEADER_CONSTANT(kCr4, X86_CR4_PCE),
        FLAGMILL_HEADER_CONSTANT(kCr4, X86_CR4_OSFXSR),
        FLAGMILL_HEADER_CONSTANT(kCr4, X86_CR4_OSXMMEXCPT),
        FLAGMILL_HEADER_CONSTANT(kCr4, X86_CR4_UMIP),
        FLAGMILL_HEADER_CONSTANT(kCr4, X86_CR4_LA57),
        FLAGMILL_HEADER_CONSTANT(kCr4, X86_CR4_VMXE),
        FLAGMILL_HEADER_CONSTANT(kCr4, X86_CR4_SMXE),
        FLAGMILL_HEADER_CONSTANT(kCr4, X86_CR4_FSGSBASE),
        FLAGMILL_HEADER_CONSTANT(kCr4, X86_CR4_PCIDE),
        FLAGMILL_HEADER_CONSTANT(kCr4, X86_CR4_OSXSAVE),
        FLAGMILL_HEADER_CONSTANT(kCr4, X86_CR4_SMEP),
        FLAGMILL_HEADER_CONSTANT(kCr4, X86_CR4_SMAP),
        FLAGMILL_HEADER_CONSTANT(kCr4, X86_CR4_PKE),
        FLAGMILL_HEADER_CONSTANT(kCr4, X86_CR4_CET),

        // The C library names neither PROT_SEM nor the huge page sizes.
        FLAGMILL_HEADER_CONSTANT(kMmapProt, PROT_SEM),
        FLAGMILL_HEADER_CONSTANT(kMmapFlags, MAP_HUGE_64KB),
        FLAGMILL_HEADER_CONSTANT(kMmapFlags, MAP_HUGE_512KB),
        FLAGMILL_HEADER_CONSTANT(kMmapFlags, MAP_HUGE_1MB),
        FLAGMILL_HEADER_CONSTANT(kMmapFlags, MAP_HUGE_2MB),
        FLAGMILL_HEADER_CONSTANT(kMmapFlags, MAP_HUGE_8MB),
        FLAGMILL_HEADER_CONSTANT(kMmapFlags, MAP_HUGE_16MB),
        FLAGMILL_HEADER_CONSTANT(kMmapFlags, MAP_HUGE_32MB),
        FLAGMILL_HEADER_CONSTANT(kMmapFlags, MAP_HUGE_256MB),
        FLAGMILL_HEADER_CONSTANT(kMmapFlags, MAP_HUGE_512MB),
        FLAGMILL_HEADER_CONSTANT(kMmapFlags, MAP_HUGE_1GB),
        FLAGMILL_HEADER_CONSTANT(kMmapFlags, MAP_HUGE_2GB),
        FLAGMILL_HEADER_CONSTANT(kMmapFlags, MAP_HUGE_16GB),
        FLAGMILL_HEADER_CONSTANT(kMemfdFlags, MFD_HUGE_64KB),
        FLAGMILL_HEADER_CONSTANT(kMemfdFlags, MFD_HUGE_512KB),
        FLAGMILL_HEADER_CONSTANT(kMemfdFlags, MFD_HUGE_1MB),
        FLAGMILL_HEADER_CONSTANT(kMemfdFlags, MFD_HUGE_2MB),
        FLAGMILL_HEADER_CONSTANT(kMemfdFlags, MFD_HUGE_8MB),
        FLAGMILL_HEADER_CONSTANT(kMemfdFlags, MFD_HUGE_16MB),
        FLAGMILL_HEADER_CONSTANT(kMemfdFlags, MFD_HUGE_32MB),
        FLAGMILL_HEADER_CONSTANT(kMemfdFlags, MFD_HUGE_256MB),
        FLAGMILL_HEADER_CONSTANT(kMemfdFlags, MFD_HUGE_512MB),
        FLAGMILL_HEADER_CONSTANT(kMemfdFlags, MFD_HUGE_1GB),
        FLAGMILL_HEADER_CONSTANT(kMemfdFlags, MFD_HUGE_2GB),
        FLAGMILL_HEADER_CONSTANT(kMemfdFlags, MFD_HUGE_16GB),
        FLAGMILL_HEADER_CONSTANT(kShmgetFlags, SHM_HUGE_64KB),
        FLAGMILL_HEADER_CONSTANT(kShmgetFlags, SHM_HUGE_512KB),
        FLAGMILL_HEADER_CONSTANT(kShmgetFlags, SHM_HUGE_1MB),
        FLAGMILL_HEADER_CONSTANT(kShmgetFlags, SHM_HUGE_2MB),
        FLAGMILL_HEADER_CONSTANT(kShmgetFlags, SHM_HUGE_8MB),
        FLAGMILL_HEADER_CONSTANT(kShmgetFlags, SHM_HUGE_16MB),
        FLAGMILL_HEADER_CONSTANT(kShmgetFlags, SHM_HUGE_32MB),
        FLAGMILL_HEADER_CONSTANT(kShmgetFlags, SHM_HUGE_256MB),
        FLAGMILL_HEADER_CONSTANT(kShmgetFlags, SHM_HUGE_512MB),
        FLAGMILL_HEADER_CONSTANT(kShmgetFlags, SHM_HUGE_1GB),
        FLAGMILL_HEADER_CONSTANT(kShmgetFlags, SHM_HUGE_2GB),
        FLAGMILL_HEADER_CONSTANT(kShmgetFlags, SHM_HUGE_16GB),

        FLAGMILL_HEADER_CONSTANT(kEpollEvents, EPOLLNVAL),

        FLAGMILL_HEADER_CONSTANT(kEflags, X86_EFLAGS_IOPL),
    };
}

} // namespace flagmill
