#pragma once
// Qt ends the program with abort() when its platform cannot start (an eglfs
// or linuxfb without the device, a display that went away). While the
// application object is being built, this guard keeps Qt's messages back and
// turns that end into the command line's one-line message and exit code 1.

#include <QtGlobal>

namespace flagmill {

class TPlatformStartGuard final {
public:
    TPlatformStartGuard();
    ~TPlatformStartGuard();
    TPlatformStartGuard(const TPlatformStartGuard&) = delete;
    TPlatformStartGuard& operator=(const TPlatformStartGuard&) = delete;

    // The platform started: Qt's messages kept back go out as Qt writes them,
    // and every later one too.
    void Started();

private:
    QtMessageHandler previous_ = nullptr;
    bool active_ = false;
};

} // namespace flagmill
