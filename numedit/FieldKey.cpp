/*
 * Turns one key press into a command, the characters it types and a claimed flag, working from its
 * arguments alone with no state kept between calls. A press with Alt or Meta held is settled
 * first. Otherwise a command is looked up, and then the typed characters are chosen: fixed codes
 * for Backspace, Enter and Escape, a control code with Ctrl, printable text without it. The
 * claimed flag comes last because it depends on both results.
 */
#include "numedit/FieldKey.h"

#include <QList>

#include "numtext/CharCodes.h"

namespace flagmill {

namespace {

constexpr char32_t kCtrlSpace = U' ';
constexpr char32_t kCtrlEnter = 10;

// The control code a key types with Ctrl held; -1 for keys that type nothing then.
std::int32_t ControlCode(int key) {
    // Qt numbers the letter keys consecutively, so the offset from Key_A gives the code: C is 3, V
    // is 22, X is 24.
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        return key - Qt::Key_A + 1;
    }
    switch (key) {
    case Qt::Key_At:
        // Zero is a real code here, which is why failure is -1 and the caller tests for >= 0.
        return 0;
    case Qt::Key_BracketLeft:
        return 27;
    case Qt::Key_Backslash:
        return 28;
    case Qt::Key_BracketRight:
        return 29;
    case Qt::Key_AsciiCircum:
        return 30;
    case Qt::Key_Underscore:
        return 31;
    case Qt::Key_Space:
        return kCtrlSpace;
    case Qt::Key_Backspace:
        return charcode::kDelete;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return kCtrlEnter;
    default:
        return -1;
    }
}

// The fallback looks at the text as delivered, not at what survives the filter, so a text made
// only of control characters types nothing.
std::u32string PrintableCharacters(int key, Qt::KeyboardModifiers modifiers, const QString& text) {
    std::u32string typed;
    for (const char32_t c : text.toUcs4()) {
        if (!charcode::IsControl(c)) {
            typed += c;
        }
    }
    // A synthesized event may carry no text: take a printable key as typed.
    if (text.isEmpty() && key >= Qt::Key_Space && key <= Qt::Key_AsciiTilde) {
        char32_t c = static_cast<char32_t>(key);
        // Qt's letter keys carry the uppercase code: Key_A is 65 and becomes 97 unless Shift is
        // held.
        if (key >= Qt::Key_A && key <= Qt::Key_Z && !(modifiers & Qt::ShiftModifier)) {
            c = c - U'A' + U'a';
        }
        typed += c;
    }
    return typed;
}

TKeyCommand NavigationCommand(int key, bool ctrl) {
    switch (key) {
    case Qt::Key_Left:
        return ctrl ? TKeyCommand::WordLeft : TKeyCommand::MoveLeft;
    case Qt::Key_Right:
        return ctrl ? TKeyCommand::WordRight : TKeyCommand::MoveRight;
    case Qt::Key_Home:
        return TKeyCommand::Home;
    case Qt::Key_End:
        return TKeyCommand::End;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return TKeyCommand::Stay;
    default:
        return TKeyCommand::None;
    }
}

TKeyCommand EditingCommand(int key, bool ctrl, bool shift) {
    if (key == Qt::Key_Delete) {
        return TKeyCommand::Delete;
    }
    // Insert counts only with exactly one of Ctrl and Shift; with both or neither it yields no
    // command.
    if (key == Qt::Key_Insert && ctrl && !shift) {
        return TKeyCommand::Copy;
    }
    if (key == Qt::Key_Insert && shift && !ctrl) {
        return TKeyCommand::PasteRequest;
    }
    return TKeyCommand::None;
}

bool IsFieldsOwnControlKey(int key) {
    return key == Qt::Key_C || key == Qt::Key_V || key == Qt::Key_X || key == Qt::Key_Backspace;
}

} // namespace

TFieldKey InterpretKey(int key, Qt::KeyboardModifiers modifiers, const QString& text) {
    TFieldKey result;
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
    const bool shift = modifiers.testFlag(Qt::ShiftModifier);
    // Alt and Meta combinations belong to menus and the desktop; they type
    // nothing. Delete keeps its rule whatever is held, and otherwise deletes
    // plainly: with Alt or Meta held, Shift does not make it a cut.
    if (modifiers.testFlag(Qt::AltModifier) || modifiers.testFlag(Qt::MetaModifier)) {
        if (key == Qt::Key_Delete) {
            result.command = TKeyCommand::Delete;
            result.claimed = true;
        }
        return result;
    }
    result.shift = shift;
    result.command = EditingCommand(key, ctrl, shift);
    if (result.command == TKeyCommand::None) {
        result.command = NavigationCommand(key, ctrl);
    }
    switch (key) {
    case Qt::Key_Backspace:
        result.typed =
            ctrl ? std::u32string(1, charcode::kDelete) : std::u32string(1, charcode::kBackspace);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        result.typed = std::u32string(1, ctrl ? kCtrlEnter : charcode::kEnter);
        break;
    case Qt::Key_Escape:
        result.typed = std::u32string(1, charcode::kEscape);
        break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    // Delete acts through its command alone; a typed code as well would make one press do two
    // things.
    case Qt::Key_Delete:
        break;
    default:
        if (result.command != TKeyCommand::None) {
            break;
        }
        if (ctrl) {
            const std::int32_t code = ControlCode(key);
            if (code >= 0) {
                result.typed = std::u32string(1, static_cast<char32_t>(code));
            }
        } else {
            result.typed = PrintableCharacters(key, modifiers, text);
        }
        break;
    }
    const bool toForm = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape;
    // With Ctrl held, typing alone claims only the listed keys: Ctrl+C types 3 and is claimed,
    // while Ctrl+A types 1 but stays unclaimed. A plain 5 is claimed, and Enter is held back by
    // toForm although it types a code.
    const bool ownTyping = !result.typed.empty() && (!ctrl || IsFieldsOwnControlKey(key));
    result.claimed = result.command != TKeyCommand::None || (ownTyping && !toForm);
    return result;
}

} // namespace flagmill
