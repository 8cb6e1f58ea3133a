// Capabilities are numbers in <linux/capability.h>: capability N is bit N of the sets in /proc.
#include <linux/capability.h>
#include <linux/securebits.h>

#include "tests/examples/HeaderConstants.h"

namespace flagmill {

namespace {
// The sets are 64 bits wide and shown as two words of 32. This is the low word, where a
// capability's number is also its bit: CAP_SYS_ADMIN is 21, giving 1 << 21 = 0x00200000. The
// highest, CAP_SETFCAP, is 31 and gives 0x80000000, which needs an unsigned type.
constexpr std::string_view kCapabilities0To31 = "Linux capabilities:capabilities 0-31";
// The high word starts again at bit 0, so 32 has to come off the number: CAP_MAC_OVERRIDE is 32
// and becomes bit 0, and CAP_CHECKPOINT_RESTORE is 40 and becomes bit 8, 0x100.
constexpr std::string_view kCapabilities32To63 = "Linux capabilities:capabilities 32-63";
// The SECBIT_ names are masks already, unlike the CAP_ numbers, and so go through
// FLAGMILL_HEADER_CONSTANT. Each setting has its lock in the next higher bit: SECBIT_KEEP_CAPS is
// 0x10 and SECBIT_KEEP_CAPS_LOCKED is 0x20.
constexpr std::string_view kSecurebits = "Linux capabilities:securebits";
} // namespace

// The last argument of each capability entry is the first number of its section, 0 or 32, and has
// to agree with the section named beside it. A capability numbered 32 or more put in the low
// section would have no bit in a word of 32.
std::vector<THeaderConstant> CapabilityHeaderConstants() {
    // Entries are not in numeric order throughout: CAP_DAC_READ_SEARCH is number 2 but stands near
    // the end, after the first securebits. Take a bit's position from the constant, not from its
    // place in the table.
    return {
        FLAGMILL_HEADER_BIT_NUMBER(kCapabilities0To31, CAP_CHOWN, 0),
        FLAGMILL_HEADER_BIT_NUMBER(kCapabilities0To31, CAP_DAC_OVERRIDE, 0),
        FLAGMILL_HEADER_BIT_NUMBER(kCapabilities0To31, CAP_FOWNER, 0),
        FLAGMILL_HEADER_BIT_NUMBER(kCapabilities0To31, CAP_FSETID, 0),
        FLAGMILL_HEADER_BIT_NUMBER(kCapabilities0To31, CAP_KILL, 0),
        FLAGMILL_HEADER_BIT_NUMBER(kCapabilities0To31, CAP_SETGID, 0),
        FLAGMILL_HEADER_BIT_NUMBER(kCapabilities0To31, CAP_SETUID, 0),
        FLAGMILL_HEADER_BIT_NUMBER(kCapabilities0To31, CAP_SETPCAP, 0),
        FLAGMILL_HEADER_BIT_NUMBER(kCapabilities0To31, CAP_LINUX_IMMUTABLE, 0),
        FLAGMILL_HEADER_BIT_NUMBER(kCapabilities0To31, CAP_NET_BIND_SERVICE, 0),
        FLAGMILL_HEADER_BIT_NUMBER(kCapabilities0To31, CAP_NET_BROADCAST, 0),
        FLAGMILL_HEADER_BIT_NUMBER(kCapabilities0To31, CAP_NET_ADMIN, 0),
        FLAGMILL_HEADER_BIT_NUMBER(kCapabilities0To31, CAP_NET_RAW, 0),
        FLAGMILL_HEADER_BIT_NUMBER(kCapabilities0To31, CAP_IPC_LOCK, 0),
        FLAGMILL_HEADER_BIT_NUMBER(kCapabilities0To31, CAP_IPC_OWNER, 0),
        FLAGMILL_HEADER_BIT_NUMBER(kCapabilities0To31, CAP_SYS_MODULE, 0),
        FLAGMILL_HEADER_BIT_NUMBER(kCapabilities0To31, CAP_SYS_RAWIO, 0),
        FLAGMILL_HEADER_BIT_NUMBER(kCapabilities0To31, CAP_SYS_CHROOT, 0),
        FLAGMILL_HEADER_BIT_NUMBER(kCapabilities0To31, CAP_SYS_PTRACE, 0),
        FLAGMILL_HEADER_BIT_NUMBER(kCapabilities0To31, CAP_SYS_PACCT, 0),
        FLAGMILL_HEADER_BIT_NUMBER(kCapabilities0To31, CAP_SYS_ADMIN, 0),
        FLAGMILL_HEADER_BIT_NUMBER(kCapabilities0To31, CAP_SYS_BOOT, 0),
        FLAGMILL_HEADER_BIT_NUMBER(kCapabilities0To31, CAP_SYS_NICE, 0),
        FLAGMILL_HEADER_BIT_NUMBER(kCapabilities0To31, CAP_SYS_RESOURCE, 0),
        FLAGMILL_HEADER_BIT_NUMBER(kCapabilities0To31, CAP_SYS_TIME, 0),
        FLAGMILL_HEADER_BIT_NUMBER(kCapabilities0To31, CAP_SYS_TTY_CONFIG, 0),
        FLAGMILL_HEADER_BIT_NUMBER(kCapabilities0To31, CAP_MKNOD, 0),
        FLAGMILL_HEADER_BIT_NUMBER(kCapabilities0To31, CAP_LEASE, 0),
        FLAGMILL_HEADER_BIT_NUMBER(kCapabilities0To31, CAP_AUDIT_WRITE, 0),
        FLAGMILL_HEADER_BIT_NUMBER(kCapabilities0To31, CAP_AUDIT_CONTROL, 0),
        FLAGMILL_HEADER_BIT_NUMBER(kCapabilities0To31, CAP_SETFCAP, 0),

        FLAGMILL_HEADER_BIT_NUMBER(kCapabilities32To63, CAP_MAC_OVERRIDE, 32),
        FLAGMILL_HEADER_BIT_NUMBER(kCapabilities32To63, CAP_MAC_ADMIN, 32),
        FLAGMILL_HEADER_BIT_NUMBER(kCapabilities32To63, CAP_SYSLOG, 32),
        FLAGMILL_HEADER_BIT_NUMBER(kCapabilities32To63, CAP_WAKE_ALARM, 32),
        FLAGMILL_HEADER_BIT_NUMBER(kCapabilities32To63, CAP_BLOCK_SUSPEND, 32),
        FLAGMILL_HEADER_BIT_NUMBER(kCapabilities32To63, CAP_AUDIT_READ, 32),
        FLAGMILL_HEADER_BIT_NUMBER(kCapabilities32To63, CAP_PERFMON, 32),
        FLAGMILL_HEADER_BIT_NUMBER(kCapabilities32To63, CAP_BPF, 32),

        FLAGMILL_HEADER_CONSTANT(kSecurebits, SECBIT_NOROOT),
        FLAGMILL_HEADER_CONSTANT(kSecurebits, SECBIT_KEEP_CAPS),

        FLAGMILL_HEADER_BIT_NUMBER(kCapabilities0To31, CAP_DAC_READ_SEARCH, 0),
        FLAGMILL_HEADER_BIT_NUMBER(kCapabilities32To63, CAP_CHECKPOINT_RESTORE, 32),

        FLAGMILL_HEADER_CONSTANT(kSecurebits, SECBIT_NOROOT_LOCKED),
        FLAGMILL_HEADER_CONSTANT(kSecurebits, SECBIT_NO_SETUID_FIXUP),
        FLAGMILL_HEADER_CONSTANT(kSecurebits, SECBIT_NO_SETUID_FIXUP_LOCKED),
        FLAGMILL_HEADER_CONSTANT(kSecurebits, SECBIT_KEEP_CAPS_LOCKED),
        FLAGMILL_HEADER_CONSTANT(kSecurebits, SECBIT_NO_CAP_AMBIENT_RAISE),
        FLAGMILL_HEADER_CONSTANT(kSecurebits, SECBIT_NO_CAP_AMBIENT_RAISE_LOCKED),
    };
}

} // namespace flagmill
