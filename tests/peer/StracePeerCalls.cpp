// Makes system calls whose flag words the library names, for strace to decode. None acts: a
// seccomp filter fails the calls that could change anything with EPERM, and the rest get an
// invalid descriptor, a missing path or an empty range, or only read (statfs, statx of "/").
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <initializer_list>
#include <linux/close_range.h>
#include <linux/filter.h>
#include <linux/futex.h>
#include <linux/io_uring.h>
#include <linux/mempolicy.h>
#include <linux/mount.h>
#include <linux/openat2.h>
#include <linux/perf_event.h>
#include <linux/sched.h>
#include <linux/seccomp.h>
#include <linux/securebits.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/fanotify.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/personality.h>
#include <sys/prctl.h>
#include <sys/ptrace.h>
#include <sys/shm.h>
#include <sys/signalfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/syscall.h>
#include <sys/timerfd.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <termios.h>
#include <unistd.h>

namespace {

// Calls that would act even with the arguments below: they fail with EPERM instead.
constexpr int kBlockedCalls[] = {
    __NR_clone,           __NR_clone3,        __NR_fork,           __NR_vfork,
    __NR_unshare,         __NR_setns,         __NR_personality,    __NR_ptrace,
    __NR_prctl,           __NR_rt_sigaction,  __NR_signalfd4,      __NR_mount,
    __NR_umount2,         __NR_mount_setattr, __NR_open_tree,      __NR_fsmount,
    __NR_fanotify_init,   __NR_close_range,   __NR_mlockall,       __NR_memfd_create,
    __NR_pkey_alloc,      __NR_pkey_mprotect, __NR_shmget,         __NR_mbind,
    __NR_inotify_init1,   __NR_eventfd2,      __NR_timerfd_create, __NR_io_uring_setup,
    __NR_perf_event_open, __NR_pipe2,         __NR_socketpair,
};

// Builds a BPF program that compares the system call number with each blocked one in turn. Once
// installed it holds for the rest of the process and cannot be removed, so main calls this before
// anything else.
bool InstallFilter() {
    constexpr std::size_t kBlocked = sizeof kBlockedCalls / sizeof kBlockedCalls[0];
    sock_filter program[2 + 2 * kBlocked + 1];
    std::size_t n = 0;
    // Loads the call number into the accumulator, where it stays for all the comparisons below.
    program[n++] = BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr));
    for (const int call : kBlockedCalls) {
        // On a match the jump is 0 and the next instruction returns the error; otherwise it is 1
        // and skips that instruction to reach the next comparison.
        program[n++] = BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<std::uint32_t>(call), 0, 1);
        // The low 16 bits of the return value carry the errno that the caller sees.
        program[n++] = BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EPERM);
    }
    // Reached when no number matched. Allowing by default keeps the C library and the calls made
    // with harmless arguments working.
    program[n++] = BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW);
    // The length is the number of instructions written, n, not the size of the array: one load,
    // two for each of the 31 blocked calls and the final allow make 64.
    const sock_fprog filter{static_cast<unsigned short>(n), program};
    // The order is fixed twice over. Without privileges the kernel accepts a filter only after
    // no_new_privs is set, and prctl is itself on the blocked list, so it would fail with EPERM
    // once the filter is in place.
    return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           syscall(__NR_seccomp, SECCOMP_SET_MODE_FILTER, 0, &filter) == 0;
}

// Constants the C library's headers lack, or that its headers and the kernel's both define.
constexpr int kProtSem = 0x8;                             // PROT_SEM
// The huge page size is passed as its base 2 logarithm in the bits from MAP_HUGE_SHIFT, 26,
// upwards: 2 MB is 2 to the 21st, and 21 << 26 is 0x54000000.
constexpr unsigned kHuge2MB = 21U << MAP_HUGE_SHIFT;      // MAP_HUGE_2MB
constexpr unsigned kMemfdHuge1GB = 30U << MAP_HUGE_SHIFT; // MFD_HUGE_1GB
constexpr int kUnmountDetachNoFollow = 0x2 | 0x8;         // kUnmountDetachNoFollow
// Names strace prints that only the kernel's sources define.
constexpr unsigned kPollBusyLoop = 0x8000;        // POLL_BUSY_LOOP
constexpr unsigned kPkeyDisableExecute = 0x4;     // PKEY_DISABLE_EXECUTE
constexpr unsigned kFanDirModify = 0x80000;       // FAN_DIR_MODIFY
constexpr unsigned kMsgSendpageNotlast = 0x20000; // MSG_SENDPAGE_NOTLAST
constexpr unsigned kMsgNoSharedFrags = 0x80000;   // MSG_NO_SHARED_FRAGS
constexpr unsigned kMsgCmsgCompat = 0x80000000U;  // MSG_CMSG_COMPAT
// c_cflag holds the output speed in its low bits and the input speed in the same coding 16 bits
// higher.
constexpr unsigned kInputSpeedShift = 16;         // IBSHIFT

