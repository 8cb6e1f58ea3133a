#pragma once

#include <cstdint>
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
    // Storage in use, in 512-byte units; not part of the comparison.
    std::int64_t blocks = 0;

    static TFileStamp Of(const struct stat& info);

    bool operator==(const TFileStamp& other) const;
    bool operator!=(const TFileStamp& other) const { return !(*this == other); }
    // The same file, whatever has happened to its content.
    bool IsSameFileAs(const TFileStamp& other) const {
        return device == other.device && inode == other.inode;
    }
    // Whether a change was under way whose times had not moved yet: a
    // truncation sets the size first, frees the storage, and moves the times
    // only once it is done. So an empty file that still holds storage, or a
    // file whose size differs from an earlier stamp with the same times, is
    // being changed.
    bool ShowsAChangeUnderWay() const { return size == 0 && blocks > 0; }
    bool ShowsAChangeUnderWaySince(const TFileStamp& earlier) const;
};

} // namespace flagmill
