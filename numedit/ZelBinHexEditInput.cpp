// The input rules of TZelBinHexEdit: Qt's key, mouse, focus, menu and input
// method events are turned into calls of the toolkit-free rules, whose
// outcomes are applied here. Every way text gets in is a typed character or
// the paste rule; Qt's own line-edit editing never runs.
#include <algorithm>
#include <functional>

#include <QContextMenuEvent>
#include <QDialog>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>

#include "numedit/FieldKey.h"
#include "numedit/LineEditState.h"
#include "numedit/ZelBinHexEdit.h"
#include "toolkit/Beep.h"
#include "toolkit/ClipboardText.h"

#include "numtext/EditBase.h"
#include "numtext/FocusRules.h"
#include "numtext/KeyRules.h"
#include "numtext/PasteRule.h"
#include "numtext/TypedCharacter.h"

namespace flagmill {

namespace {

// Qt takes the focus away for a menu or a window switch and gives it back
// with these reasons; the field has not been left, so it is no new entry.
bool IsFocusReturn(Qt::FocusReason reason) {
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

constexpr char16_t kUnrepresentable = u'\uFFFD';

// Enter and Escape go to the form first. A dialog takes a plain Enter when it
// has a visible default button (QDialog::keyPressEvent clicks it) and a plain
// Escape, which rejects it. A window that takes them otherwise (the main
// window's Enter filter) does so before the key reaches the field.
bool DialogTakesKey(const QWidget& field, const QKeyEvent& key) {
    const auto* dialog = qobject_cast<const QDialog*>(field.window());
    if (dialog == nullptr || (key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        return false;
    }
    switch (key.key()) {
    case Qt::Key_Escape:
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        const QList<QPushButton*> buttons = dialog->findChildren<QPushButton*>();
        return std::any_of(buttons.cbegin(), buttons.cend(), [](const QPushButton* button) {
            return button->isDefault() && button->isVisible();
        });
    }
    default:
        return false;
    }
}

} // namespace

class TZelBinHexEditInput final {
public:
    static void Type(TZelBinHexEdit& edit, char32_t c) {
        TFieldState state = ReadFieldState(edit);
        const TEditOutcome outcome =
            TypeCharacter(state, Settings(edit), c, TCharOrigin::Typed, KeyPressHook(edit));
        ApplyFieldState(edit, state);
        Finish(edit, outcome);
    }

    static void Paste(TZelBinHexEdit& edit, const QString& pasted) {
        TFieldState state = ReadFieldState(edit);
        const std::uint64_t refused =
            PasteText(state, Settings(edit), pasted.toStdString(), KeyPressHook(edit));
        ApplyFieldState(edit, state);
        Beep(refused);
    }

    static void RunKeyCommand(TZelBinHexEdit& edit, TKeyCommand command, bool shift) {
        switch (command) {
        case TKeyCommand::None:
        case TKeyCommand::Stay:
            break;
        case TKeyCommand::MoveLeft:
            edit.cursorBackward(shift);
            break;
        case TKeyCommand::MoveRight:
            edit.cursorForward(shift);
            break;
        case TKeyCommand::WordLeft:
            edit.cursorWordBackward(shift);
            break;
        case TKeyCommand::WordRight:
            edit.cursorWordForward(shift);
            break;
        case TKeyCommand::Home:
            edit.home(shift);
            break;
        case TKeyCommand::End:
            edit.end(shift);
            break;
        case TKeyCommand::Delete: {
            TFieldState state = ReadFieldState(edit);
            const TEditOutcome outcome = PressDeleteKey(state, Settings(edit), shift);
            ApplyFieldState(edit, state);
            Finish(edit, outcome);
            break;
        }
        case TKeyCommand::Copy:
            Copy(edit);
            break;
        case TKeyCommand::PasteRequest:
            Paste(edit, ClipboardText());
            break;
        }
    }

    static void Release(TZelBinHexEdit& edit) {
        TFieldState state = ReadFieldState(edit);
        ApplyReleaseRule(state, Settings(edit));
        ApplyFieldState(edit, state);
    }

    static void EnterFocus(TZelBinHexEdit& edit, bool byLeftPress) {
        Select(edit, FocusEntryRule(edit.clickSelect_, byLeftPress, edit.AutoSelect()));
    }

