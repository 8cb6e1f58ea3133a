// io_uring beyond its setup, submission and completion flags.
#include <linux/io_uring.h>

#include "tests/examples/HeaderConstants.h"

namespace flagmill {

namespace {
// These strings are the keys that tie each row below to its group, in the "<code base>:<vector
// group>" form THeaderConstant::section expects. A spelling slip here still compiles, unlike one
// in a constant's name, so keep the spaces, letter case and slash exactly as the group has them.
// The rows hold views of these literals, which stay valid after the function returns.
constexpr std::string_view kAcceptFlags = "Linux io_uring:accept";
constexpr std::string_view kCancelFlags = "Linux io_uring:cancel";
// Kept apart from the SQ ring group because the two flag words number their bits separately:
// IORING_CQ_EVENTFD_DISABLED and IORING_SQ_NEED_WAKEUP are both bit 0.
constexpr std::string_view kCQRingFlags = "Linux io_uring:CQ ring";
constexpr std::string_view kEnterFlags = "Linux io_uring:enter";
constexpr std::string_view kFeatures = "Linux io_uring:features";
constexpr std::string_view kFsyncFlags = "Linux io_uring:fsync";
constexpr std::string_view kMsgRingFlags = "Linux io_uring:msg_ring";
// Its one name is the top bit of a 32-bit word, so the row's value is 0x80000000 with the upper
// half of the 64-bit value clear.
constexpr std::string_view kNotifUsage = "Linux io_uring:notif";
// Names for adding and for updating a poll share this word, at bits 0 to 3, so they belong to one
// group despite their different prefixes.
constexpr std::string_view kPollFlags = "Linux io_uring:poll";
constexpr std::string_view kRsrcFlags = "Linux io_uring:rsrc";
constexpr std::string_view kSendRecvFlags = "Linux io_uring:send/recv";
constexpr std::string_view kSQRingFlags = "Linux io_uring:SQ ring";
// Mixes single bits with a clock field: IORING_TIMEOUT_CLOCK_MASK is 0xC, made of
// IORING_TIMEOUT_BOOTTIME (4) and IORING_TIMEOUT_REALTIME (8). That is why the clock names are
// listed with FLAGMILL_HEADER_VALUE.
constexpr std::string_view kTimeoutFlags = "Linux io_uring:timeout";
constexpr std::string_view kUringCmdFlags = "Linux io_uring:uring_cmd";
} // namespace

// Builds a new table on each call, with values from the installed header. The two NO_IOWAIT names
// are tested with #ifdef, which sees them because the header defines them as macros; an enumerator
// would go unnoticed and always take the fallback. Either branch adds one row with the same name,
// so the table has the same length whichever header is installed. The fallbacks give 128 (bit 7)
// and 131072 (bit 17).
std::vector<THeaderConstant> IoUringHeaderConstants() {
    // In each row the macro turns the constant's name into text before it is expanded, while
    // BitsOf receives its value: IORING_ENTER_GETEVENTS becomes {"Linux io_uring:enter",
    // "IORING_ENTER_GETEVENTS", 1}. Passing a number or another alias instead of the header's own
    // name would put that spelling in the row.
    return {
        FLAGMILL_HEADER_CONSTANT(kAcceptFlags, IORING_ACCEPT_MULTISHOT),

        FLAGMILL_HEADER_CONSTANT(kCancelFlags, IORING_ASYNC_CANCEL_ALL),
        FLAGMILL_HEADER_CONSTANT(kCancelFlags, IORING_ASYNC_CANCEL_FD),
        FLAGMILL_HEADER_CONSTANT(kCancelFlags, IORING_ASYNC_CANCEL_ANY),
        FLAGMILL_HEADER_CONSTANT(kCancelFlags, IORING_ASYNC_CANCEL_FD_FIXED),
        FLAGMILL_HEADER_CONSTANT(kCancelFlags, IORING_ASYNC_CANCEL_USERDATA),
        FLAGMILL_HEADER_CONSTANT(kCancelFlags, IORING_ASYNC_CANCEL_OP),

        FLAGMILL_HEADER_CONSTANT(kCQRingFlags, IORING_CQ_EVENTFD_DISABLED),

        FLAGMILL_HEADER_CONSTANT(kEnterFlags, IORING_ENTER_GETEVENTS),
        FLAGMILL_HEADER_CONSTANT(kEnterFlags, IORING_ENTER_SQ_WAKEUP),
        FLAGMILL_HEADER_CONSTANT(kEnterFlags, IORING_ENTER_SQ_WAIT),
        FLAGMILL_HEADER_CONSTANT(kEnterFlags, IORING_ENTER_EXT_ARG),
        FLAGMILL_HEADER_CONSTANT(kEnterFlags, IORING_ENTER_REGISTERED_RING),
// Newer than some headers Debian 12 installs: checked against the header where it defines the
// name, else against the kernel source's include/uapi/linux/io_uring.h (Linux 6.15).
#ifdef IORING_ENTER_NO_IOWAIT
        FLAGMILL_HEADER_CONSTANT(kEnterFlags, IORING_ENTER_NO_IOWAIT),
#else
        THeaderConstant{kEnterFlags, "IORING_ENTER_NO_IOWAIT", 1U << 7},
#endif

        FLAGMILL_HEADER_CONSTANT(kFeatures, IORING_FEAT_SINGLE_MMAP),
        FLAGMILL_HEADER_CONSTANT(kFeatures, IORING_FEAT_NODROP),
        FLAGMILL_HEADER_CONSTANT(kFeatures, IORING_FEAT_SUBMIT_STABLE),
        FLAGMILL_HEADER_CONSTANT(kFeatures, IORING_FEAT_RW_CUR_POS),
        FLAGMILL_HEADER_CONSTANT(kFeatures, IORING_FEAT_CUR_PERSONALITY),
        FLAGMILL_HEADER_CONSTANT(kFeatures, IORING_FEAT_FAST_POLL),
        FLAGMILL_HEADER_CONSTANT(kFeatures, IORING_FEAT_POLL_32BITS),
        FLAGMILL_HEADER_CONSTANT(kFeatures, IORING_FEAT_SQPOLL_NONFIXED),
        FLAGMILL_HEADER_CONSTANT(kFeatures, IORING_FEAT_EXT_ARG),
        FLAGMILL_HEADER_CONSTANT(kFeatures, IORING_FEAT_NATIVE_WORKERS),
        FLAGMILL_HEADER_CONSTANT(kFeatures, IORING_FEAT_RSRC_TAGS),
        FLAGMILL_HEADER_CONSTANT(kFeatures, IORING_FEAT_CQE_SKIP),
        FLAGMILL_HEADER_CONSTANT(kFeatures, IORING_FEAT_LINKED_FILE),
#ifdef IORING_FEAT_NO_IOWAIT
        FLAGMILL_HEADER_CONSTANT(kFeatures, IORING_FEAT_NO_IOWAIT),
#else
        THeaderConstant{kFeatures, "IORING_FEAT_NO_IOWAIT", 1U << 17},
#endif

        FLAGMILL_HEADER_CONSTANT(kFsyncFlags, IORING_FSYNC_DATASYNC),

        FLAGMILL_HEADER_CONSTANT(kMsgRingFlags, IORING_MSG_RING_CQE_SKIP),

        FLAGMILL_HEADER_CONSTANT(kNotifUsage, IORING_NOTIF_USAGE_ZC_COPIED),

        FLAGMILL_HEADER_CONSTANT(kPollFlags, IORING_POLL_ADD_MULTI),
        FLAGMILL_HEADER_CONSTANT(kPollFlags, IORING_POLL_UPDATE_EVENTS),
        FLAGMILL_HEADER_CONSTANT(kPollFlags, IORING_POLL_UPDATE_USER_DATA),
        FLAGMILL_HEADER_CONSTANT(kPollFlags, IORING_POLL_ADD_LEVEL),

        FLAGMILL_HEADER_CONSTANT(kRsrcFlags, IORING_RSRC_REGISTER_SPARSE),

        FLAGMILL_HEADER_CONSTANT(kSendRecvFlags, IORING_RECVSEND_POLL_FIRST),
        FLAGMILL_HEADER_CONSTANT(kSendRecvFlags, IORING_RECV_MULTISHOT),
        FLAGMILL_HEADER_CONSTANT(kSendRecvFlags, IORING_RECVSEND_FIXED_BUF),
        FLAGMILL_HEADER_CONSTANT(kSendRecvFlags, IORING_SEND_ZC_REPORT_USAGE),

        FLAGMILL_HEADER_CONSTANT(kSQRingFlags, IORING_SQ_NEED_WAKEUP),
        FLAGMILL_HEADER_CONSTANT(kSQRingFlags, IORING_SQ_CQ_OVERFLOW),
        FLAGMILL_HEADER_CONSTANT(kSQRingFlags, IORING_SQ_TASKRUN),

        FLAGMILL_HEADER_CONSTANT(kTimeoutFlags, IORING_TIMEOUT_ABS),
        FLAGMILL_HEADER_CONSTANT(kTimeoutFlags, IORING_TIMEOUT_UPDATE),
        FLAGMILL_HEADER_CONSTANT(kTimeoutFlags, IORING_LINK_TIMEOUT_UPDATE),
        FLAGMILL_HEADER_CONSTANT(kTimeoutFlags, IORING_TIMEOUT_ETIME_SUCCESS),
        FLAGMILL_HEADER_VALUE(kTimeoutFlags, IORING_TIMEOUT_CLOCK_MASK),
        FLAGMILL_HEADER_VALUE(kTimeoutFlags, IORING_TIMEOUT_BOOTTIME),
        FLAGMILL_HEADER_VALUE(kTimeoutFlags, IORING_TIMEOUT_REALTIME),

        FLAGMILL_HEADER_CONSTANT(kUringCmdFlags, IORING_URING_CMD_FIXED),
    };
}

} // namespace flagmill
