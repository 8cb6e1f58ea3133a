#pragma once
// The clock and the bookkeeping the ratio benchmarks share: the thread's CPU
// time, so that other work on a shared machine does not blur the ratios, and
// the least time of the iterations of each case.

#include <algorithm>
#include <ctime>
#include <map>
#include <string>

namespace flagmill {

inline double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The least time of an iteration per case name, for the whole run.
inline std::map<std::string, double>& Seconds() {
    static std::map<std::string, double> seconds;
    return seconds;
}

inline void RecordTime(const std::string& name, double elapsed) {
    auto [it, added] = Seconds().emplace(name, elapsed);
    if (!added) {
        it->second = std::min(it->second, elapsed);
    }
}

} // namespace flagmill
