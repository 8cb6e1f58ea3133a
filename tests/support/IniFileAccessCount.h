#pragma once
// Counts the stats and reads of definitions files while it lives, and can act
// during a read or right after one, as another program changing the file at
// that moment.

#include <functional>
#include <string>
#include <utility>

#include "definitions/IniFileTrace.h"

namespace flagmill::test {

class TIniFileAccessCount final {
public:
    TIniFileAccessCount()
        : previous_(SetIniFileObserver(
              [this](TIniFileAccess access, const std::string&) { Note(access); })) {}
    ~TIniFileAccessCount() { SetIniFileObserver(std::move(previous_)); }
    TIniFileAccessCount(const TIniFileAccessCount&) = delete;
    TIniFileAccessCount& operator=(const TIniFileAccessCount&) = delete;

    int Stats() const { return stats_; }
    // Every read, the discarded ones included.
    int Reads() const { return reads_; }
    // Reads dropped because the file changed while they read it.
    int Discards() const { return discards_; }
    void Reset() { stats_ = reads_ = discards_ = 0; }

    // Runs action once, right after the next read.
    void AfterNextRead(std::function<void()> action) { afterRead_ = std::move(action); }
    // Runs action at every read from now on (none: stops), once the file is
    // open and before its bytes are read.
    void DuringReads(std::function<void()> action) { duringRead_ = std::move(action); }

private:
    void Note(TIniFileAccess access) {
        switch (access) {
        case TIniFileAccess::Stat:
            ++stats_;
            return;
        case TIniFileAccess::Open:
            if (duringRead_) {
                duringRead_();
            }
            return;
        case TIniFileAccess::Discard:
            ++discards_;
            return;
        case TIniFileAccess::Read:
            ++reads_;
            if (afterRead_) {
                std::exchange(afterRead_, {})();
            }
            return;
        }
    }

    TIniFileObserver previous_;
    int stats_ = 0;
    int reads_ = 0;
    int discards_ = 0;
    std::function<void()> afterRead_;
    std::function<void()> duringRead_;
};

} // namespace flagmill::test
