// Kept apart: <asm/signal.h> spells the signals and sa_flags as the kernel lays them out, and
// clashes with the C library's <signal.h>.
#include <asm/signal.h>

#include "tests/examples/HeaderConstants.h"

namespace flagmill {

namespace {
// Lists signal numbers in two roles, along with the sa_flags bits. In a signal set a number picks
// a bit, so those entries go through the BIT_NUMBER macro; in the low byte of clone()'s flags the
// same number is stored as it is, so there the entries carry the plain value. The clone entries
// use the section string that ProcessHeaderConstants.cpp also uses, which puts them beside the
// CLONE_ flags. All numbers come from the kernel's header, and the real-time names at the end are
// derived from its SIGRTMIN.
constexpr std::string_view kSignals1To32 = "Linux signals:signals 1-32";
// Bits of the kernel's sigaction flags, from SA_NOCLDSTOP, 1, to SA_RESETHAND, 0x80000000. Two
// bits have a second, older name: SA_NOMASK equals SA_NODEFER and SA_ONESHOT equals SA_RESETHAND.
// SA_RESTORER is in the kernel's header because the C library sets it on its own behalf; programs
// that call sigaction() don't normally pass it.
constexpr std::string_view kSaFlags = "Linux signals:sa_flags";
// Must stay the same text as the constant of this name in ProcessHeaderConstants.cpp, or the exit
// signals would fall into a section apart from the CLONE_ flags. The anonymous namespace gives
// each file its own copy, so the two definitions don't clash at link time; they would clash if
// both files were compiled as one translation unit. CSIGNAL is the mask 0xFF, so clone(CLONE_VM |
// SIGCHLD) passes 0x100 | 17, or 0x111.
constexpr std::string_view kCloneFlags = "Linux processes:clone flags";
} // namespace

// Relies on SIGRTMIN being the kernel header's plain constant 32. In the C library's <signal.h> it
// is a function call that usually gives 34, because the library keeps the first real-time signals
// for itself; SIGRTMIN + 1 would then be 35 instead of 33, and SIGRTMIN + 32 would be 66, past the
// last signal. An include that brings in <signal.h> here would therefore do more harm than a
// redefinition warning.
std::vector<THeaderConstant> SignalHeaderConstants() {
    // The last argument, 1, is there because signals count from 1 while bits count from 0: SIGHUP,
    // 1, is bit 0 of a signal set, SIGKILL, 9, is bit 8 (0x100), and SIGRTMIN, 32, is bit 31, the
    // last of the first 32-bit word. SIGIOT and SIGPOLL are second names for SIGABRT and SIGIO; in
    // the signal set section they come after the main names. In the clone section numbers such as
    // SIGQUIT, 3, are whole values and not a union of SIGHUP and SIGINT.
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

        FLAGMILL_HEADER_BIT_NUMBER(kSignals1To32, SIGIOT, 1),
        FLAGMILL_HEADER_BIT_NUMBER(kSignals1To32, SIGPOLL, 1),

        FLAGMILL_HEADER_CONSTANT(kSaFlags, SA_NOMASK),
        FLAGMILL_HEADER_CONSTANT(kSaFlags, SA_ONESHOT),

        // clone()'s exit signal, the field CSIGNAL: signal numbers as its values. Signals 33 to 63
        // have no constant of their own and are named from SIGRTMIN up.
        FLAGMILL_HEADER_CONSTANT(kCloneFlags, SIGHUP),
        FLAGMILL_HEADER_CONSTANT(kCloneFlags, SIGINT),
        FLAGMILL_HEADER_CONSTANT(kCloneFlags, SIGQUIT),
        FLAGMILL_HEADER_CONSTANT(kCloneFlags, SIGILL),
        FLAGMILL_HEADER_CONSTANT(kCloneFlags, SIGTRAP),
        FLAGMILL_HEADER_CONSTANT(kCloneFlags, SIGABRT),
        FLAGMILL_HEADER_CONSTANT(kCloneFlags, SIGIOT),
        FLAGMILL_HEADER_CONSTANT(kCloneFlags, SIGBUS),
        FLAGMILL_HEADER_CONSTANT(kCloneFlags, SIGFPE),
        FLAGMILL_HEADER_CONSTANT(kCloneFlags, SIGKILL),
        FLAGMILL_HEADER_CONSTANT(kCloneFlags, SIGUSR1),
        FLAGMILL_HEADER_CONSTANT(kCloneFlags, SIGSEGV),
        FLAGMILL_HEADER_CONSTANT(kCloneFlags, SIGUSR2),
        FLAGMILL_HEADER_CONSTANT(kCloneFlags, SIGPIPE),
        FLAGMILL_HEADER_CONSTANT(kCloneFlags, SIGALRM),
        FLAGMILL_HEADER_CONSTANT(kCloneFlags, SIGTERM),
        FLAGMILL_HEADER_CONSTANT(kCloneFlags, SIGSTKFLT),
        FLAGMILL_HEADER_CONSTANT(kCloneFlags, SIGCHLD),
        FLAGMILL_HEADER_CONSTANT(kCloneFlags, SIGCONT),
        FLAGMILL_HEADER_CONSTANT(kCloneFlags, SIGSTOP),
        FLAGMILL_HEADER_CONSTANT(kCloneFlags, SIGTSTP),
        FLAGMILL_HEADER_CONSTANT(kCloneFlags, SIGTTIN),
        FLAGMILL_HEADER_CONSTANT(kCloneFlags, SIGTTOU),
        FLAGMILL_HEADER_CONSTANT(kCloneFlags, SIGURG),
        FLAGMILL_HEADER_CONSTANT(kCloneFlags, SIGXCPU),
        FLAGMILL_HEADER_CONSTANT(kCloneFlags, SIGXFSZ),
        FLAGMILL_HEADER_CONSTANT(kCloneFlags, SIGVTALRM),
        FLAGMILL_HEADER_CONSTANT(kCloneFlags, SIGPROF),
        FLAGMILL_HEADER_CONSTANT(kCloneFlags, SIGWINCH),
        FLAGMILL_HEADER_CONSTANT(kCloneFlags, SIGIO),
        FLAGMILL_HEADER_CONSTANT(kCloneFlags, SIGPOLL),
        FLAGMILL_HEADER_CONSTANT(kCloneFlags, SIGPWR),
        FLAGMILL_HEADER_CONSTANT(kCloneFlags, SIGSYS),
        FLAGMILL_HEADER_CONSTANT(kCloneFlags, SIGRTMIN),
        THeaderConstant{kCloneFlags, "SIGRTMIN+1", SIGRTMIN + 1},
        THeaderConstant{kCloneFlags, "SIGRTMIN+2", SIGRTMIN + 2},
        THeaderConstant{kCloneFlags, "SIGRTMIN+3", SIGRTMIN + 3},
        THeaderConstant{kCloneFlags, "SIGRTMIN+4", SIGRTMIN + 4},
        THeaderConstant{kCloneFlags, "SIGRTMIN+5", SIGRTMIN + 5},
        THeaderConstant{kCloneFlags, "SIGRTMIN+6", SIGRTMIN + 6},
        THeaderConstant{kCloneFlags, "SIGRTMIN+7", SIGRTMIN + 7},
        THeaderConstant{kCloneFlags, "SIGRTMIN+8", SIGRTMIN + 8},
        THeaderConstant{kCloneFlags, "SIGRTMIN+9", SIGRTMIN + 9},
        THeaderConstant{kCloneFlags, "SIGRTMIN+10", SIGRTMIN + 10},
        THeaderConstant{kCloneFlags, "SIGRTMIN+11", SIGRTMIN + 11},
        THeaderConstant{kCloneFlags, "SIGRTMIN+12", SIGRTMIN + 12},
        THeaderConstant{kCloneFlags, "SIGRTMIN+13", SIGRTMIN + 13},
        THeaderConstant{kCloneFlags, "SIGRTMIN+14", SIGRTMIN + 14},
        THeaderConstant{kCloneFlags, "SIGRTMIN+15", SIGRTMIN + 15},
        THeaderConstant{kCloneFlags, "SIGRTMIN+16", SIGRTMIN + 16},
        THeaderConstant{kCloneFlags, "SIGRTMIN+17", SIGRTMIN + 17},
        THeaderConstant{kCloneFlags, "SIGRTMIN+18", SIGRTMIN + 18},
        THeaderConstant{kCloneFlags, "SIGRTMIN+19", SIGRTMIN + 19},
        THeaderConstant{kCloneFlags, "SIGRTMIN+20", SIGRTMIN + 20},
        THeaderConstant{kCloneFlags, "SIGRTMIN+21", SIGRTMIN + 21},
        THeaderConstant{kCloneFlags, "SIGRTMIN+22", SIGRTMIN + 22},
        THeaderConstant{kCloneFlags, "SIGRTMIN+23", SIGRTMIN + 23},
        THeaderConstant{kCloneFlags, "SIGRTMIN+24", SIGRTMIN + 24},
        THeaderConstant{kCloneFlags, "SIGRTMIN+25", SIGRTMIN + 25},
        THeaderConstant{kCloneFlags, "SIGRTMIN+26", SIGRTMIN + 26},
        THeaderConstant{kCloneFlags, "SIGRTMIN+27", SIGRTMIN + 27},
        THeaderConstant{kCloneFlags, "SIGRTMIN+28", SIGRTMIN + 28},
        THeaderConstant{kCloneFlags, "SIGRTMIN+29", SIGRTMIN + 29},
        THeaderConstant{kCloneFlags, "SIGRTMIN+30", SIGRTMIN + 30},
        THeaderConstant{kCloneFlags, "SIGRTMIN+31", SIGRTMIN + 31},
        // SIGRTMAX is _NSIG, which the header defines for the kernel only: signal 64.
        THeaderConstant{kCloneFlags, "SIGRTMAX", SIGRTMIN + 32},
    };
}

} // namespace flagmill
