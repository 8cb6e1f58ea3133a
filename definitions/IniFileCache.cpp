#include "definitions/IniFileCache.h"

#include <sys/stat.h>
#include <utility>

#include "definitions/IniFileRead.h"
#include "definitions/IniFileTrace.h"

namespace flagmill {
std::shared_ptr<const TIniDocument> TIniFileCache::Refresh(const std::string& fileName) {
    const std::optional<TFileStamp> found = TFileStamp::OfName(fileName);
    NoteIniFileAccess(TIniFileAccess::Stat, fileName);
    if (!found || !found->regular) {
        Forget();
        return nullptr;
    }
    const TFileStamp current = *found;
    if (document_ && settled_ && current == stamp_) {
        return document_;
    }

    TIniFileRead read = ReadWholeVersion(fileName, current, document_ ? stamp_ : TFileStamp());
    switch (read.outcome) {
    case TIniFileRead::TOutcome::Absent:
        Forget();
        return nullptr;
    case TIniFileRead::TOutcome::KeptChanging:
        // The last whole version read at this name, even of a file that has
        // since been replaced: one whole version, never none, while one was read.
        if (!document_) {
            return nullptr;
        }
        settled_ = false;
        return document_;
    case TIniFileRead::TOutcome::Whole:
        break;
    }
    if (!document_ || !document_->IsParseOf(read.bytes)) {
        // Let go of the old copy first: unless a snapshot still holds it,
        // only one parsed copy is ever in memory.
        document_.reset();
        document_ = std::make_shared<const TIniDocument>(std::move(read.bytes));
    }
    stamp_ = read.stamp;
    // The read began after the start time: a change after that moment either
    // shows in the stamp or leaves the copy unsettled.
    settled_ = read.stamp.SettledBefore(read.startedAt);
    return document_;
}

void TIniFileCache::Forget() {
    document_.reset();
    settled_ = false;
}

} // namespace flagmill
