#pragma once
// The toolkit settings of a test process: the tests' own, whatever the
// desktop of the person running them sets.

namespace flagmill::test {

// Puts the process on platform (offscreen for widget tests, xcb for
// real-window tests) and drops every variable that changes the look or the
// metrics the tests measure: a style or a platform theme of the desktop's
// choosing, a font resolution, a scale factor. Call before QApplication.
void UseTestToolkitEnvironment(const char* platform);

} // namespace flagmill::test
