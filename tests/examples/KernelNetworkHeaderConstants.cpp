// Routing, neighbours, addresses and devices from the kernel's headers; <linux/route.h> clashes
// with the C library's <net/route.h>.
#include <linux/ethtool.h>
#include <linux/icmpv6.h>
#include <linux/if_addr.h>
#include <linux/if_arp.h>
#include <linux/if_tun.h>
#include <linux/ipv6_route.h>
#include <linux/neighbour.h>
#include <linux/netfilter/nf_conntrack_common.h>
#include <linux/netlink.h>
#include <linux/route.h>
#include <linux/rtnetlink.h>

#include "tests/examples/HeaderConstants.h"
#include "tests/examples/ShiftedConstant.h"

namespace flagmill {

namespace {
// RTF_MSS is defined as RTF_MTU, so 0x40 has two names here and again in the IPv6 set. The names
// of this set are all repeated in the IPv6 one, which uses the same low bits.
constexpr std::string_view kIPv4RouteFlags = "Linux network:IPv4 route flags";
// Bits 27 and 28 hold a two-bit router preference under RTF_PREF_MASK, 0x18000000, between single
// flags on both sides. Its values are 0 for medium, 1 for high, 2 for invalid and 3 for low, so
// low fills the mask: 3 << 27 = 0x18000000. Testing the bits one at a time would read low as high
// and invalid together. RTF_LOCAL is bit 31, which makes the word negative in a signed 32-bit int.
constexpr std::string_view kIPv6RouteFlags = "Linux network:IPv6 route flags";
// The lowest name, ATF_COM, is 0x2, so bit 0 has no name in this set and a value of 1 can't be
// spelled with it.
constexpr std::string_view kARPFlags = "Linux network:ARP flags";
// IFA_F_SECONDARY and IFA_F_TEMPORARY are both 0x1. The names from IFA_F_MANAGETEMPADDR (0x100)
// upwards don't fit the 8-bit ifa_flags member of struct ifaddrmsg; they travel in the 32-bit
// IFA_FLAGS attribute, so code that reads just the member loses them.
constexpr std::string_view kIPv6AddrFlags = "Linux network:IPv6 addr flags";
// From 0x100 up, a bit's meaning depends on the kind of message. 0x100 is NLM_F_ROOT in a GET
// request, NLM_F_REPLACE in a NEW one, NLM_F_NONREC in a DELETE one and NLM_F_CAPPED in an
// acknowledgement; 0x200 likewise has four names. NLM_F_DUMP is NLM_F_ROOT | NLM_F_MATCH = 0x300,
// the same number as NLM_F_REPLACE | NLM_F_EXCL.
constexpr std::string_view kNlmsgFlags = "Linux network:nlmsg_flags";
// NUD_NONE is 0, the absence of a state, and is listed as a value while the others are constants.
// The states are single bits so that a mask can cover several: NUD_REACHABLE | NUD_STALE is 0x2 |
// 0x4 = 0x6.
constexpr std::string_view kNeighbourStates = "Linux network:neighbour states";
// Eight single bits that fill the 8-bit ndm_flags member of struct ndmsg exactly, adding up to
// 0xFF.
constexpr std::string_view kNeighbourFlags = "Linux network:neighbour flags";
// Seven single bits, 0x1 to 0x40, adding up to 0x7F; they fit the one-byte rtnh_flags member of
// struct rtnexthop.
constexpr std::string_view kNexthopFlags = "Linux network:nexthop flags";
// The low four bits are a type under TUN_TYPE_MASK, 0xF, with IFF_TUN as 1 and IFF_TAP as 2, and
// the flags start at 0x10. IFF_NO_PI and IFF_NOFILTER are both 0x1000, used in different calls. A
// request of 0x1002 is therefore IFF_TAP | IFF_NO_PI. General interface flags reuse these numbers:
// IFF_UP is also 1, so the two families need separate sets.
constexpr std::string_view kTunFlags = "Linux network:tun flags";
// One bit for each kind of wake-up event, 0x1 to 0x80, so a mask of 0x21 is WAKE_PHY | WAKE_MAGIC.
constexpr std::string_view kWakeOnLAN = "Linux network:Wake-on-LAN";
// The header declares these as enumerators and not macros, so #ifdef can't tell whether the kernel
// headers have one. The entries are single bits from 0 to 15: IPS_SRC_NAT (0x10) is separate from
// IPS_SRC_NAT_DONE (0x80), and a connection can have both.
constexpr std::string_view kConntrackStatus = "Linux network:conntrack status";
// The same header field as kNlmsgFlags, narrowed to the names that fit a NEW request, so that each
// bit has one name. 0x600 reads here as NLM_F_EXCL | NLM_F_CREATE, with no NLM_F_MATCH or
// NLM_F_ATOMIC to compete. A name that shares a bit with one already listed would bring the
// ambiguity back.
constexpr std::string_view kNlmsgFlagsNew = "Linux network:nlmsg_flags NEW";
// The table below writes the shift as a plain 27, and this check ties that number to the header's
// macro. It uses the high preference because medium is 0 and would pass with any shift; 1 << 27 is
// 0x08000000, and a shift of 28 would give 0x10000000 and stop the build.
static_assert(RTF_PREF(ICMPV6_ROUTER_PREF_HIGH) == (ICMPV6_ROUTER_PREF_HIGH << 27),
              "IPv6 route flags: RTF_PREF() places the preference at bit 27");
} // namespace

// Returns a fresh list in the order written, without merging entries that share a value or a name.
// NLM_F_REQUEST, for instance, comes once under each of the two nlmsg_flags sets, and RTF_UP once
// under each route set. Callers therefore need the set to tell entries apart, and can't take a
// value as a unique key even within one set.
std::vector<THeaderConstant> KernelNetworkHeaderConstants() {
    // ICMPV6_ROUTER_PREF_MEDIUM is listed twice under the IPv6 routes, shifted and as a plain
    // value, and is 0 both ways. The other three preferences must go through the shifted form:
    // unshifted, ICMPV6_ROUTER_PREF_HIGH would be 1, which in this word is RTF_UP. When adding a
    // name, check the later blocks too, since several sets continue after kConntrackStatus.
    return {
        FLAGMILL_HEADER_CONSTANT(kIPv4RouteFlags, RTF_UP),
        FLAGMILL_HEADER_CONSTANT(kIPv4RouteFlags, RTF_GATEWAY),
        FLAGMILL_HEADER_CONSTANT(kIPv4RouteFlags, RTF_HOST),
        FLAGMILL_HEADER_CONSTANT(kIPv4RouteFlags, RTF_REINSTATE),
        FLAGMILL_HEADER_CONSTANT(kIPv4RouteFlags, RTF_DYNAMIC),
        FLAGMILL_HEADER_CONSTANT(kIPv4RouteFlags, RTF_MODIFIED),
        FLAGMILL_HEADER_CONSTANT(kIPv4RouteFlags, RTF_MTU),
        FLAGMILL_HEADER_CONSTANT(kIPv4RouteFlags, RTF_WINDOW),
        FLAGMILL_HEADER_CONSTANT(kIPv4RouteFlags, RTF_IRTT),
        FLAGMILL_HEADER_CONSTANT(kIPv4RouteFlags, RTF_REJECT),

        FLAGMILL_HEADER_CONSTANT(kIPv6RouteFlags, RTF_UP),
        FLAGMILL_HEADER_CONSTANT(kIPv6RouteFlags, RTF_GATEWAY),
        FLAGMILL_HEADER_CONSTANT(kIPv6RouteFlags, RTF_HOST),
        FLAGMILL_HEADER_CONSTANT(kIPv6RouteFlags, RTF_REINSTATE),
        FLAGMILL_HEADER_CONSTANT(kIPv6RouteFlags, RTF_DYNAMIC),
        FLAGMILL_HEADER_CONSTANT(kIPv6RouteFlags, RTF_MODIFIED),
        FLAGMILL_HEADER_CONSTANT(kIPv6RouteFlags, RTF_MTU),
        FLAGMILL_HEADER_CONSTANT(kIPv6RouteFlags, RTF_WINDOW),
        FLAGMILL_HEADER_CONSTANT(kIPv6RouteFlags, RTF_IRTT),
        FLAGMILL_HEADER_CONSTANT(kIPv6RouteFlags, RTF_REJECT),
        FLAGMILL_HEADER_CONSTANT(kIPv6RouteFlags, RTF_DEFAULT),
        FLAGMILL_HEADER_CONSTANT(kIPv6RouteFlags, RTF_ALLONLINK),
        FLAGMILL_HEADER_CONSTANT(kIPv6RouteFlags, RTF_ADDRCONF),
        FLAGMILL_HEADER_CONSTANT(kIPv6RouteFlags, RTF_PREFIX_RT),
        FLAGMILL_HEADER_CONSTANT(kIPv6RouteFlags, RTF_ANYCAST),
        FLAGMILL_HEADER_CONSTANT(kIPv6RouteFlags, RTF_NONEXTHOP),
        FLAGMILL_HEADER_CONSTANT(kIPv6RouteFlags, RTF_EXPIRES),
        FLAGMILL_HEADER_CONSTANT(kIPv6RouteFlags, RTF_ROUTEINFO),
        FLAGMILL_HEADER_CONSTANT(kIPv6RouteFlags, RTF_CACHE),
        FLAGMILL_HEADER_CONSTANT(kIPv6RouteFlags, RTF_FLOW),
        FLAGMILL_HEADER_CONSTANT(kIPv6RouteFlags, RTF_POLICY),
        FLAGMILL_HEADER_CONSTANT(kIPv6RouteFlags, RTF_PCPU),
        FLAGMILL_HEADER_CONSTANT(kIPv6RouteFlags, RTF_LOCAL),

        FLAGMILL_HEADER_CONSTANT(kARPFlags, ATF_COM),
        FLAGMILL_HEADER_CONSTANT(kARPFlags, ATF_PERM),
        FLAGMILL_HEADER_CONSTANT(kARPFlags, ATF_PUBL),
        FLAGMILL_HEADER_CONSTANT(kARPFlags, ATF_USETRAILERS),
        FLAGMILL_HEADER_CONSTANT(kARPFlags, ATF_NETMASK),
        FLAGMILL_HEADER_CONSTANT(kARPFlags, ATF_DONTPUB),

        FLAGMILL_HEADER_CONSTANT(kIPv6AddrFlags, IFA_F_SECONDARY),
        FLAGMILL_HEADER_CONSTANT(kIPv6AddrFlags, IFA_F_NODAD),
        FLAGMILL_HEADER_CONSTANT(kIPv6AddrFlags, IFA_F_OPTIMISTIC),
        FLAGMILL_HEADER_CONSTANT(kIPv6AddrFlags, IFA_F_DADFAILED),
        FLAGMILL_HEADER_CONSTANT(kIPv6AddrFlags, IFA_F_HOMEADDRESS),
        FLAGMILL_HEADER_CONSTANT(kIPv6AddrFlags, IFA_F_DEPRECATED),
        FLAGMILL_HEADER_CONSTANT(kIPv6AddrFlags, IFA_F_TENTATIVE),
        FLAGMILL_HEADER_CONSTANT(kIPv6AddrFlags, IFA_F_PERMANENT),
        FLAGMILL_HEADER_CONSTANT(kIPv6AddrFlags, IFA_F_NOPREFIXROUTE),
        FLAGMILL_HEADER_CONSTANT(kIPv6AddrFlags, IFA_F_MCAUTOJOIN),
        FLAGMILL_HEADER_CONSTANT(kIPv6AddrFlags, IFA_F_STABLE_PRIVACY),

        FLAGMILL_HEADER_CONSTANT(kNlmsgFlags, NLM_F_REQUEST),
        FLAGMILL_HEADER_CONSTANT(kNlmsgFlags, NLM_F_MULTI),
        FLAGMILL_HEADER_CONSTANT(kNlmsgFlags, NLM_F_ACK),
        FLAGMILL_HEADER_CONSTANT(kNlmsgFlags, NLM_F_ECHO),
        FLAGMILL_HEADER_CONSTANT(kNlmsgFlags, NLM_F_DUMP_INTR),
        FLAGMILL_HEADER_CONSTANT(kNlmsgFlags, NLM_F_DUMP_FILTERED),

        FLAGMILL_HEADER_CONSTANT(kNeighbourStates, NUD_INCOMPLETE),
        FLAGMILL_HEADER_CONSTANT(kNeighbourStates, NUD_REACHABLE),
        FLAGMILL_HEADER_CONSTANT(kNeighbourStates, NUD_STALE),
        FLAGMILL_HEADER_VALUE(kNeighbourStates, NUD_NONE),
        FLAGMILL_HEADER_CONSTANT(kNeighbourStates, NUD_DELAY),
        FLAGMILL_HEADER_CONSTANT(kNeighbourStates, NUD_PROBE),
        FLAGMILL_HEADER_CONSTANT(kNeighbourStates, NUD_FAILED),
        FLAGMILL_HEADER_CONSTANT(kNeighbourStates, NUD_NOARP),
        FLAGMILL_HEADER_CONSTANT(kNeighbourStates, NUD_PERMANENT),

        FLAGMILL_HEADER_CONSTANT(kNeighbourFlags, NTF_USE),
        FLAGMILL_HEADER_CONSTANT(kNeighbourFlags, NTF_SELF),
        FLAGMILL_HEADER_CONSTANT(kNeighbourFlags, NTF_MASTER),
        FLAGMILL_HEADER_CONSTANT(kNeighbourFlags, NTF_PROXY),
        FLAGMILL_HEADER_CONSTANT(kNeighbourFlags, NTF_EXT_LEARNED),
        FLAGMILL_HEADER_CONSTANT(kNeighbourFlags, NTF_OFFLOADED),
        FLAGMILL_HEADER_CONSTANT(kNeighbourFlags, NTF_STICKY),
        FLAGMILL_HEADER_CONSTANT(kNeighbourFlags, NTF_ROUTER),

        FLAGMILL_HEADER_CONSTANT(kNexthopFlags, RTNH_F_DEAD),
        FLAGMILL_HEADER_CONSTANT(kNexthopFlags, RTNH_F_PERVASIVE),
        FLAGMILL_HEADER_CONSTANT(kNexthopFlags, RTNH_F_ONLINK),
        FLAGMILL_HEADER_CONSTANT(kNexthopFlags, RTNH_F_OFFLOAD),
        FLAGMILL_HEADER_CONSTANT(kNexthopFlags, RTNH_F_LINKDOWN),
        FLAGMILL_HEADER_CONSTANT(kNexthopFlags, RTNH_F_UNRESOLVED),
        FLAGMILL_HEADER_CONSTANT(kNexthopFlags, RTNH_F_TRAP),

        FLAGMILL_HEADER_CONSTANT(kTunFlags, IFF_NAPI),
        FLAGMILL_HEADER_CONSTANT(kTunFlags, IFF_NAPI_FRAGS),
        FLAGMILL_HEADER_CONSTANT(kTunFlags, IFF_NO_CARRIER),
        FLAGMILL_HEADER_CONSTANT(kTunFlags, IFF_MULTI_QUEUE),
        FLAGMILL_HEADER_CONSTANT(kTunFlags, IFF_ATTACH_QUEUE),
        FLAGMILL_HEADER_CONSTANT(kTunFlags, IFF_DETACH_QUEUE),
        FLAGMILL_HEADER_CONSTANT(kTunFlags, IFF_PERSIST),
        FLAGMILL_HEADER_CONSTANT(kTunFlags, IFF_NO_PI),
        FLAGMILL_HEADER_CONSTANT(kTunFlags, IFF_ONE_QUEUE),
        FLAGMILL_HEADER_CONSTANT(kTunFlags, IFF_VNET_HDR),
        FLAGMILL_HEADER_CONSTANT(kTunFlags, IFF_TUN_EXCL),

        FLAGMILL_HEADER_CONSTANT(kWakeOnLAN, WAKE_PHY),
        FLAGMILL_HEADER_CONSTANT(kWakeOnLAN, WAKE_UCAST),
        FLAGMILL_HEADER_CONSTANT(kWakeOnLAN, WAKE_MCAST),
        FLAGMILL_HEADER_CONSTANT(kWakeOnLAN, WAKE_BCAST),
        FLAGMILL_HEADER_CONSTANT(kWakeOnLAN, WAKE_ARP),
        FLAGMILL_HEADER_CONSTANT(kWakeOnLAN, WAKE_MAGIC),
        FLAGMILL_HEADER_CONSTANT(kWakeOnLAN, WAKE_MAGICSECURE),
        FLAGMILL_HEADER_CONSTANT(kWakeOnLAN, WAKE_FILTER),

        FLAGMILL_HEADER_CONSTANT(kConntrackStatus, IPS_EXPECTED),
        FLAGMILL_HEADER_CONSTANT(kConntrackStatus, IPS_SEEN_REPLY),
        FLAGMILL_HEADER_CONSTANT(kConntrackStatus, IPS_ASSURED),
        FLAGMILL_HEADER_CONSTANT(kConntrackStatus, IPS_CONFIRMED),
        FLAGMILL_HEADER_CONSTANT(kConntrackStatus, IPS_SRC_NAT),
        FLAGMILL_HEADER_CONSTANT(kConntrackStatus, IPS_DST_NAT),
        FLAGMILL_HEADER_CONSTANT(kConntrackStatus, IPS_SEQ_ADJUST),
        FLAGMILL_HEADER_CONSTANT(kConntrackStatus, IPS_SRC_NAT_DONE),
        FLAGMILL_HEADER_CONSTANT(kConntrackStatus, IPS_DST_NAT_DONE),
        FLAGMILL_HEADER_CONSTANT(kConntrackStatus, IPS_DYING),
        FLAGMILL_HEADER_CONSTANT(kConntrackStatus, IPS_FIXED_TIMEOUT),
        FLAGMILL_HEADER_CONSTANT(kConntrackStatus, IPS_TEMPLATE),
        FLAGMILL_HEADER_CONSTANT(kConntrackStatus, IPS_UNTRACKED),
        FLAGMILL_HEADER_CONSTANT(kConntrackStatus, IPS_HELPER),
        FLAGMILL_HEADER_CONSTANT(kConntrackStatus, IPS_OFFLOAD),
        FLAGMILL_HEADER_CONSTANT(kConntrackStatus, IPS_HW_OFFLOAD),

        FLAGMILL_HEADER_CONSTANT(kIPv4RouteFlags, RTF_MSS),
        FLAGMILL_HEADER_CONSTANT(kIPv6RouteFlags, RTF_MSS),
        FLAGMILL_HEADER_CONSTANT(kIPv6RouteFlags, RTF_PREF_MASK),
        // The router preference, placed in the word as RTF_PREF() places it.
        FLAGMILL_SHIFTED_CONSTANT(kIPv6RouteFlags, ICMPV6_ROUTER_PREF_MEDIUM, 27),
        FLAGMILL_SHIFTED_CONSTANT(kIPv6RouteFlags, ICMPV6_ROUTER_PREF_HIGH, 27),
        FLAGMILL_SHIFTED_CONSTANT(kIPv6RouteFlags, ICMPV6_ROUTER_PREF_INVALID, 27),
        FLAGMILL_SHIFTED_CONSTANT(kIPv6RouteFlags, ICMPV6_ROUTER_PREF_LOW, 27),
        FLAGMILL_HEADER_VALUE(kIPv6RouteFlags, ICMPV6_ROUTER_PREF_MEDIUM),

        FLAGMILL_HEADER_CONSTANT(kIPv6AddrFlags, IFA_F_TEMPORARY),
        FLAGMILL_HEADER_CONSTANT(kIPv6AddrFlags, IFA_F_MANAGETEMPADDR),

        FLAGMILL_HEADER_CONSTANT(kNlmsgFlags, NLM_F_ROOT),
        FLAGMILL_HEADER_CONSTANT(kNlmsgFlags, NLM_F_MATCH),
        FLAGMILL_HEADER_CONSTANT(kNlmsgFlags, NLM_F_ATOMIC),
        FLAGMILL_HEADER_CONSTANT(kNlmsgFlags, NLM_F_APPEND),
        FLAGMILL_HEADER_CONSTANT(kNlmsgFlags, NLM_F_REPLACE),
        FLAGMILL_HEADER_CONSTANT(kNlmsgFlags, NLM_F_NONREC),
        FLAGMILL_HEADER_CONSTANT(kNlmsgFlags, NLM_F_CAPPED),
        FLAGMILL_HEADER_CONSTANT(kNlmsgFlags, NLM_F_EXCL),
        FLAGMILL_HEADER_CONSTANT(kNlmsgFlags, NLM_F_BULK),
        FLAGMILL_HEADER_CONSTANT(kNlmsgFlags, NLM_F_ACK_TLVS),
        FLAGMILL_HEADER_CONSTANT(kNlmsgFlags, NLM_F_CREATE),
        FLAGMILL_HEADER_CONSTANT(kNlmsgFlags, NLM_F_DUMP),

        FLAGMILL_HEADER_CONSTANT(kNlmsgFlagsNew, NLM_F_REQUEST),
        FLAGMILL_HEADER_CONSTANT(kNlmsgFlagsNew, NLM_F_MULTI),
        FLAGMILL_HEADER_CONSTANT(kNlmsgFlagsNew, NLM_F_ACK),
        FLAGMILL_HEADER_CONSTANT(kNlmsgFlagsNew, NLM_F_ECHO),
        FLAGMILL_HEADER_CONSTANT(kNlmsgFlagsNew, NLM_F_DUMP_INTR),
        FLAGMILL_HEADER_CONSTANT(kNlmsgFlagsNew, NLM_F_DUMP_FILTERED),
        FLAGMILL_HEADER_CONSTANT(kNlmsgFlagsNew, NLM_F_REPLACE),
        FLAGMILL_HEADER_CONSTANT(kNlmsgFlagsNew, NLM_F_EXCL),
        FLAGMILL_HEADER_CONSTANT(kNlmsgFlagsNew, NLM_F_CREATE),
        FLAGMILL_HEADER_CONSTANT(kNlmsgFlagsNew, NLM_F_APPEND),

        FLAGMILL_HEADER_CONSTANT(kTunFlags, IFF_NOFILTER),
        FLAGMILL_HEADER_CONSTANT(kTunFlags, TUN_TYPE_MASK),
        FLAGMILL_HEADER_CONSTANT(kTunFlags, IFF_TUN),
        FLAGMILL_HEADER_CONSTANT(kTunFlags, IFF_TAP),
    };
}

} // namespace flagmill
