#pragma once

#include <cstdint>
#include <ctime>
#include <string>

#include "definitions/IniFileStamp.h"

namespace flagmill {

// What reading a definitions file gave.
struct TIniFileRead final {
    enum class TOutcome : std::uint8_t {
        // bytes hold one whole version of the file, which stamp describes.
        Whole,
        // No readable regular file: it reads as absent.
        Absent,
        // The file changed during every attempt; stamp is its last state.
        KeptChanging,
    };

    TOutcome outcome = TOutcome::Absent;
    std::string bytes;
    TFileStamp stamp;
    // When the whole read began (the real-time clock).
    timespec startedAt{};
};

// Reads the file at fileName, as it resolves now, whole: the bytes of one
// version, never a mix of two. A program may rewrite the file while it is
// read (in place, in pieces), and a read that overlaps such a rewrite is not
// taken. So a read is taken only when
// - the open file's stamp (identity, size, modification and change times to
//   the nanosecond) is the same after the read as before it;
// - the file had not changed for a quiet time (a clock tick and a few
//   milliseconds) when the read began: the times only move at the clock's
//   tick, and a write moves them before its bytes land, so a write just
//   before the read, or in the same tick, may leave no trace in the stamp;
// - its size did not change since the previous look while its times stayed:
//   a truncation moves the times only once it is done.
// The quiet time is not asked of a file that took the name after the look
// that was waited for (another device or inode, not empty): it came by a
// rename, which delivers a file whole, so its stamp holding across the read
// is enough, and so is its losing the name during the read (the next version
// renamed over it) with its size and modification time kept. So a file
// replaced by rename over and over, faster than the quiet time, still reads.
// Otherwise it waits until the file has been quiet that long and reads
// again, a few times at most. A file whose change time cannot be shown quiet
// within twice the quiet time (a file system that keeps whole seconds, a
// change time ahead of the clock) is taken when its stamp held.
//
// known is the file's stamp from a stat just before, so that a file changed
// moments ago is waited for before it is read, and lastRead that of the last
// whole read of it, if any. Every attempt that reads bytes is noted as a read
// (IniFileTrace.h), with an open before its bytes are read, and a read
// dropped because the file changed under it as a discard too. Only the first
// kIniFileMaxBytes are read; the file is opened non-blocking, and anything
// but a regular file reads as absent.
TIniFileRead ReadWholeVersion(const std::string& fileName, const TFileStamp& known,
                              const TFileStamp& lastRead);

// Whether reads wait for a file to be quiet (on by default). A program that
// alone writes the file, and only between its reads, may switch the waits
// off: a fuzzer that writes every input to the file it then reads.
void SetIniFileQuietWaits(bool on);

} // namespace flagmill
