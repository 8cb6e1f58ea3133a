#include "definitions/IniFileCache.h"

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "definitions/IniFileTrace.h"
#include "definitions/IniLimits.h"

namespace flagmill {
namespace {

// Longer than the coarsest file time granularity in use (two seconds).
constexpr std::int64_t kSettleSeconds = 2;
constexpr std::size_t kFirstReadBytes = 64 * 1024;

TFileStamp StampOf(const struct stat& info) {
    TFileStamp stamp;
    stamp.device = static_cast<std::uint64_t>(info.st_dev);
    stamp.inode = static_cast<std::uint64_t>(info.st_ino);
    stamp.size = static_cast<std::int64_t>(info.st_size);
    stamp.modifiedSeconds = static_cast<std::int64_t>(info.st_mtim.tv_sec);
    stamp.modifiedNanoseconds = static_cast<std::int64_t>(info.st_mtim.tv_nsec);
    stamp.changedSeconds = static_cast<std::int64_t>(info.st_ctim.tv_sec);
    stamp.changedNanoseconds = static_cast<std::int64_t>(info.st_ctim.tv_nsec);
    return stamp;
}

bool AtLeastSettleTimeBefore(std::int64_t seconds, std::int64_t nanoseconds, const timespec& now) {
    const std::int64_t limit = static_cast<std::int64_t>(now.tv_sec) - kSettleSeconds;
    return seconds < limit || (seconds == limit && nanoseconds <= now.tv_nsec);
}

bool IsSettled(const TFileStamp& stamp, const timespec& readAt) {
    return AtLeastSettleTimeBefore(stamp.modifiedSeconds, stamp.modifiedNanoseconds, readAt) &&
           AtLeastSettleTimeBefore(stamp.changedSeconds, stamp.changedNanoseconds, readAt);
}

// Reads at most kIniFileMaxBytes; false on a read error.
bool ReadCapped(int fd, std::int64_t sizeHint, std::string& out) {
    const std::size_t expected =
        sizeHint > 0 ? static_cast<std::size_t>(sizeHint) + 1 : kFirstReadBytes;
    out.resize(std::min(kIniFileMaxBytes, expected));
    std::size_t length = 0;
    for (;;) {
        if (length == out.size()) {
            if (length == kIniFileMaxBytes) {
                break;
            }
            out.resize(std::min(kIniFileMaxBytes, out.size() * 2));
        }
        const ssize_t count = ::read(fd, out.data() + length, out.size() - length);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        if (count == 0) {
            break;
        }
        length += static_cast<std::size_t>(count);
    }
    out.resize(length);
    return true;
}

// Non-blocking, so that a FIFO put in the file's place between the stat and
// the open cannot hang the reader; the descriptor's own stat decides.
bool ReadRegularFile(const std::string& fileName, std::string& out, TFileStamp& stamp) {
    const int fd = ::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        return false;
    }
    struct stat info {};
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    if (ok) {
        stamp = StampOf(info);
        ok = ReadCapped(fd, static_cast<std::int64_t>(info.st_size), out);
    }
    ::close(fd);
    return ok;
}

} // namespace

bool TFileStamp::operator==(const TFileStamp& other) const {
    return device == other.device && inode == other.inode && size == other.size &&
           modifiedSeconds == other.modifiedSeconds &&
           modifiedNanoseconds == other.modifiedNanoseconds &&
           changedSeconds == other.changedSeconds && changedNanoseconds == other.changedNanoseconds;
}

std::shared_ptr<const TIniDocument> TIniFileCache::Refresh(const std::string& fileName) {
    struct stat info {};
    const bool regular = ::stat(fileName.c_str(), &info) == 0 && S_ISREG(info.st_mode);
    NoteIniFileAccess(TIniFileAccess::Stat, fileName);
    if (!regular) {
        Forget();
        return nullptr;
    }
    if (document_ && settled_ && StampOf(info) == stamp_) {
        return document_;
    }

    // Taken before reading: a change after this moment either shows in the
    // stamp or leaves the copy unsettled.
    timespec readAt{};
    ::clock_gettime(CLOCK_REALTIME, &readAt);
    TFileStamp stamp;
    std::string bytes;
    const bool read = ReadRegularFile(fileName, bytes, stamp);
    NoteIniFileAccess(TIniFileAccess::Read, fileName);
    if (!read) {
        Forget();
        return nullptr;
    }
    if (!document_ || !document_->IsParseOf(bytes)) {
        // Let go of the old copy first: unless a snapshot still holds it,
        // only one parsed copy is ever in memory.
        document_.reset();
        document_ = std::make_shared<const TIniDocument>(std::move(bytes));
    }
    stamp_ = stamp;
    settled_ = IsSettled(stamp, readAt);
    return document_;
}

void TIniFileCache::Forget() {
    document_.reset();
    settled_ = false;
}

} // namespace flagmill
