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
    ++beepCount;
    const auto now = std::chrono::steady_clock::now();
    if (QCoreApplication::instance() != nullptr &&
        (beepCount == 1 || now - lastBell >= kBellInterval)) {
        lastBell = now;
        QApplication::beep();
    }
}

std::uint64_t BeepCount() noexcept {
    return beepCount;
}

} // namespace flagmill
