#pragma once
// What a window manager sends when the user clicks a window's close button
// or presses Alt+F4: the WM_DELETE_WINDOW message. Real-window tests have no
// window manager, so they send it themselves.

#include <string>

namespace flagmill::test {

// Sends WM_DELETE_WINDOW to window on display; false when that failed.
bool SendWindowClose(const std::string& display, unsigned long window);

} // namespace flagmill::test
