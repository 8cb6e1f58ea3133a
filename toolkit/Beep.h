#pragma once
// The system beep. Every beep of the program goes through Beep(), so that
// tests can count them.

#include <cstdint>

namespace flagmill {

void Beep();
// times beeps at once, as a paste of refused characters asks for: each
// counts, and the bell rings once, as it would for a quick burst of them.
void Beep(std::uint64_t times);
// How many beeps have sounded since the program started.
std::uint64_t BeepCount() noexcept;

} // namespace flagmill
