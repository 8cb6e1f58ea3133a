/*
 * Builds file stamps from the system's answer about a name or an open descriptor, and compares
 * them to tell what happened to a file between two looks. Both lookups go through one helper that
 * tries statx first and falls back to the older calls, so a stamp has the same form either way,
 * save for the birth time. The comparisons work on stored stamps alone and touch no file. A caller
 * therefore takes one stamp before a read and one after it, and asks the later one about the
 * earlier.
 */
#include "definitions/IniFileStamp.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/sysmacros.h>

namespace flagmill {

namespace {

// Compares whole seconds first and nanoseconds only on a tie: with now at 100 s 500 ns the limit
// is 98 s, so 98 s 500 ns passes and 98 s 501 ns does not.
bool AtLeastSettleTimeBefore(std::int64_t seconds, std::int64_t nanoseconds, const timespec& now) {
    const std::int64_t limit = static_cast<std::int64_t>(now.tv_sec) - TFileStamp::kSettleSeconds;
    return seconds < limit || (seconds == limit && nanoseconds <= now.tv_nsec);
}

} // namespace

bool TFileStamp::SettledBefore(const timespec& readAt) const {
    return AtLeastSettleTimeBefore(modifiedSeconds, modifiedNanoseconds, readAt) &&
           AtLeastSettleTimeBefore(changedSeconds, changedNanoseconds, readAt);
}

// struct stat carries no birth time here, so both born fields stay 0 and identity rests on device
// and inode.
TFileStamp TFileStamp::Of(const struct stat& info) {
    TFileStamp stamp;
    stamp.device = static_cast<std::uint64_t>(info.st_dev);
    stamp.inode = static_cast<std::uint64_t>(info.st_ino);
    stamp.size = static_cast<std::int64_t>(info.st_size);
    stamp.modifiedSeconds = static_cast<std::int64_t>(info.st_mtim.tv_sec);
    stamp.modifiedNanoseconds = static_cast<std::int64_t>(info.st_mtim.tv_nsec);
    stamp.changedSeconds = static_cast<std::int64_t>(info.st_ctim.tv_sec);
    stamp.changedNanoseconds = static_cast<std::int64_t>(info.st_ctim.tv_nsec);
    stamp.blocks = static_cast<std::int64_t>(info.st_blocks);
    stamp.links = static_cast<std::uint64_t>(info.st_nlink);
    stamp.regular = S_ISREG(info.st_mode);
    return stamp;
}

namespace {

TFileStamp StampOf(const struct statx& info) {
    TFileStamp stamp;
    // Packs the two halves into one number, the form in which st_dev gives the device on the
    // fallback path.
    stamp.device = static_cast<std::uint64_t>(makedev(info.stx_dev_major, info.stx_dev_minor));
    stamp.inode = info.stx_ino;
    stamp.size = static_cast<std::int64_t>(info.stx_size);
    stamp.modifiedSeconds = info.stx_mtime.tv_sec;
    stamp.modifiedNanoseconds = info.stx_mtime.tv_nsec;
    stamp.changedSeconds = info.stx_ctime.tv_sec;
    stamp.changedNanoseconds = info.stx_ctime.tv_nsec;
    // The mask tells whether the file system supplied a birth time; without the bit the fields
    // stay 0.
    if ((info.stx_mask & STATX_BTIME) != 0) {
        stamp.bornSeconds = info.stx_btime.tv_sec;
        stamp.bornNanoseconds = info.stx_btime.tv_nsec;
    }
    stamp.blocks = static_cast<std::int64_t>(info.stx_blocks);
    stamp.links = info.stx_nlink;
    stamp.regular = S_ISREG(info.stx_mode);
    return stamp;
}

// statx where the system has it; a kernel or sandbox without it gets stat.
template <typename Fallback>
std::optional<TFileStamp> Look(int dirFd, const char* path, int flags, Fallback fallback) {
    struct statx info {};
    if (::statx(dirFd, path, flags | AT_STATX_SYNC_AS_STAT, STATX_BASIC_STATS | STATX_BTIME,
                &info) == 0) {
        return StampOf(info);
    }
    // Any other error, such as ENOENT, is the answer about the file itself, so no second call is
    // made.
    if (errno != ENOSYS && errno != EPERM) {
        return std::nullopt;
    }
    struct stat old {};
    if (fallback(old) != 0) {
        return std::nullopt;
    }
    return TFileStamp::Of(old);
}

} // namespace

std::optional<TFileStamp> TFileStamp::OfName(const std::string& name) {
    return Look(AT_FDCWD, name.c_str(), 0,
                [&](struct stat& info) { return ::stat(name.c_str(), &info); });
}

std::optional<TFileStamp> TFileStamp::OfDescriptor(int fd) {
    // The empty path with AT_EMPTY_PATH looks at the descriptor's own file, whatever its name
    // leads to by now.
    return Look(fd, "", AT_EMPTY_PATH, [&](struct stat& info) { return ::fstat(fd, &info); });
}

bool TFileStamp::operator==(const TFileStamp& other) const {
    return IsSameFileAs(other) && size == other.size && modifiedSeconds == other.modifiedSeconds &&
           modifiedNanoseconds == other.modifiedNanoseconds &&
           changedSeconds == other.changedSeconds && changedNanoseconds == other.changedNanoseconds;
}

bool TFileStamp::ShowsAChangeUnderWaySince(const TFileStamp& earlier) const {
    // With equal times, a size going from 4096 to 100 answers true; once either time has moved,
    // this part answers false.
    return ShowsAChangeUnderWay() || (IsSameFileAs(earlier) && size != earlier.size &&
                                      modifiedSeconds == earlier.modifiedSeconds &&
                                      modifiedNanoseconds == earlier.modifiedNanoseconds &&
                                      changedSeconds == earlier.changedSeconds &&
                                      changedNanoseconds == earlier.changedNanoseconds);
}

bool TFileStamp::OnlyLostANameSince(const TFileStamp& earlier) const {
    // The change time is left uncompared because losing a name moves it; the link count must have
    // dropped, as from 1 to 0.
    return IsSameFileAs(earlier) && size == earlier.size && links < earlier.links &&
           modifiedSeconds == earlier.modifiedSeconds &&
           modifiedNanoseconds == earlier.modifiedNanoseconds;
}

} // namespace flagmill
