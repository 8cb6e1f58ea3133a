#include "toolkit/Beep.h"

#include <chrono>

#include <QApplication>

namespace flagmill {

namespace {

// A pasted megabyte of refused characters asks for a million beeps; the X
// bell is a server round trip and merges them anyway. Every beep counts, but
// the bell rings at most once in this interval.
constexpr std::chrono::milliseconds kBellInterval{20};

std::uint64_t beepCount = 0; // UI thread only
std::chrono::steady_clock::time_point lastBell;

} // namespace

void Beep() {
    Beep(1);
}

void Beep(std::uint64_t times) {
    if (times == 0) {
        return;
    }
    const bool first = beepCount == 0;
    beepCount += times;
    const auto now = std::chrono::steady_clock::now();
    if (QCoreApplication::instance() != nullptr && (first || now - lastBell >= kBellInterval)) {
        lastBell = now;
        QApplication::beep();
    }
}

std::uint64_t BeepCount() noexcept {
    return beepCount;
}

} // namespace flagmill
