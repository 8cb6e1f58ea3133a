// Memory policies and userfaultfd.
#include <linux/mempolicy.h>
#include <linux/userfaultfd.h>

#include "tests/examples/HeaderConstants.h"

namespace flagmill {

namespace {
// A mode is a number and not a set of bits: MPOL_INTERLEAVE is 3, which isn't MPOL_PREFERRED (1)
// with MPOL_BIND (2). Hence the modes are listed as values and the MPOL_F_ names, at bits 13 to
// 15, as constants. Both parts share one word: MPOL_BIND | MPOL_F_STATIC_NODES is 0x8002.
constexpr std::string_view kMempolicyMode = "Linux memory:mempolicy";
constexpr std::string_view kUffdContinueMode = "Linux memory:uffd continue";
// The bits are the reverse of those for write protection: here DONTWAKE is 1 and WP is 2, while in
// kUffdWpMode's set WP is 1 and DONTWAKE is 2. The sets can't be merged.
constexpr std::string_view kUffdCopyMode = "Linux memory:uffd copy";
constexpr std::string_view kUffdFeatures = "Linux memory:uffd features";
// The header gives ioctl numbers, and the kernel reports them as bits of a 64-bit word, so
// _UFFDIO_COPY, number 3, is the bit 1 << 3 = 0x8. This set is the low half, hence the base of 0.
// UFFD_API_RANGE_IOCTLS joins numbers 2, 3, 4, 6 and 7: 0x4 + 0x8 + 0x10 + 0x40 + 0x80 = 0xDC.
constexpr std::string_view kUffdIoctls031 = "Linux memory:uffd ioctls 0-31";
// The high half of the same word, counted from 32: _UFFDIO_API is number 63, so it is bit 63 - 32
// = 31 here.
constexpr std::string_view kUffdIoctls3263 = "Linux memory:uffd ioctls 32-63";
constexpr std::string_view kUffdPagefaultFlags = "Linux memory:uffd pagefault";
// A registration may join several modes, so 3 is MISSING with WP.
constexpr std::string_view kUffdRegisterMode = "Linux memory:uffd register";
constexpr std::string_view kUffdWpMode = "Linux memory:uffd wp";
constexpr std::string_view kUffdZeropageMode = "Linux memory:uffd zeropage";
constexpr std::string_view kUserfaultfdFlags = "Linux memory:userfaultfd";
} // namespace

// UFFD_API_RANGE_IOCTLS is the one entry given with an expected number, because its value depends
// on the headers' age.
std::vector<THeaderConstant> KernelMemoryHeaderConstants() {
    // The last argument of the bit-number entries must match the half their set describes: 0 for
    // bits 0-31 and 32 for bits 32-63.
    return {
        FLAGMILL_HEADER_VALUE(kMempolicyMode, MPOL_DEFAULT),
        FLAGMILL_HEADER_VALUE(kMempolicyMode, MPOL_PREFERRED),
        FLAGMILL_HEADER_VALUE(kMempolicyMode, MPOL_BIND),
        FLAGMILL_HEADER_VALUE(kMempolicyMode, MPOL_INTERLEAVE),
        FLAGMILL_HEADER_VALUE(kMempolicyMode, MPOL_LOCAL),
        FLAGMILL_HEADER_VALUE(kMempolicyMode, MPOL_PREFERRED_MANY),
        FLAGMILL_HEADER_CONSTANT(kMempolicyMode, MPOL_F_NUMA_BALANCING),
        FLAGMILL_HEADER_CONSTANT(kMempolicyMode, MPOL_F_RELATIVE_NODES),
        FLAGMILL_HEADER_CONSTANT(kMempolicyMode, MPOL_F_STATIC_NODES),

        FLAGMILL_HEADER_CONSTANT(kUffdContinueMode, UFFDIO_CONTINUE_MODE_DONTWAKE),

        FLAGMILL_HEADER_CONSTANT(kUffdCopyMode, UFFDIO_COPY_MODE_DONTWAKE),
        FLAGMILL_HEADER_CONSTANT(kUffdCopyMode, UFFDIO_COPY_MODE_WP),

        FLAGMILL_HEADER_CONSTANT(kUffdFeatures, UFFD_FEATURE_PAGEFAULT_FLAG_WP),
        FLAGMILL_HEADER_CONSTANT(kUffdFeatures, UFFD_FEATURE_EVENT_FORK),
        FLAGMILL_HEADER_CONSTANT(kUffdFeatures, UFFD_FEATURE_EVENT_REMAP),
        FLAGMILL_HEADER_CONSTANT(kUffdFeatures, UFFD_FEATURE_EVENT_REMOVE),
        FLAGMILL_HEADER_CONSTANT(kUffdFeatures, UFFD_FEATURE_MISSING_HUGETLBFS),
        FLAGMILL_HEADER_CONSTANT(kUffdFeatures, UFFD_FEATURE_MISSING_SHMEM),
        FLAGMILL_HEADER_CONSTANT(kUffdFeatures, UFFD_FEATURE_EVENT_UNMAP),
        FLAGMILL_HEADER_CONSTANT(kUffdFeatures, UFFD_FEATURE_SIGBUS),
        FLAGMILL_HEADER_CONSTANT(kUffdFeatures, UFFD_FEATURE_THREAD_ID),
        FLAGMILL_HEADER_CONSTANT(kUffdFeatures, UFFD_FEATURE_MINOR_HUGETLBFS),
        FLAGMILL_HEADER_CONSTANT(kUffdFeatures, UFFD_FEATURE_MINOR_SHMEM),
        FLAGMILL_HEADER_CONSTANT(kUffdFeatures, UFFD_FEATURE_EXACT_ADDRESS),
        FLAGMILL_HEADER_CONSTANT(kUffdFeatures, UFFD_FEATURE_WP_HUGETLBFS_SHMEM),

        FLAGMILL_HEADER_BIT_NUMBER(kUffdIoctls031, _UFFDIO_REGISTER, 0),
        FLAGMILL_HEADER_BIT_NUMBER(kUffdIoctls031, _UFFDIO_UNREGISTER, 0),
        FLAGMILL_HEADER_BIT_NUMBER(kUffdIoctls031, _UFFDIO_WAKE, 0),
        FLAGMILL_HEADER_BIT_NUMBER(kUffdIoctls031, _UFFDIO_COPY, 0),
        FLAGMILL_HEADER_BIT_NUMBER(kUffdIoctls031, _UFFDIO_ZEROPAGE, 0),
        FLAGMILL_HEADER_BIT_NUMBER(kUffdIoctls031, _UFFDIO_WRITEPROTECT, 0),
        FLAGMILL_HEADER_BIT_NUMBER(kUffdIoctls031, _UFFDIO_CONTINUE, 0),
        // Later kernels add _UFFDIO_POISON and _UFFDIO_MOVE to it.
        FLAGMILL_HEADER_GROWING_VALUE(kUffdIoctls031, UFFD_API_RANGE_IOCTLS, 0xDC),

        FLAGMILL_HEADER_BIT_NUMBER(kUffdIoctls3263, _UFFDIO_API, 32),

        FLAGMILL_HEADER_CONSTANT(kUffdPagefaultFlags, UFFD_PAGEFAULT_FLAG_WRITE),
        FLAGMILL_HEADER_CONSTANT(kUffdPagefaultFlags, UFFD_PAGEFAULT_FLAG_WP),
        FLAGMILL_HEADER_CONSTANT(kUffdPagefaultFlags, UFFD_PAGEFAULT_FLAG_MINOR),

        FLAGMILL_HEADER_CONSTANT(kUffdRegisterMode, UFFDIO_REGISTER_MODE_MISSING),
        FLAGMILL_HEADER_CONSTANT(kUffdRegisterMode, UFFDIO_REGISTER_MODE_WP),
        FLAGMILL_HEADER_CONSTANT(kUffdRegisterMode, UFFDIO_REGISTER_MODE_MINOR),

        FLAGMILL_HEADER_CONSTANT(kUffdWpMode, UFFDIO_WRITEPROTECT_MODE_WP),
        FLAGMILL_HEADER_CONSTANT(kUffdWpMode, UFFDIO_WRITEPROTECT_MODE_DONTWAKE),

        FLAGMILL_HEADER_CONSTANT(kUffdZeropageMode, UFFDIO_ZEROPAGE_MODE_DONTWAKE),

        FLAGMILL_HEADER_CONSTANT(kUserfaultfdFlags, UFFD_USER_MODE_ONLY),
    };
}

} // namespace flagmill