// The directory must not exist, so that even O_CREAT cannot make the file. The path must also stay
// relative: the kernel ignores the directory descriptor for an absolute path, and kNoFd would then
// no longer make the *at calls fail.
constexpr const char* kMissing = "flagmill-peer-missing/file";
constexpr int kNoFd = -1;

void FileCalls() {
    // Covers the three access modes, which are values of a two-bit field and not separate bits,
    // and names that contain others: O_SYNC includes the bit of O_DSYNC, and O_TMPFILE that of
    // O_DIRECTORY.
    for (const int flags :
         {O_RDONLY, O_WRONLY | O_CREAT | O_TRUNC, O_RDWR | O_APPEND | O_NONBLOCK,
          O_RDONLY | O_CLOEXEC | O_DIRECTORY, O_WRONLY | O_SYNC, O_RDWR | O_TMPFILE,
          O_PATH | O_NOFOLLOW | O_CLOEXEC, O_WRONLY | O_DSYNC | O_DIRECT | O_NOATIME | O_NOCTTY,
          O_RDONLY | O_ASYNC | O_EXCL | O_CREAT}) {
        // Raw syscalls are used almost throughout, because a library wrapper may issue a different
        // call or change the flags before strace sees them.
        syscall(__NR_openat, kNoFd, kMissing, flags, 0600);
    }
    syscall(__NR_open, kMissing, O_RDONLY | O_NOFOLLOW);
    // The next three calls differ in their command, and strace's reader picks the group of
    // argument 2 by it.
    syscall(__NR_fcntl, kNoFd, F_SETFL, O_NONBLOCK | O_ASYNC);
    syscall(__NR_fcntl, kNoFd, F_ADD_SEALS, F_SEAL_SEAL | F_SEAL_WRITE | F_SEAL_FUTURE_WRITE);
    syscall(__NR_fcntl, kNoFd, F_NOTIFY, DN_ACCESS | DN_RENAME | DN_MULTISHOT);
    syscall(__NR_dup3, kNoFd, kNoFd, O_CLOEXEC);
    syscall(__NR_pipe2, nullptr, O_CLOEXEC | O_NONBLOCK);
    // Must start zeroed: openat2 rejects a mode without O_CREAT. The size passed along tells the
    // kernel which version of the struct it gets.
    open_how how{};
    how.flags = O_RDONLY | O_CLOEXEC;
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS | RESOLVE_NO_XDEV;
    syscall(__NR_openat2, kNoFd, kMissing, &how, sizeof how);

    // The struct keyword is needed here, since the C library also declares a function statx that
    // hides the plain name. The same goes for stat, statfs and sigaction below.
    struct statx result {};
    syscall(__NR_statx, kNoFd, kMissing, AT_SYMLINK_NOFOLLOW | AT_STATX_DONT_SYNC,
            STATX_BASIC_STATS | STATX_BTIME, &result);
    syscall(__NR_statx, kNoFd, kMissing, AT_STATX_FORCE_SYNC, STATX_ALL | STATX_MNT_ID, &result);
    syscall(__NR_statx, kNoFd, kMissing, AT_EMPTY_PATH, STATX_TYPE | STATX_MODE, &result);
    // Uses a path that exists so that the call succeeds. The result's fields, such as stx_mask and
    // stx_mode, are flag words too, and a failed call leaves nothing in them to decode.
    syscall(__NR_statx, AT_FDCWD, "/", AT_STATX_SYNC_AS_STAT, STATX_BASIC_STATS | STATX_MNT_ID,
            &result);
    struct stat status {};
    syscall(__NR_newfstatat, kNoFd, kMissing, &status, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT);
    syscall(__NR_newfstatat, AT_FDCWD, "/", &status, 0);
    struct statfs filesystem {};
    syscall(__NR_statfs, "/", &filesystem);
    syscall(__NR_unlinkat, kNoFd, kMissing, AT_REMOVEDIR);
    syscall(__NR_faccessat2, kNoFd, kMissing, R_OK | W_OK, AT_EACCESS | AT_SYMLINK_NOFOLLOW);
    // F_OK is 0, an access word without a bit set.
    syscall(__NR_access, kMissing, F_OK);
    syscall(__NR_access, kMissing, R_OK | X_OK);
    syscall(__NR_linkat, kNoFd, kMissing, kNoFd, kMissing, AT_SYMLINK_FOLLOW | AT_EMPTY_PATH);
    syscall(__NR_fchownat, kNoFd, kMissing, 0, 0, AT_SYMLINK_NOFOLLOW);
    syscall(__NR_utimensat, kNoFd, kMissing, nullptr, AT_SYMLINK_NOFOLLOW);
    syscall(__NR_renameat2, kNoFd, kMissing, kNoFd, kMissing, RENAME_NOREPLACE | RENAME_WHITEOUT);
    // Gives two words in one line: argument 0 has fanotify's own flags, argument 1 the open flags
    // for the descriptors it hands out.
    syscall(__NR_fanotify_init, FAN_CLASS_CONTENT | FAN_CLOEXEC | FAN_REPORT_FID,
            O_RDONLY | O_LARGEFILE);
    syscall(__NR_fanotify_init, FAN_CLASS_NOTIF | FAN_NONBLOCK, O_RDWR);
    syscall(__NR_fanotify_mark, kNoFd, FAN_MARK_ADD | FAN_MARK_MOUNT | FAN_MARK_DONT_FOLLOW,
            FAN_OPEN | FAN_CLOSE_WRITE | FAN_ONDIR | FAN_EVENT_ON_CHILD, AT_FDCWD, kMissing);
    syscall(__NR_fanotify_mark, kNoFd, FAN_MARK_REMOVE | FAN_MARK_FILESYSTEM, FAN_MODIFY, AT_FDCWD,
            kMissing);
    // The range from 3 to 2 is empty, so no descriptor would be closed even without the filter.
    syscall(__NR_close_range, 3, 2, CLOSE_RANGE_CLOEXEC | CLOSE_RANGE_UNSHARE);
    syscall(__NR_setxattr, kMissing, "user.flagmill", "", 0, XATTR_CREATE);
    syscall(__NR_fsetxattr, kNoFd, "user.flagmill", "", 0, XATTR_REPLACE);
    syscall(__NR_flock, kNoFd, LOCK_EX | LOCK_NB);
    syscall(__NR_flock, kNoFd, LOCK_MAND | LOCK_READ | LOCK_WRITE);
    // O_ACCMODE is 3, both bits of the access mode, which is none of the three ordinary modes.
    syscall(__NR_open, kMissing, O_ACCMODE);
    syscall(__NR_fanotify_mark, kNoFd, FAN_MARK_ADD, kFanDirModify | FAN_ONDIR, AT_FDCWD, kMissing);
    termios modes{};
    // With B38400 as 0xf, CS8 as 0x30, CREAD as 0x80 and B9600 as 0xd this is 0xd00bf, a word with
    // two speeds in it.
    modes.c_cflag = B38400 | CS8 | CREAD | (B9600 << kInputSpeedShift);
    syscall(__NR_ioctl, kNoFd, TCSETS, &modes);
    syscall(__NR_splice, kNoFd, nullptr, kNoFd, nullptr, 0,
            SPLICE_F_MOVE | SPLICE_F_NONBLOCK | SPLICE_F_MORE);
    syscall(__NR_tee, kNoFd, kNoFd, 0, SPLICE_F_NONBLOCK);
}