    static void ClickSelect(TZelBinHexEdit& edit, bool leftButtonInvolved) {
        Select(edit, ClickSelectRule(edit.clickSelect_, leftButtonInvolved, edit.AutoSelect()));
    }

    // The edit base's menu without Undo and Redo; Cut and Delete remove the
    // selection as the edit base does, Paste is the paste rule.
    static void ShowContextMenu(TZelBinHexEdit& edit, const QPoint& globalPos) {
        QMenu menu(&edit);
        menu.setObjectName(QStringLiteral("fieldContextMenu"));
        const bool selected = edit.hasSelectedText();
        const bool writable = !edit.isReadOnly();
        AddAction(menu, QStringLiteral("actionCut"), TZelBinHexEdit::tr("Cu&t\tCtrl+X"),
                  selected && writable, [&edit] { Cut(edit); });
        AddAction(menu, QStringLiteral("actionCopy"), TZelBinHexEdit::tr("&Copy\tCtrl+C"), selected,
                  [&edit] { Copy(edit); });
        AddAction(menu, QStringLiteral("actionPaste"), TZelBinHexEdit::tr("&Paste\tCtrl+V"),
                  writable && ClipboardHasText(), [&edit] { Paste(edit, ClipboardText()); });
        AddAction(menu, QStringLiteral("actionDelete"), TZelBinHexEdit::tr("&Delete"),
                  selected && writable, [&edit] { RemoveSelectedText(edit); });
        menu.addSeparator();
        AddAction(menu, QStringLiteral("actionSelectAll"), TZelBinHexEdit::tr("Select &All"),
                  !edit.text().isEmpty(), [&edit] { edit.selectAll(); });
        menu.exec(globalPos);
    }

private:
    static TInputSettings Settings(const TZelBinHexEdit& edit) {
        return {edit.base_, edit.binLength_, edit.hexLength_, edit.isReadOnly()};
    }

    // The OnKeyPress handler sees the field as the rules have left it so far
    // (a paste is applied character by character only while one is set), and
    // what it changes in the field counts for the rest of the path.
    static TKeyPressHook KeyPressHook(TZelBinHexEdit& edit) {
        if (!edit.onKeyPress_) {
            return {};
        }
        return [&edit](TFieldState& state, char32_t& c) {
            ApplyFieldState(edit, state);
            const char16_t offered = c <= 0xFFFF ? static_cast<char16_t>(c) : kUnrepresentable;
            char16_t key = offered;
            edit.RaiseKeyPress(key);
            if (key != offered) {
                c = key;
            }
            state = ReadFieldState(edit);
        };
    }

    static void Finish(TZelBinHexEdit& edit, const TEditOutcome& outcome) {
        if (outcome.beep) {
            Beep();
        }
        switch (outcome.clipboard) {
        case TClipboardAction::None:
            break;
        case TClipboardAction::Write:
            SetClipboardText(QString::fromStdString(outcome.clipboardText));
            break;
        case TClipboardAction::Paste:
            Paste(edit, ClipboardText());
            break;
        }
    }

    static void Select(TZelBinHexEdit& edit, const TSelectAllDecision& decision) {
        edit.clickSelect_ = decision.clickSelect;
        if (decision.selectAll) {
            edit.selectAll();
        }
    }

    static void Copy(TZelBinHexEdit& edit) {
        if (edit.hasSelectedText()) {
            SetClipboardText(edit.selectedText());
        }
    }

    static void Cut(TZelBinHexEdit& edit) {
        Copy(edit);
        RemoveSelectedText(edit);
    }

    static void RemoveSelectedText(TZelBinHexEdit& edit) {
        TFieldState state = ReadFieldState(edit);
        RemoveSelection(state);
        ApplyFieldState(edit, state);
    }

