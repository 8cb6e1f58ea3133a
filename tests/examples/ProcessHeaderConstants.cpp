// Processes: the kernel's clone, futex and perf headers beside the C library's wait, personality
// and ptrace headers.
#include <linux/futex.h>
#include <linux/perf_event.h>
#include <linux/sched.h>
#include <sys/personality.h>
#include <sys/ptrace.h>
#include <sys/wait.h>

#include "tests/examples/HeaderConstants.h"

namespace flagmill {

namespace {
// Pairs constants from the process-related system headers with the section each belongs to and
// returns the pairs as one vector. The section strings below act as keys: entries that share a
// string describe one flag word, and a macro from HeaderConstants.h builds each entry from a key
// and a header name. The clone flags key is spelled out again in SignalHeaderConstants.cpp, which
// adds the exit signals to the same section, so the two spellings have to change together.
constexpr std::string_view kCloneFlags = "Linux processes:clone flags";
// CLONE_CLEAR_SIGHAND is 0x100000000 and CLONE_INTO_CGROUP is 0x200000000, bits 32 and 33. Neither
// fits a 32-bit word, so the upper half of the flags that clone3() takes has its own section, and
// its entries use the _HIGH macro.
constexpr std::string_view kCloneFlags32To63 = "Linux processes:clone flags 32-63";
// These reach from WNOHANG, 1, up to __WCLONE, 0x80000000. Bit 31 needs care: held in a signed int
// and then widened to 64 bits, it would become 0xFFFFFFFF80000000.
constexpr std::string_view kWaitOptions = "Linux processes:wait options";
// glibc declares these as enumerators, not macros, so an #ifdef on one of the names would not find
// it.
constexpr std::string_view kPtraceOptions = "Linux processes:ptrace options";
// Flags only: they lie above the low byte of the persona, which holds an execution domain number
// instead of separate bits. UNAME26, for example, is 0x20000.
constexpr std::string_view kPersonality = "Linux processes:personality";
// The top two bits of a futex word; the low 30 bits hold the owner's thread id. 0x800004D2 is
// FUTEX_WAITERS plus thread 1234.
constexpr std::string_view kFutexWord = "Linux processes:futex word";
// Single bits of perf_event_attr.sample_type, from PERF_SAMPLE_IP at bit 0 to PERF_SAMPLE_CGROUP
// at bit 21.
constexpr std::string_view kPerfSampleType = "Linux processes:perf sample_type";
// A different word from sample_type that reuses its bits: PERF_FORMAT_ID and PERF_SAMPLE_TIME are
// both 4, so a value can be named only once its section is known.
constexpr std::string_view kPerfReadFormat = "Linux processes:perf read_format";
} // namespace

// Builds a fresh vector on each call. The section views point at string literals, which live as
// long as the program, so the entries stay usable after the return.
std::vector<THeaderConstant> ProcessHeaderConstants() {
    // CLONE_NEWTIME is 0x80, inside the low byte that clone() reads as the exit signal, so it
    // works as a flag with clone3() and unshare() only.
    return {
        FLAGMILL_HEADER_CONSTANT(kCloneFlags, CLONE_NEWTIME),
        FLAGMILL_HEADER_CONSTANT(kCloneFlags, CLONE_VM),
        FLAGMILL_HEADER_CONSTANT(kCloneFlags, CLONE_FS),
        FLAGMILL_HEADER_CONSTANT(kCloneFlags, CLONE_FILES),
        FLAGMILL_HEADER_CONSTANT(kCloneFlags, CLONE_SIGHAND),
        FLAGMILL_HEADER_CONSTANT(kCloneFlags, CLONE_PIDFD),
        FLAGMILL_HEADER_CONSTANT(kCloneFlags, CLONE_PTRACE),
        FLAGMILL_HEADER_CONSTANT(kCloneFlags, CLONE_VFORK),
        FLAGMILL_HEADER_CONSTANT(kCloneFlags, CLONE_PARENT),
        FLAGMILL_HEADER_CONSTANT(kCloneFlags, CLONE_THREAD),
        FLAGMILL_HEADER_CONSTANT(kCloneFlags, CLONE_NEWNS),
        FLAGMILL_HEADER_CONSTANT(kCloneFlags, CLONE_SYSVSEM),
        FLAGMILL_HEADER_CONSTANT(kCloneFlags, CLONE_SETTLS),
        FLAGMILL_HEADER_CONSTANT(kCloneFlags, CLONE_PARENT_SETTID),
        FLAGMILL_HEADER_CONSTANT(kCloneFlags, CLONE_CHILD_CLEARTID),
        FLAGMILL_HEADER_CONSTANT(kCloneFlags, CLONE_DETACHED),
        FLAGMILL_HEADER_CONSTANT(kCloneFlags, CLONE_UNTRACED),
        FLAGMILL_HEADER_CONSTANT(kCloneFlags, CLONE_CHILD_SETTID),
        FLAGMILL_HEADER_CONSTANT(kCloneFlags, CLONE_NEWCGROUP),
        FLAGMILL_HEADER_CONSTANT(kCloneFlags, CLONE_NEWUTS),
        FLAGMILL_HEADER_CONSTANT(kCloneFlags, CLONE_NEWIPC),
        FLAGMILL_HEADER_CONSTANT(kCloneFlags, CLONE_NEWUSER),
        FLAGMILL_HEADER_CONSTANT(kCloneFlags, CLONE_NEWPID),
        FLAGMILL_HEADER_CONSTANT(kCloneFlags, CLONE_NEWNET),
        FLAGMILL_HEADER_CONSTANT(kCloneFlags, CLONE_IO),

        FLAGMILL_HEADER_CONSTANT_HIGH(kCloneFlags32To63, CLONE_CLEAR_SIGHAND),
        FLAGMILL_HEADER_CONSTANT_HIGH(kCloneFlags32To63, CLONE_INTO_CGROUP),

        FLAGMILL_HEADER_CONSTANT(kWaitOptions, WNOHANG),
        FLAGMILL_HEADER_CONSTANT(kWaitOptions, WUNTRACED),
        FLAGMILL_HEADER_CONSTANT(kWaitOptions, WEXITED),
        FLAGMILL_HEADER_CONSTANT(kWaitOptions, WCONTINUED),
        FLAGMILL_HEADER_CONSTANT(kWaitOptions, WNOWAIT),
        FLAGMILL_HEADER_CONSTANT(kWaitOptions, __WNOTHREAD),
        FLAGMILL_HEADER_CONSTANT(kWaitOptions, __WALL),
        FLAGMILL_HEADER_CONSTANT(kWaitOptions, __WCLONE),

        FLAGMILL_HEADER_CONSTANT(kPtraceOptions, PTRACE_O_TRACEFORK),
        FLAGMILL_HEADER_CONSTANT(kPtraceOptions, PTRACE_O_TRACEEXEC),
        FLAGMILL_HEADER_CONSTANT(kPtraceOptions, PTRACE_O_TRACEEXIT),
        FLAGMILL_HEADER_CONSTANT(kPtraceOptions, PTRACE_O_EXITKILL),

        FLAGMILL_HEADER_CONSTANT(kPersonality, UNAME26),
        FLAGMILL_HEADER_CONSTANT(kPersonality, ADDR_NO_RANDOMIZE),
        FLAGMILL_HEADER_CONSTANT(kPersonality, FDPIC_FUNCPTRS),
        FLAGMILL_HEADER_CONSTANT(kPersonality, MMAP_PAGE_ZERO),
        FLAGMILL_HEADER_CONSTANT(kPersonality, ADDR_COMPAT_LAYOUT),
        FLAGMILL_HEADER_CONSTANT(kPersonality, READ_IMPLIES_EXEC),
        FLAGMILL_HEADER_CONSTANT(kPersonality, ADDR_LIMIT_32BIT),
        FLAGMILL_HEADER_CONSTANT(kPersonality, SHORT_INODE),
        FLAGMILL_HEADER_CONSTANT(kPersonality, WHOLE_SECONDS),
        FLAGMILL_HEADER_CONSTANT(kPersonality, STICKY_TIMEOUTS),
        FLAGMILL_HEADER_CONSTANT(kPersonality, ADDR_LIMIT_3GB),

        FLAGMILL_HEADER_CONSTANT(kFutexWord, FUTEX_OWNER_DIED),
        FLAGMILL_HEADER_CONSTANT(kFutexWord, FUTEX_WAITERS),

        FLAGMILL_HEADER_CONSTANT(kPerfSampleType, PERF_SAMPLE_IP),
        FLAGMILL_HEADER_CONSTANT(kPerfSampleType, PERF_SAMPLE_TID),
        FLAGMILL_HEADER_CONSTANT(kPerfSampleType, PERF_SAMPLE_TIME),
        FLAGMILL_HEADER_CONSTANT(kPerfSampleType, PERF_SAMPLE_ADDR),
        FLAGMILL_HEADER_CONSTANT(kPerfSampleType, PERF_SAMPLE_READ),
        FLAGMILL_HEADER_CONSTANT(kPerfSampleType, PERF_SAMPLE_ID),
        FLAGMILL_HEADER_CONSTANT(kPerfSampleType, PERF_SAMPLE_CPU),
        FLAGMILL_HEADER_CONSTANT(kPerfSampleType, PERF_SAMPLE_PERIOD),
        FLAGMILL_HEADER_CONSTANT(kPerfSampleType, PERF_SAMPLE_RAW),
        FLAGMILL_HEADER_CONSTANT(kPerfSampleType, PERF_SAMPLE_WEIGHT),
        FLAGMILL_HEADER_CONSTANT(kPerfSampleType, PERF_SAMPLE_AUX),
        FLAGMILL_HEADER_CONSTANT(kPerfSampleType, PERF_SAMPLE_CGROUP),

        FLAGMILL_HEADER_CONSTANT(kPerfReadFormat, PERF_FORMAT_ID),
        FLAGMILL_HEADER_CONSTANT(kPerfReadFormat, PERF_FORMAT_GROUP),
        FLAGMILL_HEADER_CONSTANT(kPerfReadFormat, PERF_FORMAT_LOST),
    };
}

} // namespace flagmill