// The filter blocks all five system calls used here, so none of them reaches the mount table, even
// for root.
void MountCalls() {
    syscall(__NR_mount, "none", kMissing, "tmpfs", MS_NOSUID | MS_NODEV | MS_NOEXEC | MS_RELATIME,
            nullptr);
    syscall(__NR_mount, nullptr, kMissing, nullptr, MS_REC | MS_PRIVATE, nullptr);
    // MS_MGC_VAL is an old magic number that fills the high 16 bits of the word; it is a value and
    // not a set of flags.
    syscall(__NR_mount, "none", kMissing, "tmpfs", MS_MGC_VAL | MS_RDONLY, nullptr);
    syscall(__NR_umount2, kMissing, kUnmountDetachNoFollow);
    // attr_set and attr_clr are separate words in strace's line, and both belong to the mount
    // attributes.
    mount_attr attributes{};
    attributes.attr_set = MOUNT_ATTR_RDONLY | MOUNT_ATTR_NOATIME | MOUNT_ATTR_NOSYMFOLLOW;
    attributes.attr_clr = MOUNT_ATTR_NODEV | MOUNT_ATTR_NOEXEC;
    syscall(__NR_mount_setattr, kNoFd, "", AT_EMPTY_PATH | AT_RECURSIVE, &attributes,
            sizeof attributes);
    // open_tree accepts AT_ flags next to its own, so one word mixes the two families.
    syscall(__NR_open_tree, kNoFd, kMissing, OPEN_TREE_CLONE | OPEN_TREE_CLOEXEC | AT_RECURSIVE);
    syscall(__NR_fsmount, kNoFd, FSMOUNT_CLOEXEC, MOUNT_ATTR_NODEV | MOUNT_ATTR_STRICTATIME);
}

