#include "definitions/DefinitionsFile.h"

#include <ctime>
#include <fcntl.h>
#include <functional>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "definitions/SvdDevice.h"
#include "definitions/SvdElement.h"

namespace flagmill {

namespace {

// Longer than the coarsest file time granularity in use (two seconds).
constexpr std::int64_t kSettleSeconds = 2;
constexpr int kReadAttempts = 3;
constexpr std::size_t kHeadBytes = 64 * 1024;

bool AtLeastSettleTimeBefore(std::int64_t seconds, std::int64_t nanoseconds, const timespec& now) {
    const std::int64_t limit = static_cast<std::int64_t>(now.tv_sec) - kSettleSeconds;
    return seconds < limit || (seconds == limit && nanoseconds <= now.tv_nsec);
}

bool IsSettled(const TFileStamp& stamp, const timespec& readAt) {
    return AtLeastSettleTimeBefore(stamp.modifiedSeconds, stamp.modifiedNanoseconds, readAt) &&
           AtLeastSettleTimeBefore(stamp.changedSeconds, stamp.changedNanoseconds, readAt);
}

class TFd final {
public:
    explicit TFd(int fd) : fd_(fd) {}
    ~TFd() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    TFd(const TFd&) = delete;
    TFd& operator=(const TFd&) = delete;
    int Get() const { return fd_; }

private:
    int fd_;
};

// Up to limit bytes from the start of an open file; false on a read error.
bool ReadUpTo(int fd, std::size_t limit, std::string& bytes) {
    bytes.clear();
    std::size_t size = std::min<std::size_t>(limit, 1 << 16);
    bytes.resize(size);
    std::size_t length = 0;
    for (;;) {
        if (length == bytes.size()) {
            if (length == limit) {
                break;
            }
            bytes.resize(std::min(limit, bytes.size() * 2));
        }
        const ssize_t got =
            ::pread(fd, bytes.data() + length, bytes.size() - length, static_cast<off_t>(length));
        if (got < 0) {
            return false;
        }
        if (got == 0) {
            break;
        }
        length += static_cast<std::size_t>(got);
    }
    bytes.resize(length);
    return true;
}

// The file's first bytes, enough to tell SVD from INI.
bool HeadLooksLikeXml(const std::string& fileName) {
    const TFd fd(::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    std::string head;
    return fd.Get() >= 0 && ReadUpTo(fd.Get(), kHeadBytes, head) && LooksLikeXml(head);
}

} // namespace

bool ReadSvdFileBytes(const std::string& fileName, std::string& bytes, TFileStamp& stamp) {
    for (int attempt = 0; attempt < kReadAttempts; ++attempt) {
        const TFd fd(::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
        struct stat before {};
        if (fd.Get() < 0 || ::fstat(fd.Get(), &before) != 0 || !S_ISREG(before.st_mode)) {
            return false;
        }
        if (!ReadUpTo(fd.Get(), kSvdFileMaxBytes, bytes)) {
            return false;
        }
        struct stat after {};
        if (::fstat(fd.Get(), &after) != 0) {
            return false;
        }
        stamp = TFileStamp::Of(after);
        if (TFileStamp::Of(before) == stamp) {
            return true;
        }
    }
    return false;
}

TDefinitionsFile::TDefinitionsFile(std::string fileName)
    : fileName_(fileName), ini_(std::move(fileName)) {}

TDefinitions TDefinitionsFile::Look() const {
    struct stat info {};
    if (::stat(fileName_.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        cache_ = {};
        return TDefinitions::OfIni(ini_.Snapshot());
    }
    const TFileStamp current = TFileStamp::Of(info);
    if (cache_.settled && current == cache_.stamp) {
        return cache_.isSvd ? TDefinitions::OfSvd(cache_.device)
                            : TDefinitions::OfIni(ini_.Snapshot());
    }
    timespec startedAt{};
    ::clock_gettime(CLOCK_REALTIME, &startedAt);
    if (!HeadLooksLikeXml(fileName_)) {
        cache_.device.reset();
        cache_.isSvd = false;
        cache_.stamp = current;
        cache_.settled = IsSettled(current, startedAt);
        return TDefinitions::OfIni(ini_.Snapshot());
    }
    std::string bytes;
    TFileStamp stamp;
    if (!ReadSvdFileBytes(fileName_, bytes, stamp)) {
        // Kept changing: the last whole version of the same file, if any.
        if (cache_.device && cache_.isSvd && stamp.IsSameFileAs(cache_.stamp)) {
            cache_.settled = false;
            return TDefinitions::OfSvd(cache_.device);
        }
        cache_ = {};
        return TDefinitions{};
    }
    const std::size_t hash = std::hash<std::string_view>{}(bytes);
    if (!cache_.device || !cache_.isSvd || hash != cache_.hash) {
        cache_.device.reset();
        cache_.device = std::make_shared<const TSvdDevice>(TSvdDevice::Read(bytes));
        cache_.hash = hash;
    }
    cache_.isSvd = true;
    cache_.stamp = stamp;
    cache_.settled = IsSettled(stamp, startedAt);
    return TDefinitions::OfSvd(cache_.device);
}

TDefinitions TDefinitionsFile::LookForCodeBase(const std::string& fileName,
                                               std::string_view codeBase) {
    if (!HeadLooksLikeXml(fileName)) {
        return TDefinitions::OfIni(TIniFile(fileName).Snapshot());
    }
    std::string bytes;
    TFileStamp stamp;
    if (!ReadSvdFileBytes(fileName, bytes, stamp)) {
        return TDefinitions{};
    }
    return TDefinitions::OfSvd(
        std::make_shared<const TSvdDevice>(TSvdDevice::ReadPeripheral(bytes, codeBase)));
}

} // namespace flagmill
