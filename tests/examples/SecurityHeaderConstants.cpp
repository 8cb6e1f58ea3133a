// seccomp, Landlock, keys and speculation control.
#include <linux/keyctl.h>
#include <linux/landlock.h>
#include <linux/prctl.h>
#include <linux/seccomp.h>

#include "tests/examples/HeaderConstants.h"

namespace flagmill {

namespace {
// Collects the constants of several kernel security interfaces into one vector, each tagged with
// the section string of the word it belongs to. Two macros from HeaderConstants.h build the
// entries. In this file the CONSTANT form goes with names that are one bit by themselves, and the
// VALUE form with masks and with values that are read as a whole, some of which are zero. A new
// entry therefore needs both the right section and the right macro.
constexpr std::string_view kKeyctlCaps0 = "Linux security:keyctl caps0";
// KEYCTL_CAPABILITIES fills an array of bytes, and each byte numbers its bits afresh:
// KEYCTL_CAPS0_CAPABILITIES and KEYCTL_CAPS1_NS_KEYRING_NAME are both 0x01. One shared section
// would give that bit two unrelated names.
constexpr std::string_view kKeyctlCaps1 = "Linux security:keyctl caps1";
// Flags argument of KEYCTL_MOVE, with the single bit KEYCTL_MOVE_EXCL, 1.
constexpr std::string_view kKeyctlMoveFlags = "Linux security:keyctl_move flags";
// Access rights numbered without gaps from LANDLOCK_ACCESS_FS_EXECUTE, bit 0, to
// LANDLOCK_ACCESS_FS_REFER, bit 13. Read file plus read directory is 4 | 8, or 0xC.
constexpr std::string_view kLandlockFsAccess = "Linux security:Landlock fs access";
// Flags of the landlock_create_ruleset() call itself, not access rights: bit 0 here asks for the
// ABI version, while bit 0 of an access mask is the execute right.
constexpr std::string_view kLandlockFlags = "Linux security:Landlock flags";
// Flags for handing a file descriptor to the notified task; they start at bit 0, as the filter
// flags and notification flags do, so the three stay in separate sections.
constexpr std::string_view kSeccompAddfdFlags = "Linux security:seccomp addfd flags";
// Flags given to seccomp() when a filter is installed. They are separate bits that can be
// combined: TSYNC with LOG is 1 | 2, or 3.
constexpr std::string_view kSeccompFilterFlags = "Linux security:seccomp filter flags";
// Flags of the supervisor's reply to a notification, not of the filter that raised it.
constexpr std::string_view kSeccompNotifFlags = "Linux security:seccomp notif flags";
// A filter's 32-bit result holds an action in the upper half and data in the lower half.
// SECCOMP_RET_ERRNO is 0x00050000, so 0x00050001 makes the call fail with errno 1. Actions are not
// flags to be combined: TRAP, 0x00030000, shares a bit with ERRNO.
constexpr std::string_view kSeccompReturn = "Linux security:seccomp return";
// PR_SPEC_PRCTL is bit 0 and tells that control per task is possible; the state goes beside it. A
// result of 3 is PR_SPEC_PRCTL with PR_SPEC_ENABLE, and PR_SPEC_NOT_AFFECTED is 0, no bit at all.
constexpr std::string_view kSpeculationCtrl = "Linux security:speculation ctrl";
} // namespace

// The sections share no state and each entry carries its own section, so a group can be added
// without touching the others.
std::vector<THeaderConstant> SecurityHeaderConstants() {
    // Some entries have equal values on purpose: SECCOMP_RET_KILL is an older name for
    // SECCOMP_RET_KILL_THREAD, and both are 0. SECCOMP_RET_DATA and SECCOMP_RET_ACTION_FULL are
    // the masks 0x0000FFFF and 0xFFFF0000 that split the word.
    return {
        FLAGMILL_HEADER_CONSTANT(kKeyctlCaps0, KEYCTL_CAPS0_CAPABILITIES),
        FLAGMILL_HEADER_CONSTANT(kKeyctlCaps0, KEYCTL_CAPS0_PERSISTENT_KEYRINGS),
        FLAGMILL_HEADER_CONSTANT(kKeyctlCaps0, KEYCTL_CAPS0_DIFFIE_HELLMAN),
        FLAGMILL_HEADER_CONSTANT(kKeyctlCaps0, KEYCTL_CAPS0_PUBLIC_KEY),
        FLAGMILL_HEADER_CONSTANT(kKeyctlCaps0, KEYCTL_CAPS0_BIG_KEY),
        FLAGMILL_HEADER_CONSTANT(kKeyctlCaps0, KEYCTL_CAPS0_INVALIDATE),
        FLAGMILL_HEADER_CONSTANT(kKeyctlCaps0, KEYCTL_CAPS0_RESTRICT_KEYRING),
        FLAGMILL_HEADER_CONSTANT(kKeyctlCaps0, KEYCTL_CAPS0_MOVE),

        FLAGMILL_HEADER_CONSTANT(kKeyctlCaps1, KEYCTL_CAPS1_NS_KEYRING_NAME),
        FLAGMILL_HEADER_CONSTANT(kKeyctlCaps1, KEYCTL_CAPS1_NS_KEY_TAG),
        FLAGMILL_HEADER_CONSTANT(kKeyctlCaps1, KEYCTL_CAPS1_NOTIFICATIONS),

        FLAGMILL_HEADER_CONSTANT(kKeyctlMoveFlags, KEYCTL_MOVE_EXCL),

        FLAGMILL_HEADER_CONSTANT(kLandlockFsAccess, LANDLOCK_ACCESS_FS_EXECUTE),
        FLAGMILL_HEADER_CONSTANT(kLandlockFsAccess, LANDLOCK_ACCESS_FS_WRITE_FILE),
        FLAGMILL_HEADER_CONSTANT(kLandlockFsAccess, LANDLOCK_ACCESS_FS_READ_FILE),
        FLAGMILL_HEADER_CONSTANT(kLandlockFsAccess, LANDLOCK_ACCESS_FS_READ_DIR),
        FLAGMILL_HEADER_CONSTANT(kLandlockFsAccess, LANDLOCK_ACCESS_FS_REMOVE_DIR),
        FLAGMILL_HEADER_CONSTANT(kLandlockFsAccess, LANDLOCK_ACCESS_FS_REMOVE_FILE),
        FLAGMILL_HEADER_CONSTANT(kLandlockFsAccess, LANDLOCK_ACCESS_FS_MAKE_CHAR),
        FLAGMILL_HEADER_CONSTANT(kLandlockFsAccess, LANDLOCK_ACCESS_FS_MAKE_DIR),
        FLAGMILL_HEADER_CONSTANT(kLandlockFsAccess, LANDLOCK_ACCESS_FS_MAKE_REG),
        FLAGMILL_HEADER_CONSTANT(kLandlockFsAccess, LANDLOCK_ACCESS_FS_MAKE_SOCK),
        FLAGMILL_HEADER_CONSTANT(kLandlockFsAccess, LANDLOCK_ACCESS_FS_MAKE_FIFO),
        FLAGMILL_HEADER_CONSTANT(kLandlockFsAccess, LANDLOCK_ACCESS_FS_MAKE_BLOCK),
        FLAGMILL_HEADER_CONSTANT(kLandlockFsAccess, LANDLOCK_ACCESS_FS_MAKE_SYM),
        FLAGMILL_HEADER_CONSTANT(kLandlockFsAccess, LANDLOCK_ACCESS_FS_REFER),

        FLAGMILL_HEADER_CONSTANT(kLandlockFlags, LANDLOCK_CREATE_RULESET_VERSION),
        FLAGMILL_HEADER_CONSTANT(kLandlockFlags, LANDLOCK_CREATE_RULESET_ERRATA),

        FLAGMILL_HEADER_CONSTANT(kSeccompAddfdFlags, SECCOMP_ADDFD_FLAG_SETFD),
        FLAGMILL_HEADER_CONSTANT(kSeccompAddfdFlags, SECCOMP_ADDFD_FLAG_SEND),

        FLAGMILL_HEADER_CONSTANT(kSeccompFilterFlags, SECCOMP_FILTER_FLAG_TSYNC),
        FLAGMILL_HEADER_CONSTANT(kSeccompFilterFlags, SECCOMP_FILTER_FLAG_LOG),
        FLAGMILL_HEADER_CONSTANT(kSeccompFilterFlags, SECCOMP_FILTER_FLAG_SPEC_ALLOW),
        FLAGMILL_HEADER_CONSTANT(kSeccompFilterFlags, SECCOMP_FILTER_FLAG_NEW_LISTENER),
        FLAGMILL_HEADER_CONSTANT(kSeccompFilterFlags, SECCOMP_FILTER_FLAG_TSYNC_ESRCH),
        FLAGMILL_HEADER_CONSTANT(kSeccompFilterFlags, SECCOMP_FILTER_FLAG_WAIT_KILLABLE_RECV),

        FLAGMILL_HEADER_CONSTANT(kSeccompNotifFlags, SECCOMP_USER_NOTIF_FLAG_CONTINUE),

        FLAGMILL_HEADER_VALUE(kSeccompReturn, SECCOMP_RET_DATA),
        FLAGMILL_HEADER_VALUE(kSeccompReturn, SECCOMP_RET_ACTION_FULL),
        FLAGMILL_HEADER_VALUE(kSeccompReturn, SECCOMP_RET_KILL_THREAD),
        FLAGMILL_HEADER_VALUE(kSeccompReturn, SECCOMP_RET_KILL),
        FLAGMILL_HEADER_VALUE(kSeccompReturn, SECCOMP_RET_TRAP),
        FLAGMILL_HEADER_VALUE(kSeccompReturn, SECCOMP_RET_ERRNO),
        FLAGMILL_HEADER_VALUE(kSeccompReturn, SECCOMP_RET_USER_NOTIF),
        FLAGMILL_HEADER_VALUE(kSeccompReturn, SECCOMP_RET_TRACE),
        FLAGMILL_HEADER_VALUE(kSeccompReturn, SECCOMP_RET_LOG),
        FLAGMILL_HEADER_VALUE(kSeccompReturn, SECCOMP_RET_ALLOW),
        FLAGMILL_HEADER_VALUE(kSeccompReturn, SECCOMP_RET_KILL_PROCESS),

        FLAGMILL_HEADER_CONSTANT(kSpeculationCtrl, PR_SPEC_PRCTL),
        FLAGMILL_HEADER_VALUE(kSpeculationCtrl, PR_SPEC_NOT_AFFECTED),
        FLAGMILL_HEADER_VALUE(kSpeculationCtrl, PR_SPEC_ENABLE),
        FLAGMILL_HEADER_VALUE(kSpeculationCtrl, PR_SPEC_DISABLE),
        FLAGMILL_HEADER_VALUE(kSpeculationCtrl, PR_SPEC_FORCE_DISABLE),
        FLAGMILL_HEADER_VALUE(kSpeculationCtrl, PR_SPEC_DISABLE_NOEXEC),
    };
}

} // namespace flagmill
