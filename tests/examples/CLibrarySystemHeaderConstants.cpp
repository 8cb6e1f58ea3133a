// The C library's headers of the newer groups, and libkeyutils' <keyutils.h>.
#include <fcntl.h>
#include <keyutils.h>
#include <sched.h>
#include <spawn.h>
#include <sys/epoll.h>
#include <sys/mman.h>
#include <sys/random.h>
#include <sys/timerfd.h>
#include <time.h>

#include "tests/examples/HeaderConstants.h"

namespace flagmill {

namespace {
// GRND_RANDOM and GRND_INSECURE can't be used in the same call, though each has its own bit.
constexpr std::string_view kGetrandomFlags = "Linux security:getrandom flags";
// The same six rights repeat in four bytes: others lowest, then group, user and possessor on top.
// View is 0x01 and setattr 0x20 within a byte, so KEY_USR_READ is 0x02 shifted left by 16,
// 0x00020000. Each _ALL name is the six rights of its byte, such as KEY_GRP_ALL = 0x00003F00, and
// goes through FLAGMILL_HEADER_VALUE.
constexpr std::string_view kKeyPermissions = "Linux security:key permissions";
// SYNC_FILE_RANGE_WRITE_AND_WAIT is the other three together, 1 | 2 | 4 = 7, and so is not a
// fourth bit.
constexpr std::string_view kSyncFileRangeFlags = "Linux files:sync_file_range flags";
// Eight flags fill the low byte, from POSIX_SPAWN_RESETIDS (0x01) to POSIX_SPAWN_SETSID (0x80).
constexpr std::string_view kPosixSpawnFlags = "Linux processes:posix_spawn flags";
// A policy is a number, not a set of bits. SCHED_OTHER is 0, the policy that the kernel's own
// header calls SCHED_NORMAL.
constexpr std::string_view kSchedPolicy = "Linux processes:sched policy";
constexpr std::string_view kMlock2Flags = "Linux memory:mlock2 flags";
// userfaultfd takes the flags of open for these two, hence <fcntl.h> and the O_ names.
constexpr std::string_view kUserfaultfdFlags = "Linux memory:userfaultfd flags";
constexpr std::string_view kClockNanosleepFlags = "Linux events:clock_nanosleep flags";
// EPOLL_CLOEXEC has the same value as O_CLOEXEC, 0x80000 on x86.
constexpr std::string_view kEpollCreate1Flags = "Linux events:epoll_create1 flags";
// TFD_TIMER_CANCEL_ON_SET (2) has an effect only along with TFD_TIMER_ABSTIME (1), so a useful
// value is 3.
constexpr std::string_view kTimerfdSettimeFlags = "Linux events:timerfd_settime flags";
} // namespace

// O_NONBLOCK and O_CLOEXEC appear here under the userfaultfd section and also in
// CLibraryHeaderConstants under open's flags. After the tables are joined, a name alone therefore
// doesn't identify an entry; the section is needed too. Building this table needs the libkeyutils
// header as well as the C library's.
std::vector<THeaderConstant> CLibrarySystemHeaderConstants() {
    return {
        FLAGMILL_HEADER_CONSTANT(kGetrandomFlags, GRND_NONBLOCK),
        FLAGMILL_HEADER_CONSTANT(kGetrandomFlags, GRND_RANDOM),
        FLAGMILL_HEADER_CONSTANT(kGetrandomFlags, GRND_INSECURE),

        FLAGMILL_HEADER_CONSTANT(kKeyPermissions, KEY_OTH_VIEW),
        FLAGMILL_HEADER_CONSTANT(kKeyPermissions, KEY_OTH_READ),
        FLAGMILL_HEADER_CONSTANT(kKeyPermissions, KEY_OTH_WRITE),
        FLAGMILL_HEADER_CONSTANT(kKeyPermissions, KEY_OTH_SEARCH),
        FLAGMILL_HEADER_CONSTANT(kKeyPermissions, KEY_OTH_LINK),
        FLAGMILL_HEADER_CONSTANT(kKeyPermissions, KEY_OTH_SETATTR),
        FLAGMILL_HEADER_CONSTANT(kKeyPermissions, KEY_GRP_VIEW),
        FLAGMILL_HEADER_CONSTANT(kKeyPermissions, KEY_GRP_READ),
        FLAGMILL_HEADER_CONSTANT(kKeyPermissions, KEY_GRP_WRITE),
        FLAGMILL_HEADER_CONSTANT(kKeyPermissions, KEY_GRP_SEARCH),
        FLAGMILL_HEADER_CONSTANT(kKeyPermissions, KEY_GRP_LINK),
        FLAGMILL_HEADER_CONSTANT(kKeyPermissions, KEY_GRP_SETATTR),
        FLAGMILL_HEADER_CONSTANT(kKeyPermissions, KEY_USR_VIEW),
        FLAGMILL_HEADER_CONSTANT(kKeyPermissions, KEY_USR_READ),
        FLAGMILL_HEADER_CONSTANT(kKeyPermissions, KEY_USR_WRITE),
        FLAGMILL_HEADER_CONSTANT(kKeyPermissions, KEY_USR_SEARCH),
        FLAGMILL_HEADER_CONSTANT(kKeyPermissions, KEY_USR_LINK),
        FLAGMILL_HEADER_CONSTANT(kKeyPermissions, KEY_USR_SETATTR),
        FLAGMILL_HEADER_CONSTANT(kKeyPermissions, KEY_POS_VIEW),
        FLAGMILL_HEADER_CONSTANT(kKeyPermissions, KEY_POS_READ),
        FLAGMILL_HEADER_CONSTANT(kKeyPermissions, KEY_POS_WRITE),
        FLAGMILL_HEADER_CONSTANT(kKeyPermissions, KEY_POS_SEARCH),
        FLAGMILL_HEADER_CONSTANT(kKeyPermissions, KEY_POS_LINK),
        FLAGMILL_HEADER_CONSTANT(kKeyPermissions, KEY_POS_SETATTR),
        FLAGMILL_HEADER_VALUE(kKeyPermissions, KEY_OTH_ALL),
        FLAGMILL_HEADER_VALUE(kKeyPermissions, KEY_GRP_ALL),
        FLAGMILL_HEADER_VALUE(kKeyPermissions, KEY_USR_ALL),
        FLAGMILL_HEADER_VALUE(kKeyPermissions, KEY_POS_ALL),

        FLAGMILL_HEADER_CONSTANT(kSyncFileRangeFlags, SYNC_FILE_RANGE_WAIT_BEFORE),
        FLAGMILL_HEADER_CONSTANT(kSyncFileRangeFlags, SYNC_FILE_RANGE_WRITE),
        FLAGMILL_HEADER_CONSTANT(kSyncFileRangeFlags, SYNC_FILE_RANGE_WAIT_AFTER),
        FLAGMILL_HEADER_VALUE(kSyncFileRangeFlags, SYNC_FILE_RANGE_WRITE_AND_WAIT),

        FLAGMILL_HEADER_CONSTANT(kPosixSpawnFlags, POSIX_SPAWN_RESETIDS),
        FLAGMILL_HEADER_CONSTANT(kPosixSpawnFlags, POSIX_SPAWN_SETPGROUP),
        FLAGMILL_HEADER_CONSTANT(kPosixSpawnFlags, POSIX_SPAWN_SETSIGDEF),
        FLAGMILL_HEADER_CONSTANT(kPosixSpawnFlags, POSIX_SPAWN_SETSIGMASK),
        FLAGMILL_HEADER_CONSTANT(kPosixSpawnFlags, POSIX_SPAWN_SETSCHEDPARAM),
        FLAGMILL_HEADER_CONSTANT(kPosixSpawnFlags, POSIX_SPAWN_SETSCHEDULER),
        FLAGMILL_HEADER_CONSTANT(kPosixSpawnFlags, POSIX_SPAWN_USEVFORK),
        FLAGMILL_HEADER_CONSTANT(kPosixSpawnFlags, POSIX_SPAWN_SETSID),

        FLAGMILL_HEADER_VALUE(kSchedPolicy, SCHED_OTHER),

        FLAGMILL_HEADER_CONSTANT(kMlock2Flags, MLOCK_ONFAULT),

        FLAGMILL_HEADER_CONSTANT(kUserfaultfdFlags, O_NONBLOCK),
        FLAGMILL_HEADER_CONSTANT(kUserfaultfdFlags, O_CLOEXEC),

        FLAGMILL_HEADER_CONSTANT(kClockNanosleepFlags, TIMER_ABSTIME),

        FLAGMILL_HEADER_CONSTANT(kEpollCreate1Flags, EPOLL_CLOEXEC),

        FLAGMILL_HEADER_CONSTANT(kTimerfdSettimeFlags, TFD_TIMER_ABSTIME),
        FLAGMILL_HEADER_CONSTANT(kTimerfdSettimeFlags, TFD_TIMER_CANCEL_ON_SET),
    };
}

} // namespace flagmill
