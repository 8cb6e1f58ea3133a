/*
 * Asks a window to close by sending it a WM_DELETE_WINDOW client message over an X connection
 * opened for that one call. The message names its atoms by number, so both are looked up first on
 * the same connection, and a failure at any step returns false.
 */
#include "tests/e2e/XWindowClose.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <xcb/xcb.h>

namespace flagmill::test {

namespace {

xcb_atom_t InternAtom(xcb_connection_t* connection, const char* name) {
    // The 0 lets the server create a missing atom, so XCB_ATOM_NONE here means the request itself
    // failed.
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

} // namespace

bool SendWindowClose(const std::string& display, unsigned long window) {
    std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection(
        xcb_connect(display.c_str(), nullptr), &xcb_disconnect);
    // xcb_connect returns a non-null object even when it fails, so only this check detects that.
    if (xcb_connection_has_error(connection.get()) != 0) {
        return false;
    }
    const xcb_atom_t protocols = InternAtom(connection.get(), "WM_PROTOCOLS");
    const xcb_atom_t deleteWindow = InternAtom(connection.get(), "WM_DELETE_WINDOW");
    if (protocols == XCB_ATOM_NONE || deleteWindow == XCB_ATOM_NONE) {
        return false;
    }
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    // Format 32 makes the server treat the data as 32-bit values, matching data32 below.
    message.format = 32;
    message.window = static_cast<xcb_window_t>(window);
    message.type = protocols;
    message.data.data32[0] = deleteWindow;
    message.data.data32[1] = XCB_CURRENT_TIME;
    // A checked request, and its answer awaited: a client that hangs up at
    // once, leaving replies unread, can be dropped by the server before the
    // event is delivered.
    const xcb_void_cookie_t sent =
        xcb_send_event_checked(connection.get(), 0, static_cast<xcb_window_t>(window),
                               XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
    std::unique_ptr<xcb_generic_error_t, decltype(&std::free)> error(
        xcb_request_check(connection.get(), sent), &std::free);
    // A null error can also mean the connection broke before the answer came, so the connection is
    // checked too.
    return error == nullptr && xcb_connection_has_error(connection.get()) == 0;
}

} // namespace flagmill::test
