#include "definitions/IniFileRead.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "definitions/IniFileTrace.h"
#include "definitions/IniLimits.h"

namespace flagmill {
namespace {

constexpr std::int64_t kNanosecondsPerSecond = 1'000'000'000;
// Room for one write of a few megabytes to land after it has moved the times.
constexpr std::int64_t kWriteLandingNanoseconds = 5'000'000;
// A change time in whole milliseconds comes from a file system that keeps
// seconds, or two of them: a later write can still give the same time.
constexpr std::int64_t kNanosecondsPerMillisecond = 1'000'000;
constexpr std::int64_t kCoarseStepNanoseconds = 2 * kNanosecondsPerSecond;
// A file rewritten again and again may change during a few reads in a row.
constexpr int kReadAttempts = 8;
constexpr std::size_t kFirstReadBytes = 64 * 1024;

std::int64_t NanosecondsOf(const timespec& time) {
    return static_cast<std::int64_t>(time.tv_sec) * kNanosecondsPerSecond + time.tv_nsec;
}

timespec TimeOf(std::int64_t nanoseconds) {
    timespec time{};
    time.tv_sec = static_cast<time_t>(nanoseconds / kNanosecondsPerSecond);
    time.tv_nsec = static_cast<long>(nanoseconds % kNanosecondsPerSecond);
    return time;
}

// File times are taken from the coarse real-time clock.
std::int64_t CoarseNow() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
    return NanosecondsOf(now);
}

std::int64_t QuietTimeOfTheClock() {
    timespec tick{};
    ::clock_getres(CLOCK_REALTIME_COARSE, &tick);
    return NanosecondsOf(tick) + kWriteLandingNanoseconds;
}

std::atomic<std::int64_t> quietNanoseconds{QuietTimeOfTheClock()};

std::int64_t QuietNanoseconds() {
    return quietNanoseconds.load(std::memory_order_relaxed);
}

// How long until the file, last changed as stamp says, has been quiet long
// enough for a read then to be checked by its stamp; zero when it has.
std::int64_t QuietIn(const TFileStamp& stamp, std::int64_t now) {
    const std::int64_t step =
        stamp.changedNanoseconds % kNanosecondsPerMillisecond == 0 ? kCoarseStepNanoseconds : 0;
    const std::int64_t changed =
        stamp.changedSeconds * kNanosecondsPerSecond + stamp.changedNanoseconds;
    return std::max<std::int64_t>(0, changed + step + QuietNanoseconds() - now);
}

// Longer waits are not made: see ReadWholeVersion.
bool IsWorthWaiting(std::int64_t wait) {
    return QuietNanoseconds() > 0 && wait > 0 && wait <= 2 * QuietNanoseconds();
}

void Sleep(std::int64_t nanoseconds) {
    timespec sleep = TimeOf(nanoseconds);
    while (::nanosleep(&sleep, &sleep) != 0 && errno == EINTR) {
    }
}

// A change whose times have not moved yet (a truncation does so only at its
// end) gives no time to wait for: it gets a quiet time of its own.
void WaitUntilQuiet(const TFileStamp& stamp, bool changeUnderWay) {
    if (changeUnderWay) {
        Sleep(QuietNanoseconds());
        return;
    }
    const std::int64_t wait = QuietIn(stamp, CoarseNow());
    if (IsWorthWaiting(wait)) {
        // The coarse clock lags by up to a tick behind the sleep's clock.
        timespec tick{};
        ::clock_getres(CLOCK_REALTIME_COARSE, &tick);
        Sleep(wait + NanosecondsOf(tick));
    }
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

bool StatOpenFile(int fd, TFileStamp& stamp) {
    const std::optional<TFileStamp> found = TFileStamp::OfDescriptor(fd);
    if (!found || !found->regular) {
        return false;
    }
    stamp = *found;
    return true;
}

class TOpenFile final {
public:
    // Non-blocking, so that a FIFO put in the file's place between the stat
    // and the open cannot hang the reader; the descriptor's own stat decides.
    explicit TOpenFile(const std::string& fileName)
        : fd_(::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)) {}
    ~TOpenFile() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    TOpenFile(const TOpenFile&) = delete;
    TOpenFile& operator=(const TOpenFile&) = delete;

    int Descriptor() const { return fd_; }

private:
    int fd_;
};

} // namespace

TIniFileRead ReadWholeVersion(const std::string& fileName, const TFileStamp& known,
                              const TFileStamp& lastRead) {
    using TOutcome = TIniFileRead::TOutcome;
    TIniFileRead result;
    // The file as last seen, and whether it was changing then.
    TFileStamp seen = known;
    bool changeUnderWay = known.ShowsAChangeUnderWaySince(lastRead);
    for (int attempt = 0; attempt < kReadAttempts; ++attempt) {
        WaitUntilQuiet(seen, changeUnderWay);
        timespec startedAt{};
        ::clock_gettime(CLOCK_REALTIME, &startedAt);
        const std::int64_t coarseStart = CoarseNow();

        const TOpenFile file(fileName);
        TFileStamp before;
        if (file.Descriptor() < 0 || !StatOpenFile(file.Descriptor(), before)) {
            NoteIniFileAccess(TIniFileAccess::Read, fileName);
            return {};
        }
        changeUnderWay = before.ShowsAChangeUnderWaySince(seen);
        // Another file has taken the name since the look that was waited
        // for: a rename delivers a file whole, so its stamp holding across
        // the read is proof enough, however recently it changed. An empty
        // one may be a file created in its place and not yet written.
        const bool delivered = !before.IsSameFileAs(seen) && before.size > 0;
        seen = before;
        if (changeUnderWay || (!delivered && IsWorthWaiting(QuietIn(before, coarseStart)))) {
            // Changed again since the look that was waited for.
            continue;
        }
        NoteIniFileAccess(TIniFileAccess::Open, fileName);
        TFileStamp after;
        const bool read = ReadCapped(file.Descriptor(), before.size, result.bytes) &&
                          StatOpenFile(file.Descriptor(), after);
        NoteIniFileAccess(TIniFileAccess::Read, fileName);
        if (!read) {
            return {};
        }
        // A delivered file that lost its name during the read (the next
        // version renamed over it) still held the bytes it was delivered with.
        if (after == before || (delivered && after.OnlyLostANameSince(before))) {
            result.outcome = TOutcome::Whole;
            result.stamp = before;
            result.startedAt = startedAt;
            return result;
        }
        NoteIniFileAccess(TIniFileAccess::Discard, fileName);
        changeUnderWay = after.ShowsAChangeUnderWaySince(before);
        seen = after;
    }
    result.outcome = TOutcome::KeptChanging;
    result.stamp = seen;
    result.bytes.clear();
    return result;
}

void SetIniFileQuietWaits(bool on) {
    quietNanoseconds.store(on ? QuietTimeOfTheClock() : 0, std::memory_order_relaxed);
}

} // namespace flagmill
