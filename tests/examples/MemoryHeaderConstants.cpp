// Memory: the C library's mapping and shared memory headers, and the kernel's page flag and memory
// policy headers.
#include <linux/kernel-page-flags.h>
#include <linux/mempolicy.h>
#include <sys/ipc.h>
#include <sys/mman.h>
#include <sys/shm.h>

#include "tests/examples/HeaderConstants.h"

namespace flagmill {

namespace {
// MREMAP_FIXED (2) and MREMAP_DONTUNMAP (4) are only accepted together with MREMAP_MAYMOVE (1), so
// valid calls show them as 3 and 5 or more.
constexpr std::string_view kMremapFlags = "Linux memory:mremap flags";
// The flags combine by OR: 0x3 is MFD_CLOEXEC with MFD_ALLOW_SEALING.
constexpr std::string_view kMemfdFlags = "Linux memory:memfd flags";
// Both bits take rights away, so 0 means full access and 3 denies reads and writes alike.
constexpr std::string_view kPkeyRights = "Linux memory:pkey rights";
// SHM_R and SHM_W are the owner's permission bits, 0400 and 0200 in octal, and share the argument
// with the IPC flags. A request of IPC_CREAT | 0600 is 0x200 | 0x180 = 0x380 and names three
// entries.
constexpr std::string_view kShmgetFlags = "Linux memory:shmget flags";
// SHM_RDONLY has the same value as SHM_NORESERVE in the shmget set, 0x1000, so a number can only
// be named once the category is known.
constexpr std::string_view kShmatFlags = "Linux memory:shmat flags";
// The header defines these as bit positions, not masks, which is why they go through
// FLAGMILL_HEADER_BIT_NUMBER. KPF_DIRTY is 4, so it is seen in a page flags word as 1 << 4 = 0x10.
// Read as a mask, 4 would point at KPF_REFERENCED, whose position is 2.
constexpr std::string_view kKpageflags = "Linux memory:kpageflags";
// MPOL_MF_MOVE (2) and MPOL_MF_MOVE_ALL (4) are separate bits; neither value contains the other.
constexpr std::string_view kMbindFlags = "Linux memory:mbind flags";
// These reuse the low bits of the mbind set: 1 is MPOL_F_NODE here and MPOL_MF_STRICT there.
// MPOL_F_NODE | MPOL_F_ADDR, 3, asks for the node that holds an address.
constexpr std::string_view kGetMempolicyFlags = "Linux memory:get_mempolicy flags";
} // namespace

// Gathers constants from C library and kernel headers into one vector, built anew for each caller.
// The two macros mark how the header states a constant: as a ready value, or as a bit position.
std::vector<THeaderConstant> MemoryHeaderConstants() {
    // Here each category forms one unbroken run. A new page flag belongs with the KPF_ entries and
    // needs the bit number macro, while the other sets take values as they stand.
    return {
        FLAGMILL_HEADER_CONSTANT(kMremapFlags, MREMAP_MAYMOVE),
        FLAGMILL_HEADER_CONSTANT(kMremapFlags, MREMAP_FIXED),
        FLAGMILL_HEADER_CONSTANT(kMremapFlags, MREMAP_DONTUNMAP),

        FLAGMILL_HEADER_CONSTANT(kMemfdFlags, MFD_CLOEXEC),
        FLAGMILL_HEADER_CONSTANT(kMemfdFlags, MFD_ALLOW_SEALING),
        FLAGMILL_HEADER_CONSTANT(kMemfdFlags, MFD_HUGETLB),

        FLAGMILL_HEADER_CONSTANT(kPkeyRights, PKEY_DISABLE_ACCESS),
        FLAGMILL_HEADER_CONSTANT(kPkeyRights, PKEY_DISABLE_WRITE),

        FLAGMILL_HEADER_CONSTANT(kShmgetFlags, SHM_W),
        FLAGMILL_HEADER_CONSTANT(kShmgetFlags, SHM_R),
        FLAGMILL_HEADER_CONSTANT(kShmgetFlags, IPC_CREAT),
        FLAGMILL_HEADER_CONSTANT(kShmgetFlags, IPC_EXCL),
        FLAGMILL_HEADER_CONSTANT(kShmgetFlags, SHM_HUGETLB),
        FLAGMILL_HEADER_CONSTANT(kShmgetFlags, SHM_NORESERVE),

        FLAGMILL_HEADER_CONSTANT(kShmatFlags, SHM_RDONLY),
        FLAGMILL_HEADER_CONSTANT(kShmatFlags, SHM_RND),
        FLAGMILL_HEADER_CONSTANT(kShmatFlags, SHM_REMAP),
        FLAGMILL_HEADER_CONSTANT(kShmatFlags, SHM_EXEC),

        FLAGMILL_HEADER_BIT_NUMBER(kKpageflags, KPF_LOCKED, 0),
        FLAGMILL_HEADER_BIT_NUMBER(kKpageflags, KPF_ERROR, 0),
        FLAGMILL_HEADER_BIT_NUMBER(kKpageflags, KPF_REFERENCED, 0),
        FLAGMILL_HEADER_BIT_NUMBER(kKpageflags, KPF_UPTODATE, 0),
        FLAGMILL_HEADER_BIT_NUMBER(kKpageflags, KPF_DIRTY, 0),
        FLAGMILL_HEADER_BIT_NUMBER(kKpageflags, KPF_LRU, 0),
        FLAGMILL_HEADER_BIT_NUMBER(kKpageflags, KPF_ACTIVE, 0),
        FLAGMILL_HEADER_BIT_NUMBER(kKpageflags, KPF_SLAB, 0),
        FLAGMILL_HEADER_BIT_NUMBER(kKpageflags, KPF_WRITEBACK, 0),
        FLAGMILL_HEADER_BIT_NUMBER(kKpageflags, KPF_RECLAIM, 0),
        FLAGMILL_HEADER_BIT_NUMBER(kKpageflags, KPF_BUDDY, 0),
        FLAGMILL_HEADER_BIT_NUMBER(kKpageflags, KPF_MMAP, 0),
        FLAGMILL_HEADER_BIT_NUMBER(kKpageflags, KPF_ANON, 0),
        FLAGMILL_HEADER_BIT_NUMBER(kKpageflags, KPF_SWAPCACHE, 0),
        FLAGMILL_HEADER_BIT_NUMBER(kKpageflags, KPF_SWAPBACKED, 0),
        FLAGMILL_HEADER_BIT_NUMBER(kKpageflags, KPF_COMPOUND_HEAD, 0),
        FLAGMILL_HEADER_BIT_NUMBER(kKpageflags, KPF_COMPOUND_TAIL, 0),
        FLAGMILL_HEADER_BIT_NUMBER(kKpageflags, KPF_HUGE, 0),
        FLAGMILL_HEADER_BIT_NUMBER(kKpageflags, KPF_UNEVICTABLE, 0),
        FLAGMILL_HEADER_BIT_NUMBER(kKpageflags, KPF_HWPOISON, 0),
        FLAGMILL_HEADER_BIT_NUMBER(kKpageflags, KPF_NOPAGE, 0),
        FLAGMILL_HEADER_BIT_NUMBER(kKpageflags, KPF_KSM, 0),
        FLAGMILL_HEADER_BIT_NUMBER(kKpageflags, KPF_THP, 0),
        FLAGMILL_HEADER_BIT_NUMBER(kKpageflags, KPF_OFFLINE, 0),
        FLAGMILL_HEADER_BIT_NUMBER(kKpageflags, KPF_ZERO_PAGE, 0),
        FLAGMILL_HEADER_BIT_NUMBER(kKpageflags, KPF_IDLE, 0),
        FLAGMILL_HEADER_BIT_NUMBER(kKpageflags, KPF_PGTABLE, 0),

        FLAGMILL_HEADER_CONSTANT(kMbindFlags, MPOL_MF_STRICT),
        FLAGMILL_HEADER_CONSTANT(kMbindFlags, MPOL_MF_MOVE),
        FLAGMILL_HEADER_CONSTANT(kMbindFlags, MPOL_MF_MOVE_ALL),
        FLAGMILL_HEADER_CONSTANT(kMbindFlags, MPOL_MF_LAZY),

        FLAGMILL_HEADER_CONSTANT(kGetMempolicyFlags, MPOL_F_NODE),
        FLAGMILL_HEADER_CONSTANT(kGetMempolicyFlags, MPOL_F_ADDR),

        FLAGMILL_HEADER_CONSTANT(kGetMempolicyFlags, MPOL_F_MEMS_ALLOWED),
    };
}

} // namespace flagmill