void ProcessCalls() {
    // The low byte of clone's word is the signal sent when the child ends. The second entry is
    // 0x1200000 with SIGCHLD, 17, in that byte, so 0x1200011. The third has no signal, as is usual
    // for a thread.
    for (const unsigned long flags : std::initializer_list<unsigned long>{
             SIGCHLD, CLONE_CHILD_CLEARTID | CLONE_CHILD_SETTID | SIGCHLD,
             CLONE_VM | CLONE_FS | CLONE_FILES | CLONE_SIGHAND | CLONE_THREAD | CLONE_SYSVSEM |
                 CLONE_SETTLS | CLONE_PARENT_SETTID | CLONE_CHILD_CLEARTID,
             CLONE_VM | CLONE_VFORK | SIGCHLD, CLONE_NEWUSER | CLONE_NEWNS | SIGUSR1,
             CLONE_PIDFD | CLONE_NEWPID | CLONE_NEWNET | SIGTERM}) {
        syscall(__NR_clone, flags, nullptr, nullptr, nullptr, 0);
    }
    // clone3 has a separate field for the exit signal, which frees the low byte for CLONE_NEWTIME.
    // CLONE_INTO_CGROUP and CLONE_CLEAR_SIGHAND lie above bit 31, so this word needs all 64 bits.
    clone_args arguments{};
    arguments.flags = CLONE_NEWTIME | CLONE_INTO_CGROUP | CLONE_VM | CLONE_CLEAR_SIGHAND;
    arguments.exit_signal = SIGCHLD;
    syscall(__NR_clone3, &arguments, sizeof arguments);
    // Goes through the C library, to show the clone flags that it chooses. The filter makes it
    // fail, so no child runs the remaining calls a second time.
    fork();
    syscall(__NR_unshare, CLONE_NEWNS | CLONE_NEWTIME | CLONE_NEWUTS);
    syscall(__NR_setns, kNoFd, CLONE_NEWNET);
    // WNOHANG is in this word and the next, so neither call can block.
    syscall(__NR_wait4, -1, nullptr, WNOHANG | WUNTRACED | __WALL, nullptr);
    syscall(__NR_waitid, P_ALL, 0, nullptr, WEXITED | WSTOPPED | WNOHANG | WNOWAIT, nullptr);
    syscall(__NR_ptrace, PTRACE_SETOPTIONS, 1, nullptr,
            PTRACE_O_TRACESYSGOOD | PTRACE_O_TRACECLONE | PTRACE_O_TRACEEXEC | PTRACE_O_EXITKILL |
                PTRACE_O_TRACESECCOMP);
    // futex is not filtered and really runs, but it changes only the second of these local words
    // and finds no waiter to wake.
    int futexWords[2] = {0, 0};
    syscall(__NR_futex, &futexWords[0], FUTEX_WAKE_OP | FUTEX_PRIVATE_FLAG, 1, 1, &futexWords[1],
            FUTEX_OP(FUTEX_OP_ADD, 1, FUTEX_OP_CMP_GT, 0));
    // FUTEX_OP_OPARG_SHIFT makes the operand 1 << 3, so this ORs 8 into the word. The encoded
    // argument is 0xA0003002: operation 10, comparison 0, operand 3 and compared value 2.
    syscall(__NR_futex, &futexWords[0], FUTEX_WAKE_OP, 1, 1, &futexWords[1],
            FUTEX_OP(FUTEX_OP_OR | FUTEX_OP_OPARG_SHIFT, 3, FUTEX_OP_CMP_EQ, 2));
    syscall(__NR_personality, PER_LINUX | ADDR_NO_RANDOMIZE);
    // This value asks for the current personality without setting one.
    syscall(__NR_personality, 0xFFFFFFFF);
    syscall(__NR_prctl, PR_SET_SECUREBITS, SECBIT_NOROOT | SECBIT_KEEP_CAPS_LOCKED, 0, 0, 0);
    struct sigaction action {};
    action.sa_handler = SIG_IGN;
    action.sa_flags = SA_RESTART | SA_SIGINFO | SA_ONSTACK | SA_NODEFER | SA_RESETHAND;
    // The library's wrapper converts the struct to the kernel's layout, which a raw call would
    // need filled in by hand. rt_sigaction is blocked, so SIGUSR1 keeps its handling.
    sigaction(SIGUSR1, &action, nullptr);
    sigset_t signals;
    sigemptyset(&signals);
    // 8 is the size in bytes of the kernel's signal set, one bit for each of 64 signals; the C
    // library's sigset_t is larger and its size would be refused.
    syscall(__NR_signalfd4, kNoFd, &signals, 8, SFD_CLOEXEC | SFD_NONBLOCK);
    perf_event_attr event{};
    event.size = sizeof event;
    event.sample_type = PERF_SAMPLE_IP | PERF_SAMPLE_TID | PERF_SAMPLE_CALLCHAIN;
    event.read_format = PERF_FORMAT_GROUP | PERF_FORMAT_ID | PERF_FORMAT_TOTAL_TIME_ENABLED;
    syscall(__NR_perf_event_open, &event, 0, -1, -1, 0);
}

