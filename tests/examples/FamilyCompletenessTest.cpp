// A group that covers a family of header constants (all the names with a prefix, such as
// IORING_FEAT_) names every constant of the family, or its comment says why it leaves one out.
// The families' constants are recorded in FamilyMembers.txt as the headers of one release define
// them, so the check stays exact while the installed headers move on. The build lists what each
// installed header defines with the compiler's preprocessor; a constant there that the record
// lacks and the group does not account for is reported, not failed.
//
// To record the constants of this machine's headers, run the test with
// FLAGMILL_WRITE_FAMILY_RECORD=FILE: each family is appended to FILE in the record's form.

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <iterator>
#include <map>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "definitions/FlagGroup.h"
#include "definitions/IniFile.h"
#include "definitions/IniFlagGroup.h"
#include "tests/examples/ExampleSections.h"

namespace flagmill {
namespace {

// One family: the header that defines it, the prefixes of its names, and the prefixes (or whole
// names) inside those that belong to another group's family.
struct TFamily final {
    // The full "code base:group" name, spelled as in the definitions file's brackets. It is also
    // the key into the record and the source of the test's name.
    std::string section;
    // The path as it stands between the angle brackets of an include. The group's comment has to
    // quote it that way, and HeaderDumpFileName derives the name of the listing from it.
    std::string header;
    // A word belongs when it starts with any of these, case included. A whole name such as
    // "UNAME26" is matched as a prefix too, so it would also take in a longer name that begins
    // with it.
    std::vector<std::string> prefixes;
    // These win over prefixes: "SCHED_" with "SCHED_FLAG_" here leaves the SCHED_FLAG_ names to
    // the sched_attr row. They work as prefixes as well, so "FUTEX_OP" drops FUTEX_OP_ADD along
    // with FUTEX_OP itself.
    std::vector<std::string> others;
};

// clang-format off
const std::vector<TFamily>& Families() {
    // Built on the first call and shared from then on by the parameterised test and the check for
    // repeated groups. A row needs three things outside this table: a section of that name in the
    // definitions file, an entry in the record, and a listing of its header from the build. Its
    // test fails when one is absent. Two rows may share a header and a prefix, as the clone and
    // clone3 rows do; each group then answers for its own recorded set.
    static const std::vector<TFamily> families = {
        // Linux processes
        {"Linux processes:clone flags", "linux/sched.h", {"CLONE_"}, {}},
        {"Linux processes:clone3 flags", "linux/sched.h", {"CLONE_"}, {}},
        {"Linux processes:ptrace options", "sys/ptrace.h", {"PTRACE_O_"}, {}},
        {"Linux processes:perf sample_type", "linux/perf_event.h", {"PERF_SAMPLE_"},
         {"PERF_SAMPLE_BRANCH_", "PERF_SAMPLE_REGS_ABI_"}},
        {"Linux processes:perf read_format", "linux/perf_event.h", {"PERF_FORMAT_"}, {}},
        {"Linux processes:futex op", "linux/futex.h", {"FUTEX_"},
         {"FUTEX_OP", "FUTEX_WAITERS", "FUTEX_OWNER_DIED", "FUTEX_TID_MASK", "FUTEX_32",
          "FUTEX_WAITV_MAX"}},
        {"Linux processes:futex wake_op", "linux/futex.h", {"FUTEX_OP"}, {}},
        {"Linux processes:sched policy", "linux/sched.h", {"SCHED_"}, {"SCHED_FLAG_"}},
        {"Linux processes:membarrier", "linux/membarrier.h", {"MEMBARRIER_CMD_"},
         {"MEMBARRIER_CMD_FLAG_"}},
        {"Linux processes:membarrier flags", "linux/membarrier.h", {"MEMBARRIER_CMD_FLAG_"}, {}},
        {"Linux processes:pidfd_open", "linux/pidfd.h", {"PIDFD_"}, {}},
        {"Linux processes:posix_spawn", "spawn.h", {"POSIX_SPAWN_"}, {}},
        {"Linux processes:personality", "sys/personality.h", {"PER_", "ADDR_", "MMAP_PAGE_ZERO", "READ_IMPLIES_EXEC", "SHORT_INODE", "WHOLE_SECONDS", "STICKY_TIMEOUTS", "UNAME26", "FDPIC_FUNCPTRS"}, {}},
        {"Linux processes:rseq cs", "linux/rseq.h", {"RSEQ_CS_FLAG_"}, {}},
        {"Linux processes:rseq", "linux/rseq.h", {"RSEQ_FLAG_"}, {}},
        {"Linux processes:sched_attr", "linux/sched.h", {"SCHED_FLAG_"}, {}},
        // Linux signals
        {"Linux signals:sa_flags", "asm/signal.h", {"SA_"}, {}},
        {"Linux signals:signalfd flags", "sys/signalfd.h", {"SFD_"}, {}},
        // Linux capabilities
        {"Linux capabilities:capabilities 0-31", "linux/capability.h", {"CAP_"}, {}},
        {"Linux capabilities:securebits", "linux/securebits.h", {"SECBIT_", "SECURE_"}, {}},
        // Linux files
        {"Linux files:statx mask", "linux/stat.h", {"STATX_"}, {"STATX_ATTR_"}},
        {"Linux files:statx attributes", "linux/stat.h", {"STATX_ATTR_"}, {}},
        {"Linux files:AT flags", "linux/fcntl.h", {"AT_"}, {}},
        {"Linux files:renameat2 flags", "linux/fs.h", {"RENAME_"}, {}},
        {"Linux files:file seals", "linux/fcntl.h", {"F_SEAL_"}, {}},
        {"Linux files:dnotify events", "linux/fcntl.h", {"DN_"}, {}},
        {"Linux files:fanotify_mark flags", "linux/fanotify.h", {"FAN_MARK_"}, {}},
        {"Linux files:openat2 resolve", "linux/openat2.h", {"RESOLVE_"}, {}},
        {"Linux files:flock operations", "sys/file.h", {"LOCK_"}, {}},
        {"Linux files:splice flags", "fcntl.h", {"SPLICE_F_"}, {}},
        {"Linux files:xattr flags", "linux/xattr.h", {"XATTR_CREATE", "XATTR_REPLACE"}, {}},
        {"Linux files:fanotify_init flags", "linux/fanotify.h", {"FAN_CLASS_", "FAN_CLOEXEC", "FAN_NONBLOCK", "FAN_UNLIMITED_", "FAN_ENABLE_AUDIT", "FAN_REPORT_"}, {}},
        {"Linux files:close_range", "linux/close_range.h", {"CLOSE_RANGE_"}, {}},
        {"Linux files:fallocate", "linux/falloc.h", {"FALLOC_FL_"}, {}},
        {"Linux files:FIEMAP extent", "linux/fiemap.h", {"FIEMAP_EXTENT_"}, {}},
        {"Linux files:FIEMAP", "linux/fiemap.h", {"FIEMAP_FLAG"}, {}},
        {"Linux files:fscrypt policy", "linux/fscrypt.h", {"FSCRYPT_POLICY_FLAG"}, {}},
        {"Linux files:fsx_xflags", "linux/fs.h", {"FS_XFLAG_"}, {}},
        {"Linux files:dqi_flags", "linux/quota.h", {"DQF_"}, {}},
        {"Linux files:dqi_valid", "linux/quota.h", {"IIF_"}, {}},
        {"Linux files:dqb_valid", "linux/quota.h", {"QIF_"}, {}},
        {"Linux files:RWF", "linux/fs.h", {"RWF_"}, {}},
        {"Linux files:sync_file_range", "fcntl.h", {"SYNC_FILE_RANGE_"}, {}},
        // Linux mounts
        {"Linux mounts:mount flags", "linux/mount.h", {"MS_"}, {}},
        {"Linux mounts:mount attributes", "linux/mount.h", {"MOUNT_ATTR_"}, {}},
        {"Linux mounts:open_tree flags", "linux/mount.h", {"OPEN_TREE_"}, {}},
        {"Linux mounts:umount2 flags", "sys/mount.h", {"MNT_", "UMOUNT_"}, {}},
        {"Linux mounts:statvfs f_flag", "sys/statvfs.h", {"ST_"}, {}},
        {"Linux mounts:fsmount", "linux/mount.h", {"FSMOUNT_"}, {}},
        {"Linux mounts:fsopen", "linux/mount.h", {"FSOPEN_"}, {}},
        {"Linux mounts:fspick", "linux/mount.h", {"FSPICK_"}, {}},
        {"Linux mounts:move_mount", "linux/mount.h", {"MOVE_MOUNT_"}, {}},
        // Linux terminals
        {"Linux terminals:modem lines", "asm/termios.h", {"TIOCM_"}, {}},
        {"Linux terminals:packet mode status", "asm/termios.h", {"TIOCPKT_"}, {}},
        {"Linux terminals:serial flags", "linux/tty_flags.h", {"ASYNC_"}, {}},
        // Linux network
        {"Linux network:interface flags", "linux/if.h", {"IFF_"}, {}},
        {"Linux network:TCP header flags", "netinet/tcp.h", {"TH_"}, {}},
        {"Linux network:tcpi_options", "netinet/tcp.h", {"TCPI_OPT_"}, {}},
        {"Linux network:MSG flags", "sys/socket.h", {"MSG_"}, {}},
        {"Linux network:socket type flags", "sys/socket.h", {"SOCK_"}, {}},
        {"Linux network:IPv4 TOS", "netinet/ip.h", {"IPTOS_"}, {}},
        {"Linux network:IPv4 route flags", "linux/route.h", {"RTF_"}, {}},
        {"Linux network:IPv6 route flags", "linux/ipv6_route.h", {"RTF_"}, {}},
        {"Linux network:ARP flags", "linux/if_arp.h", {"ATF_"}, {}},
        {"Linux network:IPv6 addr flags", "linux/if_addr.h", {"IFA_F_"}, {}},
        {"Linux network:nlmsg_flags", "linux/netlink.h", {"NLM_F_"}, {}},
        {"Linux network:neighbour states", "linux/neighbour.h", {"NUD_"}, {}},
        {"Linux network:neighbour flags", "linux/neighbour.h", {"NTF_"}, {}},
        {"Linux network:nexthop flags", "linux/rtnetlink.h", {"RTNH_F_"}, {}},
        {"Linux network:tun flags", "linux/if_tun.h", {"IFF_"}, {}},
        {"Linux network:Wake-on-LAN", "linux/ethtool.h", {"WAKE_"}, {}},
        {"Linux network:conntrack status", "linux/netfilter/nf_conntrack_common.h", {"IPS_"}, {}},
        {"Linux network:ethtool advertised", "linux/ethtool.h", {"ADVERTISED_"}, {}},
        {"Linux network:ethtool FEC", "linux/ethtool.h", {"ETHTOOL_FEC_"}, {}},
        {"Linux network:ethtool RXH", "linux/ethtool.h", {"RXH_"}, {}},
        {"Linux network:ethtool supported", "linux/ethtool.h", {"SUPPORTED_"}, {}},
        {"Linux network:netfilter hooks", "linux/netfilter.h", {"NF_INET_"}, {}},
        {"Linux network:PACKET_FANOUT", "linux/if_packet.h", {"PACKET_FANOUT_"}, {}},
        {"Linux network:RTEXT_FILTER", "linux/rtnetlink.h", {"RTEXT_FILTER_"}, {}},
        {"Linux network:rtm_flags", "linux/rtnetlink.h", {"RTM_F_", "RTNH_F_"}, {}},
        {"Linux network:RTMGRP", "linux/rtnetlink.h", {"RTMGRP_"}, {}},
        {"Linux network:SO_TIMESTAMPING", "linux/net_tstamp.h", {"SOF_TIMESTAMPING_"}, {}},
        {"Linux network:SO_TXTIME", "linux/net_tstamp.h", {"SOF_TXTIME_"}, {}},
        {"Linux network:TCA_ACT", "linux/pkt_cls.h", {"TCA_ACT_FLAGS_"}, {}},
        {"Linux network:TCA_CLS", "linux/pkt_cls.h", {"TCA_CLS_FLAGS_"}, {}},
        {"Linux network:TCP_MD5SIG", "linux/tcp.h", {"TCP_MD5SIG_FLAG_"}, {}},
        {"Linux network:TP_STATUS rx", "linux/if_packet.h", {"TP_STATUS_"}, {}},
        {"Linux network:TP_STATUS tx", "linux/if_packet.h", {"TP_STATUS_"}, {}},
        {"Linux network:TUN offloads", "linux/if_tun.h", {"TUN_F_"}, {}},
        {"Linux network:VLAN", "linux/if_vlan.h", {"VLAN_FLAG_"}, {}},
        {"Linux network:XDP", "linux/if_link.h", {"XDP_FLAGS_"}, {}},
        {"Linux network:XDP ring", "linux/if_xdp.h", {"XDP_RING_"}, {}},
        // Linux memory
        {"Linux memory:mmap prot", "sys/mman.h", {"PROT_"}, {}},
        {"Linux memory:mmap flags", "sys/mman.h", {"MAP_"}, {}},
        {"Linux memory:msync flags", "sys/mman.h", {"MS_"}, {}},
        {"Linux memory:mlockall flags", "sys/mman.h", {"MCL_"}, {}},
        {"Linux memory:mremap flags", "sys/mman.h", {"MREMAP_"}, {}},
        {"Linux memory:memfd flags", "sys/mman.h", {"MFD_"}, {}},
        {"Linux memory:pkey rights", "sys/mman.h", {"PKEY_"}, {}},
        {"Linux memory:kpageflags", "linux/kernel-page-flags.h", {"KPF_"}, {}},
        {"Linux memory:mbind flags", "linux/mempolicy.h", {"MPOL_MF_"}, {}},
        // The mode flags and the kernel's own flags are the mempolicy group's.
        {"Linux memory:get_mempolicy flags", "linux/mempolicy.h", {"MPOL_F_"},
         {"MPOL_F_STATIC_NODES", "MPOL_F_RELATIVE_NODES", "MPOL_F_NUMA_BALANCING",
          "MPOL_F_SHARED", "MPOL_F_MOF", "MPOL_F_MORON"}},
        {"Linux memory:mempolicy", "linux/mempolicy.h", {"MPOL_"}, {"MPOL_MF_"}},
        {"Linux memory:mlock2", "sys/mman.h", {"MLOCK_"}, {}},
        {"Linux memory:uffd continue", "linux/userfaultfd.h", {"UFFDIO_CONTINUE_MODE_"}, {}},
        {"Linux memory:uffd copy", "linux/userfaultfd.h", {"UFFDIO_COPY_MODE_"}, {}},
        {"Linux memory:uffd features", "linux/userfaultfd.h", {"UFFD_FEATURE_"}, {}},
        {"Linux memory:uffd ioctls 0-31", "linux/userfaultfd.h",
         {"_UFFDIO_", "UFFD_API_IOCTLS", "UFFD_API_RANGE_IOCTLS"}, {}},
        {"Linux memory:uffd pagefault", "linux/userfaultfd.h", {"UFFD_PAGEFAULT_FLAG_"}, {}},
        {"Linux memory:uffd register", "linux/userfaultfd.h", {"UFFDIO_REGISTER_MODE_"}, {}},
        {"Linux memory:uffd wp", "linux/userfaultfd.h", {"UFFDIO_WRITEPROTECT_MODE_"}, {}},
        {"Linux memory:uffd zeropage", "linux/userfaultfd.h", {"UFFDIO_ZEROPAGE_MODE_"}, {}},
        {"Linux memory:userfaultfd", "linux/userfaultfd.h", {"UFFD_USER_MODE_"}, {}},
        // Linux events
        {"Linux events:poll events", "poll.h", {"POLL"}, {}},
        {"Linux events:epoll events", "sys/epoll.h", {"EPOLL"}, {"EPOLL_CLOEXEC"}},
        {"Linux events:inotify mask", "sys/inotify.h", {"IN_"}, {"IN_CLOEXEC", "IN_NONBLOCK"}},
        {"Linux events:eventfd flags", "sys/eventfd.h", {"EFD_"}, {}},
        {"Linux events:inotify_init1 flags", "sys/inotify.h", {"IN_CLOEXEC", "IN_NONBLOCK"}, {}},
        {"Linux events:epoll_create1", "sys/epoll.h", {"EPOLL_CLOEXEC"}, {}},
        {"Linux events:timerfd flags", "sys/timerfd.h", {"TFD_"}, {"TFD_TIMER_"}},
        {"Linux events:timerfd_settime", "sys/timerfd.h", {"TFD_TIMER_"}, {}},
        {"Linux events:io_uring setup", "linux/io_uring.h", {"IORING_SETUP_"}, {}},
        {"Linux events:io_uring sqe flags", "linux/io_uring.h", {"IOSQE_"}, {}},
        {"Linux events:io_uring cqe flags", "linux/io_uring.h", {"IORING_CQE_"}, {}},
        // Linux devices
        {"Linux devices:input EV types", "linux/input-event-codes.h", {"EV_"}, {}},
        {"Linux devices:input REL axes", "linux/input-event-codes.h", {"REL_"}, {}},
        {"Linux devices:input ABS 0-31", "linux/input-event-codes.h", {"ABS_"}, {}},
        {"Linux devices:input LEDs", "linux/input-event-codes.h", {"LED_"}, {}},
        {"Linux devices:input properties", "linux/input-event-codes.h", {"INPUT_PROP_"}, {}},
        {"Linux devices:loop flags", "linux/loop.h", {"LO_FLAGS_"}, {}},
        {"Linux devices:watchdog options", "linux/watchdog.h", {"WDIOF_"}, {}},
        {"Linux devices:input SW", "linux/input-event-codes.h", {"SW_"}, {}},
        {"Linux devices:input MSC", "linux/input-event-codes.h", {"MSC_"}, {}},
        {"Linux devices:input SND", "linux/input-event-codes.h", {"SND_"}, {}},
        {"Linux devices:joystick event", "linux/joystick.h", {"JS_EVENT_"}, {}},
        {"Linux devices:I2C funcs", "linux/i2c.h", {"I2C_FUNC_"}, {}},
        {"Linux devices:I2C msg", "linux/i2c.h", {"I2C_M_"}, {}},
        {"Linux devices:SPI mode", "linux/spi/spi.h", {"SPI_"}, {}},
        {"Linux devices:GPIO v2 line", "linux/gpio.h", {"GPIO_V2_LINE_FLAG_"}, {}},
        {"Linux devices:GPIO v1 line", "linux/gpio.h", {"GPIOLINE_FLAG_"}, {}},
        {"Linux devices:GPIO v1 handle", "linux/gpio.h", {"GPIOHANDLE_REQUEST_"}, {}},
        {"Linux devices:GPIO v1 event", "linux/gpio.h", {"GPIOEVENT_REQUEST_"}, {}},
        {"Linux devices:RS485", "linux/serial.h", {"SER_RS485_"}, {}},
        {"Linux devices:nbd", "linux/nbd.h", {"NBD_FLAG_"}, {}},
        {"Linux devices:nbd client", "linux/nbd.h", {"NBD_CFLAG_"}, {}},
        {"Linux devices:hiddev", "linux/hiddev.h", {"HIDDEV_FLAG_"}, {}},
        {"Linux devices:CD-ROM caps", "linux/cdrom.h", {"CDC_"}, {}},
        // ELF
        {"ELF:p_flags (segment)", "elf.h", {"PF_"}, {}},
        {"ELF:sh_flags (section)", "elf.h", {"SHF_"}, {}},
        {"ELF:DT_FLAGS", "elf.h", {"DF_"}, {"DF_1_", "DF_P1_"}},
        {"ELF:DT_FLAGS_1", "elf.h", {"DF_1_"}, {}},
        {"ELF:DT_POSFLAG_1", "elf.h", {"DF_P1_"}, {}},
        {"ELF:DT_FEATURE_1", "elf.h", {"DTF_1_"}, {}},
        {"ELF:vd_flags (version)", "elf.h", {"VER_FLG_"}, {}},
        {"ELF:x86 feature_1", "elf.h", {"GNU_PROPERTY_X86_FEATURE_1_"}, {}},
        {"ELF:x86 ISA_1", "elf.h", {"GNU_PROPERTY_X86_ISA_1_"}, {}},
        {"ELF:AArch64 feature_1", "elf.h", {"GNU_PROPERTY_AARCH64_FEATURE_1_"}, {}},
        {"ELF:Syminfo", "elf.h", {"SYMINFO_FLG_"}, {}},
        {"ELF:liblist l_flags", "elf.h", {"LL_"}, {}},
        {"ELF:RISC-V e_flags", "elf.h", {"EF_RISCV_"}, {}},
        // x86
        {"x86:EFLAGS", "asm/processor-flags.h", {"X86_EFLAGS_"}, {}},
        {"x86:CR0", "asm/processor-flags.h", {"X86_CR0_"}, {}},
        {"x86:CR3", "asm/processor-flags.h", {"X86_CR3_"}, {}},
        {"x86:CR4", "asm/processor-flags.h", {"X86_CR4_"}, {}},
        {"x86:AT_HWCAP2", "asm/hwcap2.h", {"HWCAP2_"}, {}},
        // PCI
        {"PCI:command", "linux/pci_regs.h", {"PCI_COMMAND_"}, {}},
        {"PCI:status", "linux/pci_regs.h", {"PCI_STATUS_"}, {}},
        {"PCI:bridge control", "linux/pci_regs.h", {"PCI_BRIDGE_CTL_"}, {}},
        {"PCI:PCIe device control", "linux/pci_regs.h", {"PCI_EXP_DEVCTL_"}, {}},
        {"PCI:PCIe device status", "linux/pci_regs.h", {"PCI_EXP_DEVSTA_"}, {}},
        {"PCI:PCIe link control", "linux/pci_regs.h", {"PCI_EXP_LNKCTL_"}, {}},
        {"PCI:PCIe link status", "linux/pci_regs.h", {"PCI_EXP_LNKSTA_"}, {}},
        {"PCI:PCIe slot status", "linux/pci_regs.h", {"PCI_EXP_SLTSTA_"}, {}},
        {"PCI:AER uncorrectable", "linux/pci_regs.h", {"PCI_ERR_UNC_"}, {}},
        {"PCI:AER correctable", "linux/pci_regs.h", {"PCI_ERR_COR_"}, {}},
        {"PCI:BIST", "linux/pci_regs.h", {"PCI_BIST_"}, {}},
        {"PCI:MSI control", "linux/pci_regs.h", {"PCI_MSI_FLAGS_"}, {}},
        {"PCI:MSI-X control", "linux/pci_regs.h", {"PCI_MSIX_FLAGS_"}, {}},
        {"PCI:PM caps", "linux/pci_regs.h", {"PCI_PM_CAP_"}, {}},
        {"PCI:PM control", "linux/pci_regs.h", {"PCI_PM_CTRL_"}, {}},
        {"PCI:PCIe caps", "linux/pci_regs.h", {"PCI_EXP_FLAGS_"}, {}},
        {"PCI:PCIe device caps", "linux/pci_regs.h", {"PCI_EXP_DEVCAP_"}, {}},
        {"PCI:PCIe device caps 2", "linux/pci_regs.h", {"PCI_EXP_DEVCAP2_"}, {}},
        {"PCI:PCIe device control 2", "linux/pci_regs.h", {"PCI_EXP_DEVCTL2_"}, {}},
        {"PCI:PCIe link caps", "linux/pci_regs.h", {"PCI_EXP_LNKCAP_"}, {}},
        {"PCI:PCIe link caps 2", "linux/pci_regs.h", {"PCI_EXP_LNKCAP2_"}, {}},
        {"PCI:PCIe link control 2", "linux/pci_regs.h", {"PCI_EXP_LNKCTL2_"}, {}},
        {"PCI:PCIe slot caps", "linux/pci_regs.h", {"PCI_EXP_SLTCAP_"}, {}},
        {"PCI:PCIe slot control", "linux/pci_regs.h", {"PCI_EXP_SLTCTL_"}, {}},
        {"PCI:PCIe root control", "linux/pci_regs.h", {"PCI_EXP_RTCTL_"}, {}},
        {"PCI:PCIe root status", "linux/pci_regs.h", {"PCI_EXP_RTSTA_"}, {}},
        {"PCI:AER caps", "linux/pci_regs.h", {"PCI_ERR_CAP_"}, {}},
        {"PCI:AER root cmd", "linux/pci_regs.h", {"PCI_ERR_ROOT_CMD_"}, {}},
        {"PCI:AER root status", "linux/pci_regs.h", {"PCI_ERR_ROOT_"}, {"PCI_ERR_ROOT_CMD_"}},
        {"PCI:ACS", "linux/pci_regs.h", {"PCI_ACS_"}, {}},
        {"PCI:SR-IOV control", "linux/pci_regs.h", {"PCI_SRIOV_CTRL_"}, {}},
        {"PCI:PASID", "linux/pci_regs.h", {"PCI_PASID_CAP_", "PCI_PASID_CTRL_"}, {}},
        {"PCI:PRI status", "linux/pci_regs.h", {"PCI_PRI_STATUS_"}, {}},
        {"PCI:DPC control", "linux/pci_regs.h", {"PCI_EXP_DPC_CTL_"}, {}},
        {"PCI:DPC status", "linux/pci_regs.h", {"PCI_EXP_DPC_STATUS_"}, {}},
        {"PCI:L1SS caps", "linux/pci_regs.h", {"PCI_L1SS_CAP_"}, {}},
        {"PCI:L1SS control", "linux/pci_regs.h", {"PCI_L1SS_CTL1_"}, {}},
        // V4L2
        {"V4L2:capabilities", "linux/videodev2.h", {"V4L2_CAP_"}, {}},
        {"V4L2:buffer flags", "linux/videodev2.h", {"V4L2_BUF_FLAG_"}, {}},
        {"V4L2:buffer caps", "linux/videodev2.h", {"V4L2_BUF_CAP_"}, {}},
        {"V4L2:format flags", "linux/videodev2.h", {"V4L2_FMT_FLAG_"}, {}},
        {"V4L2:input status", "linux/videodev2.h", {"V4L2_IN_ST_"}, {}},
        {"V4L2:input caps", "linux/videodev2.h", {"V4L2_IN_CAP_"}, {}},
        {"V4L2:output caps", "linux/videodev2.h", {"V4L2_OUT_CAP_"}, {}},
        {"V4L2:control flags", "linux/videodev2.h", {"V4L2_CTRL_FLAG_"}, {}},
        {"V4L2:control changes", "linux/videodev2.h", {"V4L2_EVENT_CTRL_CH_"}, {}},
        {"V4L2:media entity", "linux/media.h", {"MEDIA_ENT_FL_"}, {}},
        {"V4L2:media pad", "linux/media.h", {"MEDIA_PAD_FL_"}, {}},
        {"V4L2:media link", "linux/media.h", {"MEDIA_LNK_FL_"}, {}},
        // USB
        {"USB:config bmAttributes", "linux/usb/ch9.h", {"USB_CONFIG_ATT_"}, {}},
        {"USB:usbfs URB", "linux/usbdevice_fs.h", {"USBDEVFS_URB_"}, {}},
        {"USB:usbfs caps", "linux/usbdevice_fs.h", {"USBDEVFS_CAP_"}, {}},
        {"USB:usbfs disconnect", "linux/usbdevice_fs.h", {"USBDEVFS_DISCONNECT_CLAIM_"}, {}},
        {"USB:hub port status", "linux/usb/ch11.h", {"USB_PORT_STAT_"}, {"USB_PORT_STAT_C_"}},
        {"USB:hub port change", "linux/usb/ch11.h", {"USB_PORT_STAT_C_"}, {}},
        // Linux io_uring
        {"Linux io_uring:accept", "linux/io_uring.h", {"IORING_ACCEPT_"}, {}},
        {"Linux io_uring:cancel", "linux/io_uring.h", {"IORING_ASYNC_CANCEL_"}, {}},
        {"Linux io_uring:CQ ring", "linux/io_uring.h", {"IORING_CQ_"}, {}},
        {"Linux io_uring:enter", "linux/io_uring.h", {"IORING_ENTER_"}, {}},
        {"Linux io_uring:features", "linux/io_uring.h", {"IORING_FEAT_"}, {}},
        {"Linux io_uring:fsync", "linux/io_uring.h", {"IORING_FSYNC_"}, {}},
        {"Linux io_uring:msg_ring", "linux/io_uring.h", {"IORING_MSG_RING_"}, {}},
        {"Linux io_uring:notif", "linux/io_uring.h", {"IORING_NOTIF_"}, {}},
        {"Linux io_uring:poll", "linux/io_uring.h", {"IORING_POLL_"}, {}},
        {"Linux io_uring:rsrc", "linux/io_uring.h", {"IORING_RSRC_"}, {}},
        {"Linux io_uring:send/recv", "linux/io_uring.h",
         {"IORING_RECVSEND_", "IORING_RECV_", "IORING_SEND_"}, {}},
        {"Linux io_uring:SQ ring", "linux/io_uring.h", {"IORING_SQ_"}, {}},
        {"Linux io_uring:timeout", "linux/io_uring.h",
         {"IORING_TIMEOUT_", "IORING_LINK_TIMEOUT_"}, {}},
        {"Linux io_uring:uring_cmd", "linux/io_uring.h", {"IORING_URING_CMD_"}, {}},
        // Linux perf
        {"Linux perf:aux", "linux/perf_event.h", {"PERF_AUX_FLAG_"}, {}},
        {"Linux perf:branch_sample", "linux/perf_event.h", {"PERF_SAMPLE_BRANCH_"},
         {"PERF_SAMPLE_BRANCH_STACK"}},
        {"Linux perf:header misc", "linux/perf_event.h", {"PERF_RECORD_MISC_"}, {}},
        {"Linux perf:data_src", "linux/perf_event.h", {"PERF_MEM_"}, {}},
        {"Linux perf:ioctl", "linux/perf_event.h", {"PERF_IOC_FLAG_"}, {}},
        {"Linux perf:perf_event_open", "linux/perf_event.h", {"PERF_FLAG_"}, {}},
        {"Linux perf:txn", "linux/perf_event.h", {"PERF_TXN_"}, {}},
        // Linux security
        {"Linux security:getrandom", "sys/random.h", {"GRND_"}, {}},
        {"Linux security:key perms", "keyutils.h",
         {"KEY_POS_", "KEY_USR_", "KEY_GRP_", "KEY_OTH_"}, {}},
        {"Linux security:keyctl caps0", "linux/keyctl.h", {"KEYCTL_CAPS0_"}, {}},
        {"Linux security:keyctl caps1", "linux/keyctl.h", {"KEYCTL_CAPS1_"}, {}},
        {"Linux security:keyctl_move", "linux/keyctl.h", {"KEYCTL_MOVE_"}, {}},
        {"Linux security:Landlock fs", "linux/landlock.h", {"LANDLOCK_ACCESS_FS_"}, {}},
        {"Linux security:Landlock flags", "linux/landlock.h", {"LANDLOCK_CREATE_RULESET_"}, {}},
        {"Linux security:seccomp addfd", "linux/seccomp.h", {"SECCOMP_ADDFD_FLAG_"}, {}},
        {"Linux security:seccomp filter", "linux/seccomp.h", {"SECCOMP_FILTER_FLAG_"}, {}},
        {"Linux security:seccomp notif", "linux/seccomp.h", {"SECCOMP_USER_NOTIF_FLAG_"}, {}},
        {"Linux security:seccomp return", "linux/seccomp.h", {"SECCOMP_RET_"}, {}},
        {"Linux security:speculation", "linux/prctl.h", {"PR_SPEC_"}, {}},
    };
    // A reference to the static table, so callers don't copy it and may keep pointers to its rows.
    return families;
}
// clang-format on

bool StartsWith(std::string_view text, std::string_view prefix) {
    // substr stops at the end of text, so a text shorter than prefix compares unequal instead of
    // throwing. An empty prefix matches everything: an empty entry in a row's prefixes would take
    // in the header's whole vocabulary, and one in others would shut all of it out.
    return text.substr(0, prefix.size()) == prefix;
}

// The size test has to come first. With a suffix longer than text the unsigned subtraction would
// wrap round, and substr would throw std::out_of_range for a start past the end.
bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// The cast matters where char is signed: std::isalnum is undefined for negative values other than
// EOF. Digits count from the first character on, so a plain number in a header comes out of
// WordsOf as a word too, and the prefixes weed it out later.
bool IsIdentifierChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

// Every identifier of a text, and every pattern "PREFIX_*" or "*_SUFFIX" in it.
std::set<std::string> WordsOf(std::string_view text) {
    // A set, since a header or a comment may name the same constant many times and callers need it
    // once.
    std::set<std::string> words;
    std::size_t at = 0;
    while (at < text.size()) {
        // Whatever is neither an identifier character nor a star separates words: blanks, line
        // ends, punctuation, and also the '.' and '/' of a header's path.
        if (!IsIdentifierChar(text[at]) && text[at] != '*') {
            ++at;
            continue;
        }
        std::size_t end = at;
        // The star joins the run instead of ending it, so "; the *_SHIFT constants" gives "the",
        // "*_SHIFT" and "constants". A run may hold several stars or nothing else, as "**" does;
        // CommentCovers turns those away. In a listing, a star that touches a name sticks to it,
        // and MembersOf drops such words.
        while (end < text.size() && (IsIdentifierChar(text[end]) || text[end] == '*')) {
            ++end;
        }
        words.emplace(text.substr(at, end - at));
        // The character at the old position passed the test above, so the run is at least one long
        // and the loop moves forward each time.
        at = end;
    }
    return words;
}

// The file the build wrote for header: the header as the preprocessor sees it, its macro
// definitions kept (-dD), so that both macros and enumerators are in it.
std::string HeaderDumpFileName(std::string_view header) {
    // Slashes and dots alike become '_': "linux/sched.h" gives "linux_sched_h.txt". The build has
    // to name its listings by the same rule, or the test can't open them.
    std::string name(header);
    for (char& c : name) {
        if (!IsIdentifierChar(c)) {
            c = '_';
        }
    }
    return std::string(FLAGMILL_HEADER_MACROS_DIR) + "/" + name + ".txt";
}

const std::vector<TRawSection>& ExampleSections() {
    // The file is read and split once, however many families are tested. The vector is const and
    // stays as built, which keeps the pointers FindSection hands out valid for later tests.
    static const std::vector<TRawSection> sections = ReadRawSections(ExampleFileName());
    return sections;
}

// Compares the whole "code base:group" name, case included, and returns the first section that has
// it. The pointer refers to the shared vector, so the caller doesn't own it; it is null for a name
// the file lacks and has to be checked before use.
const TRawSection* FindSection(std::string_view name) {
    for (const TRawSection& section : ExampleSections()) {
        if (section.name == name) {
            return &section;
        }
    }
    return nullptr;
}

// The constants of a family among the identifiers of a header's listing.
std::set<std::string> MembersOf(const TFamily& family, std::string_view listing) {
    // Goes by spelling alone: macros and enumerators are treated alike and no value is looked at,
    // so any identifier in the listing that carries the prefix counts as a constant of the family.
    std::set<std::string> members;
    for (const std::string& word : WordsOf(listing)) {
        // One test serves both lists, which is why an entry in others works as a prefix just as
        // one in prefixes does.
        const auto hasPrefix = [&word](const std::string& prefix) {
            return StartsWith(word, prefix);
        };
        // A word that ends in "_" is the front of a name a macro pastes together
        // (PERF_MEM_##a), no constant.
        if (word.find('*') == std::string::npos && word.back() != '_' &&
            std::any_of(family.prefixes.begin(), family.prefixes.end(), hasPrefix) &&
            std::none_of(family.others.begin(), family.others.end(), hasPrefix)) {
            // In the perf sample_type row, PERF_SAMPLE_IP gets here, while PERF_SAMPLE_BRANCH_USER
            // has the right prefix but also starts with an entry of others and is left out.
            members.insert(word);
        }
    }
    return members;
}

// The record: "[group]" lines, each followed by its family's constants, blank-separated;
// "#" starts a comment line.
const std::map<std::string, std::set<std::string>>& RecordedMembers() {
    // The lambda runs on the first call and its result is kept for the rest of the run. If the
    // record can't be opened the map stays empty, and each family then fails the check that the
    // record has its group.
    static const std::map<std::string, std::set<std::string>> recorded = [] {
        std::map<std::string, std::set<std::string>> families;
        std::ifstream file(FLAGMILL_FAMILY_RECORD);
        // The set of the family being read, null until the first "[group]" line. Adding further
        // families leaves it valid, because std::map doesn't move its elements when it grows.
        std::set<std::string>* members = nullptr;
        for (std::string line; std::getline(file, line);) {
            // The test for an empty line comes first because front() on an empty string is
            // undefined. It also skips the blank line AppendToRecord writes for a family without
            // constants.
            if (line.empty() || line.front() == '#') {
                continue;
            }
            if (line.front() == '[' && line.back() == ']') {
                // operator[] creates the entry at once, so a header with no constants after it
                // still leaves an empty set, which the test reports separately from a missing
                // group. A group that appears twice, as when two runs append to one file, adds to
                // the same set.
                members = &families[line.substr(1, line.size() - 2)];
                continue;
            }
            std::istringstream words(line);
            // The pointer is tested before a word is read, so constants ahead of the first header
            // are skipped. A family may run over many lines, because only the next header changes
            // the pointer.
            for (std::string word; members != nullptr && words >> word;) {
                members->insert(word);
            }
        }
        return families;
    }();
    return recorded;
}

// Writes one family in the form RecordedMembers reads. A std::set iterates in sorted order, so the
// same constants give the same text on each run, and two records can be compared line by line.
void AppendToRecord(const char* fileName, const TFamily& family,
                    const std::set<std::string>& members) {
    // Append mode, because each family's test opens the file anew to add its own block; plain
    // output mode would erase the blocks before it. A second run into the same file adds its
    // blocks after the old ones.
    std::ofstream record(fileName, std::ios::app);
    record << "[" << family.section << "]\n";
    std::string line;
    for (const std::string& member : members) {
        // Keeps a line to 100 characters, the 1 being the blank between two names: a line of 60
        // takes a name of 39 and comes to exactly 100, while a name of 40 starts a new line. The
        // test for an empty line lets a name longer than the limit stand alone without an empty
        // line before it.
        if (!line.empty() && line.size() + 1 + member.size() > 100) {
            record << line << "\n";
            line.clear();
        }
        line += (line.empty() ? "" : " ") + member;
    }
    // The loop writes a line only when the next name would overflow it, so the last one is still
    // pending here.
    record << line << "\n";
}

// Whether a comment's word covers constant: the constant itself, or a pattern such as
// "*_SHIFT" or "FS_POLICY_*" that it matches.
bool CommentCovers(const std::set<std::string>& commentWords, const std::string& constant) {
    // Whole words are compared, so FUTEX_WAIT_PRIVATE in a comment doesn't cover FUTEX_WAIT. The
    // lookup settles the plain case before the walk over the patterns.
    if (commentWords.count(constant) != 0) {
        return true;
    }
    for (const std::string& word : commentWords) {
        const std::size_t star = word.find('*');
        // Only a word with exactly one star and at least two other characters goes on as a
        // pattern. "*", "**" and "A*" are too short, and "*A*" is stopped by the second star,
        // found by the search from star + 1. When the star is the last character that search
        // starts at the word's end and returns npos, so "FS_POLICY_*" passes.
        if (star == std::string::npos || word.size() < 3 || word.find('*', star + 1) != word.npos) {
            continue;
        }
        // A star in front: "*_SHIFT" leaves "_SHIFT", which PERF_A_SHIFT ends with and
        // PERF_SHIFT_A doesn't.
        if (star == 0 && EndsWith(constant, std::string_view(word).substr(1))) {
            return true;
        }
        // A star at the end: "FS_POLICY_*" leaves "FS_POLICY_", which FS_POLICY_FLAGS_PAD_4 starts
        // with. A star in the middle, as in "A*B", meets neither test, so the loop goes on to the
        // next word.
        if (star + 1 == word.size() &&
            StartsWith(constant, std::string_view(word).substr(0, star))) {
            return true;
        }
    }
    return false;
}

// A failing row shows as its group.
void PrintTo(const TFamily& family, std::ostream* out) {
    *out << "[" << family.section << "] <" << family.header << ">";
}

// Holds no state of its own; it lets each row of the table run as a separate test that gets its
// family from GetParam.
class FamilyCompleteness : public ::testing::TestWithParam<TFamily> {};

// The ASSERT lines guard what later lines depend on (a section to read, an opened listing, a
// record to walk) and end this family's test when they fail. The EXPECT lines let it go on, so one
// run shows all the recorded constants a group leaves out, not just the first.
TEST_P(FamilyCompleteness, NamesEveryConstantOfItsFamilyOrSaysWhyNot) {
    // State: the family's recorded constants, the installed header's identifiers as the
    // build's preprocessor run listed them, and the group with its upper half.
    // Action: take the identifiers with the family's prefixes, less the other families'.
    // Expected: the record holds constants of the family, and each is a name of the group (a
    // bit, an alias, a field, a field value, a combination) or is named in the group's comment.
    // One of the installed header's that the record lacks is reported when neither holds.
    const TFamily& family = GetParam();
    // The raw section is needed for its comment lines; the names come from the parsed group
    // further down.
    const TRawSection* section = FindSection(family.section);
    ASSERT_NE(section, nullptr) << "no group [" << family.section << "]";

    // The group and the group that holds its bits 32 to 63.
    const TIniSnapshot file = TIniFile(ExampleFileName()).Snapshot();
    // Pointers into the vector ExampleSections keeps, so nothing here owns or copies a section.
    std::vector<const TRawSection*> parts{section};
    // Upper gives a bare group name, and the code base is taken from the family's own section: for
    // "Linux files:A" with Upper=B the second part is "Linux files:B". Only one step is taken; an
    // Upper in the second group isn't followed.
    if (const std::string upper = ReadFlagGroup(file, section->name).upperGroup; !upper.empty()) {
        const std::string codeBase = section->name.substr(0, section->name.find(':'));
        parts.push_back(FindSection(codeBase + ":" + upper));
        // Stops before the loop below would dereference a null part.
        ASSERT_NE(parts.back(), nullptr) << "[" << family.section << "] Upper=" << upper;
    }
    std::set<std::string> names;
    std::string comment;
    for (const TRawSection* part : parts) {
        // Both halves feed one set, so a constant counts as named whichever half has it. NamesOf
        // lists aliases and the names for zero as entries of their own, and they count like a
        // bit's first name.
        for (const TNamedValue& named : NamesOf(ReadFlagGroup(file, part->name))) {
            names.insert(named.name);
        }
        for (const std::string& line : part->comment) {
            // The lines keep their leading ';', which WordsOf treats as a separator. A constant
            // broken across two comment lines is therefore not put together again and doesn't
            // count as named.
            comment += line + "\n";
        }
    }
    // Split once here, because both loops below ask CommentCovers about one constant after
    // another.
    const std::set<std::string> commentWords = WordsOf(comment);
    // The brackets are part of the text looked for: for linux/fs.h, the comment of the group or of
    // its upper half has to hold "<linux/fs.h>" letter for letter. The search runs over the text
    // rather than commentWords, where the slash and the dot have already split the path.
    EXPECT_NE(comment.find("<" + family.header + ">"), std::string::npos)
        << "[" << family.section << "] does not name <" << family.header << "> as its source";

    // The installed header, as the build listed it.
    std::ifstream dump(HeaderDumpFileName(family.header));
    // A stream that didn't open would read as an empty listing, and the report at the end would
    // then be silent as if the header had nothing new.
    ASSERT_TRUE(dump.is_open()) << "no identifier list of <" << family.header
                                << ">: add the header to the family headers in "
                                   "tests/examples/CMakeLists.txt";
    // The empty braces make the end-of-stream iterator, so the whole listing is read into one
    // temporary string. MembersOf sees it through a view but returns copies of the words, so
    // nothing refers to the text once this statement ends.
    const std::set<std::string> installed =
        MembersOf(family, std::string{std::istreambuf_iterator<char>(dump), {}});
    // Recording comes before the record is consulted, so a family new to the table can be written
    // out even though its test then stops at the missing entry. The block holds what the installed
    // header defines, not what the record already has.
    if (const char* recordFile = std::getenv("FLAGMILL_WRITE_FAMILY_RECORD")) {
        AppendToRecord(recordFile, family, installed);
    }
    // Exact on the record: each constant it holds is accounted for.
    const auto recorded = RecordedMembers().find(family.section);
    // RecordedMembers returns the same map on each call, so the iterator and end() belong
    // together. The check has to precede the uses of recorded->second, since end() can't be
    // dereferenced.
    ASSERT_NE(recorded, RecordedMembers().end())
        << "FamilyMembers.txt has no [" << family.section << "]";
    // With an empty set the next loop would have nothing to check, and the test would pass without
    // comparing a single constant.
    EXPECT_FALSE(recorded->second.empty()) << "[" << family.section << "] records no constant";
    // One rule for the recorded and the installed constants alike: a name in either half of the
    // group, or a word or pattern in either half's comment.
    const auto accountedFor = [&](const std::string& member) {
        return names.count(member) != 0 || CommentCovers(commentWords, member);
    };
    // Walks the record and not the header, so a constant is checked even where the installed
    // header doesn't define it, and this loop's result doesn't change with the machine's headers.
    for (const std::string& member : recorded->second) {
        EXPECT_TRUE(accountedFor(member)) << "[" << family.section << "] neither names " << member
                                          << " of <" << family.header << "> nor says why not";
    }

    // What the installed header adds to the record is reported.
    for (const std::string& member : installed) {
        // Recorded constants were settled above, so only names this machine's header adds get
        // through. The message goes to standard output with no assertion, which leaves the test's
        // result as it was.
        if (recorded->second.count(member) == 0 && !accountedFor(member)) {
            std::cout << "report: <" << family.header << "> here defines " << member << ", which ["
                      << family.section
                      << "] neither names nor explains (newer than the recorded headers)\n";
        }
    }
}

// GoogleTest takes only letters, digits and underscores in the name of a parameterised test, and
// wants each name once within a suite. "Linux io_uring:send/recv" becomes
// Linux_io_uring_send_recv. Two groups that differ only in punctuation would come out alike, so a
// new group's name has to differ in more than that.
std::string RowName(const ::testing::TestParamInfo<TFamily>& info) {
    std::string name;
    for (const char c : info.param.section) {
        name += std::isalnum(static_cast<unsigned char>(c)) != 0 ? c : '_';
    }
    return name;
}

// ValuesIn copies the rows and makes one test of each, named by RowName, so a single group can be
// run with a test filter.
INSTANTIATE_TEST_SUITE_P(ExampleLibrary, FamilyCompleteness, ::testing::ValuesIn(Families()),
                         RowName);

// One case for CommentCovers. The name goes to GoogleTest unchanged, so it has to be unique among
// the rows and keep to letters, digits and underscores.
struct TCoverRow final {
    const char* name;
    // Written as in the definitions file, with the leading ';', so a row exercises the splitting
    // in WordsOf as well as the matching.
    const char* comment;
    const char* constant;
    bool covered;
};

// Needs neither the definitions file nor a header listing, so a failure here points at WordsOf or
// CommentCovers and not at the library's data.
class CommentPatterns : public ::testing::TestWithParam<TCoverRow> {};

TEST_P(CommentPatterns, CoverTheConstantsTheyNameAndNoOthers) {
    // State: a comment's text. Action: ask whether it accounts for a constant.
    // Expected: the constant itself, "*_SUFFIX" and "PREFIX_*" do; a lone star, a star inside a
    // word and a mere part of a name do not, so a comment cannot wave a whole family through.
    const TCoverRow& row = GetParam();
    // Splits and matches in the same two steps as the family test, so what the rows show holds for
    // the groups' comments too.
    EXPECT_EQ(CommentCovers(WordsOf(row.comment), row.constant), row.covered)
        << row.comment << " / " << row.constant;
}

// The rows that expect false hold the limits. The last two try the same pair of names in both
// directions: a word without a star has to equal the constant, so neither the longer name nor the
// shorter one covers the other. A change that loosens the matching should turn one of these rows
// red before it weakens the family test.
INSTANTIATE_TEST_SUITE_P(
    Rows, CommentPatterns,
    ::testing::Values(
        TCoverRow{"named", "; X_MAX ends the list.", "X_MAX", true},
        TCoverRow{"suffix_pattern", "; the *_SHIFT constants", "PERF_A_SHIFT", true},
        TCoverRow{"prefix_pattern", "; the FS_POLICY_* names", "FS_POLICY_FLAGS_PAD_4", true},
        TCoverRow{"suffix_elsewhere", "; the *_SHIFT constants", "PERF_SHIFT_A", false},
        TCoverRow{"lone_star", "; * and ** mean nothing", "ANY_NAME", false},
        TCoverRow{"star_inside", "; A*B", "AXB", false},
        TCoverRow{"part_of_a_name", "; FUTEX_WAIT_PRIVATE", "FUTEX_WAIT", false},
        TCoverRow{"longer_name", "; FUTEX_WAIT", "FUTEX_WAIT_PRIVATE", false}),
    [](const ::testing::TestParamInfo<TCoverRow>& info) { return std::string(info.param.name); });

// A repeated group would also give two rows the same test name, since RowName builds it from the
// group alone.
TEST(FamilyCompletenessTable, NamesEachGroupOnce) {
    // Expected: one row per group, so no group's family is checked against two lists.
    std::set<std::string> sections;
    for (const TFamily& family : Families()) {
        // insert tells through second whether the name was new, so looking up and remembering are
        // one step. EXPECT lets the loop go on and show each repeated group.
        EXPECT_TRUE(sections.insert(family.section).second) << family.section << " twice";
    }
}

} // namespace
} // namespace flagmill
