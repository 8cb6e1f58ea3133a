#pragma once

#include <memory>
#include <string>

#include "definitions/IniDocument.h"
#include "definitions/IniFileStamp.h"

namespace flagmill {

// Keeps the parsed copy of one file and renews it whenever the file may have
// changed, so that every refresh gives the content of that moment.
//
// A refresh stats the name once, as it resolves now (a relative name follows
// the working directory), and reads the file at most once unless the file
// changes while it is read. A copy is reused without reading when
// the stamp (device, inode, size, modification and change times) is the one it was read with, and
// both times lay at least two seconds before the moment the copy was read: file times are coarse,
// so a change made in the same tick as the previous one may leave the stamp as it was, but it
// cannot once the tick has passed before the read. The change time counts too, because tools that
// restore the modification time after a rewrite cannot restore it. Until a
// file has settled, every refresh reads it again and parses only when the
// text differs from the copy's; a file dated in the future never settles and
// is read at every refresh, which is why callers refresh once per user action
// (TIniFile::Snapshot) rather than once per value.
//
// Each read is one whole version of the file (see ReadWholeVersion). When
// the file kept changing through every attempt of a refresh, the refresh
// gives the last whole version read at that name (of the file that has it
// now, or of one that it replaced), or absent if there is none, and the next
// refresh tries again. Anything but a readable regular file
// (directory, FIFO, device, a link to one) counts as absent; only the first
// kIniFileMaxBytes are read.
class TIniFileCache final {
public:
    // The document of the file's current content, or nullptr when it is absent.
    std::shared_ptr<const TIniDocument> Refresh(const std::string& fileName);

private:
    void Forget();

    std::shared_ptr<const TIniDocument> document_;
    TFileStamp stamp_;
    bool settled_ = false;
};

} // namespace flagmill
