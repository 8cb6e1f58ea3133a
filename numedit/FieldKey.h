#pragma once
// The one place that decides what a key does in a number field, so that the
// offscreen and X platforms (whose own line-edit key bindings differ) behave
// alike. Qt's own editing shortcuts (undo, redo, word deletion, ...) never run.

#include <cstdint>
#include <string>

#include <QString>
#include <Qt>

namespace flagmill {

// What the key press itself does, before any character it types.
enum class TKeyCommand : std::uint8_t {
    None, // not the field's: the key goes on to the parent
    Stay, // the field's, and does nothing (Up, Down, Page Up, Page Down)
    MoveLeft,
    MoveRight,
    WordLeft,
    WordRight,
    Home,
    End,
    Delete,       // the Delete rule, else delete (a selection is cut with Shift)
    Copy,         // Ctrl+Insert
    PasteRequest, // Shift+Insert
};

struct TFieldKey {
    TKeyCommand command = TKeyCommand::None;
    bool shift = false;   // navigation extends the selection; Delete cuts a selection
    std::u32string typed; // the character codes the key types, control codes included
    // Taken ahead of window shortcuts. Tab, Enter and Escape go to the form
    // first; so do Ctrl+letter codes other than copy, paste and cut, which
    // reach the field (and its beep) only when no shortcut takes them.
    bool claimed = false;
};

// Derives the character codes from the key and the modifiers, and uses text
// only for printable characters: platforms disagree on the text of Ctrl
// combinations, Delete and Backspace.
TFieldKey InterpretKey(int key, Qt::KeyboardModifiers modifiers, const QString& text);

} // namespace flagmill
