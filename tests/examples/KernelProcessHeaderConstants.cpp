// The kernel's process and scheduling headers of the newer groups.
#include <linux/futex.h>
#include <linux/membarrier.h>
#include <linux/pidfd.h>
#include <linux/rseq.h>
#include <linux/sched.h>

#include "tests/examples/HeaderConstants.h"
#include "tests/examples/ShiftedConstant.h"

namespace flagmill {

namespace {
// Builds a table of constants from the kernel's futex, membarrier, pidfd, rseq and sched headers,
// filed under section labels that keep apart numbers which mean different things in different
// words. The number 2, for example, is FUTEX_FD among the futex operations and FUTEX_32 among the
// futex_waitv flags. The labels view string literals, so a copied view stays valid after the
// function returns. ProcessHeaderConstants.cpp uses the same text before the colon, so the text
// after it tells the sections apart. Within a section a number may have several names:
// FUTEX_WAIT_PRIVATE is 0 | 128, which is also FUTEX_PRIVATE_FLAG.
constexpr std::string_view kFutexOp = "Linux processes:futex op";
// The FUTEX_WAKE_OP operand packs an operation, a comparison and two 12-bit arguments into one
// word, so its codes are listed at their shifted positions: FUTEX_OP_CMP_GE is 5, and 5 << 24 is
// 0x05000000. FUTEX_OP_SET and FUTEX_OP_CMP_EQ are 0, which no shift changes, so they are listed
// under their plain names too.
constexpr std::string_view kFutexWakeOp = "Linux processes:futex wake_op";
// FUTEX_PRIVATE_FLAG is in this section as well as in the futex op one, because futex_waitv takes
// it in a waiter's flags and not in an operation code.
constexpr std::string_view kFutexWaitvFlags = "Linux processes:futex_waitv";
// MEMBARRIER_CMD_SHARED is the header's alias of MEMBARRIER_CMD_GLOBAL, so the value 1 has two
// names in this section.
constexpr std::string_view kMembarrierCmds = "Linux processes:membarrier";
// MEMBARRIER_CMD_FLAG_CPU is also 1, but it belongs to the call's flags argument; filed with the
// commands it would read as one more name of MEMBARRIER_CMD_GLOBAL.
constexpr std::string_view kMembarrierFlags = "Linux processes:membarrier flags";
// PIDFD_NONBLOCK is defined as O_NONBLOCK, so its number follows the architecture; on x86 it is
// 0x800.
constexpr std::string_view kPidfdOpenFlags = "Linux processes:pidfd_open";
// These flags belong to a critical section's descriptor, not to the rseq call, whose own flag is
// in the next section. Bit 0 is in use in both.
constexpr std::string_view kRseqCsFlags = "Linux processes:rseq cs";
constexpr std::string_view kRseqFlags = "Linux processes:rseq";
// SCHED_FLAG_KEEP_ALL and SCHED_FLAG_UTIL_CLAMP are unions of flags that are also listed singly:
// 0x08 | 0x10 is 0x18, and 0x20 | 0x40 is 0x60.
constexpr std::string_view kSchedAttrFlags = "Linux processes:sched_attr";
// Policies are plain numbers, not bits, apart from SCHED_RESET_ON_FORK, which is ORed into the
// policy argument at 0x40000000. The sched_attr section has its counterpart
// SCHED_FLAG_RESET_ON_FORK, which is 0x01, so the two can't stand in for each other.
constexpr std::string_view kSchedPolicy = "Linux processes:sched policy";
// The shifted entries below write 28 and 24 as literals, so this ties them to the header's own
// macro at compile time. With FUTEX_OP_ADD as 1 and FUTEX_OP_CMP_GT as 4, both sides are
// 0x14000000. The two arguments are passed as 0 so that only the operation and the comparison set
// bits.
static_assert(FUTEX_OP(FUTEX_OP_ADD, 0, FUTEX_OP_CMP_GT, 0) ==
                  ((FUTEX_OP_ADD << 28) | (FUTEX_OP_CMP_GT << 24)),
              "futex wake_op: FUTEX_OP() places the operation at 28 and the comparison at 24");
} // namespace

// Returns a new vector by value and keeps no state, so it can be called at any time and the caller
// owns the result.
std::vector<THeaderConstant> KernelProcessHeaderConstants() {
    // Entries keep the order written here, and nothing in this function sorts them or drops
    // repeated values. FUTEX_OP_OPARG_SHIFT is 8, so both of its entries put the bit at 8 << 28,
    // which is bit 31.
    return {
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
        FLAGMILL_HEADER_VALUE(kFutexOp, FUTEX_WAIT_PRIVATE),
        FLAGMILL_HEADER_VALUE(kFutexOp, FUTEX_WAKE_PRIVATE),
        FLAGMILL_HEADER_VALUE(kFutexOp, FUTEX_REQUEUE_PRIVATE),
        FLAGMILL_HEADER_VALUE(kFutexOp, FUTEX_CMP_REQUEUE_PRIVATE),
        FLAGMILL_HEADER_VALUE(kFutexOp, FUTEX_WAKE_OP_PRIVATE),
        FLAGMILL_HEADER_VALUE(kFutexOp, FUTEX_LOCK_PI_PRIVATE),
        FLAGMILL_HEADER_VALUE(kFutexOp, FUTEX_UNLOCK_PI_PRIVATE),
        FLAGMILL_HEADER_VALUE(kFutexOp, FUTEX_TRYLOCK_PI_PRIVATE),
        FLAGMILL_HEADER_VALUE(kFutexOp, FUTEX_WAIT_BITSET_PRIVATE),
        FLAGMILL_HEADER_VALUE(kFutexOp, FUTEX_WAKE_BITSET_PRIVATE),
        FLAGMILL_HEADER_VALUE(kFutexOp, FUTEX_WAIT_REQUEUE_PI_PRIVATE),
        FLAGMILL_HEADER_VALUE(kFutexOp, FUTEX_CMP_REQUEUE_PI_PRIVATE),
        FLAGMILL_HEADER_VALUE(kFutexOp, FUTEX_LOCK_PI2_PRIVATE),
        FLAGMILL_HEADER_CONSTANT(kFutexOp, FUTEX_PRIVATE_FLAG),
        FLAGMILL_HEADER_CONSTANT(kFutexOp, FUTEX_CLOCK_REALTIME),

        // FUTEX_OP() shifts the operation by 28 and the comparison by 24.
        FLAGMILL_SHIFTED_CONSTANT(kFutexWakeOp, FUTEX_OP_CMP_EQ, 24),
        FLAGMILL_SHIFTED_CONSTANT(kFutexWakeOp, FUTEX_OP_CMP_NE, 24),
        FLAGMILL_SHIFTED_CONSTANT(kFutexWakeOp, FUTEX_OP_CMP_LT, 24),
        FLAGMILL_SHIFTED_CONSTANT(kFutexWakeOp, FUTEX_OP_CMP_LE, 24),
        FLAGMILL_SHIFTED_CONSTANT(kFutexWakeOp, FUTEX_OP_CMP_GT, 24),
        FLAGMILL_SHIFTED_CONSTANT(kFutexWakeOp, FUTEX_OP_CMP_GE, 24),
        FLAGMILL_SHIFTED_CONSTANT(kFutexWakeOp, FUTEX_OP_SET, 28),
        FLAGMILL_HEADER_VALUE(kFutexWakeOp, FUTEX_OP_SET),
        FLAGMILL_HEADER_VALUE(kFutexWakeOp, FUTEX_OP_CMP_EQ),
        FLAGMILL_SHIFTED_CONSTANT(kFutexWakeOp, FUTEX_OP_ADD, 28),
        FLAGMILL_SHIFTED_CONSTANT(kFutexWakeOp, FUTEX_OP_OR, 28),
        FLAGMILL_SHIFTED_CONSTANT(kFutexWakeOp, FUTEX_OP_ANDN, 28),
        FLAGMILL_SHIFTED_CONSTANT(kFutexWakeOp, FUTEX_OP_XOR, 28),
        FLAGMILL_SHIFTED_CONSTANT(kFutexWakeOp, FUTEX_OP_OPARG_SHIFT, 28),
        // The bit's earlier caption, kept as its alias for the expressions that use it.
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
