// Kept apart: <asm/signal.h> spells the signals and sa_flags as the kernel lays them out, and
// clashes with the C library's <signal.h>.
#include <asm/signal.h>

#include "tests/examples/HeaderConstants.h"

namespace flagmill {

namespace {
constexpr std::string_view kSignals1To32 = "Linux signals:signals 1-32";
constexpr std::string_view kSaFlags = "Linux signals:sa_flags";
} // namespace

std::vector<THeaderConstant> SignalHeaderConstants() {
    return {
        FLAGMILL_HEADER_BIT_NUMBER(kSignals1To32, SIGHUP, 1),
        FLAGMILL_HEADER_BIT_NUMBER(kSignals1To32, SIGINT, 1),
        FLAGMILL_HEADER_BIT_NUMBER(kSignals1To32, SIGQUIT, 1),
        FLAGMILL_HEADER_BIT_NUMBER(kSignals1To32, SIGILL, 1),
        FLAGMILL_HEADER_BIT_NUMBER(kSignals1To32, SIGTRAP, 1),
        FLAGMILL_HEADER_BIT_NUMBER(kSignals1To32, SIGABRT, 1),
        FLAGMILL_HEADER_BIT_NUMBER(kSignals1To32, SIGBUS, 1),
        FLAGMILL_HEADER_BIT_NUMBER(kSignals1To32, SIGFPE, 1),
        FLAGMILL_HEADER_BIT_NUMBER(kSignals1To32, SIGKILL, 1),
        FLAGMILL_HEADER_BIT_NUMBER(kSignals1To32, SIGUSR1, 1),
        FLAGMILL_HEADER_BIT_NUMBER(kSignals1To32, SIGSEGV, 1),
        FLAGMILL_HEADER_BIT_NUMBER(kSignals1To32, SIGUSR2, 1),
        FLAGMILL_HEADER_BIT_NUMBER(kSignals1To32, SIGPIPE, 1),
        FLAGMILL_HEADER_BIT_NUMBER(kSignals1To32, SIGALRM, 1),
        FLAGMILL_HEADER_BIT_NUMBER(kSignals1To32, SIGTERM, 1),
        FLAGMILL_HEADER_BIT_NUMBER(kSignals1To32, SIGSTKFLT, 1),
        FLAGMILL_HEADER_BIT_NUMBER(kSignals1To32, SIGCHLD, 1),
        FLAGMILL_HEADER_BIT_NUMBER(kSignals1To32, SIGCONT, 1),
        FLAGMILL_HEADER_BIT_NUMBER(kSignals1To32, SIGSTOP, 1),
        FLAGMILL_HEADER_BIT_NUMBER(kSignals1To32, SIGTSTP, 1),
        FLAGMILL_HEADER_BIT_NUMBER(kSignals1To32, SIGTTIN, 1),
        FLAGMILL_HEADER_BIT_NUMBER(kSignals1To32, SIGTTOU, 1),
        FLAGMILL_HEADER_BIT_NUMBER(kSignals1To32, SIGURG, 1),
        FLAGMILL_HEADER_BIT_NUMBER(kSignals1To32, SIGXCPU, 1),
        FLAGMILL_HEADER_BIT_NUMBER(kSignals1To32, SIGXFSZ, 1),
        FLAGMILL_HEADER_BIT_NUMBER(kSignals1To32, SIGVTALRM, 1),
        FLAGMILL_HEADER_BIT_NUMBER(kSignals1To32, SIGPROF, 1),
        FLAGMILL_HEADER_BIT_NUMBER(kSignals1To32, SIGWINCH, 1),
        FLAGMILL_HEADER_BIT_NUMBER(kSignals1To32, SIGIO, 1),
        FLAGMILL_HEADER_BIT_NUMBER(kSignals1To32, SIGPWR, 1),
        FLAGMILL_HEADER_BIT_NUMBER(kSignals1To32, SIGSYS, 1),
        FLAGMILL_HEADER_BIT_NUMBER(kSignals1To32, SIGRTMIN, 1),

        FLAGMILL_HEADER_CONSTANT(kSaFlags, SA_NOCLDSTOP),
        FLAGMILL_HEADER_CONSTANT(kSaFlags, SA_NOCLDWAIT),
        FLAGMILL_HEADER_CONSTANT(kSaFlags, SA_SIGINFO),
        FLAGMILL_HEADER_CONSTANT(kSaFlags, SA_UNSUPPORTED),
        FLAGMILL_HEADER_CONSTANT(kSaFlags, SA_EXPOSE_TAGBITS),
        FLAGMILL_HEADER_CONSTANT(kSaFlags, SA_RESTORER),
        FLAGMILL_HEADER_CONSTANT(kSaFlags, SA_ONSTACK),
        FLAGMILL_HEADER_CONSTANT(kSaFlags, SA_RESTART),
        FLAGMILL_HEADER_CONSTANT(kSaFlags, SA_NODEFER),
        FLAGMILL_HEADER_CONSTANT(kSaFlags, SA_RESETHAND),
    };
}

} // namespace flagmill