// mmap stays unfiltered because the process itself may need it. The mappings asked for here fail
// through their arguments: no valid descriptor, or no sharing type.
void MemoryCalls() {
    syscall(__NR_mmap, nullptr, 4096, PROT_READ | PROT_WRITE, MAP_SHARED, kNoFd, 0);
    syscall(__NR_mmap, nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_FIXED_NOREPLACE | MAP_STACK,
            kNoFd, 0);
    syscall(__NR_mmap, nullptr, 4096, PROT_READ | PROT_EXEC | kProtSem,
            MAP_SHARED_VALIDATE | MAP_SYNC, kNoFd, 0);
    syscall(__NR_mmap, nullptr, 4096, PROT_READ, MAP_PRIVATE | MAP_HUGETLB | kHuge2MB, kNoFd, 0);
    syscall(__NR_mmap, nullptr, 4096, PROT_READ, MAP_PRIVATE | MAP_DENYWRITE | MAP_NORESERVE, kNoFd,
            0);
    // A length of 0 makes this and the msync below empty ranges, so no page is touched.
    syscall(__NR_mprotect, nullptr, 0, PROT_READ | PROT_GROWSDOWN);
    syscall(__NR_msync, nullptr, 0, MS_ASYNC | MS_INVALIDATE);
    syscall(__NR_mlockall, MCL_CURRENT | MCL_FUTURE | MCL_ONFAULT);
    syscall(__NR_mremap, nullptr, 0, 0, MREMAP_MAYMOVE | MREMAP_FIXED, nullptr);
    syscall(__NR_memfd_create, "flagmill", MFD_CLOEXEC | MFD_ALLOW_SEALING);
    syscall(__NR_memfd_create, "flagmill", MFD_HUGETLB | kMemfdHuge1GB);
    syscall(__NR_pkey_alloc, 0, PKEY_DISABLE_WRITE);
    syscall(__NR_pkey_alloc, 0, PKEY_DISABLE_ACCESS | kPkeyDisableExecute);
    // MAP_FILE is 0, so this is a flags word with no bit set.
    syscall(__NR_mmap, nullptr, 4096, PROT_READ, MAP_FILE, kNoFd, 0);
    // An anonymous mapping ignores the descriptor, so kNoFd does not stop this one. It fails
    // because neither MAP_SHARED nor MAP_PRIVATE is given; adding either would create a real
    // mapping.
    syscall(__NR_mmap, nullptr, 4096, PROT_READ, MAP_ANONYMOUS, kNoFd, 0);
    // The low nine bits are a permission mode and not flags. The whole word is octal 07600.
    syscall(__NR_shmget, IPC_PRIVATE, 4096, IPC_CREAT | IPC_EXCL | SHM_HUGETLB | 0600);
    syscall(__NR_shmat, kNoFd, nullptr, SHM_RDONLY | SHM_RND);
    syscall(__NR_mbind, nullptr, 0, 0, nullptr, 0, MPOL_MF_STRICT | MPOL_MF_MOVE);
}

