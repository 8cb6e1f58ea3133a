#include "toolkit/Beep.h"

#include <QApplication>

namespace flagmill {

namespace {
std::uint64_t beepCount = 0; // UI thread only
} // namespace

void Beep() {
    ++beepCount;
    if (QCoreApplication::instance() != nullptr) {
        QApplication::beep();
    }
}

std::uint64_t BeepCount() noexcept {
    return beepCount;
}

} // namespace flagmill
