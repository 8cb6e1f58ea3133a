/*
 * Turns a stat result into a stamp and compares stamps, so that two looks at a file can be told
 * apart. Equality needs the same file, size and times; the other test picks out a size that moved
 * while the times stood still.
 */
#include "definitions/IniFileStamp.h"

namespace flagmill {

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
    return stamp;
}

// Both times take part because setting the modification time back after a rewrite of equal size
// still moves the change time.
bool TFileStamp::operator==(const TFileStamp& other) const {
    return IsSameFileAs(other) && size == other.size && modifiedSeconds == other.modifiedSeconds &&
           modifiedNanoseconds == other.modifiedNanoseconds &&
           changedSeconds == other.changedSeconds && changedNanoseconds == other.changedNanoseconds;
}

// One file seen at 100 bytes and then at 40 with equal times counts; another inode does not, since
// its size says nothing about this file.
bool TFileStamp::ShowsAChangeUnderWaySince(const TFileStamp& earlier) const {
    return ShowsAChangeUnderWay() || (IsSameFileAs(earlier) && size != earlier.size &&
                                      modifiedSeconds == earlier.modifiedSeconds &&
                                      modifiedNanoseconds == earlier.modifiedNanoseconds &&
                                      changedSeconds == earlier.changedSeconds &&
                                      changedNanoseconds == earlier.changedNanoseconds);
}

} // namespace flagmill
