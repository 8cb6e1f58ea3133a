// The kernel's file, file system and mount API headers of the newer groups.
#include <linux/close_range.h>
#include <linux/falloc.h>
#include <linux/fiemap.h>
#include <linux/fs.h>
#include <linux/fscrypt.h>
#include <linux/mount.h>
#include <linux/quota.h>

#include "tests/examples/HeaderConstants.h"

namespace flagmill {

namespace {
// The two names are bits 1 and 2, so the word starts at 0x2 and bit 0 has no entry.
constexpr std::string_view kCloseRangeFlags = "Linux files:close_range flags";
// Most of these bits select an operation, while FALLOC_FL_KEEP_SIZE modifies one. Punching a hole
// requires it, so such a call passes 0x2 | 0x1 = 0x3; the entries still hold each bit alone.
constexpr std::string_view kFallocateMode = "Linux files:fallocate mode";
// The bits are not contiguous: after FIEMAP_EXTENT_ENCODED at 0x8 the next is
// FIEMAP_EXTENT_DATA_ENCRYPTED at 0x80. A position in the list therefore can't stand in for a bit
// number.
constexpr std::string_view kFIEMAPExtentFlags = "Linux files:FIEMAP extent flags";
// These bits are the request for the whole mapping; the extent flags above are what comes back for
// each extent, in a separate word.
constexpr std::string_view kFIEMAPFlags = "Linux files:FIEMAP flags";
// The lowest two bits are a padding field with mask 0x3, whose values 0, 1, 2 and 3 stand for
// padding to 4, 8, 16 and 32 bytes. The number in a name is thus not its value, and the name for
// 32 equals the mask. Single bits follow from 0x4 upwards.
constexpr std::string_view kFscryptPolicyFlags = "Linux files:fscrypt policy flags";
// These look like the inode flags FS_..._FL but are numbered differently: immutable is 0x8 here
// and 0x10 there, where 0x10 here means append. Mixing the prefixes would compile and give the
// wrong bit. FS_XFLAG_HASATTR stands apart from the others at bit 31.
constexpr std::string_view kFsxXflags = "Linux files:fsx_xflags";
// The header builds these from bit numbers 0 and 16, so the values are 0x1 and 0x10000.
constexpr std::string_view kQuotaInfoFlags = "Linux files:quota info flags";
// This word says which members of the quota information structure hold data, so IIF_FLAGS marks
// the flags member as filled in and is not itself one of the flags above. IIF_ALL is 0x1 | 0x2 |
// 0x4 = 0x7.
constexpr std::string_view kQuotaInfoValid = "Linux files:quota info valid";
// Block and inode bits alternate, so each combined name picks a pair: limits 0x1 | 0x4 = 0x5,
// usage 0x2 | 0x8 = 0xA, times 0x10 | 0x20 = 0x30.
constexpr std::string_view kQuotaValid = "Linux files:quota valid";
// These apply to a single preadv2() or pwritev2() call, and their numbers are unrelated to the O_
// flags of similar names that apply to an open file.
constexpr std::string_view kRWFFlags = "Linux files:RWF flags";
// The close-on-exec bit of this call, like those of fsopen and fspick below, is 0x1 and not
// O_CLOEXEC, unlike OPEN_TREE_CLOEXEC, which is.
constexpr std::string_view kFsmountFlags = "Linux mounts:fsmount flags";
constexpr std::string_view kFsopenFlags = "Linux mounts:fsopen flags";
constexpr std::string_view kFspickFlags = "Linux mounts:fspick flags";
// The F_ names govern the source path and the T_ names the target path, with the same three
// choices four bits higher: F_EMPTY_PATH is 0x4 and T_EMPTY_PATH is 0x40. A mistaken letter
// compiles and acts on the other path.
constexpr std::string_view kMoveMountFlags = "Linux mounts:move_mount flags";
} // namespace

// Both this table and the one for files and mounts read <linux/fs.h> and <linux/mount.h>, but
// their section texts differ, so entries of the two don't collide when they are put in one table.
std::vector<THeaderConstant> KernelFileSystemHeaderConstants() {
    // The VALUE form marks the padding field and the combined quota names; the rest are single
    // bits. A new entry needs its header included above, since the macro evaluates the name where
    // it stands.
    return {
        FLAGMILL_HEADER_CONSTANT(kCloseRangeFlags, CLOSE_RANGE_UNSHARE),
        FLAGMILL_HEADER_CONSTANT(kCloseRangeFlags, CLOSE_RANGE_CLOEXEC),

        FLAGMILL_HEADER_CONSTANT(kFallocateMode, FALLOC_FL_KEEP_SIZE),
        FLAGMILL_HEADER_CONSTANT(kFallocateMode, FALLOC_FL_PUNCH_HOLE),
        FLAGMILL_HEADER_CONSTANT(kFallocateMode, FALLOC_FL_NO_HIDE_STALE),
        FLAGMILL_HEADER_CONSTANT(kFallocateMode, FALLOC_FL_COLLAPSE_RANGE),
        FLAGMILL_HEADER_CONSTANT(kFallocateMode, FALLOC_FL_ZERO_RANGE),
        FLAGMILL_HEADER_CONSTANT(kFallocateMode, FALLOC_FL_INSERT_RANGE),
        FLAGMILL_HEADER_CONSTANT(kFallocateMode, FALLOC_FL_UNSHARE_RANGE),

        FLAGMILL_HEADER_CONSTANT(kFIEMAPExtentFlags, FIEMAP_EXTENT_LAST),
        FLAGMILL_HEADER_CONSTANT(kFIEMAPExtentFlags, FIEMAP_EXTENT_UNKNOWN),
        FLAGMILL_HEADER_CONSTANT(kFIEMAPExtentFlags, FIEMAP_EXTENT_DELALLOC),
        FLAGMILL_HEADER_CONSTANT(kFIEMAPExtentFlags, FIEMAP_EXTENT_ENCODED),
        FLAGMILL_HEADER_CONSTANT(kFIEMAPExtentFlags, FIEMAP_EXTENT_DATA_ENCRYPTED),
        FLAGMILL_HEADER_CONSTANT(kFIEMAPExtentFlags, FIEMAP_EXTENT_NOT_ALIGNED),
        FLAGMILL_HEADER_CONSTANT(kFIEMAPExtentFlags, FIEMAP_EXTENT_DATA_INLINE),
        FLAGMILL_HEADER_CONSTANT(kFIEMAPExtentFlags, FIEMAP_EXTENT_DATA_TAIL),
        FLAGMILL_HEADER_CONSTANT(kFIEMAPExtentFlags, FIEMAP_EXTENT_UNWRITTEN),
        FLAGMILL_HEADER_CONSTANT(kFIEMAPExtentFlags, FIEMAP_EXTENT_MERGED),
        FLAGMILL_HEADER_CONSTANT(kFIEMAPExtentFlags, FIEMAP_EXTENT_SHARED),

        FLAGMILL_HEADER_CONSTANT(kFIEMAPFlags, FIEMAP_FLAG_SYNC),
        FLAGMILL_HEADER_CONSTANT(kFIEMAPFlags, FIEMAP_FLAG_XATTR),
        FLAGMILL_HEADER_CONSTANT(kFIEMAPFlags, FIEMAP_FLAG_CACHE),

        FLAGMILL_HEADER_VALUE(kFscryptPolicyFlags, FSCRYPT_POLICY_FLAGS_PAD_MASK),
        FLAGMILL_HEADER_VALUE(kFscryptPolicyFlags, FSCRYPT_POLICY_FLAGS_PAD_4),
        FLAGMILL_HEADER_VALUE(kFscryptPolicyFlags, FSCRYPT_POLICY_FLAGS_PAD_8),
        FLAGMILL_HEADER_VALUE(kFscryptPolicyFlags, FSCRYPT_POLICY_FLAGS_PAD_16),
        FLAGMILL_HEADER_VALUE(kFscryptPolicyFlags, FSCRYPT_POLICY_FLAGS_PAD_32),
        FLAGMILL_HEADER_CONSTANT(kFscryptPolicyFlags, FSCRYPT_POLICY_FLAG_DIRECT_KEY),
        FLAGMILL_HEADER_CONSTANT(kFscryptPolicyFlags, FSCRYPT_POLICY_FLAG_IV_INO_LBLK_64),
        FLAGMILL_HEADER_CONSTANT(kFscryptPolicyFlags, FSCRYPT_POLICY_FLAG_IV_INO_LBLK_32),

        FLAGMILL_HEADER_CONSTANT(kFsxXflags, FS_XFLAG_REALTIME),
        FLAGMILL_HEADER_CONSTANT(kFsxXflags, FS_XFLAG_PREALLOC),
        FLAGMILL_HEADER_CONSTANT(kFsxXflags, FS_XFLAG_IMMUTABLE),
        FLAGMILL_HEADER_CONSTANT(kFsxXflags, FS_XFLAG_APPEND),
        FLAGMILL_HEADER_CONSTANT(kFsxXflags, FS_XFLAG_SYNC),
        FLAGMILL_HEADER_CONSTANT(kFsxXflags, FS_XFLAG_NOATIME),
        FLAGMILL_HEADER_CONSTANT(kFsxXflags, FS_XFLAG_NODUMP),
        FLAGMILL_HEADER_CONSTANT(kFsxXflags, FS_XFLAG_RTINHERIT),
        FLAGMILL_HEADER_CONSTANT(kFsxXflags, FS_XFLAG_PROJINHERIT),
        FLAGMILL_HEADER_CONSTANT(kFsxXflags, FS_XFLAG_NOSYMLINKS),
        FLAGMILL_HEADER_CONSTANT(kFsxXflags, FS_XFLAG_EXTSIZE),
        FLAGMILL_HEADER_CONSTANT(kFsxXflags, FS_XFLAG_EXTSZINHERIT),
        FLAGMILL_HEADER_CONSTANT(kFsxXflags, FS_XFLAG_NODEFRAG),
        FLAGMILL_HEADER_CONSTANT(kFsxXflags, FS_XFLAG_FILESTREAM),
        FLAGMILL_HEADER_CONSTANT(kFsxXflags, FS_XFLAG_DAX),
        FLAGMILL_HEADER_CONSTANT(kFsxXflags, FS_XFLAG_COWEXTSIZE),
        FLAGMILL_HEADER_CONSTANT(kFsxXflags, FS_XFLAG_HASATTR),

        FLAGMILL_HEADER_CONSTANT(kQuotaInfoFlags, DQF_ROOT_SQUASH),
        FLAGMILL_HEADER_CONSTANT(kQuotaInfoFlags, DQF_SYS_FILE),

        FLAGMILL_HEADER_CONSTANT(kQuotaInfoValid, IIF_BGRACE),
        FLAGMILL_HEADER_CONSTANT(kQuotaInfoValid, IIF_IGRACE),
        FLAGMILL_HEADER_CONSTANT(kQuotaInfoValid, IIF_FLAGS),
        FLAGMILL_HEADER_VALUE(kQuotaInfoValid, IIF_ALL),

        FLAGMILL_HEADER_CONSTANT(kQuotaValid, QIF_BLIMITS),
        FLAGMILL_HEADER_CONSTANT(kQuotaValid, QIF_SPACE),
        FLAGMILL_HEADER_CONSTANT(kQuotaValid, QIF_ILIMITS),
        FLAGMILL_HEADER_CONSTANT(kQuotaValid, QIF_INODES),
        FLAGMILL_HEADER_CONSTANT(kQuotaValid, QIF_BTIME),
        FLAGMILL_HEADER_CONSTANT(kQuotaValid, QIF_ITIME),
        FLAGMILL_HEADER_VALUE(kQuotaValid, QIF_LIMITS),
        FLAGMILL_HEADER_VALUE(kQuotaValid, QIF_USAGE),
        FLAGMILL_HEADER_VALUE(kQuotaValid, QIF_TIMES),

        FLAGMILL_HEADER_CONSTANT(kRWFFlags, RWF_HIPRI),
        FLAGMILL_HEADER_CONSTANT(kRWFFlags, RWF_DSYNC),
        FLAGMILL_HEADER_CONSTANT(kRWFFlags, RWF_SYNC),
        FLAGMILL_HEADER_CONSTANT(kRWFFlags, RWF_NOWAIT),
        FLAGMILL_HEADER_CONSTANT(kRWFFlags, RWF_APPEND),

        FLAGMILL_HEADER_CONSTANT(kFsmountFlags, FSMOUNT_CLOEXEC),

        FLAGMILL_HEADER_CONSTANT(kFsopenFlags, FSOPEN_CLOEXEC),

        FLAGMILL_HEADER_CONSTANT(kFspickFlags, FSPICK_CLOEXEC),
        FLAGMILL_HEADER_CONSTANT(kFspickFlags, FSPICK_SYMLINK_NOFOLLOW),
        FLAGMILL_HEADER_CONSTANT(kFspickFlags, FSPICK_NO_AUTOMOUNT),
        FLAGMILL_HEADER_CONSTANT(kFspickFlags, FSPICK_EMPTY_PATH),

        FLAGMILL_HEADER_CONSTANT(kMoveMountFlags, MOVE_MOUNT_F_SYMLINKS),
        FLAGMILL_HEADER_CONSTANT(kMoveMountFlags, MOVE_MOUNT_F_AUTOMOUNTS),
        FLAGMILL_HEADER_CONSTANT(kMoveMountFlags, MOVE_MOUNT_F_EMPTY_PATH),
        FLAGMILL_HEADER_CONSTANT(kMoveMountFlags, MOVE_MOUNT_T_SYMLINKS),
        FLAGMILL_HEADER_CONSTANT(kMoveMountFlags, MOVE_MOUNT_T_AUTOMOUNTS),
        FLAGMILL_HEADER_CONSTANT(kMoveMountFlags, MOVE_MOUNT_T_EMPTY_PATH),
        FLAGMILL_HEADER_CONSTANT(kMoveMountFlags, MOVE_MOUNT_SET_GROUP),
    };
}

} // namespace flagmill
