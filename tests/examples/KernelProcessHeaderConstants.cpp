// The kernel's process and scheduling headers of the newer groups.
#include <linux/futex.h>
#include <linux/membarrier.h>
#include <linux/pidfd.h>
#include <linux/rseq.h>
#include <linux/sched.h>

#include "tests/examples/HeaderConstants.h"

namespace flagmill {

namespace {
// Lists process and scheduling constants from the kernel's headers, each under the section for the
// argument or field it belongs to: futex operations, membarrier, pidfd, restartable sequences and
// scheduler settings. Flags and plain codes often share one word here, and the macro used for each
// entry keeps the two kinds apart. Where a code sits inside a packed word, the entry gives it
// already shifted into place. The function builds the list afresh and depends on nothing else.
constexpr std::string_view kFutexOp = "Linux processes:futex op";
// FUTEX_OP() packs the operation into bits 28 to 31 and the comparison into bits 24 to 27, with
// the two arguments below. FUTEX_OP_CMP_GE is 5, so its entry is 5 << 24, or 0x05000000;
// FUTEX_OP_XOR is 4, giving 0x40000000. FUTEX_OP_SET and FUTEX_OP_CMP_EQ both come out as 0, so
// they can be told apart only by the field they belong to.
constexpr std::string_view kFutexWakeOp = "Linux processes:futex wake_op";
// FUTEX_32 is a size code with the value 2, so it is entered as a value, while FUTEX_PRIVATE_FLAG
// is the same 128 that the futex op section uses.
constexpr std::string_view kFutexWaitvFlags = "Linux processes:futex_waitv flags";
// Commands are single bits because the query command answers with a mask of those supported.
// MEMBARRIER_CMD_SHARED is an older name for MEMBARRIER_CMD_GLOBAL, so bit 0 has two names.
constexpr std::string_view kMembarrierCmds = "Linux processes:membarrier cmds";
constexpr std::string_view kMembarrierFlags = "Linux processes:membarrier flags";
// PIDFD_NONBLOCK is defined as O_NONBLOCK, so its number follows the architecture's open flags.
constexpr std::string_view kPidfdOpenFlags = "Linux processes:pidfd_open flags";
constexpr std::string_view kRseqCsFlags = "Linux processes:rseq cs flags";
constexpr std::string_view kRseqFlags = "Linux processes:rseq flags";
// Two entries are combinations, not bits: SCHED_FLAG_KEEP_ALL is 0x08 | 0x10 = 0x18 and
// SCHED_FLAG_UTIL_CLAMP is 0x20 | 0x40 = 0x60.
constexpr std::string_view kSchedAttrFlags = "Linux processes:sched_attr flags";
// Policies are codes, not bits: SCHED_BATCH is 3, yet it is not SCHED_FIFO (1) with SCHED_RR (2).
// SCHED_RESET_ON_FORK, 0x40000000, is a flag ORed onto the code and must be masked off before the
// policy is compared.
constexpr std::string_view kSchedPolicy = "Linux processes:sched policy";
} // namespace

// A futex op is a command code from 0 to 13 plus two flags, 128 for private and 256 for the
// realtime clock. FUTEX_CMD_MASK is the complement of those flags: op 137 & FUTEX_CMD_MASK gives
// 9, FUTEX_WAIT_BITSET.
std::vector<THeaderConstant> KernelProcessHeaderConstants() {
    // FUTEX_WAIT is 0 and so has no bit of its own; it must stay a value entry, as must
    // SCHED_NORMAL, also 0.
    return {
        FLAGMILL_HEADER_VALUE(kFutexOp, FUTEX_CMD_MASK),
        FLAGMILL_HEADER_VALUE(kFutexOp, FUTEX_WAIT),
        FLAGMILL_HEADER_VALUE(kFutexOp, FUTEX_WAKE),
        FLAGMILL_HEADER_VALUE(kFutexOp, FUTEX_FD),
        FLAGMILL_HEADER_VALUE(kFutexOp, FUTEX_REQUEUE),
        FLAGMILL_HEADER_VALUE(kFutexOp, FUTEX_CMP_REQUEUE),
        FLAGMILL_HEADER_VALUE(kFutexOp, FUTEX_WAKE_OP),
        FLAGMILL_HEADER_VALUE(kFutexOp, FUTEX_LOCK_PI),
        FLAGMILL_HEADER_VALUE(kFutexOp, FUTEX_UNLOCK_PI),
        FLAGMILL_HEADER_VALUE(kFutexOp, FUTEX_TRYLOCK_PI),
        FLAGMILL_HEADER_VALUE(kFutexOp, FUTEX_WAIT_BITSET),
        FLAGMILL_HEADER_VALUE(kFutexOp, FUTEX_WAKE_BITSET),
        FLAGMILL_HEADER_VALUE(kFutexOp, FUTEX_WAIT_REQUEUE_PI),
        FLAGMILL_HEADER_VALUE(kFutexOp, FUTEX_CMP_REQUEUE_PI),
        FLAGMILL_HEADER_VALUE(kFutexOp, FUTEX_LOCK_PI2),
        FLAGMILL_HEADER_CONSTANT(kFutexOp, FUTEX_PRIVATE_FLAG),
        FLAGMILL_HEADER_CONSTANT(kFutexOp, FUTEX_CLOCK_REALTIME),

        FLAGMILL_HEADER_VALUE_AS(kFutexWakeOp, FUTEX_OP_CMP_EQ, FUTEX_OP(0, 0, FUTEX_OP_CMP_EQ, 0)),
        FLAGMILL_HEADER_VALUE_AS(kFutexWakeOp, FUTEX_OP_CMP_NE, FUTEX_OP(0, 0, FUTEX_OP_CMP_NE, 0)),
        FLAGMILL_HEADER_VALUE_AS(kFutexWakeOp, FUTEX_OP_CMP_LT, FUTEX_OP(0, 0, FUTEX_OP_CMP_LT, 0)),
        FLAGMILL_HEADER_VALUE_AS(kFutexWakeOp, FUTEX_OP_CMP_LE, FUTEX_OP(0, 0, FUTEX_OP_CMP_LE, 0)),
        FLAGMILL_HEADER_VALUE_AS(kFutexWakeOp, FUTEX_OP_CMP_GT, FUTEX_OP(0, 0, FUTEX_OP_CMP_GT, 0)),
        FLAGMILL_HEADER_VALUE_AS(kFutexWakeOp, FUTEX_OP_CMP_GE, FUTEX_OP(0, 0, FUTEX_OP_CMP_GE, 0)),
        FLAGMILL_HEADER_VALUE_AS(kFutexWakeOp, FUTEX_OP_SET, FUTEX_OP(FUTEX_OP_SET, 0, 0, 0)),
        FLAGMILL_HEADER_VALUE_AS(kFutexWakeOp, FUTEX_OP_ADD, FUTEX_OP(FUTEX_OP_ADD, 0, 0, 0)),
        FLAGMILL_HEADER_VALUE_AS(kFutexWakeOp, FUTEX_OP_OR, FUTEX_OP(FUTEX_OP_OR, 0, 0, 0)),
        FLAGMILL_HEADER_VALUE_AS(kFutexWakeOp, FUTEX_OP_ANDN, FUTEX_OP(FUTEX_OP_ANDN, 0, 0, 0)),
        FLAGMILL_HEADER_VALUE_AS(kFutexWakeOp, FUTEX_OP_XOR, FUTEX_OP(FUTEX_OP_XOR, 0, 0, 0)),
        FLAGMILL_HEADER_VALUE_AS(kFutexWakeOp, FUTEX_OP_OPARG_SHIFT,
                                 FUTEX_OP(FUTEX_OP_OPARG_SHIFT, 0, 0, 0)),

        FLAGMILL_HEADER_VALUE(kFutexWaitvFlags, FUTEX_32),
        FLAGMILL_HEADER_CONSTANT(kFutexWaitvFlags, FUTEX_PRIVATE_FLAG),

        FLAGMILL_HEADER_CONSTANT(kMembarrierCmds, MEMBARRIER_CMD_GLOBAL),
        FLAGMILL_HEADER_CONSTANT(kMembarrierCmds, MEMBARRIER_CMD_SHARED),
        FLAGMILL_HEADER_CONSTANT(kMembarrierCmds, MEMBARRIER_CMD_GLOBAL_EXPEDITED),
        FLAGMILL_HEADER_CONSTANT(kMembarrierCmds, MEMBARRIER_CMD_REGISTER_GLOBAL_EXPEDITED),
        FLAGMILL_HEADER_CONSTANT(kMembarrierCmds, MEMBARRIER_CMD_PRIVATE_EXPEDITED),
        FLAGMILL_HEADER_CONSTANT(kMembarrierCmds, MEMBARRIER_CMD_REGISTER_PRIVATE_EXPEDITED),
        FLAGMILL_HEADER_CONSTANT(kMembarrierCmds, MEMBARRIER_CMD_PRIVATE_EXPEDITED_SYNC_CORE),
        FLAGMILL_HEADER_CONSTANT(kMembarrierCmds,
                                 MEMBARRIER_CMD_REGISTER_PRIVATE_EXPEDITED_SYNC_CORE),
        FLAGMILL_HEADER_CONSTANT(kMembarrierCmds, MEMBARRIER_CMD_PRIVATE_EXPEDITED_RSEQ),
        FLAGMILL_HEADER_CONSTANT(kMembarrierCmds, MEMBARRIER_CMD_REGISTER_PRIVATE_EXPEDITED_RSEQ),

        FLAGMILL_HEADER_CONSTANT(kMembarrierFlags, MEMBARRIER_CMD_FLAG_CPU),

        FLAGMILL_HEADER_CONSTANT(kPidfdOpenFlags, PIDFD_NONBLOCK),

        FLAGMILL_HEADER_CONSTANT(kRseqCsFlags, RSEQ_CS_FLAG_NO_RESTART_ON_PREEMPT),
        FLAGMILL_HEADER_CONSTANT(kRseqCsFlags, RSEQ_CS_FLAG_NO_RESTART_ON_SIGNAL),
        FLAGMILL_HEADER_CONSTANT(kRseqCsFlags, RSEQ_CS_FLAG_NO_RESTART_ON_MIGRATE),

        FLAGMILL_HEADER_CONSTANT(kRseqFlags, RSEQ_FLAG_UNREGISTER),

        FLAGMILL_HEADER_CONSTANT(kSchedAttrFlags, SCHED_FLAG_RESET_ON_FORK),
        FLAGMILL_HEADER_CONSTANT(kSchedAttrFlags, SCHED_FLAG_RECLAIM),
        FLAGMILL_HEADER_CONSTANT(kSchedAttrFlags, SCHED_FLAG_DL_OVERRUN),
        FLAGMILL_HEADER_CONSTANT(kSchedAttrFlags, SCHED_FLAG_KEEP_POLICY),
        FLAGMILL_HEADER_CONSTANT(kSchedAttrFlags, SCHED_FLAG_KEEP_PARAMS),
        FLAGMILL_HEADER_CONSTANT(kSchedAttrFlags, SCHED_FLAG_UTIL_CLAMP_MIN),
        FLAGMILL_HEADER_CONSTANT(kSchedAttrFlags, SCHED_FLAG_UTIL_CLAMP_MAX),
        FLAGMILL_HEADER_VALUE(kSchedAttrFlags, SCHED_FLAG_KEEP_ALL),
        FLAGMILL_HEADER_VALUE(kSchedAttrFlags, SCHED_FLAG_UTIL_CLAMP),

        FLAGMILL_HEADER_VALUE(kSchedPolicy, SCHED_NORMAL),
        FLAGMILL_HEADER_VALUE(kSchedPolicy, SCHED_FIFO),
        FLAGMILL_HEADER_VALUE(kSchedPolicy, SCHED_RR),
        FLAGMILL_HEADER_VALUE(kSchedPolicy, SCHED_BATCH),
        FLAGMILL_HEADER_VALUE(kSchedPolicy, SCHED_IDLE),
        FLAGMILL_HEADER_VALUE(kSchedPolicy, SCHED_DEADLINE),
        FLAGMILL_HEADER_CONSTANT(kSchedPolicy, SCHED_RESET_ON_FORK),
    };
}

} // namespace flagmill
