#include "definitions/IniFileTrace.h"

#include <utility>

namespace flagmill {
namespace {

TIniFileObserver& Observer() {
    static TIniFileObserver observer;
    return observer;
}

} // namespace

TIniFileObserver SetIniFileObserver(TIniFileObserver observer) {
    return std::exchange(Observer(), std::move(observer));
}

void NoteIniFileAccess(TIniFileAccess access, const std::string& fileName) {
    if (Observer()) {
        // A copy, so that the observer may replace itself.
        const TIniFileObserver observer = Observer();
        observer(access, fileName);
    }
}

} // namespace flagmill