void EventAndNetworkCalls() {
    syscall(__NR_inotify_add_watch, kNoFd, kMissing,
            IN_MODIFY | IN_CLOSE_WRITE | IN_ONLYDIR | IN_MASK_CREATE | IN_ONESHOT);
    syscall(__NR_inotify_init1, IN_NONBLOCK | IN_CLOEXEC);
    syscall(__NR_eventfd2, 0, EFD_SEMAPHORE | EFD_CLOEXEC);
    syscall(__NR_timerfd_create, CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    // Passes the bits of timerfd_settime to timerfd_create, which does not define them, so strace
    // has to decode bits outside the call's own flags.
    syscall(__NR_timerfd_create, CLOCK_MONOTONIC, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET);
    syscall(__NR_timerfd_settime, kNoFd, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, nullptr,
            nullptr);
    pollfd entry{STDIN_FILENO, POLLIN | POLLPRI | POLLRDHUP, 0};
    // A timeout of 0 returns at once, whatever the state of standard input.
    syscall(__NR_poll, &entry, 1, 0);
    // 0x8000 is the top bit of the 16-bit events field. The sum, 0x8001, does not fit a signed
    // short, so without the cast the braces would reject it as narrowing.
    pollfd busy{STDIN_FILENO, static_cast<short>(POLLIN | kPollBusyLoop), 0};
    syscall(__NR_poll, &busy, 1, 0);
    epoll_event event{};
    event.events = EPOLLIN | EPOLLET | EPOLLONESHOT | EPOLLRDHUP;
    syscall(__NR_epoll_ctl, kNoFd, EPOLL_CTL_ADD, kNoFd, &event);
    io_uring_params ring{};
    ring.flags = IORING_SETUP_SQPOLL | IORING_SETUP_CQSIZE | IORING_SETUP_SINGLE_ISSUER;
    syscall(__NR_io_uring_setup, 8, &ring);

    // No address family has this number, so socket, which the filter lets through, fails before it
    // creates anything.
    constexpr int kNoFamily = 12345;
    // The type is a number in the low bits and the two options are flags above it: SOCK_STREAM
    // with both is 0x80801.
    for (const int type :
         std::initializer_list<int>{SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, SOCK_DGRAM,
                                    SOCK_SEQPACKET | SOCK_CLOEXEC, SOCK_RAW}) {
        syscall(__NR_socket, kNoFamily, type, 0);
    }
    syscall(__NR_socketpair, kNoFamily, SOCK_STREAM, 0, nullptr);
    syscall(__NR_accept4, kNoFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    syscall(__NR_sendto, kNoFd, nullptr, 0, MSG_DONTWAIT | MSG_NOSIGNAL | MSG_MORE, nullptr, 0);
    syscall(__NR_sendto, kNoFd, nullptr, 0, MSG_DONTROUTE | MSG_PROXY, nullptr, 0);
    // Together 0x800A0000, which includes the top bit of a 32-bit word.
    syscall(__NR_sendto, kNoFd, nullptr, 0,
            kMsgSendpageNotlast | kMsgNoSharedFrags | kMsgCmsgCompat, nullptr, 0);
    syscall(__NR_recvfrom, kNoFd, nullptr, 0, MSG_PEEK | MSG_TRUNC | MSG_WAITALL | MSG_CMSG_CLOEXEC,
            nullptr, nullptr);
    msghdr message{};
    // The field in the struct and the flags argument are two separate words, both named by the MSG
    // flags.
    message.msg_flags = MSG_CTRUNC;
    syscall(__NR_sendmsg, kNoFd, &message, MSG_EOR | MSG_CONFIRM | MSG_ZEROCOPY);
    syscall(__NR_recvmsg, kNoFd, &message, MSG_ERRQUEUE | MSG_OOB);
}

} // namespace

int main() {
    // Without the filter the calls below could take effect, so the program stops here with status
    // 2 and makes none of them.
    if (!InstallFilter()) {
        return 2;
    }
    FileCalls();
    MountCalls();
    ProcessCalls();
    MemoryCalls();
    EventAndNetworkCalls();
    // Straight out: a sanitizer's leak check at exit cannot work under ptrace and the filter.
    _exit(0);
}
