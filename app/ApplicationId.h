#pragma once
// The program's reverse-DNS application id. It names the installed desktop
// entry (<id>.desktop), the icon in the icon theme and the metainfo, and Qt
// hands it to the desktop (Wayland's app id) so that the running window is
// matched with its menu entry and icon.

namespace flagmill {

inline constexpr char kApplicationId[] = "org.flagmill.Flagmill";

} // namespace flagmill
