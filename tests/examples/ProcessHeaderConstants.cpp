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
// Builds the table of process constants: clone flags, wait and ptrace options, personalities, the
// futex word and the perf event fields. Constants are grouped by the word they occur in, since the
// same bit has other meanings elsewhere: 4 is WEXITED among the wait options, PERF_SAMPLE_TIME in
// sample_type and PERF_FORMAT_ID in read_format. Compile-time checks ahead of the function hold
// the header facts that the choice of entries relies on. A section's entries may be spread over
// the list, so its later lines belong with its earlier ones.
constexpr std::string_view kCloneFlags = "Linux processes:clone flags";
// CLONE_CLEAR_SIGHAND is 0x100000000 and CLONE_INTO_CGROUP 0x200000000, bits 32 and 33. They don't
// fit in a 32-bit word, so they have a section of their own and go through
// FLAGMILL_HEADER_CONSTANT_HIGH. Only clone3 has a flags field wide enough to take them.
constexpr std::string_view kCloneFlags32To63 = "Linux processes:clone flags 32-63";
// WSTOPPED and WUNTRACED are the same bit, 2: waitid documents the first name and waitpid the
// second. Both are listed, so that value has two names here. The names with two leading
// underscores are Linux's own additions, kept in the high bits; __WCLONE is 0x80000000, the top
// bit of a 32-bit word.
constexpr std::string_view kWaitOptions = "Linux processes:wait options";
// The options that ask for an event stop are 1 shifted by the event's number: PTRACE_EVENT_EXEC is
// 4, so PTRACE_O_TRACEEXEC is 0x10. PTRACE_O_EXITKILL and PTRACE_O_SUSPEND_SECCOMP stand apart at
// bits 20 and 21. The C library declares these names as enumerators, so an #ifdef on one of them
// can't tell whether it exists.
constexpr std::string_view kPtraceOptions = "Linux processes:ptrace options";
// A personality word holds a domain number in its low byte, PER_MASK, and flags above it. The
// section has entries for both parts and for whole personas, so one word can match at two levels:
// 0x4100001 is PER_SVR4 as a whole, and also domain 1 with STICKY_TIMEOUTS and MMAP_PAGE_ZERO.
// PER_LINUX_32BIT and PER_LINUX_FDPIC have domain 0, so their values equal the single flags
// ADDR_LIMIT_32BIT and FDPIC_FUNCPTRS.
constexpr std::string_view kPersonality = "Linux processes:personality";
// This is the value stored in a priority-inheritance or robust futex, not the operation passed to
// the call; the operations are in KernelProcessHeaderConstants.cpp. The three entries divide the
// 32 bits without overlap: FUTEX_WAITERS is bit 31, FUTEX_OWNER_DIED bit 30 and FUTEX_TID_MASK the
// 30 bits below. A word of 0x800004D2 is thus owned by thread 1234 and has waiters.
constexpr std::string_view kFutexWord = "Linux processes:futex word";
// The entries are single bits, and they are not listed in bit order: PERF_SAMPLE_CALLCHAIN and
// others stand further down. Most of the header's names here are enumerators, which the
// preprocessor can't test for.
constexpr std::string_view kPerfSampleType = "Linux processes:perf sample_type";
// These bits decide which fields a read of the counter returns, so they are a separate word from
// sample_type even though the low bits coincide: PERF_FORMAT_GROUP and PERF_SAMPLE_ADDR are both
// 8.
constexpr std::string_view kPerfReadFormat = "Linux processes:perf read_format";
// clone3 has a separate field for the exit signal, which frees the low byte that clone uses for
// it. CLONE_NEWTIME, 0x80, lies inside that byte (CSIGNAL, 0xFF), so it is listed only here, and
// CSIGNAL only under clone. In a clone word 0x80 would be part of the signal number. The other
// flags are repeated from the clone section, so a new flag that both calls accept needs a line in
// each.
constexpr std::string_view kClone3Flags = "Linux processes:clone3 flags";

// Domain 1 with 0x4000000 and 0x100000 makes 0x4100001. This shows on one persona why masking is
// needed: PER_SVR4 carries flags, so its constant can't name the domain, and PER_SVR4&PER_MASK,
// which is 1, is listed for that. The check after it covers the opposite case, personas whose
// whole value is the domain number. If a header gave one of those a flag, the build would stop,
// and that persona would need an FLAGMILL_DOMAIN_OF entry.
static_assert(PER_SVR4 == (0x0001 | STICKY_TIMEOUTS | MMAP_PAGE_ZERO),
              "personality: PER_SVR4 is domain 1 with STICKY_TIMEOUTS and MMAP_PAGE_ZERO");
// The personas whose constant is their domain alone name the domain.
static_assert(PER_LINUX == 0 && PER_BSD == 6 && PER_LINUX32 == 8 && PER_RISCOS == 12 &&
                  PER_OSF4 == 15 && PER_HPUX == 16,
              "personality: these personas carry no flags");

