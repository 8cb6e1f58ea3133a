// Sockets and the IPv4 header from the C library's headers.
#include <netinet/ip.h>
#include <sys/socket.h>

#include "tests/examples/HeaderConstants.h"

namespace flagmill {

namespace {
// One set serves both directions: some flags are passed in by the caller, such as MSG_DONTWAIT,
// and others are reported back by recvmsg, such as MSG_CTRUNC.
constexpr std::string_view kMSGFlags = "Linux network:MSG flags";
// These are ORed into the type argument of socket, next to a small type number that is not a flag.
// The type has to be masked off before the rest is matched against this set.
constexpr std::string_view kSocketTypeFlags = "Linux network:socket type flags";
// The three flags fill the top bits of a 16-bit word whose low 13 bits hold the fragment offset.
// The constants are in host order and the header field is in network order: after ntohs, 0x2010 is
// IP_MF with offset 0x10, or 128 bytes.
constexpr std::string_view kIPv4IpOff = "Linux network:IPv4 ip_off";
// The bits can be combined: 0x18 is IPTOS_LOWDELAY (0x10) with IPTOS_THROUGHPUT (0x08).
constexpr std::string_view kIPv4TOS = "Linux network:IPv4 TOS";
} // namespace

// Returns a new vector whose values come from the C library's socket and IP headers at compile
// time.
std::vector<THeaderConstant> NetworkHeaderConstants() {
    return {
        FLAGMILL_HEADER_CONSTANT(kMSGFlags, MSG_OOB),
        FLAGMILL_HEADER_CONSTANT(kMSGFlags, MSG_PEEK),
        FLAGMILL_HEADER_CONSTANT(kMSGFlags, MSG_DONTROUTE),
        FLAGMILL_HEADER_CONSTANT(kMSGFlags, MSG_CTRUNC),
        FLAGMILL_HEADER_CONSTANT(kMSGFlags, MSG_PROXY),
        FLAGMILL_HEADER_CONSTANT(kMSGFlags, MSG_TRUNC),
        FLAGMILL_HEADER_CONSTANT(kMSGFlags, MSG_DONTWAIT),
        FLAGMILL_HEADER_CONSTANT(kMSGFlags, MSG_EOR),
        FLAGMILL_HEADER_CONSTANT(kMSGFlags, MSG_WAITALL),
        FLAGMILL_HEADER_CONSTANT(kMSGFlags, MSG_FIN),
        FLAGMILL_HEADER_CONSTANT(kMSGFlags, MSG_SYN),
        FLAGMILL_HEADER_CONSTANT(kMSGFlags, MSG_CONFIRM),
        FLAGMILL_HEADER_CONSTANT(kMSGFlags, MSG_RST),
        FLAGMILL_HEADER_CONSTANT(kMSGFlags, MSG_ERRQUEUE),
        FLAGMILL_HEADER_CONSTANT(kMSGFlags, MSG_NOSIGNAL),
        FLAGMILL_HEADER_CONSTANT(kMSGFlags, MSG_MORE),
        FLAGMILL_HEADER_CONSTANT(kMSGFlags, MSG_WAITFORONE),
        FLAGMILL_HEADER_CONSTANT(kMSGFlags, MSG_BATCH),
        FLAGMILL_HEADER_CONSTANT(kMSGFlags, MSG_ZEROCOPY),
        FLAGMILL_HEADER_CONSTANT(kMSGFlags, MSG_FASTOPEN),
        FLAGMILL_HEADER_CONSTANT(kMSGFlags, MSG_CMSG_CLOEXEC),

        FLAGMILL_HEADER_CONSTANT(kSocketTypeFlags, SOCK_NONBLOCK),
        FLAGMILL_HEADER_CONSTANT(kSocketTypeFlags, SOCK_CLOEXEC),

        FLAGMILL_HEADER_CONSTANT(kIPv4IpOff, IP_MF),
        FLAGMILL_HEADER_CONSTANT(kIPv4IpOff, IP_DF),
        FLAGMILL_HEADER_CONSTANT(kIPv4IpOff, IP_RF),

        FLAGMILL_HEADER_CONSTANT(kIPv4TOS, IPTOS_MINCOST),
        FLAGMILL_HEADER_CONSTANT(kIPv4TOS, IPTOS_RELIABILITY),
        FLAGMILL_HEADER_CONSTANT(kIPv4TOS, IPTOS_THROUGHPUT),
        FLAGMILL_HEADER_CONSTANT(kIPv4TOS, IPTOS_LOWDELAY),
    };
}

} // namespace flagmill
