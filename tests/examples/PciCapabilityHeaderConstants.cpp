// PCI registers beyond the command and status words, and the PCI Express capability and extended
// capabilities: the kernel's <linux/pci_regs.h>.
#include <linux/pci_regs.h>

#include "tests/examples/HeaderConstants.h"

namespace flagmill {

namespace {
// The type is a number under a mask, not a set of bits. A register byte of 0x81 masked with 0x7f
// gives 1, a bridge; the remaining bit marks a multi-function device. PCI_HEADER_TYPE_NORMAL is 0,
// so a test with a bitwise AND can never detect it.
constexpr std::string_view kHeaderType = "PCI:header type";
// The low four bits hold a completion code, where 0 means the test passed, and the two top bits
// are flags. A byte of 0x80 is therefore a device that can run the test and reports no failure.
constexpr std::string_view kBist = "PCI:BIST";
// QMASK and QSIZE hold base-2 logarithms of vector counts, the first for what the device can use
// and the second for what is granted. A QMASK field of 0x0a shifted right by one is 5, so 32
// vectors.
constexpr std::string_view kMsiControl = "PCI:MSI control";
// The table size field stores the number of entries minus one: 0x07 means eight vectors, and 0
// still means one.
constexpr std::string_view kMsiXControl = "PCI:MSI-X control";
// PCI_PM_CAP_PME has the same value as PCI_PM_CAP_PME_D0, 0x0800, so that bit has two names.
// PCI_PM_CAP_PME_MASK spans the five bits from D0 to D3cold, 0xf800, and overlaps each of the
// single PME entries.
constexpr std::string_view kPmCapabilities = "PCI:PM capabilities";
// The power state is a two-bit number, 0 for D0 up to 3 for D3hot, so it has to be compared after
// masking. PME_STATUS is cleared by writing 1 to it, which matters to code that reads this
// register and writes it back.
constexpr std::string_view kPmControl = "PCI:PM control";
// The header gives the port types as plain numbers, while the register keeps them in bits 4 to 7.
// The list shifts each by 4 so that it lines up with PCI_EXP_FLAGS_TYPE: PCI_EXP_TYPE_ROOT_PORT is
// 4 and is stored as 0x40. PCI_EXP_TYPE_ENDPOINT is 0 and stays 0 after the shift.
constexpr std::string_view kPcieCapabilities = "PCI:PCIe capabilities";
// The payload field is an exponent over 128 bytes, so 2 means 512. The slot power limit is split
// in two: PWR_VAL is a number and PWR_SCL picks the multiplier for it, and neither gives watts
// alone.
constexpr std::string_view kPcieDeviceCaps = "PCI:PCIe device caps";
// The OBFF mechanisms are two independent support bits here, 0x40000 and 0x80000, and
// PCI_EXP_DEVCAP2_OBFF_MASK is their union. A device may set both.
constexpr std::string_view kPcieDeviceCaps2 = "PCI:PCIe device caps 2";
// Unlike in the capability register, OBFF is a two-bit choice here. MSGA is 0x2000, MSGB is 0x4000
// and WAKE is 0x6000, so a bitwise test for MSGA would also match WAKE. That is why all three are
// listed as values although two of them have a single bit set.
constexpr std::string_view kPcieDeviceControl2 = "PCI:PCIe device control 2";
// The SLS names are codes, not bits: 2.5 GT/s is 1, 5 is 2 and 8 is 3, so 3 is one speed and not
// the sum of the first two. The ASPM part works the other way: L0S (0x400) and L1 (0x800) are
// bits, and PCI_EXP_LNKCAP_ASPMS (0xc00) covers both.
constexpr std::string_view kPcieLinkCaps = "PCI:PCIe link caps";
// Here the speeds are a vector with one bit for each, starting at bit 1. A value of 0x0e means
// 2.5, 5 and 8 GT/s (2 | 4 | 8), where the older link capability register would hold only the code
// 3. This is why the SLS names are flags in this set and values in that one.
constexpr std::string_view kPcieLinkCaps2 = "PCI:PCIe link caps 2";
// The target speed uses the same codes as the SLS field of the link capabilities, 1 for 2.5 GT/s
// up to 6 for 64, and must be compared under PCI_EXP_LNKCTL2_TLS. TX_MARGIN is another numeric
// field, in bits 7 to 9.
constexpr std::string_view kPcieLinkControl2 = "PCI:PCIe link control 2";
// The slot power limit is again a value and a scale, and the physical slot number takes the top 13
// bits. A raw register value has to be shifted right by 19 to obtain that number.
constexpr std::string_view kPcieSlotCaps = "PCI:PCIe slot caps";
// Each indicator is a two-bit code: for attention, 0x40 is on, 0x80 is blink and 0xc0 is off, so
// off has the bits of both others. The power controller bit is inverted: PCI_EXP_SLTCTL_PWR_ON is
// 0, and PCI_EXP_SLTCTL_PWR_OFF equals PCI_EXP_SLTCTL_PCC, 0x400. Power on can only be recognised
// by that bit being clear.
constexpr std::string_view kPcieSlotControl = "PCI:PCIe slot control";
// The first three bits choose which error severities raise a system error; a value of 0x6 covers
// non-fatal and fatal but not correctable errors.
constexpr std::string_view kPcieRootControl = "PCI:PCIe root control";
// Both flags lie above the low 16 bits, which hold the requester ID of the PME source. That ID is
// data, so a set low bit names no flag.
constexpr std::string_view kPcieRootStatus = "PCI:PCIe root status";
// The bits come in pairs, a capability followed by its enable: GENC 0x20 with GENE 0x40, and CHKC
// 0x80 with CHKE 0x100. The five bits below them are a pointer to the first error and not flags.
constexpr std::string_view kAerCapabilities = "PCI:AER capabilities";
// These enable interrupts for the three severities independently, so 0x7 turns on all of them.
constexpr std::string_view kAerRootCommand = "PCI:AER root command";
// The MULTI bits add to the plain ones: 0x3 means that a correctable error arrived and another
// followed before the first was cleared. PCI_ERR_ROOT_AER_IRQ is the interrupt message number in
// the top five bits, to be shifted right by 27.
constexpr std::string_view kAerRootStatus = "PCI:AER root status";
// The capability and control registers share one bit layout, so one set of names describes both:
// PCI_ACS_SV means supported in the first and enabled in the second.
constexpr std::string_view kAcsCapAndControl = "PCI:ACS cap and control";
// Enabling virtual functions and opening their memory space are separate bits: VFE with MSE is 0x1
// | 0x8 = 0x9.
constexpr std::string_view kSrIovControl = "PCI:SR-IOV control";
// Two registers share this set, so EXEC and PRIV each occur twice with equal values: 0x2 and 0x4
// are named by both a CTRL and a CAP constant. PCI_PASID_CTRL_ENABLE (0x1) has no capability twin.
constexpr std::string_view kPasidCapAndControl = "PCI:PASID cap and control";
// The used bits are not contiguous: RF and UPRGI are the two lowest, STOPPED is 0x100 and PASID is
// 0x8000.
constexpr std::string_view kPriStatus = "PCI:PRI status";
// The two trigger enables are codes of one two-bit field, 1 for fatal errors only and 2 for
// non-fatal and fatal ones, hence their listing as values. PCI_EXP_DPC_CTL_INT_EN is a flag of its
// own.
constexpr std::string_view kDpcControl = "PCI:DPC control";
// The reason is a number in bits 1 and 2. When it reads 3 (0x6 in place), the cause is given by
// the extension field in bits 5 and 6, so the two fields must be read together.
constexpr std::string_view kDpcStatus = "PCI:DPC status";
// The low bits report each supported substate. The power-on time is split into a scale and a value
// that must be multiplied, while the common mode restore time is a single field in bits 8 to 15.
constexpr std::string_view kL1SubstatesCaps = "PCI:L1 substates caps";
// The four enables sit at the same positions as their capability bits. The masks overlap them:
// L1_2_MASK is the PCI-PM and ASPM L1.2 bits, 0x1 | 0x4 = 0x5, and L1SS_MASK is all four, 0xf.
constexpr std::string_view kL1SubstatesControl = "PCI:L1 substates control";
} // namespace

// Builds the table afresh for each call, in register order from the configuration header to the
// extended capabilities. Single-bit flags use FLAGMILL_HEADER_CONSTANT; masks, numeric fields and
// the codes inside them use FLAGMILL_HEADER_VALUE. When adding a name, decide by its role in the
// register and not by its bit count: PCI_EXP_LNKCAP_SLS_2_5GB is 1, yet it is a speed code.
std::vector<THeaderConstant> PciCapabilityHeaderConstants() {
    // The port types are written out as category, name and bits because the stored number is a
    // shifted expression and not the header constant itself. Name and expression are typed
    // separately there, so both must be changed together.
    return {
        FLAGMILL_HEADER_VALUE(kHeaderType, PCI_HEADER_TYPE_MASK),
        FLAGMILL_HEADER_VALUE(kHeaderType, PCI_HEADER_TYPE_NORMAL),
        FLAGMILL_HEADER_VALUE(kHeaderType, PCI_HEADER_TYPE_BRIDGE),
        FLAGMILL_HEADER_VALUE(kHeaderType, PCI_HEADER_TYPE_CARDBUS),

        FLAGMILL_HEADER_VALUE(kBist, PCI_BIST_CODE_MASK),
        FLAGMILL_HEADER_CONSTANT(kBist, PCI_BIST_START),
        FLAGMILL_HEADER_CONSTANT(kBist, PCI_BIST_CAPABLE),

        FLAGMILL_HEADER_CONSTANT(kMsiControl, PCI_MSI_FLAGS_ENABLE),
        FLAGMILL_HEADER_VALUE(kMsiControl, PCI_MSI_FLAGS_QMASK),
        FLAGMILL_HEADER_VALUE(kMsiControl, PCI_MSI_FLAGS_QSIZE),
        FLAGMILL_HEADER_CONSTANT(kMsiControl, PCI_MSI_FLAGS_64BIT),
        FLAGMILL_HEADER_CONSTANT(kMsiControl, PCI_MSI_FLAGS_MASKBIT),

        FLAGMILL_HEADER_VALUE(kMsiXControl, PCI_MSIX_FLAGS_QSIZE),
        FLAGMILL_HEADER_CONSTANT(kMsiXControl, PCI_MSIX_FLAGS_MASKALL),
        FLAGMILL_HEADER_CONSTANT(kMsiXControl, PCI_MSIX_FLAGS_ENABLE),

        FLAGMILL_HEADER_VALUE(kPmCapabilities, PCI_PM_CAP_VER_MASK),
        FLAGMILL_HEADER_CONSTANT(kPmCapabilities, PCI_PM_CAP_PME_CLOCK),
        FLAGMILL_HEADER_CONSTANT(kPmCapabilities, PCI_PM_CAP_RESERVED),
        FLAGMILL_HEADER_CONSTANT(kPmCapabilities, PCI_PM_CAP_DSI),
        FLAGMILL_HEADER_VALUE(kPmCapabilities, PCI_PM_CAP_AUX_POWER),
        FLAGMILL_HEADER_CONSTANT(kPmCapabilities, PCI_PM_CAP_D1),
        FLAGMILL_HEADER_CONSTANT(kPmCapabilities, PCI_PM_CAP_D2),
        FLAGMILL_HEADER_CONSTANT(kPmCapabilities, PCI_PM_CAP_PME_D0),
        FLAGMILL_HEADER_CONSTANT(kPmCapabilities, PCI_PM_CAP_PME),
        FLAGMILL_HEADER_CONSTANT(kPmCapabilities, PCI_PM_CAP_PME_D1),
        FLAGMILL_HEADER_CONSTANT(kPmCapabilities, PCI_PM_CAP_PME_D2),
        FLAGMILL_HEADER_CONSTANT(kPmCapabilities, PCI_PM_CAP_PME_D3hot),
        FLAGMILL_HEADER_CONSTANT(kPmCapabilities, PCI_PM_CAP_PME_D3cold),
        FLAGMILL_HEADER_VALUE(kPmCapabilities, PCI_PM_CAP_PME_MASK),

        FLAGMILL_HEADER_VALUE(kPmControl, PCI_PM_CTRL_STATE_MASK),
        FLAGMILL_HEADER_CONSTANT(kPmControl, PCI_PM_CTRL_NO_SOFT_RESET),
        FLAGMILL_HEADER_CONSTANT(kPmControl, PCI_PM_CTRL_PME_ENABLE),
        FLAGMILL_HEADER_VALUE(kPmControl, PCI_PM_CTRL_DATA_SEL_MASK),
        FLAGMILL_HEADER_VALUE(kPmControl, PCI_PM_CTRL_DATA_SCALE_MASK),
        FLAGMILL_HEADER_CONSTANT(kPmControl, PCI_PM_CTRL_PME_STATUS),

        FLAGMILL_HEADER_VALUE(kPcieCapabilities, PCI_EXP_FLAGS_VERS),
        FLAGMILL_HEADER_VALUE(kPcieCapabilities, PCI_EXP_FLAGS_TYPE),
        THeaderConstant{kPcieCapabilities, "PCI_EXP_TYPE_ENDPOINT",
                        ::flagmill::BitsOf(PCI_EXP_TYPE_ENDPOINT << 4)},
        THeaderConstant{kPcieCapabilities, "PCI_EXP_TYPE_LEG_END",
                        ::flagmill::BitsOf(PCI_EXP_TYPE_LEG_END << 4)},
        THeaderConstant{kPcieCapabilities, "PCI_EXP_TYPE_ROOT_PORT",
                        ::flagmill::BitsOf(PCI_EXP_TYPE_ROOT_PORT << 4)},
        THeaderConstant{kPcieCapabilities, "PCI_EXP_TYPE_UPSTREAM",
                        ::flagmill::BitsOf(PCI_EXP_TYPE_UPSTREAM << 4)},
        THeaderConstant{kPcieCapabilities, "PCI_EXP_TYPE_DOWNSTREAM",
                        ::flagmill::BitsOf(PCI_EXP_TYPE_DOWNSTREAM << 4)},
        THeaderConstant{kPcieCapabilities, "PCI_EXP_TYPE_PCI_BRIDGE",
                        ::flagmill::BitsOf(PCI_EXP_TYPE_PCI_BRIDGE << 4)},
        THeaderConstant{kPcieCapabilities, "PCI_EXP_TYPE_PCIE_BRIDGE",
                        ::flagmill::BitsOf(PCI_EXP_TYPE_PCIE_BRIDGE << 4)},
        THeaderConstant{kPcieCapabilities, "PCI_EXP_TYPE_RC_END",
                        ::flagmill::BitsOf(PCI_EXP_TYPE_RC_END << 4)},
        THeaderConstant{kPcieCapabilities, "PCI_EXP_TYPE_RC_EC",
                        ::flagmill::BitsOf(PCI_EXP_TYPE_RC_EC << 4)},
        FLAGMILL_HEADER_CONSTANT(kPcieCapabilities, PCI_EXP_FLAGS_SLOT),
        FLAGMILL_HEADER_VALUE(kPcieCapabilities, PCI_EXP_FLAGS_IRQ),

        FLAGMILL_HEADER_VALUE(kPcieDeviceCaps, PCI_EXP_DEVCAP_PAYLOAD),
        FLAGMILL_HEADER_VALUE(kPcieDeviceCaps, PCI_EXP_DEVCAP_PHANTOM),
        FLAGMILL_HEADER_CONSTANT(kPcieDeviceCaps, PCI_EXP_DEVCAP_EXT_TAG),
        FLAGMILL_HEADER_VALUE(kPcieDeviceCaps, PCI_EXP_DEVCAP_L0S),
        FLAGMILL_HEADER_VALUE(kPcieDeviceCaps, PCI_EXP_DEVCAP_L1),
        FLAGMILL_HEADER_CONSTANT(kPcieDeviceCaps, PCI_EXP_DEVCAP_ATN_BUT),
        FLAGMILL_HEADER_CONSTANT(kPcieDeviceCaps, PCI_EXP_DEVCAP_ATN_IND),
        FLAGMILL_HEADER_CONSTANT(kPcieDeviceCaps, PCI_EXP_DEVCAP_PWR_IND),
        FLAGMILL_HEADER_CONSTANT(kPcieDeviceCaps, PCI_EXP_DEVCAP_RBER),
        FLAGMILL_HEADER_VALUE(kPcieDeviceCaps, PCI_EXP_DEVCAP_PWR_VAL),
        FLAGMILL_HEADER_VALUE(kPcieDeviceCaps, PCI_EXP_DEVCAP_PWR_SCL),
        FLAGMILL_HEADER_CONSTANT(kPcieDeviceCaps, PCI_EXP_DEVCAP_FLR),

        FLAGMILL_HEADER_CONSTANT(kPcieDeviceCaps2, PCI_EXP_DEVCAP2_COMP_TMOUT_DIS),
        FLAGMILL_HEADER_CONSTANT(kPcieDeviceCaps2, PCI_EXP_DEVCAP2_ARI),
        FLAGMILL_HEADER_CONSTANT(kPcieDeviceCaps2, PCI_EXP_DEVCAP2_ATOMIC_ROUTE),
        FLAGMILL_HEADER_CONSTANT(kPcieDeviceCaps2, PCI_EXP_DEVCAP2_ATOMIC_COMP32),
        FLAGMILL_HEADER_CONSTANT(kPcieDeviceCaps2, PCI_EXP_DEVCAP2_ATOMIC_COMP64),
        FLAGMILL_HEADER_CONSTANT(kPcieDeviceCaps2, PCI_EXP_DEVCAP2_ATOMIC_COMP128),
        FLAGMILL_HEADER_CONSTANT(kPcieDeviceCaps2, PCI_EXP_DEVCAP2_LTR),
        FLAGMILL_HEADER_CONSTANT(kPcieDeviceCaps2, PCI_EXP_DEVCAP2_OBFF_MSG),
        FLAGMILL_HEADER_CONSTANT(kPcieDeviceCaps2, PCI_EXP_DEVCAP2_OBFF_WAKE),
        FLAGMILL_HEADER_VALUE(kPcieDeviceCaps2, PCI_EXP_DEVCAP2_OBFF_MASK),
        FLAGMILL_HEADER_CONSTANT(kPcieDeviceCaps2, PCI_EXP_DEVCAP2_EE_PREFIX),

        FLAGMILL_HEADER_VALUE(kPcieDeviceControl2, PCI_EXP_DEVCTL2_COMP_TIMEOUT),
        FLAGMILL_HEADER_CONSTANT(kPcieDeviceControl2, PCI_EXP_DEVCTL2_COMP_TMOUT_DIS),
        FLAGMILL_HEADER_CONSTANT(kPcieDeviceControl2, PCI_EXP_DEVCTL2_ARI),
        FLAGMILL_HEADER_CONSTANT(kPcieDeviceControl2, PCI_EXP_DEVCTL2_ATOMIC_REQ),
        FLAGMILL_HEADER_CONSTANT(kPcieDeviceControl2, PCI_EXP_DEVCTL2_ATOMIC_EGRESS_BLOCK),
        FLAGMILL_HEADER_CONSTANT(kPcieDeviceControl2, PCI_EXP_DEVCTL2_IDO_REQ_EN),
        FLAGMILL_HEADER_CONSTANT(kPcieDeviceControl2, PCI_EXP_DEVCTL2_IDO_CMP_EN),
        FLAGMILL_HEADER_CONSTANT(kPcieDeviceControl2, PCI_EXP_DEVCTL2_LTR_EN),
        FLAGMILL_HEADER_VALUE(kPcieDeviceControl2, PCI_EXP_DEVCTL2_OBFF_MSGA_EN),
        FLAGMILL_HEADER_VALUE(kPcieDeviceControl2, PCI_EXP_DEVCTL2_OBFF_MSGB_EN),
        FLAGMILL_HEADER_VALUE(kPcieDeviceControl2, PCI_EXP_DEVCTL2_OBFF_WAKE_EN),

        FLAGMILL_HEADER_VALUE(kPcieLinkCaps, PCI_EXP_LNKCAP_SLS),
        FLAGMILL_HEADER_VALUE(kPcieLinkCaps, PCI_EXP_LNKCAP_SLS_2_5GB),
        FLAGMILL_HEADER_VALUE(kPcieLinkCaps, PCI_EXP_LNKCAP_SLS_5_0GB),
        FLAGMILL_HEADER_VALUE(kPcieLinkCaps, PCI_EXP_LNKCAP_SLS_8_0GB),
        FLAGMILL_HEADER_VALUE(kPcieLinkCaps, PCI_EXP_LNKCAP_SLS_16_0GB),
        FLAGMILL_HEADER_VALUE(kPcieLinkCaps, PCI_EXP_LNKCAP_SLS_32_0GB),
        FLAGMILL_HEADER_VALUE(kPcieLinkCaps, PCI_EXP_LNKCAP_SLS_64_0GB),
        FLAGMILL_HEADER_VALUE(kPcieLinkCaps, PCI_EXP_LNKCAP_MLW),
        FLAGMILL_HEADER_CONSTANT(kPcieLinkCaps, PCI_EXP_LNKCAP_ASPM_L0S),
        FLAGMILL_HEADER_CONSTANT(kPcieLinkCaps, PCI_EXP_LNKCAP_ASPM_L1),
        FLAGMILL_HEADER_VALUE(kPcieLinkCaps, PCI_EXP_LNKCAP_ASPMS),
        FLAGMILL_HEADER_VALUE(kPcieLinkCaps, PCI_EXP_LNKCAP_L0SEL),
        FLAGMILL_HEADER_VALUE(kPcieLinkCaps, PCI_EXP_LNKCAP_L1EL),
        FLAGMILL_HEADER_CONSTANT(kPcieLinkCaps, PCI_EXP_LNKCAP_CLKPM),
        FLAGMILL_HEADER_CONSTANT(kPcieLinkCaps, PCI_EXP_LNKCAP_SDERC),
        FLAGMILL_HEADER_CONSTANT(kPcieLinkCaps, PCI_EXP_LNKCAP_DLLLARC),
        FLAGMILL_HEADER_CONSTANT(kPcieLinkCaps, PCI_EXP_LNKCAP_LBNC),
        FLAGMILL_HEADER_VALUE(kPcieLinkCaps, PCI_EXP_LNKCAP_PN),

        FLAGMILL_HEADER_CONSTANT(kPcieLinkCaps2, PCI_EXP_LNKCAP2_SLS_2_5GB),
        FLAGMILL_HEADER_CONSTANT(kPcieLinkCaps2, PCI_EXP_LNKCAP2_SLS_5_0GB),
        FLAGMILL_HEADER_CONSTANT(kPcieLinkCaps2, PCI_EXP_LNKCAP2_SLS_8_0GB),
        FLAGMILL_HEADER_CONSTANT(kPcieLinkCaps2, PCI_EXP_LNKCAP2_SLS_16_0GB),
        FLAGMILL_HEADER_CONSTANT(kPcieLinkCaps2, PCI_EXP_LNKCAP2_SLS_32_0GB),
        FLAGMILL_HEADER_CONSTANT(kPcieLinkCaps2, PCI_EXP_LNKCAP2_SLS_64_0GB),
        FLAGMILL_HEADER_CONSTANT(kPcieLinkCaps2, PCI_EXP_LNKCAP2_CROSSLINK),

        FLAGMILL_HEADER_VALUE(kPcieLinkControl2, PCI_EXP_LNKCTL2_TLS),
        FLAGMILL_HEADER_VALUE(kPcieLinkControl2, PCI_EXP_LNKCTL2_TLS_2_5GT),
        FLAGMILL_HEADER_VALUE(kPcieLinkControl2, PCI_EXP_LNKCTL2_TLS_5_0GT),
        FLAGMILL_HEADER_VALUE(kPcieLinkControl2, PCI_EXP_LNKCTL2_TLS_8_0GT),
        FLAGMILL_HEADER_VALUE(kPcieLinkControl2, PCI_EXP_LNKCTL2_TLS_16_0GT),
        FLAGMILL_HEADER_VALUE(kPcieLinkControl2, PCI_EXP_LNKCTL2_TLS_32_0GT),
        FLAGMILL_HEADER_VALUE(kPcieLinkControl2, PCI_EXP_LNKCTL2_TLS_64_0GT),
        FLAGMILL_HEADER_CONSTANT(kPcieLinkControl2, PCI_EXP_LNKCTL2_ENTER_COMP),
        FLAGMILL_HEADER_CONSTANT(kPcieLinkControl2, PCI_EXP_LNKCTL2_HASD),
        FLAGMILL_HEADER_VALUE(kPcieLinkControl2, PCI_EXP_LNKCTL2_TX_MARGIN),

        FLAGMILL_HEADER_CONSTANT(kPcieSlotCaps, PCI_EXP_SLTCAP_ABP),
        FLAGMILL_HEADER_CONSTANT(kPcieSlotCaps, PCI_EXP_SLTCAP_PCP),
        FLAGMILL_HEADER_CONSTANT(kPcieSlotCaps, PCI_EXP_SLTCAP_MRLSP),
        FLAGMILL_HEADER_CONSTANT(kPcieSlotCaps, PCI_EXP_SLTCAP_AIP),
        FLAGMILL_HEADER_CONSTANT(kPcieSlotCaps, PCI_EXP_SLTCAP_PIP),
        FLAGMILL_HEADER_CONSTANT(kPcieSlotCaps, PCI_EXP_SLTCAP_HPS),
        FLAGMILL_HEADER_CONSTANT(kPcieSlotCaps, PCI_EXP_SLTCAP_HPC),
        FLAGMILL_HEADER_VALUE(kPcieSlotCaps, PCI_EXP_SLTCAP_SPLV),
        FLAGMILL_HEADER_VALUE(kPcieSlotCaps, PCI_EXP_SLTCAP_SPLS),
        FLAGMILL_HEADER_CONSTANT(kPcieSlotCaps, PCI_EXP_SLTCAP_EIP),
        FLAGMILL_HEADER_CONSTANT(kPcieSlotCaps, PCI_EXP_SLTCAP_NCCS),
        FLAGMILL_HEADER_VALUE(kPcieSlotCaps, PCI_EXP_SLTCAP_PSN),

        FLAGMILL_HEADER_CONSTANT(kPcieSlotControl, PCI_EXP_SLTCTL_ABPE),
        FLAGMILL_HEADER_CONSTANT(kPcieSlotControl, PCI_EXP_SLTCTL_PFDE),
        FLAGMILL_HEADER_CONSTANT(kPcieSlotControl, PCI_EXP_SLTCTL_MRLSCE),
        FLAGMILL_HEADER_CONSTANT(kPcieSlotControl, PCI_EXP_SLTCTL_PDCE),
        FLAGMILL_HEADER_CONSTANT(kPcieSlotControl, PCI_EXP_SLTCTL_CCIE),
        FLAGMILL_HEADER_CONSTANT(kPcieSlotControl, PCI_EXP_SLTCTL_HPIE),
        FLAGMILL_HEADER_VALUE(kPcieSlotControl, PCI_EXP_SLTCTL_AIC),
        FLAGMILL_HEADER_VALUE(kPcieSlotControl, PCI_EXP_SLTCTL_ATTN_IND_ON),
        FLAGMILL_HEADER_VALUE(kPcieSlotControl, PCI_EXP_SLTCTL_ATTN_IND_BLINK),
        FLAGMILL_HEADER_VALUE(kPcieSlotControl, PCI_EXP_SLTCTL_ATTN_IND_OFF),
        FLAGMILL_HEADER_VALUE(kPcieSlotControl, PCI_EXP_SLTCTL_PIC),
        FLAGMILL_HEADER_VALUE(kPcieSlotControl, PCI_EXP_SLTCTL_PWR_IND_ON),
        FLAGMILL_HEADER_VALUE(kPcieSlotControl, PCI_EXP_SLTCTL_PWR_IND_BLINK),
        FLAGMILL_HEADER_VALUE(kPcieSlotControl, PCI_EXP_SLTCTL_PWR_IND_OFF),
        FLAGMILL_HEADER_VALUE(kPcieSlotControl, PCI_EXP_SLTCTL_PCC),
        FLAGMILL_HEADER_VALUE(kPcieSlotControl, PCI_EXP_SLTCTL_PWR_ON),
        FLAGMILL_HEADER_VALUE(kPcieSlotControl, PCI_EXP_SLTCTL_PWR_OFF),
        FLAGMILL_HEADER_CONSTANT(kPcieSlotControl, PCI_EXP_SLTCTL_EIC),
        FLAGMILL_HEADER_CONSTANT(kPcieSlotControl, PCI_EXP_SLTCTL_DLLSCE),
        FLAGMILL_HEADER_CONSTANT(kPcieSlotControl, PCI_EXP_SLTCTL_ASPL_DISABLE),
        FLAGMILL_HEADER_CONSTANT(kPcieSlotControl, PCI_EXP_SLTCTL_IBPD_DISABLE),

        FLAGMILL_HEADER_CONSTANT(kPcieRootControl, PCI_EXP_RTCTL_SECEE),
        FLAGMILL_HEADER_CONSTANT(kPcieRootControl, PCI_EXP_RTCTL_SENFEE),
        FLAGMILL_HEADER_CONSTANT(kPcieRootControl, PCI_EXP_RTCTL_SEFEE),
        FLAGMILL_HEADER_CONSTANT(kPcieRootControl, PCI_EXP_RTCTL_PMEIE),
        FLAGMILL_HEADER_CONSTANT(kPcieRootControl, PCI_EXP_RTCTL_CRSSVE),

        FLAGMILL_HEADER_CONSTANT(kPcieRootStatus, PCI_EXP_RTSTA_PME),
        FLAGMILL_HEADER_CONSTANT(kPcieRootStatus, PCI_EXP_RTSTA_PENDING),

        FLAGMILL_HEADER_CONSTANT(kAerCapabilities, PCI_ERR_CAP_ECRC_GENC),
        FLAGMILL_HEADER_CONSTANT(kAerCapabilities, PCI_ERR_CAP_ECRC_GENE),
        FLAGMILL_HEADER_CONSTANT(kAerCapabilities, PCI_ERR_CAP_ECRC_CHKC),
        FLAGMILL_HEADER_CONSTANT(kAerCapabilities, PCI_ERR_CAP_ECRC_CHKE),

        FLAGMILL_HEADER_CONSTANT(kAerRootCommand, PCI_ERR_ROOT_CMD_COR_EN),
        FLAGMILL_HEADER_CONSTANT(kAerRootCommand, PCI_ERR_ROOT_CMD_NONFATAL_EN),
        FLAGMILL_HEADER_CONSTANT(kAerRootCommand, PCI_ERR_ROOT_CMD_FATAL_EN),

        FLAGMILL_HEADER_CONSTANT(kAerRootStatus, PCI_ERR_ROOT_COR_RCV),
        FLAGMILL_HEADER_CONSTANT(kAerRootStatus, PCI_ERR_ROOT_MULTI_COR_RCV),
        FLAGMILL_HEADER_CONSTANT(kAerRootStatus, PCI_ERR_ROOT_UNCOR_RCV),
        FLAGMILL_HEADER_CONSTANT(kAerRootStatus, PCI_ERR_ROOT_MULTI_UNCOR_RCV),
        FLAGMILL_HEADER_CONSTANT(kAerRootStatus, PCI_ERR_ROOT_FIRST_FATAL),
        FLAGMILL_HEADER_CONSTANT(kAerRootStatus, PCI_ERR_ROOT_NONFATAL_RCV),
        FLAGMILL_HEADER_CONSTANT(kAerRootStatus, PCI_ERR_ROOT_FATAL_RCV),
        FLAGMILL_HEADER_VALUE(kAerRootStatus, PCI_ERR_ROOT_AER_IRQ),

        FLAGMILL_HEADER_CONSTANT(kAcsCapAndControl, PCI_ACS_SV),
        FLAGMILL_HEADER_CONSTANT(kAcsCapAndControl, PCI_ACS_TB),
        FLAGMILL_HEADER_CONSTANT(kAcsCapAndControl, PCI_ACS_RR),
        FLAGMILL_HEADER_CONSTANT(kAcsCapAndControl, PCI_ACS_CR),
        FLAGMILL_HEADER_CONSTANT(kAcsCapAndControl, PCI_ACS_UF),
        FLAGMILL_HEADER_CONSTANT(kAcsCapAndControl, PCI_ACS_EC),
        FLAGMILL_HEADER_CONSTANT(kAcsCapAndControl, PCI_ACS_DT),

        FLAGMILL_HEADER_CONSTANT(kSrIovControl, PCI_SRIOV_CTRL_VFE),
        FLAGMILL_HEADER_CONSTANT(kSrIovControl, PCI_SRIOV_CTRL_VFM),
        FLAGMILL_HEADER_CONSTANT(kSrIovControl, PCI_SRIOV_CTRL_INTR),
        FLAGMILL_HEADER_CONSTANT(kSrIovControl, PCI_SRIOV_CTRL_MSE),
        FLAGMILL_HEADER_CONSTANT(kSrIovControl, PCI_SRIOV_CTRL_ARI),

        FLAGMILL_HEADER_CONSTANT(kPasidCapAndControl, PCI_PASID_CTRL_ENABLE),
        FLAGMILL_HEADER_CONSTANT(kPasidCapAndControl, PCI_PASID_CTRL_EXEC),
        FLAGMILL_HEADER_CONSTANT(kPasidCapAndControl, PCI_PASID_CAP_EXEC),
        FLAGMILL_HEADER_CONSTANT(kPasidCapAndControl, PCI_PASID_CTRL_PRIV),
        FLAGMILL_HEADER_CONSTANT(kPasidCapAndControl, PCI_PASID_CAP_PRIV),

        FLAGMILL_HEADER_CONSTANT(kPriStatus, PCI_PRI_STATUS_RF),
        FLAGMILL_HEADER_CONSTANT(kPriStatus, PCI_PRI_STATUS_UPRGI),
        FLAGMILL_HEADER_CONSTANT(kPriStatus, PCI_PRI_STATUS_STOPPED),
        FLAGMILL_HEADER_CONSTANT(kPriStatus, PCI_PRI_STATUS_PASID),

        FLAGMILL_HEADER_VALUE(kDpcControl, PCI_EXP_DPC_CTL_EN_FATAL),
        FLAGMILL_HEADER_VALUE(kDpcControl, PCI_EXP_DPC_CTL_EN_NONFATAL),
        FLAGMILL_HEADER_CONSTANT(kDpcControl, PCI_EXP_DPC_CTL_INT_EN),

        FLAGMILL_HEADER_CONSTANT(kDpcStatus, PCI_EXP_DPC_STATUS_TRIGGER),
        FLAGMILL_HEADER_VALUE(kDpcStatus, PCI_EXP_DPC_STATUS_TRIGGER_RSN),
        FLAGMILL_HEADER_CONSTANT(kDpcStatus, PCI_EXP_DPC_STATUS_INTERRUPT),
        FLAGMILL_HEADER_VALUE(kDpcStatus, PCI_EXP_DPC_STATUS_TRIGGER_RSN_EXT),

        FLAGMILL_HEADER_CONSTANT(kL1SubstatesCaps, PCI_L1SS_CAP_PCIPM_L1_2),
        FLAGMILL_HEADER_CONSTANT(kL1SubstatesCaps, PCI_L1SS_CAP_PCIPM_L1_1),
        FLAGMILL_HEADER_CONSTANT(kL1SubstatesCaps, PCI_L1SS_CAP_ASPM_L1_2),
        FLAGMILL_HEADER_CONSTANT(kL1SubstatesCaps, PCI_L1SS_CAP_ASPM_L1_1),
        FLAGMILL_HEADER_CONSTANT(kL1SubstatesCaps, PCI_L1SS_CAP_L1_PM_SS),
        FLAGMILL_HEADER_VALUE(kL1SubstatesCaps, PCI_L1SS_CAP_CM_RESTORE_TIME),
        FLAGMILL_HEADER_VALUE(kL1SubstatesCaps, PCI_L1SS_CAP_P_PWR_ON_SCALE),
        FLAGMILL_HEADER_VALUE(kL1SubstatesCaps, PCI_L1SS_CAP_P_PWR_ON_VALUE),

        FLAGMILL_HEADER_CONSTANT(kL1SubstatesControl, PCI_L1SS_CTL1_PCIPM_L1_2),
        FLAGMILL_HEADER_CONSTANT(kL1SubstatesControl, PCI_L1SS_CTL1_PCIPM_L1_1),
        FLAGMILL_HEADER_CONSTANT(kL1SubstatesControl, PCI_L1SS_CTL1_ASPM_L1_2),
        FLAGMILL_HEADER_CONSTANT(kL1SubstatesControl, PCI_L1SS_CTL1_ASPM_L1_1),
        FLAGMILL_HEADER_VALUE(kL1SubstatesControl, PCI_L1SS_CTL1_L1_2_MASK),
        FLAGMILL_HEADER_VALUE(kL1SubstatesControl, PCI_L1SS_CTL1_L1SS_MASK),
        FLAGMILL_HEADER_VALUE(kL1SubstatesControl, PCI_L1SS_CTL1_CM_RESTORE_TIME),
    };
}

} // namespace flagmill
