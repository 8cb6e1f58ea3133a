/*
 * Two constant tables map a flag word in a strace line to the section of the library group that
 * describes it. One is searched by call, argument position and sometimes a command name, the other
 * by struct field and sometimes the call. Both searches run from the top, return the first row
 * that fits, and give an empty string when none does. Nothing here checks that a section exists in
 * the library, so a new row must spell it exactly as the library does.
 */
#include "tests/peer/StraceGroups.h"

#include <array>

namespace flagmill {

namespace {

// Sections that several rows share are named once, so their rows cannot drift apart in spelling.
constexpr std::string_view kOpenFlags = "Linux files:open flags";
constexpr std::string_view kAtFlags = "Linux files:AT flags";
constexpr std::string_view kAccessMode = "Linux files:access mode";
constexpr std::string_view kMsgFlags = "Linux network:MSG flags";
constexpr std::string_view kSocketType = "Linux network:socket type flags";
constexpr std::string_view kMmapProt = "Linux memory:mmap prot";
constexpr std::string_view kSpliceFlags = "Linux files:splice flags";
constexpr std::string_view kXattrFlags = "Linux files:xattr flags";
// unshare and setns use this section too, not clone's. In clone's word the low byte is the exit
// signal, while CLONE_NEWTIME, 0x80, lies in that very byte.
constexpr std::string_view kClone3Flags = "Linux processes:clone3 flags";
constexpr std::string_view kWaitOptions = "Linux processes:wait options";

// A word at a fixed argument of a call. command, when set, must appear in argument 0 or 1 (as
// strace names the command), so that fcntl's and ptrace's words go by their command.
struct TArgumentGroup final {
    std::string_view call;
    // Counted from 0 over the arguments as strace prints them, so a struct in braces is one
    // argument.
    std::size_t index;
    std::string_view section;
    // Empty when the position alone decides.
    std::string_view command;
};

// A call has one row for each of its flag arguments, as mmap has for 2 and 3. Rows with the same
// call and index must differ in command, as the three fcntl rows do, or the later one is never
// reached. clone is absent because strace prints its flags as a named argument, "flags=", which
// the field table handles.
constexpr std::array kArgumentGroups{
    TArgumentGroup{"open", 1, kOpenFlags, {}},
    TArgumentGroup{"openat", 2, kOpenFlags, {}},
    TArgumentGroup{"fanotify_init", 1, kOpenFlags, {}},
    TArgumentGroup{"pipe2", 1, kOpenFlags, {}},
    TArgumentGroup{"dup3", 2, kOpenFlags, {}},
    TArgumentGroup{"fcntl", 2, kOpenFlags, "F_SETFL"},
    TArgumentGroup{"fcntl", 2, "Linux files:file seals", "F_ADD_SEALS"},
    TArgumentGroup{"fcntl", 2, "Linux files:dnotify events", "F_NOTIFY"},
    TArgumentGroup{"unshare", 0, kClone3Flags, {}},
    TArgumentGroup{"setns", 1, kClone3Flags, {}},
    TArgumentGroup{"wait4", 2, kWaitOptions, {}},
    TArgumentGroup{"waitid", 3, kWaitOptions, {}},
    TArgumentGroup{"ptrace", 3, "Linux processes:ptrace options", "PTRACE_SETOPTIONS"},
    TArgumentGroup{"ptrace", 3, "Linux processes:ptrace options", "PTRACE_SEIZE"},
    TArgumentGroup{"personality", 0, "Linux processes:personality", {}},
    TArgumentGroup{"futex", 1, "Linux processes:futex op", {}},
    TArgumentGroup{"futex", 5, "Linux processes:futex wake_op", "FUTEX_WAKE_OP"},
    TArgumentGroup{"signalfd4", 3, "Linux signals:signalfd flags", {}},
    TArgumentGroup{"prctl", 1, "Linux capabilities:securebits", "PR_SET_SECUREBITS"},
    TArgumentGroup{"statx", 2, "Linux files:statx flags", {}},
    TArgumentGroup{"statx", 3, "Linux files:statx mask", {}},
    TArgumentGroup{"newfstatat", 3, kAtFlags, {}},
    TArgumentGroup{"unlinkat", 2, kAtFlags, {}},
    TArgumentGroup{"faccessat2", 3, kAtFlags, {}},
    TArgumentGroup{"linkat", 4, kAtFlags, {}},
    TArgumentGroup{"fchownat", 4, kAtFlags, {}},
    TArgumentGroup{"utimensat", 3, kAtFlags, {}},
    TArgumentGroup{"execveat", 4, kAtFlags, {}},
    TArgumentGroup{"name_to_handle_at", 4, kAtFlags, {}},
    TArgumentGroup{"mount_setattr", 2, kAtFlags, {}},
    TArgumentGroup{"open_tree", 2, "Linux mounts:open_tree flags", {}},
    TArgumentGroup{"renameat2", 4, "Linux files:renameat2 flags", {}},
    TArgumentGroup{"access", 1, kAccessMode, {}},
    TArgumentGroup{"faccessat", 2, kAccessMode, {}},
    TArgumentGroup{"faccessat2", 2, kAccessMode, {}},
    TArgumentGroup{"fanotify_init", 0, "Linux files:fanotify_init flags", {}},
    TArgumentGroup{"fanotify_mark", 1, "Linux files:fanotify_mark flags", {}},
    TArgumentGroup{"fanotify_mark", 2, "Linux files:fanotify mask", {}},
    TArgumentGroup{"close_range", 2, "Linux files:close_range", {}},
    TArgumentGroup{"setxattr", 4, kXattrFlags, {}},
    TArgumentGroup{"lsetxattr", 4, kXattrFlags, {}},
    TArgumentGroup{"fsetxattr", 4, kXattrFlags, {}},
    TArgumentGroup{"flock", 1, "Linux files:flock operations", {}},
    TArgumentGroup{"splice", 5, kSpliceFlags, {}},
    TArgumentGroup{"tee", 3, kSpliceFlags, {}},
    TArgumentGroup{"vmsplice", 3, kSpliceFlags, {}},
    TArgumentGroup{"mount", 3, "Linux mounts:mount flags", {}},
    TArgumentGroup{"umount2", 1, "Linux mounts:umount2 flags", {}},
    TArgumentGroup{"fsmount", 2, "Linux mounts:mount attributes", {}},
    TArgumentGroup{"sendto", 3, kMsgFlags, {}},
    TArgumentGroup{"recvfrom", 3, kMsgFlags, {}},
    TArgumentGroup{"sendmsg", 2, kMsgFlags, {}},
    TArgumentGroup{"recvmsg", 2, kMsgFlags, {}},
    TArgumentGroup{"sendmmsg", 3, kMsgFlags, {}},
    TArgumentGroup{"recvmmsg", 3, kMsgFlags, {}},
    TArgumentGroup{"socket", 1, kSocketType, {}},
    TArgumentGroup{"socketpair", 1, kSocketType, {}},
    TArgumentGroup{"accept4", 3, kSocketType, {}},
    TArgumentGroup{"mmap", 2, kMmapProt, {}},
    TArgumentGroup{"mprotect", 2, kMmapProt, {}},
    TArgumentGroup{"pkey_mprotect", 2, kMmapProt, {}},
    TArgumentGroup{"mmap", 3, "Linux memory:mmap flags", {}},
    TArgumentGroup{"msync", 2, "Linux memory:msync flags", {}},
    TArgumentGroup{"mlockall", 0, "Linux memory:mlockall flags", {}},
    TArgumentGroup{"mremap", 3, "Linux memory:mremap flags", {}},
    TArgumentGroup{"memfd_create", 1, "Linux memory:memfd flags", {}},
    TArgumentGroup{"pkey_alloc", 1, "Linux memory:pkey rights", {}},
    TArgumentGroup{"shmget", 2, "Linux memory:shmget flags", {}},
    TArgumentGroup{"shmat", 2, "Linux memory:shmat flags", {}},
    TArgumentGroup{"mbind", 5, "Linux memory:mbind flags", {}},
    TArgumentGroup{"get_mempolicy", 4, "Linux memory:get_mempolicy flags", {}},
    TArgumentGroup{"inotify_add_watch", 2, "Linux events:inotify mask", {}},
    TArgumentGroup{"inotify_init1", 0, "Linux events:inotify_init1 flags", {}},
    TArgumentGroup{"eventfd2", 1, "Linux events:eventfd flags", {}},
    TArgumentGroup{"timerfd_create", 1, "Linux events:timerfd flags", {}},
    TArgumentGroup{"timerfd_settime", 1, "Linux events:timerfd_settime", {}},
};

// A flag word recognised by the name before its "=" sign, at whatever depth in the arguments it is
// printed.
struct TFieldGroup final {
    std::string_view call; // empty: any call
    std::string_view field;
    std::string_view section;
};

// Stands for both what poll was asked for and what it returned, events and revents.
constexpr std::string_view kPollEvents = "Linux events:poll events";
constexpr std::string_view kEpollEvents = "Linux events:epoll events";
constexpr std::string_view kStatxAttributes = "Linux files:statx attributes";
constexpr std::string_view kModeBits = "Linux files:st_mode bits";
// The same section as fsmount's argument 2 in the table above; the two spellings must stay equal.
constexpr std::string_view kMountAttributes = "Linux mounts:mount attributes";

// Names such as "flags" and "events" mean different things in different calls, so those rows name
// the call: "flags" leads to four sections, for clone, clone3, openat2 and io_uring_setup. The
// rows with an empty call match everywhere, so a field name belongs there only if it has one
// meaning in all the calls strace prints.
constexpr std::array kFieldGroups{
    TFieldGroup{"clone", "flags", "Linux processes:clone flags"},
    TFieldGroup{"clone3", "flags", kClone3Flags},
    TFieldGroup{"openat2", "flags", kOpenFlags},
    TFieldGroup{"openat2", "resolve", "Linux files:openat2 resolve"},
    TFieldGroup{"io_uring_setup", "flags", "Linux events:io_uring setup"},
    TFieldGroup{"poll", "events", kPollEvents},
    TFieldGroup{"poll", "revents", kPollEvents},
    TFieldGroup{"ppoll", "events", kPollEvents},
    TFieldGroup{"ppoll", "revents", kPollEvents},
    TFieldGroup{"epoll_ctl", "events", kEpollEvents},
    TFieldGroup{"epoll_wait", "events", kEpollEvents},
    TFieldGroup{"epoll_pwait", "events", kEpollEvents},
    TFieldGroup{"epoll_pwait2", "events", kEpollEvents},
    TFieldGroup{{}, "sa_flags", "Linux signals:sa_flags"},
    TFieldGroup{{}, "nlmsg_flags", "Linux network:nlmsg_flags"},
    TFieldGroup{{}, "msg_flags", kMsgFlags},
    TFieldGroup{{}, "f_flags", "Linux mounts:statvfs f_flag"},
    TFieldGroup{{}, "stx_mask", "Linux files:statx mask"},
    TFieldGroup{{}, "stx_attributes", kStatxAttributes},
    TFieldGroup{{}, "stx_attributes_mask", kStatxAttributes},
    TFieldGroup{{}, "stx_mode", kModeBits},
    TFieldGroup{{}, "st_mode", kModeBits},
    TFieldGroup{{}, "c_iflag", "Linux terminals:c_iflag"},
    TFieldGroup{{}, "c_oflag", "Linux terminals:c_oflag"},
    TFieldGroup{{}, "c_cflag", "Linux terminals:c_cflag"},
    TFieldGroup{{}, "c_lflag", "Linux terminals:c_lflag"},
    TFieldGroup{{}, "sample_type", "Linux processes:perf sample_type"},
    TFieldGroup{{}, "read_format", "Linux processes:perf read_format"},
    TFieldGroup{{}, "attr_set", kMountAttributes},
    TFieldGroup{{}, "attr_clr", kMountAttributes},
};

} // namespace

// The scan goes on past a row whose command is not found. For fcntl with F_NOTIFY at index 2, the
// F_SETFL and F_ADD_SEALS rows are passed over and the dnotify row is returned; F_SETFD fits no
// row and gives an empty string.
std::string StraceArgumentGroup(std::string_view call, std::size_t index,
                                const std::vector<std::string_view>& arguments) {
    for (const TArgumentGroup& group : kArgumentGroups) {
        if (group.call != call || group.index != index) {
            continue;
        }
        if (!group.command.empty()) {
            bool named = false;
            // ptrace and prctl have their command in argument 0, fcntl and futex in argument 1.
            // The size check matters for calls printed with fewer than two arguments.
            for (std::size_t a = 0; a < 2 && a < arguments.size(); ++a) {
                const std::string_view argument = arguments[a];
                const std::size_t at = argument.find(group.command);
                // When the command is not found, at is npos and this sum wraps round. That does no
                // harm, because end is used only after the npos test below.
                const std::size_t end = at + group.command.size();
                // A space, a "*" or the end of the text must follow, so a longer constant that
                // merely begins with the command is not taken for it.
                named = named ||
                        (at != std::string_view::npos &&
                         (end == argument.size() || argument[end] == ' ' || argument[end] == '*'));
            }
            if (!named) {
                continue;
            }
        }
        return std::string(group.section);
    }
    return {};
}

// A row with an empty call accepts every call. "flags" in clone3 passes over the clone row and
// stops at the next one; "flags" in a call without a row of its own gives an empty string, and
// CollectFields then drops the field.
std::string StraceFieldGroup(std::string_view call, std::string_view field) {
    for (const TFieldGroup& group : kFieldGroups) {
        if ((group.call.empty() || group.call == call) && group.field == field) {
            return std::string(group.section);
        }
    }
    return {};
}

} // namespace flagmill
