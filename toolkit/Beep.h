#pragma once
// The system beep. Every beep of the program goes through Beep(), so that
// tests can count them.

#include <cstdint>

namespace flagmill {

void Beep();
// How many beeps have sounded since the program started.
std::uint64_t BeepCount() noexcept;

} // namespace flagmill