// An execution domain named by the C expression of its value, PER_SVR4&PER_MASK.
#define FLAGMILL_DOMAIN_OF(persona)                                                                \
    THeaderConstant {                                                                              \
        kPersonality, #persona "&PER_MASK", BitsOf((persona)&PER_MASK)                             \
    }
// PERF_SAMPLE_WEIGHT_TYPE has no entry of its own, because it is bit 14 and bit 24 together,
// 0x1004000, and both bits are listed singly. The check stops the build if the header's union ever
// comes to mean something else.
static_assert(PERF_SAMPLE_WEIGHT_TYPE == (PERF_SAMPLE_WEIGHT | PERF_SAMPLE_WEIGHT_STRUCT),
              "perf sample_type: PERF_SAMPLE_WEIGHT_TYPE is two bits");
} // namespace

// Takes no input, returns a new vector by value and depends on nothing set up earlier, so the
// order of calls to it and to the other table functions doesn't matter.
std::vector<THeaderConstant> ProcessHeaderConstants() {
    // Nothing here removes repeats, and some are intended, such as CLONE_VM under both clone and
    // clone3. Domains are listed once per number, not once per persona as the names might suggest:
    // PER_LINUX32_3GB has domain 8, which PER_LINUX32 already names, so it appears only as a
    // whole. PER_SCOSVR3 and PER_OSR5 are an exception, as both mask to domain 3 and both
    // expressions are kept. PER_SUNOS&PER_MASK is likewise 6, the same as PER_BSD.
    return {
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

        FLAGMILL_HEADER_CONSTANT(kCloneFlags, CSIGNAL),

        FLAGMILL_HEADER_CONSTANT(kClone3Flags, CLONE_NEWTIME),
        FLAGMILL_HEADER_CONSTANT(kClone3Flags, CLONE_VM),
        FLAGMILL_HEADER_CONSTANT(kClone3Flags, CLONE_FS),
        FLAGMILL_HEADER_CONSTANT(kClone3Flags, CLONE_FILES),
        FLAGMILL_HEADER_CONSTANT(kClone3Flags, CLONE_SIGHAND),
        FLAGMILL_HEADER_CONSTANT(kClone3Flags, CLONE_PIDFD),
        FLAGMILL_HEADER_CONSTANT(kClone3Flags, CLONE_PTRACE),
        FLAGMILL_HEADER_CONSTANT(kClone3Flags, CLONE_VFORK),
        FLAGMILL_HEADER_CONSTANT(kClone3Flags, CLONE_PARENT),
        FLAGMILL_HEADER_CONSTANT(kClone3Flags, CLONE_THREAD),
        FLAGMILL_HEADER_CONSTANT(kClone3Flags, CLONE_NEWNS),
        FLAGMILL_HEADER_CONSTANT(kClone3Flags, CLONE_SYSVSEM),
        FLAGMILL_HEADER_CONSTANT(kClone3Flags, CLONE_SETTLS),
        FLAGMILL_HEADER_CONSTANT(kClone3Flags, CLONE_PARENT_SETTID),
        FLAGMILL_HEADER_CONSTANT(kClone3Flags, CLONE_CHILD_CLEARTID),
        FLAGMILL_HEADER_CONSTANT(kClone3Flags, CLONE_DETACHED),
        FLAGMILL_HEADER_CONSTANT(kClone3Flags, CLONE_UNTRACED),
        FLAGMILL_HEADER_CONSTANT(kClone3Flags, CLONE_CHILD_SETTID),
        FLAGMILL_HEADER_CONSTANT(kClone3Flags, CLONE_NEWCGROUP),
        FLAGMILL_HEADER_CONSTANT(kClone3Flags, CLONE_NEWUTS),
        FLAGMILL_HEADER_CONSTANT(kClone3Flags, CLONE_NEWIPC),
        FLAGMILL_HEADER_CONSTANT(kClone3Flags, CLONE_NEWUSER),
        FLAGMILL_HEADER_CONSTANT(kClone3Flags, CLONE_NEWPID),
        FLAGMILL_HEADER_CONSTANT(kClone3Flags, CLONE_NEWNET),
        FLAGMILL_HEADER_CONSTANT(kClone3Flags, CLONE_IO),

        FLAGMILL_HEADER_CONSTANT(kWaitOptions, WSTOPPED),

        FLAGMILL_HEADER_CONSTANT(kPtraceOptions, PTRACE_O_TRACESYSGOOD),
        FLAGMILL_HEADER_CONSTANT(kPtraceOptions, PTRACE_O_TRACEVFORK),
        FLAGMILL_HEADER_CONSTANT(kPtraceOptions, PTRACE_O_TRACECLONE),
        FLAGMILL_HEADER_CONSTANT(kPtraceOptions, PTRACE_O_TRACEVFORKDONE),
        FLAGMILL_HEADER_CONSTANT(kPtraceOptions, PTRACE_O_TRACESECCOMP),
        FLAGMILL_HEADER_CONSTANT(kPtraceOptions, PTRACE_O_SUSPEND_SECCOMP),

        // The execution domain: the domains that are personas of their own, and the others by
        // the C expression of their value.
        FLAGMILL_HEADER_CONSTANT(kPersonality, PER_MASK),
        FLAGMILL_HEADER_VALUE(kPersonality, PER_LINUX),
        FLAGMILL_DOMAIN_OF(PER_SVR4),
        FLAGMILL_DOMAIN_OF(PER_SVR3),
        FLAGMILL_DOMAIN_OF(PER_SCOSVR3),
        FLAGMILL_DOMAIN_OF(PER_OSR5),
        FLAGMILL_DOMAIN_OF(PER_WYSEV386),
        FLAGMILL_DOMAIN_OF(PER_ISCR4),
        FLAGMILL_HEADER_VALUE(kPersonality, PER_BSD),
        FLAGMILL_DOMAIN_OF(PER_SUNOS),
        FLAGMILL_DOMAIN_OF(PER_XENIX),
        FLAGMILL_HEADER_VALUE(kPersonality, PER_LINUX32),
        FLAGMILL_DOMAIN_OF(PER_IRIX32),
        FLAGMILL_DOMAIN_OF(PER_IRIXN32),
        FLAGMILL_DOMAIN_OF(PER_IRIX64),
        FLAGMILL_HEADER_VALUE(kPersonality, PER_RISCOS),
        FLAGMILL_DOMAIN_OF(PER_SOLARIS),
        FLAGMILL_DOMAIN_OF(PER_UW7),
        FLAGMILL_HEADER_VALUE(kPersonality, PER_OSF4),
        FLAGMILL_HEADER_VALUE(kPersonality, PER_HPUX),
        // The personas with flags, as the header gives them.
        FLAGMILL_HEADER_VALUE(kPersonality, PER_SVR4),
        FLAGMILL_HEADER_VALUE(kPersonality, PER_SVR3),
        FLAGMILL_HEADER_VALUE(kPersonality, PER_SCOSVR3),
        FLAGMILL_HEADER_VALUE(kPersonality, PER_OSR5),
        FLAGMILL_HEADER_VALUE(kPersonality, PER_WYSEV386),
        FLAGMILL_HEADER_VALUE(kPersonality, PER_ISCR4),
        FLAGMILL_HEADER_VALUE(kPersonality, PER_SUNOS),
        FLAGMILL_HEADER_VALUE(kPersonality, PER_XENIX),
        FLAGMILL_HEADER_VALUE(kPersonality, PER_LINUX32_3GB),
        FLAGMILL_HEADER_VALUE(kPersonality, PER_IRIX32),
        FLAGMILL_HEADER_VALUE(kPersonality, PER_IRIXN32),
        FLAGMILL_HEADER_VALUE(kPersonality, PER_IRIX64),
        FLAGMILL_HEADER_VALUE(kPersonality, PER_SOLARIS),
        FLAGMILL_HEADER_VALUE(kPersonality, PER_UW7),
        FLAGMILL_HEADER_CONSTANT(kPersonality, PER_LINUX_32BIT),
        FLAGMILL_HEADER_CONSTANT(kPersonality, PER_LINUX_FDPIC),

        FLAGMILL_HEADER_CONSTANT(kFutexWord, FUTEX_TID_MASK),

        FLAGMILL_HEADER_CONSTANT(kPerfSampleType, PERF_SAMPLE_CALLCHAIN),
        FLAGMILL_HEADER_CONSTANT(kPerfSampleType, PERF_SAMPLE_STREAM_ID),
        FLAGMILL_HEADER_CONSTANT(kPerfSampleType, PERF_SAMPLE_BRANCH_STACK),
        FLAGMILL_HEADER_CONSTANT(kPerfSampleType, PERF_SAMPLE_REGS_USER),
        FLAGMILL_HEADER_CONSTANT(kPerfSampleType, PERF_SAMPLE_STACK_USER),
        FLAGMILL_HEADER_CONSTANT(kPerfSampleType, PERF_SAMPLE_DATA_SRC),
        FLAGMILL_HEADER_CONSTANT(kPerfSampleType, PERF_SAMPLE_IDENTIFIER),
        FLAGMILL_HEADER_CONSTANT(kPerfSampleType, PERF_SAMPLE_TRANSACTION),
        FLAGMILL_HEADER_CONSTANT(kPerfSampleType, PERF_SAMPLE_REGS_INTR),
        FLAGMILL_HEADER_CONSTANT(kPerfSampleType, PERF_SAMPLE_PHYS_ADDR),
        FLAGMILL_HEADER_CONSTANT(kPerfSampleType, PERF_SAMPLE_DATA_PAGE_SIZE),
        FLAGMILL_HEADER_CONSTANT(kPerfSampleType, PERF_SAMPLE_CODE_PAGE_SIZE),
        FLAGMILL_HEADER_CONSTANT(kPerfSampleType, PERF_SAMPLE_WEIGHT_STRUCT),

        FLAGMILL_HEADER_CONSTANT(kPerfReadFormat, PERF_FORMAT_TOTAL_TIME_ENABLED),
        FLAGMILL_HEADER_CONSTANT(kPerfReadFormat, PERF_FORMAT_TOTAL_TIME_RUNNING),
    };
}

} // namespace flagmill
