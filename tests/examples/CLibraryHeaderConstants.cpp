/*
 * Pairs flag names from the C library's headers with the section of the flag library each belongs
 * to, so that the library's values can be held against the ones the compiler sees. The string
 * constants name the sections, and one function returns all the entries as a list; nothing is kept
 * between calls. The sections for open flags and interface flags are not declared here but come in
 * through HeaderConstants.h. Take care when adding kernel headers: linux/fcntl.h next to fcntl.h,
 * for instance, defines the same structures twice and does not compile.
 */
#include <elf.h>
#include <fcntl.h>
#include <net/if.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <signal.h>
#include <sys/epoll.h>
#include <sys/inotify.h>
#include <sys/mman.h>
#include <sys/stat.h>

#include "tests/examples/HeaderConstants.h"

namespace flagmill {

namespace {
// The S_IF names are values of one field, not separate bits: S_IFBLK (060000) is S_IFDIR (040000)
// and S_IFCHR (020000) together. A mode has to be masked with S_IFMT (0170000) before its type is
// compared. S_IRWXU, 0700, likewise covers the three owner bits 0400, 0200 and 0100.
constexpr std::string_view kModeBits = "Linux files:st_mode bits";
// PROT_NONE is 0, the absence of the other bits. PROT_GROWSDOWN and PROT_GROWSUP are meant for
// mprotect, though they share the numbering of mmap's prot.
constexpr std::string_view kMmapProt = "Linux memory:mmap prot";
// The low four bits are a field that MAP_TYPE (0x0f) masks: MAP_SHARED is 1, MAP_PRIVATE 2, and
// MAP_SHARED_VALIDATE 3 is a type of its own, not both at once. MAP_ANON equals MAP_ANONYMOUS, and
// MAP_FILE is 0. glibc defines MAP_32BIT for x86 only, which ties this list to that processor
// family.
constexpr std::string_view kMmapFlags = "Linux memory:mmap flags";
// MS_ASYNC and MS_SYNC are separate bits, yet msync refuses a call that sets both. The mount flags
// in sys/mount.h have the same MS_ prefix but are another set.
constexpr std::string_view kMsyncFlags = "Linux memory:msync flags";
// MCL_ONFAULT only modifies the other two; mlockall fails with EINVAL when it stands alone.
constexpr std::string_view kMlockallFlags = "Linux memory:mlockall flags";
// POLLERR, POLLHUP and POLLNVAL are reported in revents whether asked for or not, and are ignored
// in events.
constexpr std::string_view kPollEvents = "Linux events:poll events";
// The names shared with poll have poll's values, from EPOLLIN at 1 to EPOLLRDHUP at 0x2000. The
// four from EPOLLEXCLUSIVE to EPOLLET fill bits 28 to 31; they say how to watch a descriptor and
// are not events that epoll_wait returns.
constexpr std::string_view kEpollEvents = "Linux events:epoll events";
// One mask holds three kinds of bits: events to watch for, bits the kernel sets only in what it
// reports (IN_UNMOUNT, IN_Q_OVERFLOW, IN_IGNORED, IN_ISDIR), and options for adding a watch, such
// as IN_ONLYDIR and IN_ONESHOT.
constexpr std::string_view kInotifyMask = "Linux events:inotify mask";
// The bits of the flags byte in a TCP header: the answer to a SYN carries TH_SYN (0x02) and TH_ACK
// (0x10), 0x12 in all.
constexpr std::string_view kTcpHeaderFlags = "Linux network:TCP header flags";
// These describe the tcpi_options member of struct tcp_info, which both netinet/tcp.h and
// linux/tcp.h define; a source file can include only one of them.
constexpr std::string_view kTcpInfoOptions = "Linux network:tcpi_options";
// The order is the reverse of mmap's prot: PF_X is 1 and PF_R is 4, while PROT_READ is 1 and
// PROT_EXEC is 4. A readable and writable segment is thus 6 here but 3 as prot.
constexpr std::string_view kSegmentFlags = "ELF:p_flags (segment)";
// Code sections usually have SHF_ALLOC (2) and SHF_EXECINSTR (4), 6 in all. SHF_EXCLUDE is bit 31,
// the top of the 32-bit flags word.
constexpr std::string_view kSectionFlags = "ELF:sh_flags (section)";
// Only the last entry of the list uses this section.
constexpr std::string_view kSaFlags = "Linux signals:sa_flags";
// Three names that stand for several bits are checked here at compile time and have no entry in
// the list below. IN_CLOSE is 0x08 and 0x10, so 0x18; IN_MOVE is 0x40 and 0x80, so 0xC0.
// IN_ALL_EVENTS covers the twelve events from IN_ACCESS (0x001) to IN_MOVE_SELF (0x800), which
// leaves out IN_UNMOUNT and the bits above it.
static_assert(IN_CLOSE == (IN_CLOSE_WRITE | IN_CLOSE_NOWRITE) &&
                  IN_MOVE == (IN_MOVED_FROM | IN_MOVED_TO) && IN_ALL_EVENTS == 0xFFF,
              "inotify mask: IN_CLOSE, IN_MOVE and IN_ALL_EVENTS are sets of bits");
} // namespace

// The list returns to some sections after SHF_EXCLUDE, to add aliases, masks and values of fields,
// so the entries of one section are not all next to each other. Whoever wants a section has to go
// by each entry's section, not by its place. A value may also occur under several names, as
// O_NDELAY does with O_NONBLOCK.
std::vector<THeaderConstant> CLibraryHeaderConstants() {
    // Not every open flag is one bit. O_RDONLY, O_WRONLY and O_RDWR are the values 0, 1 and 2 of
    // the field O_ACCMODE (3) masks; O_SYNC contains the bit of O_DSYNC, and O_TMPFILE that of
    // O_DIRECTORY.
    return {
        FLAGMILL_HEADER_CONSTANT(kOpenFlagsSection, O_WRONLY),
        FLAGMILL_HEADER_CONSTANT(kOpenFlagsSection, O_RDWR),
        FLAGMILL_HEADER_CONSTANT(kOpenFlagsSection, O_CREAT),
        FLAGMILL_HEADER_CONSTANT(kOpenFlagsSection, O_EXCL),
        FLAGMILL_HEADER_CONSTANT(kOpenFlagsSection, O_NOCTTY),
        FLAGMILL_HEADER_CONSTANT(kOpenFlagsSection, O_TRUNC),
        FLAGMILL_HEADER_CONSTANT(kOpenFlagsSection, O_APPEND),
        FLAGMILL_HEADER_CONSTANT(kOpenFlagsSection, O_NONBLOCK),
        FLAGMILL_HEADER_CONSTANT(kOpenFlagsSection, O_DSYNC),
        FLAGMILL_HEADER_CONSTANT(kOpenFlagsSection, O_ASYNC),
        FLAGMILL_HEADER_CONSTANT(kOpenFlagsSection, O_DIRECT),
        FLAGMILL_HEADER_CONSTANT(kOpenFlagsSection, O_DIRECTORY),
        FLAGMILL_HEADER_CONSTANT(kOpenFlagsSection, O_NOFOLLOW),
        FLAGMILL_HEADER_CONSTANT(kOpenFlagsSection, O_NOATIME),
        FLAGMILL_HEADER_CONSTANT(kOpenFlagsSection, O_CLOEXEC),
        FLAGMILL_HEADER_CONSTANT(kOpenFlagsSection, O_PATH),

        FLAGMILL_HEADER_CONSTANT(kModeBits, S_IXOTH),
        FLAGMILL_HEADER_CONSTANT(kModeBits, S_IWOTH),
        FLAGMILL_HEADER_CONSTANT(kModeBits, S_IROTH),
        FLAGMILL_HEADER_CONSTANT(kModeBits, S_IXGRP),
        FLAGMILL_HEADER_CONSTANT(kModeBits, S_IWGRP),
        FLAGMILL_HEADER_CONSTANT(kModeBits, S_IRGRP),
        FLAGMILL_HEADER_CONSTANT(kModeBits, S_IXUSR),
        FLAGMILL_HEADER_CONSTANT(kModeBits, S_IWUSR),
        FLAGMILL_HEADER_CONSTANT(kModeBits, S_IRUSR),
        FLAGMILL_HEADER_VALUE(kModeBits, S_IRWXU),
        FLAGMILL_HEADER_VALUE(kModeBits, S_IRWXG),
        FLAGMILL_HEADER_VALUE(kModeBits, S_IRWXO),
        FLAGMILL_HEADER_CONSTANT(kModeBits, S_ISVTX),
        FLAGMILL_HEADER_CONSTANT(kModeBits, S_ISGID),
        FLAGMILL_HEADER_CONSTANT(kModeBits, S_ISUID),

        FLAGMILL_HEADER_CONSTANT(kMmapProt, PROT_READ),
        FLAGMILL_HEADER_CONSTANT(kMmapProt, PROT_WRITE),
        FLAGMILL_HEADER_CONSTANT(kMmapProt, PROT_EXEC),
        FLAGMILL_HEADER_VALUE(kMmapProt, PROT_NONE),
        FLAGMILL_HEADER_CONSTANT(kMmapProt, PROT_GROWSDOWN),
        FLAGMILL_HEADER_CONSTANT(kMmapProt, PROT_GROWSUP),

        FLAGMILL_HEADER_CONSTANT(kMmapFlags, MAP_SHARED),
        FLAGMILL_HEADER_CONSTANT(kMmapFlags, MAP_PRIVATE),
        FLAGMILL_HEADER_CONSTANT(kMmapFlags, MAP_FIXED),
        FLAGMILL_HEADER_CONSTANT(kMmapFlags, MAP_ANONYMOUS),
        FLAGMILL_HEADER_CONSTANT(kMmapFlags, MAP_32BIT),
        FLAGMILL_HEADER_CONSTANT(kMmapFlags, MAP_GROWSDOWN),
        FLAGMILL_HEADER_CONSTANT(kMmapFlags, MAP_DENYWRITE),
        FLAGMILL_HEADER_CONSTANT(kMmapFlags, MAP_EXECUTABLE),
        FLAGMILL_HEADER_CONSTANT(kMmapFlags, MAP_LOCKED),
        FLAGMILL_HEADER_CONSTANT(kMmapFlags, MAP_NORESERVE),
        FLAGMILL_HEADER_CONSTANT(kMmapFlags, MAP_POPULATE),
        FLAGMILL_HEADER_CONSTANT(kMmapFlags, MAP_NONBLOCK),
        FLAGMILL_HEADER_CONSTANT(kMmapFlags, MAP_STACK),
        FLAGMILL_HEADER_CONSTANT(kMmapFlags, MAP_HUGETLB),
        FLAGMILL_HEADER_CONSTANT(kMmapFlags, MAP_SYNC),
        FLAGMILL_HEADER_CONSTANT(kMmapFlags, MAP_FIXED_NOREPLACE),

        FLAGMILL_HEADER_CONSTANT(kMsyncFlags, MS_ASYNC),
        FLAGMILL_HEADER_CONSTANT(kMsyncFlags, MS_INVALIDATE),
        FLAGMILL_HEADER_CONSTANT(kMsyncFlags, MS_SYNC),

        FLAGMILL_HEADER_CONSTANT(kMlockallFlags, MCL_CURRENT),
        FLAGMILL_HEADER_CONSTANT(kMlockallFlags, MCL_FUTURE),
        FLAGMILL_HEADER_CONSTANT(kMlockallFlags, MCL_ONFAULT),

        FLAGMILL_HEADER_CONSTANT(kPollEvents, POLLIN),
        FLAGMILL_HEADER_CONSTANT(kPollEvents, POLLPRI),
        FLAGMILL_HEADER_CONSTANT(kPollEvents, POLLOUT),
        FLAGMILL_HEADER_CONSTANT(kPollEvents, POLLERR),
        FLAGMILL_HEADER_CONSTANT(kPollEvents, POLLHUP),
        FLAGMILL_HEADER_CONSTANT(kPollEvents, POLLNVAL),
        FLAGMILL_HEADER_CONSTANT(kPollEvents, POLLRDNORM),
        FLAGMILL_HEADER_CONSTANT(kPollEvents, POLLRDBAND),
        FLAGMILL_HEADER_CONSTANT(kPollEvents, POLLWRNORM),
        FLAGMILL_HEADER_CONSTANT(kPollEvents, POLLWRBAND),
        FLAGMILL_HEADER_CONSTANT(kPollEvents, POLLMSG),
        FLAGMILL_HEADER_CONSTANT(kPollEvents, POLLREMOVE),
        FLAGMILL_HEADER_CONSTANT(kPollEvents, POLLRDHUP),

        FLAGMILL_HEADER_CONSTANT(kEpollEvents, EPOLLIN),
        FLAGMILL_HEADER_CONSTANT(kEpollEvents, EPOLLPRI),
        FLAGMILL_HEADER_CONSTANT(kEpollEvents, EPOLLOUT),
        FLAGMILL_HEADER_CONSTANT(kEpollEvents, EPOLLERR),
        FLAGMILL_HEADER_CONSTANT(kEpollEvents, EPOLLHUP),
        FLAGMILL_HEADER_CONSTANT(kEpollEvents, EPOLLRDNORM),
        FLAGMILL_HEADER_CONSTANT(kEpollEvents, EPOLLRDBAND),
        FLAGMILL_HEADER_CONSTANT(kEpollEvents, EPOLLWRNORM),
        FLAGMILL_HEADER_CONSTANT(kEpollEvents, EPOLLWRBAND),
        FLAGMILL_HEADER_CONSTANT(kEpollEvents, EPOLLMSG),
        FLAGMILL_HEADER_CONSTANT(kEpollEvents, EPOLLRDHUP),
        FLAGMILL_HEADER_CONSTANT(kEpollEvents, EPOLLEXCLUSIVE),
        FLAGMILL_HEADER_CONSTANT(kEpollEvents, EPOLLWAKEUP),
        FLAGMILL_HEADER_CONSTANT(kEpollEvents, EPOLLONESHOT),
        FLAGMILL_HEADER_CONSTANT(kEpollEvents, EPOLLET),

        FLAGMILL_HEADER_CONSTANT(kInotifyMask, IN_ACCESS),
        FLAGMILL_HEADER_CONSTANT(kInotifyMask, IN_MODIFY),
        FLAGMILL_HEADER_CONSTANT(kInotifyMask, IN_ATTRIB),
        FLAGMILL_HEADER_CONSTANT(kInotifyMask, IN_CLOSE_WRITE),
        FLAGMILL_HEADER_CONSTANT(kInotifyMask, IN_CLOSE_NOWRITE),
        FLAGMILL_HEADER_CONSTANT(kInotifyMask, IN_OPEN),
        FLAGMILL_HEADER_CONSTANT(kInotifyMask, IN_MOVED_FROM),
        FLAGMILL_HEADER_CONSTANT(kInotifyMask, IN_MOVED_TO),
        FLAGMILL_HEADER_CONSTANT(kInotifyMask, IN_CREATE),
        FLAGMILL_HEADER_CONSTANT(kInotifyMask, IN_DELETE),
        FLAGMILL_HEADER_CONSTANT(kInotifyMask, IN_DELETE_SELF),
        FLAGMILL_HEADER_CONSTANT(kInotifyMask, IN_MOVE_SELF),
        FLAGMILL_HEADER_CONSTANT(kInotifyMask, IN_UNMOUNT),
        FLAGMILL_HEADER_CONSTANT(kInotifyMask, IN_Q_OVERFLOW),
        FLAGMILL_HEADER_CONSTANT(kInotifyMask, IN_IGNORED),
        FLAGMILL_HEADER_CONSTANT(kInotifyMask, IN_ONLYDIR),
        FLAGMILL_HEADER_CONSTANT(kInotifyMask, IN_DONT_FOLLOW),
        FLAGMILL_HEADER_CONSTANT(kInotifyMask, IN_EXCL_UNLINK),
        FLAGMILL_HEADER_CONSTANT(kInotifyMask, IN_MASK_CREATE),
        FLAGMILL_HEADER_CONSTANT(kInotifyMask, IN_MASK_ADD),
        FLAGMILL_HEADER_CONSTANT(kInotifyMask, IN_ISDIR),
        FLAGMILL_HEADER_CONSTANT(kInotifyMask, IN_ONESHOT),

        FLAGMILL_HEADER_CONSTANT(kInterfaceFlagsSection, IFF_UP),
        FLAGMILL_HEADER_CONSTANT(kInterfaceFlagsSection, IFF_BROADCAST),
        FLAGMILL_HEADER_CONSTANT(kInterfaceFlagsSection, IFF_DEBUG),
        FLAGMILL_HEADER_CONSTANT(kInterfaceFlagsSection, IFF_LOOPBACK),
        FLAGMILL_HEADER_CONSTANT(kInterfaceFlagsSection, IFF_POINTOPOINT),
        FLAGMILL_HEADER_CONSTANT(kInterfaceFlagsSection, IFF_NOTRAILERS),
        FLAGMILL_HEADER_CONSTANT(kInterfaceFlagsSection, IFF_RUNNING),
        FLAGMILL_HEADER_CONSTANT(kInterfaceFlagsSection, IFF_NOARP),
        FLAGMILL_HEADER_CONSTANT(kInterfaceFlagsSection, IFF_PROMISC),
        FLAGMILL_HEADER_CONSTANT(kInterfaceFlagsSection, IFF_ALLMULTI),
        FLAGMILL_HEADER_CONSTANT(kInterfaceFlagsSection, IFF_MASTER),
        FLAGMILL_HEADER_CONSTANT(kInterfaceFlagsSection, IFF_SLAVE),
        FLAGMILL_HEADER_CONSTANT(kInterfaceFlagsSection, IFF_MULTICAST),
        FLAGMILL_HEADER_CONSTANT(kInterfaceFlagsSection, IFF_PORTSEL),
        FLAGMILL_HEADER_CONSTANT(kInterfaceFlagsSection, IFF_AUTOMEDIA),
        FLAGMILL_HEADER_CONSTANT(kInterfaceFlagsSection, IFF_DYNAMIC),

        FLAGMILL_HEADER_CONSTANT(kTcpHeaderFlags, TH_FIN),
        FLAGMILL_HEADER_CONSTANT(kTcpHeaderFlags, TH_SYN),
        FLAGMILL_HEADER_CONSTANT(kTcpHeaderFlags, TH_RST),
        FLAGMILL_HEADER_CONSTANT(kTcpHeaderFlags, TH_PUSH),
        FLAGMILL_HEADER_CONSTANT(kTcpHeaderFlags, TH_ACK),
        FLAGMILL_HEADER_CONSTANT(kTcpHeaderFlags, TH_URG),

        FLAGMILL_HEADER_CONSTANT(kTcpInfoOptions, TCPI_OPT_TIMESTAMPS),
        FLAGMILL_HEADER_CONSTANT(kTcpInfoOptions, TCPI_OPT_SACK),
        FLAGMILL_HEADER_CONSTANT(kTcpInfoOptions, TCPI_OPT_WSCALE),
        FLAGMILL_HEADER_CONSTANT(kTcpInfoOptions, TCPI_OPT_ECN),
        FLAGMILL_HEADER_CONSTANT(kTcpInfoOptions, TCPI_OPT_ECN_SEEN),
        FLAGMILL_HEADER_CONSTANT(kTcpInfoOptions, TCPI_OPT_SYN_DATA),

        FLAGMILL_HEADER_CONSTANT(kSegmentFlags, PF_X),
        FLAGMILL_HEADER_CONSTANT(kSegmentFlags, PF_W),
        FLAGMILL_HEADER_CONSTANT(kSegmentFlags, PF_R),

        FLAGMILL_HEADER_CONSTANT(kSectionFlags, SHF_WRITE),
        FLAGMILL_HEADER_CONSTANT(kSectionFlags, SHF_ALLOC),
        FLAGMILL_HEADER_CONSTANT(kSectionFlags, SHF_EXECINSTR),
        FLAGMILL_HEADER_CONSTANT(kSectionFlags, SHF_MERGE),
        FLAGMILL_HEADER_CONSTANT(kSectionFlags, SHF_STRINGS),
        FLAGMILL_HEADER_CONSTANT(kSectionFlags, SHF_INFO_LINK),
        FLAGMILL_HEADER_CONSTANT(kSectionFlags, SHF_LINK_ORDER),
        FLAGMILL_HEADER_CONSTANT(kSectionFlags, SHF_GROUP),
        FLAGMILL_HEADER_CONSTANT(kSectionFlags, SHF_TLS),
        FLAGMILL_HEADER_CONSTANT(kSectionFlags, SHF_COMPRESSED),
        FLAGMILL_HEADER_CONSTANT(kSectionFlags, SHF_GNU_RETAIN),
        FLAGMILL_HEADER_CONSTANT(kSectionFlags, SHF_ORDERED),
        FLAGMILL_HEADER_CONSTANT(kSectionFlags, SHF_EXCLUDE),

        FLAGMILL_HEADER_CONSTANT(kOpenFlagsSection, O_NDELAY),
        FLAGMILL_HEADER_CONSTANT(kOpenFlagsSection, FASYNC),
        FLAGMILL_HEADER_CONSTANT(kOpenFlagsSection, O_ACCMODE),
        FLAGMILL_HEADER_CONSTANT(kOpenFlagsSection, O_RDONLY),
        FLAGMILL_HEADER_CONSTANT(kOpenFlagsSection, O_SYNC),
        FLAGMILL_HEADER_CONSTANT(kOpenFlagsSection, O_RSYNC),
        FLAGMILL_HEADER_CONSTANT(kOpenFlagsSection, O_FSYNC),
        FLAGMILL_HEADER_CONSTANT(kOpenFlagsSection, O_TMPFILE),

        FLAGMILL_HEADER_CONSTANT(kModeBits, S_IEXEC),
        FLAGMILL_HEADER_CONSTANT(kModeBits, S_IWRITE),
        FLAGMILL_HEADER_CONSTANT(kModeBits, S_IREAD),
        FLAGMILL_HEADER_CONSTANT(kModeBits, S_IFMT),
        FLAGMILL_HEADER_CONSTANT(kModeBits, S_IFIFO),
        FLAGMILL_HEADER_CONSTANT(kModeBits, S_IFCHR),
        FLAGMILL_HEADER_CONSTANT(kModeBits, S_IFDIR),
        FLAGMILL_HEADER_CONSTANT(kModeBits, S_IFBLK),
        FLAGMILL_HEADER_CONSTANT(kModeBits, S_IFREG),
        FLAGMILL_HEADER_CONSTANT(kModeBits, S_IFLNK),
        FLAGMILL_HEADER_CONSTANT(kModeBits, S_IFSOCK),

        FLAGMILL_HEADER_CONSTANT(kMmapFlags, MAP_ANON),
        FLAGMILL_HEADER_CONSTANT(kMmapFlags, MAP_TYPE),
        FLAGMILL_HEADER_CONSTANT(kMmapFlags, MAP_SHARED_VALIDATE),
        FLAGMILL_HEADER_VALUE(kMmapFlags, MAP_FILE),

        FLAGMILL_HEADER_CONSTANT(kSectionFlags, SHF_OS_NONCONFORMING),

        // The C library keeps the historical SA_INTERRUPT, which the kernel's header no longer has.
        FLAGMILL_HEADER_CONSTANT(kSaFlags, SA_INTERRUPT),
    };
}

} // namespace flagmill
