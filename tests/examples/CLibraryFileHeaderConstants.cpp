// Files and mounts from the C library's headers.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "tests/examples/HeaderConstants.h"

namespace flagmill {

namespace {
// X_OK, W_OK and R_OK are the bits 1, 2 and 4. F_OK is 0, so it has no bit and asks just whether
// the file exists.
constexpr std::string_view kAccessMode = "Linux files:access mode";
// LOCK_RW is 192, which is LOCK_READ (64) and LOCK_WRITE (128) together, so it adds no bit of its
// own.
constexpr std::string_view kFlockOperations = "Linux files:flock operations";
// glibc declares the SPLICE_F_ names only when _GNU_SOURCE is defined, which g++ does by itself on
// Linux.
constexpr std::string_view kSpliceFlags = "Linux files:splice flags";
// These go to umount2; the MS_ flags that sys/mount.h also declares belong to mount and number
// their bits differently.
constexpr std::string_view kUmount2Flags = "Linux mounts:umount2 flags";
// ST_RDONLY and ST_NOSUID are in POSIX; glibc gives the other ST_ names only under _GNU_SOURCE.
constexpr std::string_view kStatvfsFFlag = "Linux mounts:statvfs f_flag";
} // namespace

// Builds a fresh list on each call, with the values of the headers it is compiled against. Each
// entry carries its own section, so the blank lines between the groups are for the reader alone.
std::vector<THeaderConstant> CLibraryFileHeaderConstants() {
    return {
        FLAGMILL_HEADER_CONSTANT(kAccessMode, X_OK),
        FLAGMILL_HEADER_CONSTANT(kAccessMode, W_OK),
        FLAGMILL_HEADER_CONSTANT(kAccessMode, R_OK),
        FLAGMILL_HEADER_VALUE(kAccessMode, F_OK),

        FLAGMILL_HEADER_CONSTANT(kFlockOperations, LOCK_SH),
        FLAGMILL_HEADER_CONSTANT(kFlockOperations, LOCK_MAND),
        FLAGMILL_HEADER_CONSTANT(kFlockOperations, LOCK_READ),
        FLAGMILL_HEADER_CONSTANT(kFlockOperations, LOCK_WRITE),
        FLAGMILL_HEADER_VALUE(kFlockOperations, LOCK_RW),
        FLAGMILL_HEADER_CONSTANT(kFlockOperations, LOCK_EX),
        FLAGMILL_HEADER_CONSTANT(kFlockOperations, LOCK_NB),
        FLAGMILL_HEADER_CONSTANT(kFlockOperations, LOCK_UN),

        FLAGMILL_HEADER_CONSTANT(kSpliceFlags, SPLICE_F_MOVE),
        FLAGMILL_HEADER_CONSTANT(kSpliceFlags, SPLICE_F_NONBLOCK),
        FLAGMILL_HEADER_CONSTANT(kSpliceFlags, SPLICE_F_MORE),
        FLAGMILL_HEADER_CONSTANT(kSpliceFlags, SPLICE_F_GIFT),

        FLAGMILL_HEADER_CONSTANT(kUmount2Flags, MNT_FORCE),
        FLAGMILL_HEADER_CONSTANT(kUmount2Flags, MNT_DETACH),
        FLAGMILL_HEADER_CONSTANT(kUmount2Flags, MNT_EXPIRE),
        FLAGMILL_HEADER_CONSTANT(kUmount2Flags, UMOUNT_NOFOLLOW),

        FLAGMILL_HEADER_CONSTANT(kStatvfsFFlag, ST_RDONLY),
        FLAGMILL_HEADER_CONSTANT(kStatvfsFFlag, ST_NOSUID),
        FLAGMILL_HEADER_CONSTANT(kStatvfsFFlag, ST_NODEV),
        FLAGMILL_HEADER_CONSTANT(kStatvfsFFlag, ST_NOEXEC),
        FLAGMILL_HEADER_CONSTANT(kStatvfsFFlag, ST_SYNCHRONOUS),
        FLAGMILL_HEADER_CONSTANT(kStatvfsFFlag, ST_MANDLOCK),
        FLAGMILL_HEADER_CONSTANT(kStatvfsFFlag, ST_WRITE),
        FLAGMILL_HEADER_CONSTANT(kStatvfsFFlag, ST_APPEND),
        FLAGMILL_HEADER_CONSTANT(kStatvfsFFlag, ST_IMMUTABLE),
        FLAGMILL_HEADER_CONSTANT(kStatvfsFFlag, ST_NOATIME),
        FLAGMILL_HEADER_CONSTANT(kStatvfsFFlag, ST_NODIRATIME),
        FLAGMILL_HEADER_CONSTANT(kStatvfsFFlag, ST_RELATIME),
    };
}

} // namespace flagmill
