// Event descriptors and io_uring.
#include <asm-generic/poll.h>
#include <linux/io_uring.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <sys/signalfd.h>
#include <sys/timerfd.h>

#include "tests/examples/HeaderConstants.h"

namespace flagmill {

namespace {
// Builds a table that pairs flag names of the kernel's event interfaces (signalfd, eventfd,
// timerfd, poll, inotify, io_uring) with the values the system headers give them. Each entry is
// filed under one of the section names below, and the definitions tests look it up by section and
// name together. A section name must therefore match its group in the definitions file character
// for character, code base and colon included.
constexpr std::string_view kSignalfdFlags = "Linux signals:signalfd flags";
constexpr std::string_view kEventfdFlags = "Linux events:eventfd flags";
// One group serves the flags of two calls. That works because their bits do not collide:
// TFD_TIMER_ABSTIME is 1 and TFD_TIMER_CANCEL_ON_SET is 2, clear of the nonblock and close-on-exec
// bits.
constexpr std::string_view kTimerfdFlags = "Linux events:timerfd flags";
constexpr std::string_view kPollEvents = "Linux events:poll events";
constexpr std::string_view kInotifyInit1Flags = "Linux events:inotify_init1 flags";
constexpr std::string_view kIoUringSetup = "Linux events:io_uring setup";
// Submission and completion entries carry separate flag words, so one value can have two meanings:
// IOSQE_FIXED_FILE and IORING_CQE_F_BUFFER are both 1. Separate sections keep them apart.
constexpr std::string_view kIoUringSqeFlags = "Linux events:io_uring sqe flags";
constexpr std::string_view kIoUringCqeFlags = "Linux events:io_uring cqe flags";

// The shift is a bit position, not a flag, so it is checked here at compile time instead of in the
// table. For example, cqe flags of 0x50001 hold IORING_CQE_F_BUFFER and, shifted right by 16,
// buffer id 5.
static_assert(IORING_CQE_BUFFER_SHIFT == 16, "io_uring cqe flags: the buffer id from bit 16 up");
} // namespace

std::vector<THeaderConstant> EventHeaderConstants() {
    // Entry order is free, but a section and name pair may stand only once, or the tests report it
    // as checked twice. An entry added here also needs its name in the definitions file, and the
    // reverse.
    return {
        FLAGMILL_HEADER_CONSTANT(kSignalfdFlags, SFD_NONBLOCK),
        FLAGMILL_HEADER_CONSTANT(kSignalfdFlags, SFD_CLOEXEC),

        FLAGMILL_HEADER_CONSTANT(kEventfdFlags, EFD_SEMAPHORE),
        FLAGMILL_HEADER_CONSTANT(kEventfdFlags, EFD_NONBLOCK),
        FLAGMILL_HEADER_CONSTANT(kEventfdFlags, EFD_CLOEXEC),

        FLAGMILL_HEADER_CONSTANT(kTimerfdFlags, TFD_NONBLOCK),
        // strace decodes timerfd_create()'s flags with timerfd_settime()'s table.
        FLAGMILL_HEADER_CONSTANT(kTimerfdFlags, TFD_TIMER_ABSTIME),
        FLAGMILL_HEADER_CONSTANT(kTimerfdFlags, TFD_TIMER_CANCEL_ON_SET),
        // The kernel's poll bits beyond the C library's <poll.h>.
        FLAGMILL_HEADER_CONSTANT(kPollEvents, POLL_BUSY_LOOP),
        FLAGMILL_HEADER_CONSTANT(kTimerfdFlags, TFD_CLOEXEC),

        FLAGMILL_HEADER_CONSTANT(kInotifyInit1Flags, IN_NONBLOCK),
        FLAGMILL_HEADER_CONSTANT(kInotifyInit1Flags, IN_CLOEXEC),

        FLAGMILL_HEADER_CONSTANT(kIoUringSetup, IORING_SETUP_IOPOLL),
        FLAGMILL_HEADER_CONSTANT(kIoUringSetup, IORING_SETUP_SQPOLL),
        FLAGMILL_HEADER_CONSTANT(kIoUringSetup, IORING_SETUP_SQ_AFF),
        FLAGMILL_HEADER_CONSTANT(kIoUringSetup, IORING_SETUP_CQSIZE),
        FLAGMILL_HEADER_CONSTANT(kIoUringSetup, IORING_SETUP_CLAMP),
        FLAGMILL_HEADER_CONSTANT(kIoUringSetup, IORING_SETUP_SQE128),
        FLAGMILL_HEADER_CONSTANT(kIoUringSetup, IORING_SETUP_CQE32),

        FLAGMILL_HEADER_CONSTANT(kIoUringSqeFlags, IOSQE_FIXED_FILE),
        FLAGMILL_HEADER_CONSTANT(kIoUringSqeFlags, IOSQE_IO_DRAIN),
        FLAGMILL_HEADER_CONSTANT(kIoUringSqeFlags, IOSQE_IO_LINK),
        FLAGMILL_HEADER_CONSTANT(kIoUringSqeFlags, IOSQE_IO_HARDLINK),
        FLAGMILL_HEADER_CONSTANT(kIoUringSqeFlags, IOSQE_ASYNC),
        FLAGMILL_HEADER_CONSTANT(kIoUringSqeFlags, IOSQE_BUFFER_SELECT),

        FLAGMILL_HEADER_CONSTANT(kIoUringCqeFlags, IORING_CQE_F_BUFFER),
        FLAGMILL_HEADER_CONSTANT(kIoUringCqeFlags, IORING_CQE_F_MORE),
        FLAGMILL_HEADER_CONSTANT(kIoUringCqeFlags, IORING_CQE_F_NOTIF),

        FLAGMILL_HEADER_CONSTANT(kIoUringSetup, IORING_SETUP_ATTACH_WQ),
        FLAGMILL_HEADER_CONSTANT(kIoUringSetup, IORING_SETUP_R_DISABLED),
        FLAGMILL_HEADER_CONSTANT(kIoUringSetup, IORING_SETUP_SUBMIT_ALL),
        FLAGMILL_HEADER_CONSTANT(kIoUringSetup, IORING_SETUP_COOP_TASKRUN),
        FLAGMILL_HEADER_CONSTANT(kIoUringSetup, IORING_SETUP_TASKRUN_FLAG),
        FLAGMILL_HEADER_CONSTANT(kIoUringSetup, IORING_SETUP_SINGLE_ISSUER),
        FLAGMILL_HEADER_CONSTANT(kIoUringSetup, IORING_SETUP_DEFER_TASKRUN),

        FLAGMILL_HEADER_CONSTANT(kIoUringSqeFlags, IOSQE_CQE_SKIP_SUCCESS),
        FLAGMILL_HEADER_CONSTANT(kIoUringCqeFlags, IORING_CQE_F_SOCK_NONEMPTY),
    };
}

} // namespace flagmill