    static void AddAction(QMenu& menu, const QString& name, const QString& text, bool enabled,
                          const std::function<void()>& run) {
        QAction* action = menu.addAction(text);
        action->setObjectName(name);
        action->setEnabled(enabled);
        QObject::connect(action, &QAction::triggered, &menu, run);
    }
};

bool TZelBinHexEdit::event(QEvent* e) {
    if (e->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(e);
        key->setAccepted(InterpretKey(key->key(), key->modifiers(), key->text()).claimed);
        return true;
    }
    if (e->type() == QEvent::FocusOut && !IsFocusReturn(static_cast<QFocusEvent*>(e)->reason())) {
        if (!focusEntered_) {
            // The field the focus left took it back before it arrived here
            // (its exit check): never entered, this field is not left either.
            return true;
        }
        focusEntered_ = false;
    }
    return QLineEdit::event(e);
}

void TZelBinHexEdit::keyPressEvent(QKeyEvent* e) {
    // Left unaccepted, the key goes on to the dialog; the field never sees it.
    if (DialogTakesKey(*this, *e)) {
        e->ignore();
        return;
    }
    // The characters come from the key as pressed; OnKeyDown may change or
    // clear the key, which then decides what the press itself does.
    const TFieldKey pressed = InterpretKey(e->key(), e->modifiers(), e->text());
    int key = e->key();
    RaiseKeyDown(key, e->modifiers());
    clickSelect_ = false;
    const TFieldKey handled = key == e->key() ? pressed : InterpretKey(key, e->modifiers(), {});
    TZelBinHexEditInput::RunKeyCommand(*this, handled.command, handled.shift);
    for (const char32_t c : pressed.typed) {
        TZelBinHexEditInput::Type(*this, c);
    }
    e->setAccepted(handled.command != TKeyCommand::None || !pressed.typed.empty());
}

void TZelBinHexEdit::keyReleaseEvent(QKeyEvent* e) {
    QLineEdit::keyReleaseEvent(e);
    // A held key repeats its press, but is released once.
    if (e->isAutoRepeat()) {
        return;
    }
    int key = e->key();
    RaiseKeyUp(key, e->modifiers());
    TZelBinHexEditInput::Release(*this);
}

void TZelBinHexEdit::focusInEvent(QFocusEvent* e) {
    // QLineEdit's own select-all on a Tab entry gives way to the focus-entry rule.
    QFocusEvent plain(QEvent::FocusIn, e->reason() == Qt::MouseFocusReason ? Qt::MouseFocusReason
                                                                           : Qt::OtherFocusReason);
    QLineEdit::focusInEvent(&plain);
    if (focusEntered_ && IsFocusReturn(e->reason())) {
        return;
    }
    focusEntered_ = true;
    emit entered();
    TZelBinHexEditInput::EnterFocus(*this,
                                    e->reason() == Qt::MouseFocusReason &&
                                        QGuiApplication::mouseButtons().testFlag(Qt::LeftButton));
}

void TZelBinHexEdit::mousePressEvent(QMouseEvent* e) {
    QLineEdit::mousePressEvent(e);
    emit mouseDown(e->button(), e->modifiers(), e->position().toPoint());
    TZelBinHexEditInput::ClickSelect(*this, e->buttons().testFlag(Qt::LeftButton));
}

void TZelBinHexEdit::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::MiddleButton && HasSelectionClipboard()) {
        // The X selection's middle-click paste is a paste like any other; a
        // read-only field offers none, as its menu offers no Paste.
        if (!isReadOnly()) {
            TZelBinHexEditInput::Paste(*this, ClipboardText(QClipboard::Selection));
        }
        e->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(e);
}

void TZelBinHexEdit::mouseDoubleClickEvent(QMouseEvent* e) {
    QLineEdit::mouseDoubleClickEvent(e);
    emit mouseDown(e->button(), e->modifiers(), e->position().toPoint());
    TZelBinHexEditInput::ClickSelect(*this, e->buttons().testFlag(Qt::LeftButton));
}

void TZelBinHexEdit::contextMenuEvent(QContextMenuEvent* e) {
    TZelBinHexEditInput::ShowContextMenu(*this, e->globalPos());
    e->accept();
}

void TZelBinHexEdit::inputMethodEvent(QInputMethodEvent* e) {
    // A commit is pasted; composition text is not shown, since no character
    // of it may reach the field before the rules have seen it.
    if (!e->commitString().isEmpty()) {
        TZelBinHexEditInput::Paste(*this, e->commitString());
    }
    e->accept();
}

// The field takes no drops: dropped text would get in around the rules.
void TZelBinHexEdit::dragEnterEvent(QDragEnterEvent* e) {
    e->ignore();
}

void TZelBinHexEdit::dragMoveEvent(QDragMoveEvent* e) {
    e->ignore();
}

void TZelBinHexEdit::dropEvent(QDropEvent* e) {
    e->ignore();
}

} // namespace flagmill
