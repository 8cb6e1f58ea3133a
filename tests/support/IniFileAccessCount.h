#pragma once
// Counts the stats and reads of definitions files while it lives, and can act
// right after a read, as another program changing the file at that moment.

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
    int Reads() const { return reads_; }
    void Reset() { stats_ = reads_ = 0; }

    // Runs action once, right after the next read.
    void AfterNextRead(std::function<void()> action) { afterRead_ = std::move(action); }

private:
    void Note(TIniFileAccess access) {
        if (access == TIniFileAccess::Stat) {
            ++stats_;
            return;
        }
        ++reads_;
        if (afterRead_) {
            std::exchange(afterRead_, {})();
        }
    }

    TIniFileObserver previous_;
    int stats_ = 0;
    int reads_ = 0;
    std::function<void()> afterRead_;
};

} // namespace flagmill::test
