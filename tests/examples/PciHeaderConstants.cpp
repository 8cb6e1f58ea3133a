// PCI and PCI Express registers from <linux/pci_regs.h>.
#include <linux/pci_regs.h>

#include "tests/examples/HeaderConstants.h"

namespace flagmill {

namespace {
// The same number means different things by register: 0x100 is PCI_COMMAND_SERR here and
// PCI_STATUS_PARITY in the status set. A common setting is MEMORY with MASTER, 0x2 | 0x4 = 0x6.
constexpr std::string_view kCommand = "PCI:command";
// Covers single-bit flags only. The status word also has a two-bit device select timing field,
// which needs masking before the flags are matched.
constexpr std::string_view kStatus = "PCI:status";
// These flags exist only in the bridge header layout; an ordinary device uses the same offset for
// other registers.
constexpr std::string_view kBridgeControl = "PCI:bridge control";
// These enable error reporting and match the detection bits of the device status by position: CERE
// and CED are both 0x1, FERE and FED both 0x4.
constexpr std::string_view kPCIeDeviceControl = "PCI:PCIe device control";
// The detected bits are cleared by writing 1, so writing back a value just read erases every error
// it showed.
constexpr std::string_view kPCIeDeviceStatus = "PCI:PCIe device status";
// The low two bits of this register are the ASPM setting, a number and not flags. With that field
// at 3 and PCI_EXP_LNKCTL_CCC set, the register reads 0x43.
constexpr std::string_view kPCIeLinkControl = "PCI:PCIe link control";
// The flags start at 0x800, above the current speed and width fields. A value of 0x1043 is
// PCI_EXP_LNKSTA_SLC with speed code 3 and width 4.
constexpr std::string_view kPCIeLinkStatus = "PCI:PCIe link status";
// PDC records that presence changed, while PDS gives the present state. After a card is inserted
// both are set, 0x8 | 0x40 = 0x48; after a removal only PDC is.
constexpr std::string_view kPCIeSlotStatus = "PCI:PCIe slot status";
// The AER status, mask and severity registers share this layout, so one set of names fits all
// three. Positions are sparse, with PCI_ERR_UNC_DLP at 0x10 and PCI_ERR_UNC_FCP at 0x2000.
constexpr std::string_view kAERUncorrectable = "PCI:AER uncorrectable";
// A separate register from the uncorrectable set that reuses its low positions: 0x1 is
// PCI_ERR_COR_RCVR here and PCI_ERR_UNC_UND there.
constexpr std::string_view kAERCorrectable = "PCI:AER correctable";
} // namespace

// Returns a newly built vector of single-bit register flags, with the numbers taken from the
// kernel header at compile time. No entry is a mask or a field code, so one macro form is enough.
std::vector<THeaderConstant> PciHeaderConstants() {
    // Entries stay grouped by register. Values repeat between groups, so an entry is identified by
    // its category together with its name or value.
    return {
        FLAGMILL_HEADER_CONSTANT(kCommand, PCI_COMMAND_IO),
        FLAGMILL_HEADER_CONSTANT(kCommand, PCI_COMMAND_MEMORY),
        FLAGMILL_HEADER_CONSTANT(kCommand, PCI_COMMAND_MASTER),
        FLAGMILL_HEADER_CONSTANT(kCommand, PCI_COMMAND_SPECIAL),
        FLAGMILL_HEADER_CONSTANT(kCommand, PCI_COMMAND_PARITY),
        FLAGMILL_HEADER_CONSTANT(kCommand, PCI_COMMAND_WAIT),
        FLAGMILL_HEADER_CONSTANT(kCommand, PCI_COMMAND_SERR),

        FLAGMILL_HEADER_CONSTANT(kStatus, PCI_STATUS_CAP_LIST),
        FLAGMILL_HEADER_CONSTANT(kStatus, PCI_STATUS_66MHZ),
        FLAGMILL_HEADER_CONSTANT(kStatus, PCI_STATUS_UDF),
        FLAGMILL_HEADER_CONSTANT(kStatus, PCI_STATUS_PARITY),

        FLAGMILL_HEADER_CONSTANT(kBridgeControl, PCI_BRIDGE_CTL_SERR),
        FLAGMILL_HEADER_CONSTANT(kBridgeControl, PCI_BRIDGE_CTL_ISA),
        FLAGMILL_HEADER_CONSTANT(kBridgeControl, PCI_BRIDGE_CTL_VGA),

        FLAGMILL_HEADER_CONSTANT(kPCIeDeviceControl, PCI_EXP_DEVCTL_CERE),
        FLAGMILL_HEADER_CONSTANT(kPCIeDeviceControl, PCI_EXP_DEVCTL_FERE),
        FLAGMILL_HEADER_CONSTANT(kPCIeDeviceControl, PCI_EXP_DEVCTL_URRE),

        FLAGMILL_HEADER_CONSTANT(kPCIeDeviceStatus, PCI_EXP_DEVSTA_CED),
        FLAGMILL_HEADER_CONSTANT(kPCIeDeviceStatus, PCI_EXP_DEVSTA_NFED),
        FLAGMILL_HEADER_CONSTANT(kPCIeDeviceStatus, PCI_EXP_DEVSTA_FED),
        FLAGMILL_HEADER_CONSTANT(kPCIeDeviceStatus, PCI_EXP_DEVSTA_URD),

        FLAGMILL_HEADER_CONSTANT(kPCIeLinkControl, PCI_EXP_LNKCTL_RCB),
        FLAGMILL_HEADER_CONSTANT(kPCIeLinkControl, PCI_EXP_LNKCTL_LD),
        FLAGMILL_HEADER_CONSTANT(kPCIeLinkControl, PCI_EXP_LNKCTL_RL),
        FLAGMILL_HEADER_CONSTANT(kPCIeLinkControl, PCI_EXP_LNKCTL_CCC),
        FLAGMILL_HEADER_CONSTANT(kPCIeLinkControl, PCI_EXP_LNKCTL_ES),
        FLAGMILL_HEADER_CONSTANT(kPCIeLinkControl, PCI_EXP_LNKCTL_HAWD),

        FLAGMILL_HEADER_CONSTANT(kPCIeLinkStatus, PCI_EXP_LNKSTA_LT),
        FLAGMILL_HEADER_CONSTANT(kPCIeLinkStatus, PCI_EXP_LNKSTA_SLC),
        FLAGMILL_HEADER_CONSTANT(kPCIeLinkStatus, PCI_EXP_LNKSTA_LBMS),
        FLAGMILL_HEADER_CONSTANT(kPCIeLinkStatus, PCI_EXP_LNKSTA_LABS),

        FLAGMILL_HEADER_CONSTANT(kPCIeSlotStatus, PCI_EXP_SLTSTA_ABP),
        FLAGMILL_HEADER_CONSTANT(kPCIeSlotStatus, PCI_EXP_SLTSTA_PFD),
        FLAGMILL_HEADER_CONSTANT(kPCIeSlotStatus, PCI_EXP_SLTSTA_PDC),
        FLAGMILL_HEADER_CONSTANT(kPCIeSlotStatus, PCI_EXP_SLTSTA_CC),
        FLAGMILL_HEADER_CONSTANT(kPCIeSlotStatus, PCI_EXP_SLTSTA_PDS),
        FLAGMILL_HEADER_CONSTANT(kPCIeSlotStatus, PCI_EXP_SLTSTA_EIS),

        FLAGMILL_HEADER_CONSTANT(kAERUncorrectable, PCI_ERR_UNC_UND),
        FLAGMILL_HEADER_CONSTANT(kAERUncorrectable, PCI_ERR_UNC_DLP),
        FLAGMILL_HEADER_CONSTANT(kAERUncorrectable, PCI_ERR_UNC_SURPDN),
        FLAGMILL_HEADER_CONSTANT(kAERUncorrectable, PCI_ERR_UNC_FCP),
        FLAGMILL_HEADER_CONSTANT(kAERUncorrectable, PCI_ERR_UNC_RX_OVER),
        FLAGMILL_HEADER_CONSTANT(kAERUncorrectable, PCI_ERR_UNC_ECRC),
        FLAGMILL_HEADER_CONSTANT(kAERUncorrectable, PCI_ERR_UNC_UNSUP),
        FLAGMILL_HEADER_CONSTANT(kAERUncorrectable, PCI_ERR_UNC_ACSV),
        FLAGMILL_HEADER_CONSTANT(kAERUncorrectable, PCI_ERR_UNC_INTN),
        FLAGMILL_HEADER_CONSTANT(kAERUncorrectable, PCI_ERR_UNC_MCBTLP),
        FLAGMILL_HEADER_CONSTANT(kAERUncorrectable, PCI_ERR_UNC_ATOMEG),
        FLAGMILL_HEADER_CONSTANT(kAERUncorrectable, PCI_ERR_UNC_TLPPRE),

        FLAGMILL_HEADER_CONSTANT(kAERCorrectable, PCI_ERR_COR_RCVR),
        FLAGMILL_HEADER_CONSTANT(kAERCorrectable, PCI_ERR_COR_BAD_TLP),
    };
}

} // namespace flagmill
