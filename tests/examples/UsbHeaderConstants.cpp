// USB: the kernel's <linux/usb/ch9.h>, <linux/usb/ch11.h>, <linux/usb/functionfs.h> and
// <linux/usbdevice_fs.h>.
#include <linux/usb/ch11.h>
#include <linux/usb/ch9.h>
#include <linux/usb/functionfs.h>
#include <linux/usbdevice_fs.h>

#include "tests/examples/HeaderConstants.h"

namespace flagmill {

namespace {
// Gathers the constants of USB descriptor fields, hub status words and the kernel's usbfs and
// functionfs interfaces into one vector, each under the section of the field it describes. Many of
// these fields pack small numbers beside single bits, and the macro chosen for an entry follows
// that: VALUE for masks and packed numbers, CONSTANT for single bits, BIT_NUMBER where the header
// gives a bit's position. Some header names appear under two sections, since the same bit has the
// same meaning in both fields.
constexpr std::string_view kBmrequesttype = "USB:bmRequestType";
// Direction in bit 7 and endpoint number in the low four bits: 0x81 is IN endpoint 1. USB_DIR_OUT
// is 0, so OUT shows only as bit 7 being clear.
constexpr std::string_view kBendpointaddress = "USB:bEndpointAddress";
// Three fields of two bits each: transfer type under 0x03, synchronisation under 0x0C, usage under
// 0x30. 0x25 reads as isochronous (1), asynchronous (4) and implicit feedback (0x20).
// USB_ENDPOINT_SYNCTYPE is the mask of the second field, though its name lacks the _MASK ending.
constexpr std::string_view kEndpointBmattributes = "USB:endpoint bmAttributes";
// USB_CONFIG_ATT_ONE is bit 7, which the USB standard requires to be set, so a self-powered
// configuration reads 0xC0 and not 0x40.
constexpr std::string_view kConfigBmattributes = "USB:config bmAttributes";
// The header gives bit positions here, not masks: USB_DEVICE_SELF_POWERED is 0 and
// USB_DEVICE_REMOTE_WAKEUP is 1, so a status of 3 has both.
constexpr std::string_view kDeviceStatus = "USB:device status";
// Set per URB by the program that submits it. The bits have a gap: after
// USBDEVFS_URB_BULK_CONTINUATION, 4, comes USBDEVFS_URB_NO_FSBR, 0x20.
constexpr std::string_view kUsbfsUrbFlags = "USB:usbfs URB flags";
// What the kernel reports it supports, with numbering of its own: zero packet is 0x01 here but
// 0x40 among the URB flags, so the two sections can't be merged.
constexpr std::string_view kUsbfsCapabilities = "USB:usbfs capabilities";
// Tells how the driver name passed along is compared: IF_DRIVER, 1, detaches only that driver, and
// EXCEPT_DRIVER, 2, any driver but that one.
constexpr std::string_view kUsbfsDisconnectClaim = "USB:usbfs disconnect claim";
// Port status of a USB 2.0 hub. The same word reads differently on a SuperSpeed hub: 0x0203 means
// connected, enabled and low speed here, but connected, enabled and powered there.
constexpr std::string_view kHubPortStatus = "USB:hub port status";
// Keeps four low bits of the USB 2.0 layout, the ones in USB_SS_PORT_STAT_MASK (0x1B), and changes
// the rest. Bits 5 to 8 hold the link state as a number: U3 is 0x60 and equals U1 | U2, so these
// states can't be tested bit by bit. Power moves from 0x100 to 0x200, and 0x1C00 masks the speed,
// where 5 Gbps is 0.
constexpr std::string_view kSsHubPortStatus = "USB:SS hub port status";
// One section for both kinds of hub, so 0x20 has two names: USB_PORT_STAT_C_L1 on USB 2.0 and
// USB_PORT_STAT_C_BH_RESET on SuperSpeed.
constexpr std::string_view kHubPortChange = "USB:hub port change";
// Enumerators for the flags word in the header of the descriptors that a program writes to ep0;
// they run from bit 0 to bit 7.
constexpr std::string_view kFunctionfsFlags = "USB:functionfs flags";
} // namespace

// Returns its entries by value, grouped by field. A mask comes ahead of the values it covers
// wherever the header supplies one.
std::vector<THeaderConstant> UsbHeaderConstants() {
    // bmRequestType has three parts: recipient under 0x1F, type under 0x60, direction in bit 7.
    // 0xA1 splits into USB_DIR_IN (0x80), USB_TYPE_CLASS (0x20) and USB_RECIP_INTERFACE (1).
    // Device, standard and OUT are all 0, so zero entries are told apart by field, and
    // USB_TYPE_RESERVED equals its own mask, 0x60.
    return {
        FLAGMILL_HEADER_VALUE(kBmrequesttype, USB_RECIP_MASK),
        FLAGMILL_HEADER_VALUE(kBmrequesttype, USB_RECIP_DEVICE),
        FLAGMILL_HEADER_VALUE(kBmrequesttype, USB_RECIP_INTERFACE),
        FLAGMILL_HEADER_VALUE(kBmrequesttype, USB_RECIP_ENDPOINT),
        FLAGMILL_HEADER_VALUE(kBmrequesttype, USB_RECIP_OTHER),
        FLAGMILL_HEADER_VALUE(kBmrequesttype, USB_RECIP_PORT),
        FLAGMILL_HEADER_VALUE(kBmrequesttype, USB_RECIP_RPIPE),
        FLAGMILL_HEADER_VALUE(kBmrequesttype, USB_TYPE_MASK),
        FLAGMILL_HEADER_VALUE(kBmrequesttype, USB_TYPE_STANDARD),
        FLAGMILL_HEADER_VALUE(kBmrequesttype, USB_TYPE_CLASS),
        FLAGMILL_HEADER_VALUE(kBmrequesttype, USB_TYPE_VENDOR),
        FLAGMILL_HEADER_VALUE(kBmrequesttype, USB_TYPE_RESERVED),
        FLAGMILL_HEADER_VALUE(kBmrequesttype, USB_DIR_OUT),
        FLAGMILL_HEADER_VALUE(kBmrequesttype, USB_DIR_IN),

        FLAGMILL_HEADER_VALUE(kBendpointaddress, USB_ENDPOINT_NUMBER_MASK),
        FLAGMILL_HEADER_VALUE(kBendpointaddress, USB_ENDPOINT_DIR_MASK),
        FLAGMILL_HEADER_VALUE(kBendpointaddress, USB_DIR_OUT),
        FLAGMILL_HEADER_VALUE(kBendpointaddress, USB_DIR_IN),

        FLAGMILL_HEADER_VALUE(kEndpointBmattributes, USB_ENDPOINT_XFERTYPE_MASK),
        FLAGMILL_HEADER_VALUE(kEndpointBmattributes, USB_ENDPOINT_XFER_CONTROL),
        FLAGMILL_HEADER_VALUE(kEndpointBmattributes, USB_ENDPOINT_XFER_ISOC),
        FLAGMILL_HEADER_VALUE(kEndpointBmattributes, USB_ENDPOINT_XFER_BULK),
        FLAGMILL_HEADER_VALUE(kEndpointBmattributes, USB_ENDPOINT_XFER_INT),
        FLAGMILL_HEADER_VALUE(kEndpointBmattributes, USB_ENDPOINT_SYNCTYPE),
        FLAGMILL_HEADER_VALUE(kEndpointBmattributes, USB_ENDPOINT_SYNC_NONE),
        FLAGMILL_HEADER_VALUE(kEndpointBmattributes, USB_ENDPOINT_SYNC_ASYNC),
        FLAGMILL_HEADER_VALUE(kEndpointBmattributes, USB_ENDPOINT_SYNC_ADAPTIVE),
        FLAGMILL_HEADER_VALUE(kEndpointBmattributes, USB_ENDPOINT_SYNC_SYNC),
        FLAGMILL_HEADER_VALUE(kEndpointBmattributes, USB_ENDPOINT_USAGE_MASK),
        FLAGMILL_HEADER_VALUE(kEndpointBmattributes, USB_ENDPOINT_USAGE_DATA),
        FLAGMILL_HEADER_VALUE(kEndpointBmattributes, USB_ENDPOINT_USAGE_FEEDBACK),
        FLAGMILL_HEADER_VALUE(kEndpointBmattributes, USB_ENDPOINT_USAGE_IMPLICIT_FB),

        FLAGMILL_HEADER_CONSTANT(kConfigBmattributes, USB_CONFIG_ATT_BATTERY),
        FLAGMILL_HEADER_CONSTANT(kConfigBmattributes, USB_CONFIG_ATT_WAKEUP),
        FLAGMILL_HEADER_CONSTANT(kConfigBmattributes, USB_CONFIG_ATT_SELFPOWER),
        FLAGMILL_HEADER_CONSTANT(kConfigBmattributes, USB_CONFIG_ATT_ONE),

        FLAGMILL_HEADER_BIT_NUMBER(kDeviceStatus, USB_DEVICE_SELF_POWERED, 0),
        FLAGMILL_HEADER_BIT_NUMBER(kDeviceStatus, USB_DEVICE_REMOTE_WAKEUP, 0),

        FLAGMILL_HEADER_CONSTANT(kUsbfsUrbFlags, USBDEVFS_URB_SHORT_NOT_OK),
        FLAGMILL_HEADER_CONSTANT(kUsbfsUrbFlags, USBDEVFS_URB_ISO_ASAP),
        FLAGMILL_HEADER_CONSTANT(kUsbfsUrbFlags, USBDEVFS_URB_BULK_CONTINUATION),
        FLAGMILL_HEADER_CONSTANT(kUsbfsUrbFlags, USBDEVFS_URB_NO_FSBR),
        FLAGMILL_HEADER_CONSTANT(kUsbfsUrbFlags, USBDEVFS_URB_ZERO_PACKET),
        FLAGMILL_HEADER_CONSTANT(kUsbfsUrbFlags, USBDEVFS_URB_NO_INTERRUPT),

        FLAGMILL_HEADER_CONSTANT(kUsbfsCapabilities, USBDEVFS_CAP_ZERO_PACKET),
        FLAGMILL_HEADER_CONSTANT(kUsbfsCapabilities, USBDEVFS_CAP_BULK_CONTINUATION),
        FLAGMILL_HEADER_CONSTANT(kUsbfsCapabilities, USBDEVFS_CAP_NO_PACKET_SIZE_LIM),
        FLAGMILL_HEADER_CONSTANT(kUsbfsCapabilities, USBDEVFS_CAP_BULK_SCATTER_GATHER),
        FLAGMILL_HEADER_CONSTANT(kUsbfsCapabilities, USBDEVFS_CAP_REAP_AFTER_DISCONNECT),
        FLAGMILL_HEADER_CONSTANT(kUsbfsCapabilities, USBDEVFS_CAP_MMAP),
        FLAGMILL_HEADER_CONSTANT(kUsbfsCapabilities, USBDEVFS_CAP_DROP_PRIVILEGES),
        FLAGMILL_HEADER_CONSTANT(kUsbfsCapabilities, USBDEVFS_CAP_CONNINFO_EX),
        FLAGMILL_HEADER_CONSTANT(kUsbfsCapabilities, USBDEVFS_CAP_SUSPEND),

        FLAGMILL_HEADER_CONSTANT(kUsbfsDisconnectClaim, USBDEVFS_DISCONNECT_CLAIM_IF_DRIVER),
        FLAGMILL_HEADER_CONSTANT(kUsbfsDisconnectClaim, USBDEVFS_DISCONNECT_CLAIM_EXCEPT_DRIVER),

        FLAGMILL_HEADER_CONSTANT(kHubPortStatus, USB_PORT_STAT_CONNECTION),
        FLAGMILL_HEADER_CONSTANT(kHubPortStatus, USB_PORT_STAT_ENABLE),
        FLAGMILL_HEADER_CONSTANT(kHubPortStatus, USB_PORT_STAT_SUSPEND),
        FLAGMILL_HEADER_CONSTANT(kHubPortStatus, USB_PORT_STAT_OVERCURRENT),
        FLAGMILL_HEADER_CONSTANT(kHubPortStatus, USB_PORT_STAT_RESET),
        FLAGMILL_HEADER_CONSTANT(kHubPortStatus, USB_PORT_STAT_L1),
        FLAGMILL_HEADER_CONSTANT(kHubPortStatus, USB_PORT_STAT_POWER),
        FLAGMILL_HEADER_CONSTANT(kHubPortStatus, USB_PORT_STAT_LOW_SPEED),
        FLAGMILL_HEADER_CONSTANT(kHubPortStatus, USB_PORT_STAT_HIGH_SPEED),
        FLAGMILL_HEADER_CONSTANT(kHubPortStatus, USB_PORT_STAT_TEST),
        FLAGMILL_HEADER_CONSTANT(kHubPortStatus, USB_PORT_STAT_INDICATOR),

        FLAGMILL_HEADER_CONSTANT(kSsHubPortStatus, USB_PORT_STAT_CONNECTION),
        FLAGMILL_HEADER_CONSTANT(kSsHubPortStatus, USB_PORT_STAT_ENABLE),
        FLAGMILL_HEADER_CONSTANT(kSsHubPortStatus, USB_PORT_STAT_OVERCURRENT),
        FLAGMILL_HEADER_CONSTANT(kSsHubPortStatus, USB_PORT_STAT_RESET),
        FLAGMILL_HEADER_VALUE(kSsHubPortStatus, USB_SS_PORT_STAT_MASK),
        FLAGMILL_HEADER_VALUE(kSsHubPortStatus, USB_PORT_STAT_LINK_STATE),
        FLAGMILL_HEADER_VALUE(kSsHubPortStatus, USB_SS_PORT_LS_U0),
        FLAGMILL_HEADER_VALUE(kSsHubPortStatus, USB_SS_PORT_LS_U1),
        FLAGMILL_HEADER_VALUE(kSsHubPortStatus, USB_SS_PORT_LS_U2),
        FLAGMILL_HEADER_VALUE(kSsHubPortStatus, USB_SS_PORT_LS_U3),
        FLAGMILL_HEADER_VALUE(kSsHubPortStatus, USB_SS_PORT_LS_SS_DISABLED),
        FLAGMILL_HEADER_VALUE(kSsHubPortStatus, USB_SS_PORT_LS_RX_DETECT),
        FLAGMILL_HEADER_VALUE(kSsHubPortStatus, USB_SS_PORT_LS_SS_INACTIVE),
        FLAGMILL_HEADER_VALUE(kSsHubPortStatus, USB_SS_PORT_LS_POLLING),
        FLAGMILL_HEADER_VALUE(kSsHubPortStatus, USB_SS_PORT_LS_RECOVERY),
        FLAGMILL_HEADER_VALUE(kSsHubPortStatus, USB_SS_PORT_LS_HOT_RESET),
        FLAGMILL_HEADER_VALUE(kSsHubPortStatus, USB_SS_PORT_LS_COMP_MOD),
        FLAGMILL_HEADER_VALUE(kSsHubPortStatus, USB_SS_PORT_LS_LOOPBACK),
        FLAGMILL_HEADER_CONSTANT(kSsHubPortStatus, USB_SS_PORT_STAT_POWER),
        FLAGMILL_HEADER_VALUE(kSsHubPortStatus, USB_SS_PORT_STAT_SPEED),
        FLAGMILL_HEADER_VALUE(kSsHubPortStatus, USB_PORT_STAT_SPEED_5GBPS),

        FLAGMILL_HEADER_CONSTANT(kHubPortChange, USB_PORT_STAT_C_CONNECTION),
        FLAGMILL_HEADER_CONSTANT(kHubPortChange, USB_PORT_STAT_C_ENABLE),
        FLAGMILL_HEADER_CONSTANT(kHubPortChange, USB_PORT_STAT_C_SUSPEND),
        FLAGMILL_HEADER_CONSTANT(kHubPortChange, USB_PORT_STAT_C_OVERCURRENT),
        FLAGMILL_HEADER_CONSTANT(kHubPortChange, USB_PORT_STAT_C_RESET),
        FLAGMILL_HEADER_CONSTANT(kHubPortChange, USB_PORT_STAT_C_L1),
        FLAGMILL_HEADER_CONSTANT(kHubPortChange, USB_PORT_STAT_C_BH_RESET),
        FLAGMILL_HEADER_CONSTANT(kHubPortChange, USB_PORT_STAT_C_LINK_STATE),
        FLAGMILL_HEADER_CONSTANT(kHubPortChange, USB_PORT_STAT_C_CONFIG_ERROR),

        FLAGMILL_HEADER_CONSTANT(kFunctionfsFlags, FUNCTIONFS_HAS_FS_DESC),
        FLAGMILL_HEADER_CONSTANT(kFunctionfsFlags, FUNCTIONFS_HAS_HS_DESC),
        FLAGMILL_HEADER_CONSTANT(kFunctionfsFlags, FUNCTIONFS_HAS_SS_DESC),
        FLAGMILL_HEADER_CONSTANT(kFunctionfsFlags, FUNCTIONFS_HAS_MS_OS_DESC),
        FLAGMILL_HEADER_CONSTANT(kFunctionfsFlags, FUNCTIONFS_VIRTUAL_ADDR),
        FLAGMILL_HEADER_CONSTANT(kFunctionfsFlags, FUNCTIONFS_EVENTFD),
        FLAGMILL_HEADER_CONSTANT(kFunctionfsFlags, FUNCTIONFS_ALL_CTRL_RECIP),
        FLAGMILL_HEADER_CONSTANT(kFunctionfsFlags, FUNCTIONFS_CONFIG0_SETUP),
    };
}

} // namespace flagmill
