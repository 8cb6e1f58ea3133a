#pragma once
// What a rule leaves for the widget to do besides the new text and selection.

#include <cstdint>
#include <string>

namespace flagmill {

enum class TClipboardAction : std::uint8_t {
    None,
    Write, // copy or cut: clipboardText goes to the clipboard
    Paste, // a paste request: the paste rule runs next with the clipboard's text
};

struct TEditOutcome {
    bool beep = false;
    TClipboardAction clipboard = TClipboardAction::None;
    std::string clipboardText;
};

} // namespace flagmill
