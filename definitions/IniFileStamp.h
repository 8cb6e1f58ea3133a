#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <sys/stat.h>

namespace flagmill {

// What a stat of a file says about which file it is and when it last changed.
struct TFileStamp final {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanoseconds = 0;
    std::int64_t changedSeconds = 0;
    std::int64_t changedNanoseconds = 0;
    // When the file was made, where the file system keeps it (else 0): an
    // inode number freed by one file may be given to the next one made, and
    // this tells them apart.
    std::int64_t bornSeconds = 0;
    std::int64_t bornNanoseconds = 0;
    // Storage in use, in 512-byte units, the names the file has and whether
    // it is a regular file; not part of the comparison.
    std::int64_t blocks = 0;
    std::uint64_t links = 0;
    bool regular = false;

    static TFileStamp Of(const struct stat& info);
    // The stamp of the file that name resolves to now, or of an open file;
    // nothing when it cannot be looked at.
    static std::optional<TFileStamp> OfName(const std::string& name);
    static std::optional<TFileStamp> OfDescriptor(int fd);

    bool operator==(const TFileStamp& other) const;
    bool operator!=(const TFileStamp& other) const { return !(*this == other); }
    // The same file, whatever has happened to its content.
    bool IsSameFileAs(const TFileStamp& other) const {
        return device == other.device && inode == other.inode && bornSeconds == other.bornSeconds &&
               bornNanoseconds == other.bornNanoseconds;
    }
    // Whether a change was under way whose times had not moved yet: a
    // truncation sets the size first, frees the storage, and moves the times
    // only once it is done. So an empty file that still holds storage, or a
    // file whose size differs from an earlier stamp with the same times, is
    // being changed.
    bool ShowsAChangeUnderWay() const { return size == 0 && blocks > 0; }
    bool ShowsAChangeUnderWaySince(const TFileStamp& earlier) const;
    // Whether, since earlier, the file only lost a name: a rename over it or
    // an unlink moves its change time and nothing else, and leaves its
    // content as it was.
    bool OnlyLostANameSince(const TFileStamp& earlier) const;
    // Whether both times lie at least kSettleSeconds before readAt, the
    // moment a read began: only then can a later write not share the stamp
    // of the text read, so only then may the text be kept on its stamp.
    bool SettledBefore(const timespec& readAt) const;
    // Longer than the coarsest file time granularity in use (two seconds).
    static constexpr std::int64_t kSettleSeconds = 2;
};

} // namespace flagmill
