// Kept apart: <asm/termios.h> redefines what the C library's <termios.h> defines.
#include <asm/termios.h>
#include <linux/tty_flags.h>

#include "tests/examples/HeaderConstants.h"

namespace flagmill {

namespace {
// Builds the table of terminal constants that come from the kernel's own headers: modem lines,
// packet mode status, serial flags and the c_cflag values. Modem lines have aliases in the header,
// so TIOCM_CD repeats the value of TIOCM_CAR, 0x040, and TIOCM_RI that of TIOCM_RNG, 0x080. The
// aliases stand further down the list than the names they repeat, so look through the whole list
// before adding a line.
constexpr std::string_view kModemLines = "Linux terminals:modem lines";
// This is the status byte that a pseudoterminal master reads in packet mode. The entries are
// single bits that can arrive together: TIOCPKT_FLUSHREAD with TIOCPKT_FLUSHWRITE reads as 3. An
// ordinary data packet has status 0 and so sets none of them.
constexpr std::string_view kPacketModeStatus = "Linux terminals:packet mode status";
// The ASYNC_SPD_ names share three bits, 0x10, 0x20 and 0x1000, so some of them are combinations.
// ASYNC_SPD_CUST is 0x10 | 0x20, or 0x30; ASYNC_SPD_WARP is 0x10 | 0x1000, or 0x1010; and
// ASYNC_SPD_MASK is the three together, 0x1030. A word with 0x30 set therefore means
// ASYNC_SPD_CUST, not ASYNC_SPD_HI and ASYNC_SPD_VHI side by side.
constexpr std::string_view kSerialFlags = "Linux terminals:serial flags";
// The input speed macro below names this constant and THeaderConstant without qualification, so it
// works only inside this namespace in this file. On x86 IBSHIFT is 16 and B9600 is 0xD, so its
// entry is "B9600<<IBSHIFT" with the value 0xD0000. The name is made with the # operator, which
// keeps the argument as written; passing a number in place of the speed's name would put that
// number in the caption.
constexpr std::string_view kCCflag = "Linux terminals:c_cflag";
} // namespace

// A value of the input speed field: the output speed's constant at IBSHIFT, and its name with
// "<<IBSHIFT" after it (the name compiles, so a misspelt speed does not).
#define FLAGMILL_INPUT_SPEED(speed)                                                                \
    THeaderConstant {                                                                              \
        kCCflag, #speed "<<IBSHIFT", BitsOf((speed) << IBSHIFT)                                    \
    }

// Each call builds its own vector and touches no shared state. The macro is left defined after
// this function, but its use of a constant from the unnamed namespace ties it to this file.
std::vector<THeaderConstant> KernelTerminalHeaderConstants() {
    // BOTHER is listed twice with different values: alone, in the output speed field, as 0x1000 on
    // x86, and shifted, in the input speed field, as 0x10000000. Speeds above B38400 contain the
    // BOTHER bit too, so B57600 is 0x1001 and its shifted form is 0x10010000. The speeds are
    // numbers in a field and not separate flags, so they have to be compared against the whole
    // field. ADDRB, 0x20000000, is the bit just above that field.
    return {
        FLAGMILL_HEADER_CONSTANT(kModemLines, TIOCM_LE),
        FLAGMILL_HEADER_CONSTANT(kModemLines, TIOCM_DTR),
        FLAGMILL_HEADER_CONSTANT(kModemLines, TIOCM_RTS),
        FLAGMILL_HEADER_CONSTANT(kModemLines, TIOCM_ST),
        FLAGMILL_HEADER_CONSTANT(kModemLines, TIOCM_SR),
        FLAGMILL_HEADER_CONSTANT(kModemLines, TIOCM_CTS),
        FLAGMILL_HEADER_CONSTANT(kModemLines, TIOCM_CAR),
        FLAGMILL_HEADER_CONSTANT(kModemLines, TIOCM_RNG),
        FLAGMILL_HEADER_CONSTANT(kModemLines, TIOCM_DSR),
        FLAGMILL_HEADER_CONSTANT(kModemLines, TIOCM_OUT1),
        FLAGMILL_HEADER_CONSTANT(kModemLines, TIOCM_OUT2),
        FLAGMILL_HEADER_CONSTANT(kModemLines, TIOCM_LOOP),

        FLAGMILL_HEADER_CONSTANT(kPacketModeStatus, TIOCPKT_FLUSHREAD),
        FLAGMILL_HEADER_CONSTANT(kPacketModeStatus, TIOCPKT_FLUSHWRITE),
        FLAGMILL_HEADER_CONSTANT(kPacketModeStatus, TIOCPKT_STOP),
        FLAGMILL_HEADER_CONSTANT(kPacketModeStatus, TIOCPKT_START),
        FLAGMILL_HEADER_CONSTANT(kPacketModeStatus, TIOCPKT_NOSTOP),
        FLAGMILL_HEADER_CONSTANT(kPacketModeStatus, TIOCPKT_DOSTOP),
        FLAGMILL_HEADER_CONSTANT(kPacketModeStatus, TIOCPKT_IOCTL),

        FLAGMILL_HEADER_CONSTANT(kSerialFlags, ASYNC_HUP_NOTIFY),
        FLAGMILL_HEADER_CONSTANT(kSerialFlags, ASYNC_FOURPORT),
        FLAGMILL_HEADER_CONSTANT(kSerialFlags, ASYNC_SAK),
        FLAGMILL_HEADER_CONSTANT(kSerialFlags, ASYNC_SPLIT_TERMIOS),
        FLAGMILL_HEADER_CONSTANT(kSerialFlags, ASYNC_SKIP_TEST),
        FLAGMILL_HEADER_CONSTANT(kSerialFlags, ASYNC_AUTO_IRQ),
        FLAGMILL_HEADER_CONSTANT(kSerialFlags, ASYNC_PGRP_LOCKOUT),
        FLAGMILL_HEADER_CONSTANT(kSerialFlags, ASYNC_HARDPPS_CD),
        FLAGMILL_HEADER_CONSTANT(kSerialFlags, ASYNC_LOW_LATENCY),
        FLAGMILL_HEADER_CONSTANT(kSerialFlags, ASYNC_BUGGY_UART),
        FLAGMILL_HEADER_CONSTANT(kSerialFlags, ASYNC_AUTOPROBE),
        FLAGMILL_HEADER_CONSTANT(kSerialFlags, ASYNC_CONS_FLOW),
        FLAGMILL_HEADER_CONSTANT(kSerialFlags, ASYNC_SHARE_IRQ),
        FLAGMILL_HEADER_CONSTANT(kSerialFlags, ASYNC_CHECK_CD),
        FLAGMILL_HEADER_CONSTANT(kSerialFlags, ASYNC_CTS_FLOW),
        FLAGMILL_HEADER_CONSTANT(kSerialFlags, ASYNC_CLOSING),
        FLAGMILL_HEADER_CONSTANT(kSerialFlags, ASYNC_NORMAL_ACTIVE),
        FLAGMILL_HEADER_CONSTANT(kSerialFlags, ASYNC_SUSPENDED),
        FLAGMILL_HEADER_CONSTANT(kSerialFlags, ASYNC_INITIALIZED),

        FLAGMILL_HEADER_CONSTANT(kModemLines, TIOCM_CD),
        FLAGMILL_HEADER_CONSTANT(kModemLines, TIOCM_RI),

        FLAGMILL_HEADER_CONSTANT(kSerialFlags, ASYNC_SESSION_LOCKOUT),
        FLAGMILL_HEADER_CONSTANT(kSerialFlags, ASYNC_CALLOUT_NOHUP),
        FLAGMILL_HEADER_CONSTANT(kSerialFlags, ASYNC_MAGIC_MULTIPLIER),
        FLAGMILL_HEADER_CONSTANT(kSerialFlags, ASYNC_BOOT_AUTOCONF),
        FLAGMILL_HEADER_CONSTANT(kSerialFlags, ASYNC_SPD_MASK),
        FLAGMILL_HEADER_CONSTANT(kSerialFlags, ASYNC_SPD_HI),
        FLAGMILL_HEADER_CONSTANT(kSerialFlags, ASYNC_SPD_VHI),
        FLAGMILL_HEADER_CONSTANT(kSerialFlags, ASYNC_SPD_CUST),
        FLAGMILL_HEADER_CONSTANT(kSerialFlags, ASYNC_SPD_SHI),
        FLAGMILL_HEADER_CONSTANT(kSerialFlags, ASYNC_SPD_WARP),

        // The C library's <termios.h> has neither.
        FLAGMILL_HEADER_CONSTANT(kCCflag, BOTHER),
        // The input speed CIBAUD: an output speed shifted by IBSHIFT, named as strace writes it.
        FLAGMILL_INPUT_SPEED(B50),
        FLAGMILL_INPUT_SPEED(B75),
        FLAGMILL_INPUT_SPEED(B110),
        FLAGMILL_INPUT_SPEED(B134),
        FLAGMILL_INPUT_SPEED(B150),
        FLAGMILL_INPUT_SPEED(B200),
        FLAGMILL_INPUT_SPEED(B300),
        FLAGMILL_INPUT_SPEED(B600),
        FLAGMILL_INPUT_SPEED(B1200),
        FLAGMILL_INPUT_SPEED(B1800),
        FLAGMILL_INPUT_SPEED(B2400),
        FLAGMILL_INPUT_SPEED(B4800),
        FLAGMILL_INPUT_SPEED(B9600),
        FLAGMILL_INPUT_SPEED(B19200),
        FLAGMILL_INPUT_SPEED(B38400),
        FLAGMILL_INPUT_SPEED(BOTHER),
        FLAGMILL_INPUT_SPEED(B57600),
        FLAGMILL_INPUT_SPEED(B115200),
        FLAGMILL_INPUT_SPEED(B230400),
        FLAGMILL_INPUT_SPEED(B460800),
        FLAGMILL_INPUT_SPEED(B500000),
        FLAGMILL_INPUT_SPEED(B576000),
        FLAGMILL_INPUT_SPEED(B921600),
        FLAGMILL_INPUT_SPEED(B1000000),
        FLAGMILL_INPUT_SPEED(B1152000),
        FLAGMILL_INPUT_SPEED(B1500000),
        FLAGMILL_INPUT_SPEED(B2000000),
        FLAGMILL_INPUT_SPEED(B2500000),
        FLAGMILL_INPUT_SPEED(B3000000),
        FLAGMILL_INPUT_SPEED(B3500000),
        FLAGMILL_INPUT_SPEED(B4000000),
        FLAGMILL_HEADER_CONSTANT(kCCflag, ADDRB),
    };
}

} // namespace flagmill
