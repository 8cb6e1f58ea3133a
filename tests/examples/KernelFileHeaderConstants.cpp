// Files and mounts from the kernel's headers; <linux/fcntl.h> clashes with the C library's
// <fcntl.h>.
#include <linux/fanotify.h>
#include <linux/fcntl.h>
#include <linux/fs.h>
#include <linux/mount.h>
#include <linux/openat2.h>
#include <linux/stat.h>
#include <linux/xattr.h>

#include "tests/examples/HeaderConstants.h"

namespace flagmill {

namespace {
// STATX_BASIC_STATS is 0x7FF, the eleven bits from STATX_TYPE (0x1) to STATX_BLOCKS (0x400), and
// STATX_ALL is 0xFFF, which adds STATX_BTIME (0x800). STATX_MNT_ID (0x1000) and STATX_DIOALIGN
// (0x2000) lie outside both, so STATX_ALL can't stand for the whole set. The two sums come in a
// later block of the table than the single bits.
constexpr std::string_view kStatxMask = "Linux files:statx mask";
// Several of these share a value with the inode flag of like name, such as 0x10 for both
// STATX_ATTR_IMMUTABLE and FS_IMMUTABLE_FL, but the two sets aren't interchangeable.
// STATX_ATTR_DAX is 0x200000, which among the inode flags is FS_EA_INODE_FL, while FS_DAX_FL is
// 0x2000000.
constexpr std::string_view kStatxAttributes = "Linux files:statx attributes";
// FS_INDEX_FL and FS_BTREE_FL are both 0x1000, so a value with that bit set has two names here and
// the number alone can't choose between them. FS_RESERVED_FL is bit 31, so these words need an
// unsigned type or a wider one to stay positive.
constexpr std::string_view kInodeFlags = "Linux files:inode flags";
// The meaning of a bit depends on the call it is passed to: AT_REMOVEDIR for unlinkat() and
// AT_EACCESS for faccessat() are both 0x200. The set therefore has two names for one value, and
// they stand in separate blocks of the table.
constexpr std::string_view kATFlags = "Linux files:AT flags";
// Three independent bits, 1, 2 and 4, although the kernel refuses RENAME_EXCHANGE together with
// either of the others. A sum such as 3 can thus be spelled with these names and still be no valid
// argument.
constexpr std::string_view kRenameat2Flags = "Linux files:renameat2 flags";
// Seals add up on a file: fcntl() with F_ADD_SEALS takes a union of these bits, and F_GET_SEALS
// returns the union set so far. F_SEAL_SHRINK | F_SEAL_GROW, for example, is 0x2 | 0x4 = 0x6,
// which fixes the size.
constexpr std::string_view kFileSeals = "Linux files:file seals";
// DN_MULTISHOT is bit 31, far from the event bits, and asks that the notification stay in place
// after the first event. Passing it through a signed 32-bit int and then widening it would give
// 0xFFFFFFFF80000000 in place of 0x80000000.
constexpr std::string_view kDnotifyEvents = "Linux files:dnotify events";
// Event bits and modifiers share this one mask: FAN_ONDIR and FAN_EVENT_ON_CHILD change which
// objects report events and aren't events themselves. The pairs FAN_CLOSE and FAN_MOVE have no
// entries of their own; their halves do, and an assertion below ties each pair to its halves.
constexpr std::string_view kFanotifyMask = "Linux files:fanotify mask";
// Bits 2 and 3 are a small field for the notification class, not two free flags: FAN_CLASS_NOTIF
// is 0, FAN_CLASS_CONTENT is 4 and FAN_CLASS_PRE_CONTENT is 8. A word with neither bit set
// therefore still has a class, FAN_CLASS_NOTIF, which a plain test of bits can't find.
constexpr std::string_view kFanotifyInitFlags = "Linux files:fanotify_init flags";
// The kind of object marked is partly told by absence: FAN_MARK_INODE is 0, against 0x10 for
// FAN_MARK_MOUNT and 0x100 for FAN_MARK_FILESYSTEM. FAN_MARK_IGNORED_MASK (0x20) and
// FAN_MARK_IGNORE (0x400) are different bits in spite of their names.
constexpr std::string_view kFanotifyMarkFlags = "Linux files:fanotify_mark flags";
// These belong in the resolve member of struct open_how, apart from the O_ flags in its flags
// member, so equal numbers in the two members mean different things. RESOLVE_NO_MAGICLINKS (0x2)
// stands in a later block than its neighbours 0x1 and 0x4.
constexpr std::string_view kOpenat2Resolve = "Linux files:openat2 resolve";
// Zero has no name here but is a valid argument: setxattr() then creates the attribute or replaces
// it as needed. XATTR_CREATE (1) fails if the attribute exists and XATTR_REPLACE (2) fails if it
// doesn't, so the two are alternatives.
constexpr std::string_view kXattrFlags = "Linux files:xattr flags";
// MS_MGC_VAL overlaps real flags, since its high half 0xC0ED sets bits 16, 18, 19, 21, 22, 23, 30
// and 31. Read as separate bits it would show MS_POSIXACL, MS_PRIVATE, MS_SLAVE, MS_RELATIME and
// others that no caller asked for. It is the one entry of the set listed through
// FLAGMILL_HEADER_VALUE. MS_SILENT and MS_VERBOSE are two names for 0x8000.
constexpr std::string_view kMountFlags = "Linux mounts:mount flags";
// MOUNT_ATTR__ATIME is a mask, 0x70, over a field whose values are 0 for MOUNT_ATTR_RELATIME, 0x10
// for MOUNT_ATTR_NOATIME and 0x20 for MOUNT_ATTR_STRICTATIME. MOUNT_ATTR_NODIRATIME (0x80) is
// outside that field. The four lowest bits agree with the MS_ flags, but higher ones don't:
// MS_NOSYMFOLLOW is 0x100 and MOUNT_ATTR_NOSYMFOLLOW is 0x200000.
constexpr std::string_view kMountAttributes = "Linux mounts:mount attributes";
// open_tree() takes its own flags and some AT_ flags in one word, so four names from the AT set
// are listed again under this one. OPEN_TREE_CLOEXEC is defined as O_CLOEXEC, so expanding it
// needs <linux/fcntl.h> as well as <linux/mount.h>. The kernel accepts AT_RECURSIVE here only
// along with OPEN_TREE_CLONE.
constexpr std::string_view kOpenTreeFlags = "Linux mounts:open_tree flags";
// The sync bits form a field under the mask AT_STATX_SYNC_TYPE, 0x6000: AT_STATX_SYNC_AS_STAT is
// 0, AT_STATX_FORCE_SYNC is 0x2000 and AT_STATX_DONT_SYNC is 0x4000. A flags word of 0x2100 is
// thus AT_STATX_FORCE_SYNC | AT_SYMLINK_NOFOLLOW.
constexpr std::string_view kStatxFlags = "Linux files:statx flags";

// What the comments say beside the names.
static_assert(MS_MGC_VAL == 0xC0ED0000, "mount flags: old callers' magic 0xC0ED in bits 16-31");
// With the header's numbers, FAN_CLOSE is 0x8 | 0x10 = 0x18 and FAN_MOVE is 0x40 | 0x80 = 0xC0.
// Headers that gave either name another bit would stop the build here, with the message naming the
// set concerned.
static_assert(FAN_CLOSE == (FAN_CLOSE_WRITE | FAN_CLOSE_NOWRITE) &&
                  FAN_MOVE == (FAN_MOVED_FROM | FAN_MOVED_TO),
              "fanotify mask: FAN_CLOSE and FAN_MOVE are two bits each");
// FAN_REPORT_DFID_NAME is 0x400 | 0x800 = 0xC00, and the target form adds 0x200 and 0x1000 to make
// 0x1E00. The table lists the four single bits and neither sum, so this check is what covers the
// sums.
static_assert(FAN_REPORT_DFID_NAME == (FAN_REPORT_DIR_FID | FAN_REPORT_NAME) &&
                  FAN_REPORT_DFID_NAME_TARGET ==
                      (FAN_REPORT_DFID_NAME | FAN_REPORT_FID | FAN_REPORT_TARGET_FID),
              "fanotify_init flags: conveniences for sets of bits");
// 0x400 | 0x40 = 0x440. The sum has no entry in the table, while both of its parts do.
static_assert(FAN_MARK_IGNORE_SURV == (FAN_MARK_IGNORE | FAN_MARK_IGNORED_SURV_MODIFY),
              "fanotify_mark flags: FAN_MARK_IGNORE_SURV is two bits");
} // namespace

// Builds a new vector on each call, in the order written, with nothing sorted or merged. A name
// alone doesn't identify an entry: AT_SYMLINK_NOFOLLOW appears under the AT, open_tree and statx
// sets, so the set has to be read with it. The names resolve when this is compiled, so kernel
// headers too old to define one of them, such as STATX_DIOALIGN, fail the build instead of
// shortening the list.
std::vector<THeaderConstant> KernelFileHeaderConstants() {
    // Many sets are split over two places, so look for the set's constant through the whole list
    // before adding a name. Within a set, values may repeat or be zero, and code that indexes
    // entries by value must allow for both. The elements are copied out of an initializer list, so
    // THeaderConstant has to stay copyable.
    return {
        FLAGMILL_HEADER_CONSTANT(kStatxMask, STATX_TYPE),
        FLAGMILL_HEADER_CONSTANT(kStatxMask, STATX_MODE),
        FLAGMILL_HEADER_CONSTANT(kStatxMask, STATX_NLINK),
        FLAGMILL_HEADER_CONSTANT(kStatxMask, STATX_UID),
        FLAGMILL_HEADER_CONSTANT(kStatxMask, STATX_GID),
        FLAGMILL_HEADER_CONSTANT(kStatxMask, STATX_ATIME),
        FLAGMILL_HEADER_CONSTANT(kStatxMask, STATX_MTIME),
        FLAGMILL_HEADER_CONSTANT(kStatxMask, STATX_CTIME),
        FLAGMILL_HEADER_CONSTANT(kStatxMask, STATX_INO),
        FLAGMILL_HEADER_CONSTANT(kStatxMask, STATX_SIZE),
        FLAGMILL_HEADER_CONSTANT(kStatxMask, STATX_BLOCKS),
        FLAGMILL_HEADER_CONSTANT(kStatxMask, STATX_BTIME),
        FLAGMILL_HEADER_CONSTANT(kStatxMask, STATX_MNT_ID),
        FLAGMILL_HEADER_CONSTANT(kStatxMask, STATX_DIOALIGN),
        FLAGMILL_HEADER_CONSTANT(kStatxMask, STATX__RESERVED),

        FLAGMILL_HEADER_CONSTANT(kStatxAttributes, STATX_ATTR_IMMUTABLE),
        FLAGMILL_HEADER_CONSTANT(kStatxAttributes, STATX_ATTR_APPEND),
        FLAGMILL_HEADER_CONSTANT(kStatxAttributes, STATX_ATTR_NODUMP),
        FLAGMILL_HEADER_CONSTANT(kStatxAttributes, STATX_ATTR_VERITY),
        FLAGMILL_HEADER_CONSTANT(kStatxAttributes, STATX_ATTR_DAX),

        FLAGMILL_HEADER_CONSTANT(kInodeFlags, FS_SECRM_FL),
        FLAGMILL_HEADER_CONSTANT(kInodeFlags, FS_UNRM_FL),
        FLAGMILL_HEADER_CONSTANT(kInodeFlags, FS_COMPR_FL),
        FLAGMILL_HEADER_CONSTANT(kInodeFlags, FS_SYNC_FL),
        FLAGMILL_HEADER_CONSTANT(kInodeFlags, FS_IMMUTABLE_FL),
        FLAGMILL_HEADER_CONSTANT(kInodeFlags, FS_APPEND_FL),
        FLAGMILL_HEADER_CONSTANT(kInodeFlags, FS_NODUMP_FL),
        FLAGMILL_HEADER_CONSTANT(kInodeFlags, FS_NOATIME_FL),
        FLAGMILL_HEADER_CONSTANT(kInodeFlags, FS_DIRTY_FL),
        FLAGMILL_HEADER_CONSTANT(kInodeFlags, FS_COMPRBLK_FL),
        FLAGMILL_HEADER_CONSTANT(kInodeFlags, FS_NOCOMP_FL),
        FLAGMILL_HEADER_CONSTANT(kInodeFlags, FS_ENCRYPT_FL),
        FLAGMILL_HEADER_CONSTANT(kInodeFlags, FS_INDEX_FL),
        FLAGMILL_HEADER_CONSTANT(kInodeFlags, FS_IMAGIC_FL),
        FLAGMILL_HEADER_CONSTANT(kInodeFlags, FS_JOURNAL_DATA_FL),
        FLAGMILL_HEADER_CONSTANT(kInodeFlags, FS_NOTAIL_FL),
        FLAGMILL_HEADER_CONSTANT(kInodeFlags, FS_DIRSYNC_FL),
        FLAGMILL_HEADER_CONSTANT(kInodeFlags, FS_TOPDIR_FL),
        FLAGMILL_HEADER_CONSTANT(kInodeFlags, FS_HUGE_FILE_FL),
        FLAGMILL_HEADER_CONSTANT(kInodeFlags, FS_EXTENT_FL),
        FLAGMILL_HEADER_CONSTANT(kInodeFlags, FS_VERITY_FL),
        FLAGMILL_HEADER_CONSTANT(kInodeFlags, FS_EA_INODE_FL),
        FLAGMILL_HEADER_CONSTANT(kInodeFlags, FS_EOFBLOCKS_FL),
        FLAGMILL_HEADER_CONSTANT(kInodeFlags, FS_NOCOW_FL),
        FLAGMILL_HEADER_CONSTANT(kInodeFlags, FS_DAX_FL),
        FLAGMILL_HEADER_CONSTANT(kInodeFlags, FS_INLINE_DATA_FL),
        FLAGMILL_HEADER_CONSTANT(kInodeFlags, FS_PROJINHERIT_FL),
        FLAGMILL_HEADER_CONSTANT(kInodeFlags, FS_CASEFOLD_FL),
        FLAGMILL_HEADER_CONSTANT(kInodeFlags, FS_RESERVED_FL),

        FLAGMILL_HEADER_CONSTANT(kATFlags, AT_SYMLINK_NOFOLLOW),
        FLAGMILL_HEADER_CONSTANT(kATFlags, AT_REMOVEDIR),
        FLAGMILL_HEADER_CONSTANT(kATFlags, AT_SYMLINK_FOLLOW),
        FLAGMILL_HEADER_CONSTANT(kATFlags, AT_NO_AUTOMOUNT),
        FLAGMILL_HEADER_CONSTANT(kATFlags, AT_EMPTY_PATH),
        FLAGMILL_HEADER_CONSTANT(kATFlags, AT_RECURSIVE),

        FLAGMILL_HEADER_CONSTANT(kRenameat2Flags, RENAME_NOREPLACE),
        FLAGMILL_HEADER_CONSTANT(kRenameat2Flags, RENAME_EXCHANGE),
        FLAGMILL_HEADER_CONSTANT(kRenameat2Flags, RENAME_WHITEOUT),

        FLAGMILL_HEADER_CONSTANT(kFileSeals, F_SEAL_SEAL),
        FLAGMILL_HEADER_CONSTANT(kFileSeals, F_SEAL_SHRINK),
        FLAGMILL_HEADER_CONSTANT(kFileSeals, F_SEAL_GROW),
        FLAGMILL_HEADER_CONSTANT(kFileSeals, F_SEAL_WRITE),
        FLAGMILL_HEADER_CONSTANT(kFileSeals, F_SEAL_FUTURE_WRITE),

        FLAGMILL_HEADER_CONSTANT(kDnotifyEvents, DN_ACCESS),
        FLAGMILL_HEADER_CONSTANT(kDnotifyEvents, DN_MODIFY),
        FLAGMILL_HEADER_CONSTANT(kDnotifyEvents, DN_CREATE),
        FLAGMILL_HEADER_CONSTANT(kDnotifyEvents, DN_DELETE),
        FLAGMILL_HEADER_CONSTANT(kDnotifyEvents, DN_RENAME),
        FLAGMILL_HEADER_CONSTANT(kDnotifyEvents, DN_ATTRIB),
        FLAGMILL_HEADER_CONSTANT(kDnotifyEvents, DN_MULTISHOT),

        FLAGMILL_HEADER_CONSTANT(kFanotifyMask, FAN_ACCESS),
        FLAGMILL_HEADER_CONSTANT(kFanotifyMask, FAN_MODIFY),
        FLAGMILL_HEADER_CONSTANT(kFanotifyMask, FAN_ATTRIB),
        FLAGMILL_HEADER_CONSTANT(kFanotifyMask, FAN_CLOSE_WRITE),
        FLAGMILL_HEADER_CONSTANT(kFanotifyMask, FAN_CLOSE_NOWRITE),
        FLAGMILL_HEADER_CONSTANT(kFanotifyMask, FAN_OPEN),
        FLAGMILL_HEADER_CONSTANT(kFanotifyMask, FAN_MOVED_FROM),
        FLAGMILL_HEADER_CONSTANT(kFanotifyMask, FAN_MOVED_TO),
        FLAGMILL_HEADER_CONSTANT(kFanotifyMask, FAN_CREATE),
        FLAGMILL_HEADER_CONSTANT(kFanotifyMask, FAN_DELETE),
        FLAGMILL_HEADER_CONSTANT(kFanotifyMask, FAN_DELETE_SELF),
        FLAGMILL_HEADER_CONSTANT(kFanotifyMask, FAN_MOVE_SELF),
        FLAGMILL_HEADER_CONSTANT(kFanotifyMask, FAN_OPEN_EXEC),
        FLAGMILL_HEADER_CONSTANT(kFanotifyMask, FAN_Q_OVERFLOW),
        FLAGMILL_HEADER_CONSTANT(kFanotifyMask, FAN_FS_ERROR),
        FLAGMILL_HEADER_CONSTANT(kFanotifyMask, FAN_OPEN_PERM),
        FLAGMILL_HEADER_CONSTANT(kFanotifyMask, FAN_ACCESS_PERM),
        FLAGMILL_HEADER_CONSTANT(kFanotifyMask, FAN_OPEN_EXEC_PERM),
        FLAGMILL_HEADER_CONSTANT(kFanotifyMask, FAN_EVENT_ON_CHILD),
        FLAGMILL_HEADER_CONSTANT(kFanotifyMask, FAN_RENAME),
        FLAGMILL_HEADER_CONSTANT(kFanotifyMask, FAN_ONDIR),

        FLAGMILL_HEADER_CONSTANT(kFanotifyInitFlags, FAN_CLOEXEC),
        FLAGMILL_HEADER_CONSTANT(kFanotifyInitFlags, FAN_NONBLOCK),
        FLAGMILL_HEADER_CONSTANT(kFanotifyInitFlags, FAN_UNLIMITED_QUEUE),
        FLAGMILL_HEADER_CONSTANT(kFanotifyInitFlags, FAN_UNLIMITED_MARKS),
        FLAGMILL_HEADER_CONSTANT(kFanotifyInitFlags, FAN_ENABLE_AUDIT),
        FLAGMILL_HEADER_CONSTANT(kFanotifyInitFlags, FAN_REPORT_PIDFD),
        FLAGMILL_HEADER_CONSTANT(kFanotifyInitFlags, FAN_REPORT_TID),
        FLAGMILL_HEADER_CONSTANT(kFanotifyInitFlags, FAN_REPORT_FID),
        FLAGMILL_HEADER_CONSTANT(kFanotifyInitFlags, FAN_REPORT_DIR_FID),
        FLAGMILL_HEADER_CONSTANT(kFanotifyInitFlags, FAN_REPORT_NAME),

        FLAGMILL_HEADER_CONSTANT(kFanotifyMarkFlags, FAN_MARK_ADD),
        FLAGMILL_HEADER_CONSTANT(kFanotifyMarkFlags, FAN_MARK_REMOVE),
        FLAGMILL_HEADER_CONSTANT(kFanotifyMarkFlags, FAN_MARK_ONLYDIR),
        FLAGMILL_HEADER_CONSTANT(kFanotifyMarkFlags, FAN_MARK_FLUSH),
        FLAGMILL_HEADER_CONSTANT(kFanotifyMarkFlags, FAN_MARK_EVICTABLE),
        FLAGMILL_HEADER_CONSTANT(kFanotifyMarkFlags, FAN_MARK_IGNORE),

        FLAGMILL_HEADER_CONSTANT(kOpenat2Resolve, RESOLVE_NO_XDEV),
        FLAGMILL_HEADER_CONSTANT(kOpenat2Resolve, RESOLVE_NO_SYMLINKS),
        FLAGMILL_HEADER_CONSTANT(kOpenat2Resolve, RESOLVE_BENEATH),
        FLAGMILL_HEADER_CONSTANT(kOpenat2Resolve, RESOLVE_IN_ROOT),
        FLAGMILL_HEADER_CONSTANT(kOpenat2Resolve, RESOLVE_CACHED),

        FLAGMILL_HEADER_CONSTANT(kXattrFlags, XATTR_CREATE),
        FLAGMILL_HEADER_CONSTANT(kXattrFlags, XATTR_REPLACE),

        FLAGMILL_HEADER_CONSTANT(kMountFlags, MS_RDONLY),
        FLAGMILL_HEADER_VALUE(kMountFlags, MS_MGC_VAL),
        FLAGMILL_HEADER_CONSTANT(kMountFlags, MS_NOSUID),
        FLAGMILL_HEADER_CONSTANT(kMountFlags, MS_NODEV),
        FLAGMILL_HEADER_CONSTANT(kMountFlags, MS_NOEXEC),
        FLAGMILL_HEADER_CONSTANT(kMountFlags, MS_SYNCHRONOUS),
        FLAGMILL_HEADER_CONSTANT(kMountFlags, MS_REMOUNT),
        FLAGMILL_HEADER_CONSTANT(kMountFlags, MS_MANDLOCK),
        FLAGMILL_HEADER_CONSTANT(kMountFlags, MS_DIRSYNC),
        FLAGMILL_HEADER_CONSTANT(kMountFlags, MS_NOSYMFOLLOW),
        FLAGMILL_HEADER_CONSTANT(kMountFlags, MS_NOATIME),
        FLAGMILL_HEADER_CONSTANT(kMountFlags, MS_NODIRATIME),
        FLAGMILL_HEADER_CONSTANT(kMountFlags, MS_BIND),
        FLAGMILL_HEADER_CONSTANT(kMountFlags, MS_MOVE),
        FLAGMILL_HEADER_CONSTANT(kMountFlags, MS_REC),
        FLAGMILL_HEADER_CONSTANT(kMountFlags, MS_SILENT),
        FLAGMILL_HEADER_CONSTANT(kMountFlags, MS_POSIXACL),
        FLAGMILL_HEADER_CONSTANT(kMountFlags, MS_UNBINDABLE),
        FLAGMILL_HEADER_CONSTANT(kMountFlags, MS_PRIVATE),
        FLAGMILL_HEADER_CONSTANT(kMountFlags, MS_SLAVE),
        FLAGMILL_HEADER_CONSTANT(kMountFlags, MS_SHARED),
        FLAGMILL_HEADER_CONSTANT(kMountFlags, MS_RELATIME),
        FLAGMILL_HEADER_CONSTANT(kMountFlags, MS_KERNMOUNT),
        FLAGMILL_HEADER_CONSTANT(kMountFlags, MS_I_VERSION),
        FLAGMILL_HEADER_CONSTANT(kMountFlags, MS_STRICTATIME),
        FLAGMILL_HEADER_CONSTANT(kMountFlags, MS_LAZYTIME),
        FLAGMILL_HEADER_CONSTANT(kMountFlags, MS_SUBMOUNT),
        FLAGMILL_HEADER_CONSTANT(kMountFlags, MS_NOREMOTELOCK),
        FLAGMILL_HEADER_CONSTANT(kMountFlags, MS_NOSEC),
        FLAGMILL_HEADER_CONSTANT(kMountFlags, MS_BORN),
        FLAGMILL_HEADER_CONSTANT(kMountFlags, MS_ACTIVE),
        FLAGMILL_HEADER_CONSTANT(kMountFlags, MS_NOUSER),

        FLAGMILL_HEADER_CONSTANT(kMountAttributes, MOUNT_ATTR_RDONLY),
        FLAGMILL_HEADER_CONSTANT(kMountAttributes, MOUNT_ATTR_NOSUID),
        FLAGMILL_HEADER_CONSTANT(kMountAttributes, MOUNT_ATTR_NODEV),
        FLAGMILL_HEADER_CONSTANT(kMountAttributes, MOUNT_ATTR_NOEXEC),
        FLAGMILL_HEADER_CONSTANT(kMountAttributes, MOUNT_ATTR_IDMAP),

        FLAGMILL_HEADER_CONSTANT(kOpenTreeFlags, OPEN_TREE_CLONE),
        FLAGMILL_HEADER_CONSTANT(kOpenTreeFlags, AT_SYMLINK_NOFOLLOW),
        FLAGMILL_HEADER_CONSTANT(kOpenTreeFlags, AT_NO_AUTOMOUNT),
        FLAGMILL_HEADER_CONSTANT(kOpenTreeFlags, AT_EMPTY_PATH),
        FLAGMILL_HEADER_CONSTANT(kOpenTreeFlags, AT_RECURSIVE),
        FLAGMILL_HEADER_CONSTANT(kOpenTreeFlags, OPEN_TREE_CLOEXEC),

        FLAGMILL_HEADER_CONSTANT(kStatxMask, STATX_BASIC_STATS),
        FLAGMILL_HEADER_CONSTANT(kStatxMask, STATX_ALL),

        FLAGMILL_HEADER_CONSTANT(kStatxAttributes, STATX_ATTR_COMPRESSED),
        FLAGMILL_HEADER_CONSTANT(kStatxAttributes, STATX_ATTR_ENCRYPTED),
        FLAGMILL_HEADER_CONSTANT(kStatxAttributes, STATX_ATTR_AUTOMOUNT),
        FLAGMILL_HEADER_CONSTANT(kStatxAttributes, STATX_ATTR_MOUNT_ROOT),

        FLAGMILL_HEADER_CONSTANT(kInodeFlags, FS_BTREE_FL),

        FLAGMILL_HEADER_CONSTANT(kATFlags, AT_EACCESS),

        FLAGMILL_HEADER_CONSTANT(kStatxFlags, AT_SYMLINK_NOFOLLOW),
        FLAGMILL_HEADER_CONSTANT(kStatxFlags, AT_NO_AUTOMOUNT),
        FLAGMILL_HEADER_CONSTANT(kStatxFlags, AT_EMPTY_PATH),
        FLAGMILL_HEADER_CONSTANT(kStatxFlags, AT_STATX_SYNC_TYPE),
        FLAGMILL_HEADER_CONSTANT(kStatxFlags, AT_STATX_SYNC_AS_STAT),
        FLAGMILL_HEADER_CONSTANT(kStatxFlags, AT_STATX_FORCE_SYNC),
        FLAGMILL_HEADER_CONSTANT(kStatxFlags, AT_STATX_DONT_SYNC),

        FLAGMILL_HEADER_CONSTANT(kFanotifyInitFlags, FAN_REPORT_TARGET_FID),
        FLAGMILL_HEADER_CONSTANT(kFanotifyInitFlags, FAN_CLASS_NOTIF),
        FLAGMILL_HEADER_CONSTANT(kFanotifyInitFlags, FAN_CLASS_CONTENT),
        FLAGMILL_HEADER_CONSTANT(kFanotifyInitFlags, FAN_CLASS_PRE_CONTENT),

        FLAGMILL_HEADER_CONSTANT(kFanotifyMarkFlags, FAN_MARK_DONT_FOLLOW),
        FLAGMILL_HEADER_CONSTANT(kFanotifyMarkFlags, FAN_MARK_IGNORED_MASK),
        FLAGMILL_HEADER_CONSTANT(kFanotifyMarkFlags, FAN_MARK_IGNORED_SURV_MODIFY),
        FLAGMILL_HEADER_CONSTANT(kFanotifyMarkFlags, FAN_MARK_INODE),
        FLAGMILL_HEADER_CONSTANT(kFanotifyMarkFlags, FAN_MARK_MOUNT),
        FLAGMILL_HEADER_CONSTANT(kFanotifyMarkFlags, FAN_MARK_FILESYSTEM),

        FLAGMILL_HEADER_CONSTANT(kOpenat2Resolve, RESOLVE_NO_MAGICLINKS),

        FLAGMILL_HEADER_CONSTANT(kMountFlags, MS_VERBOSE),

        FLAGMILL_HEADER_CONSTANT(kMountAttributes, MOUNT_ATTR_NODIRATIME),
        FLAGMILL_HEADER_CONSTANT(kMountAttributes, MOUNT_ATTR_NOSYMFOLLOW),
        FLAGMILL_HEADER_CONSTANT(kMountAttributes, MOUNT_ATTR__ATIME),
        FLAGMILL_HEADER_CONSTANT(kMountAttributes, MOUNT_ATTR_RELATIME),
        FLAGMILL_HEADER_CONSTANT(kMountAttributes, MOUNT_ATTR_NOATIME),
        FLAGMILL_HEADER_CONSTANT(kMountAttributes, MOUNT_ATTR_STRICTATIME),
    };
}

} // namespace flagmill
