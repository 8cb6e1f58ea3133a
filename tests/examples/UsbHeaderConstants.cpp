// USB: the kernel's <linux/usb/ch9.h> and <linux/usbdevice_fs.h>.
#include <linux/usb/ch9.h>
#include <linux/usbdevice_fs.h>

#include "tests/examples/HeaderConstants.h"

namespace flagmill {

namespace {
constexpr std::string_view kBmrequesttype = "USB:bmRequestType";
constexpr std::string_view kBendpointaddress = "USB:bEndpointAddress";
constexpr std::string_view kEndpointBmattributes = "USB:endpoint bmAttributes";
constexpr std::string_view kConfigBmattributes = "USB:config bmAttributes";
constexpr std::string_view kDeviceStatus = "USB:device status";
constexpr std::string_view kUsbfsUrbFlags = "USB:usbfs URB flags";
constexpr std::string_view kUsbfsCapabilities = "USB:usbfs capabilities";
constexpr std::string_view kUsbfsDisconnectClaim = "USB:usbfs disconnect claim";
} // namespace

std::vector<THeaderConstant> UsbHeaderConstants() {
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
    };
}

} // namespace flagmill
