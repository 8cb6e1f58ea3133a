// Value model and appearance of TZelBinHexEdit; the input rules are in
// ZelBinHexEditInput.cpp.
#include "numedit/ZelBinHexEdit.h"

#include <QFocusEvent>
#include <QPalette>

#include "toolkit/Beep.h"

namespace flagmill {

namespace {

const QString kVersion = QStringLiteral("8.00.00.00");
constexpr int kInitialWidth = 100;

bool IsAscii(const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() > 0x7F) {
            return false;
        }
    }
    return true;
}

// Decimal and hex syntax is pure ASCII, so any other character makes the text
// fail to convert; the message still names the text as shown.
std::int64_t ParseFieldText(const QString& text) {
    if (!IsAscii(text)) {
        throw EConvertError(text.toStdString());
    }
    return ParseInt64(text.toStdString());
}

bool IsJustification(TZelBinHexEdit::TAlignment alignment) {
    switch (alignment) {
    case TZelBinHexEdit::taLeftJustify:
    case TZelBinHexEdit::taRightJustify:
    case TZelBinHexEdit::taCenter:
        return true;
    }
    return false;
}

Qt::Alignment ShownAlignment(TZelBinHexEdit::TAlignment alignment) {
    switch (alignment) {
    case TZelBinHexEdit::taLeftJustify:
        break;
    case TZelBinHexEdit::taRightJustify:
        return Qt::AlignRight | Qt::AlignVCenter;
    case TZelBinHexEdit::taCenter:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

} // namespace

TZelBinHexEdit::TZelBinHexEdit(QWidget* parent) : QLineEdit(parent) {
    resize(kInitialWidth, sizeHint().height());
    QLineEdit::setAlignment(ShownAlignment(alignment_));
    SetAsInteger(0);
    ReplaceText(QString::fromStdString(FormatInBase(0, base_, hexLength_)));
    setEnabled(true);
    // Color and DisabledColor start as the system colours clWindow and clBtnFace.
    ShowBackground();
}

void TZelBinHexEdit::BeginLoading() {
    loading_ = true;
}

void TZelBinHexEdit::EndLoading() {
    loading_ = false;
    // A form read from storage has its parent already; it follows the
    // parent's colour once its own settings are in.
    FollowParentColor();
}

bool TZelBinHexEdit::IsLoading() const {
    return loading_;
}

void TZelBinHexEdit::SetDesigning(bool designing) {
    designing_ = designing;
}

bool TZelBinHexEdit::IsDesigning() const {
    return designing_;
}

qint64 TZelBinHexEdit::AsInteger() const {
    if (base_ == TBaseFormat::Binary) {
        return BinTextToInt64(text().toStdString());
    }
    return ParseFieldText(text());
}

void TZelBinHexEdit::SetAsInteger(qint64 value) {
    if (designing_ && HasRange()) {
        if (value > maxValue_) {
            ReactToOutOfRange();
        }
        if (value < minValue_) {
            ReactToOutOfRange();
        }
    }
    ReplaceText(QString::fromStdString(FormatInBase(value, base_, hexLength_)));
}

QString TZelBinHexEdit::AsBin() const {
    return QString::fromStdString(Int64ToBinText(AsInteger()));
}

void TZelBinHexEdit::SetAsBin(const QString& text) {
    const qint64 value = BinTextToInt64(text.toStdString());
    if (value != AsInteger()) {
        SetAsInteger(value);
    }
}

QString TZelBinHexEdit::AsHex() const {
    return QLatin1Char('$') + QString::fromStdString(FormatHex(AsInteger(), hexLength_));
}

void TZelBinHexEdit::SetAsHex(const QString& text) {
    const QString prefixed = text.startsWith(QLatin1Char('$')) ? text : QLatin1Char('$') + text;
    const qint64 current = AsInteger();
    const qint64 value = ParseFieldText(prefixed);
    if (value != current) {
        SetAsInteger(value);
    }
}

TBaseFormat TZelBinHexEdit::BaseFormat() const {
    return base_;
}

void TZelBinHexEdit::SetBaseFormat(TBaseFormat base) {
    if (base == base_) {
        return;
    }
    const qint64 value = AsInteger(); // a failed read keeps the old base
    base_ = base;
    ReplaceText(QString::fromStdString(FormatInBase(value, base_, hexLength_)));
}

TZelBinHexEdit::BaseFormatValue TZelBinHexEdit::BaseFormatForProperty() const {
    return static_cast<BaseFormatValue>(base_);
}

void TZelBinHexEdit::SetBaseFormatFromProperty(BaseFormatValue base) {
    SetBaseFormat(static_cast<TBaseFormat>(base));
}

qint32 TZelBinHexEdit::BinLength() const {
    return binLength_;
}

void TZelBinHexEdit::SetBinLength(qint32 length) {
    binLength_ = length;
}

qint32 TZelBinHexEdit::HexLength() const {
    return hexLength_;
}

void TZelBinHexEdit::SetHexLength(qint32 length) {
    hexLength_ = length;
}

qint64 TZelBinHexEdit::MinValue() const {
    return minValue_;
}

// Bounds that would cross are ignored, so the order of writes matters: a range
// above zero needs MaxValue first, one below zero MinValue first.
void TZelBinHexEdit::SetMinValue(qint64 bound) {
    if (bound == minValue_ || bound > maxValue_) {
        return;
    }
    minValue_ = bound;
    if (!HasRange()) {
        return;
    }
    if (AsInteger() < bound) {
        ReactToOutOfRange();
    }
}

qint64 TZelBinHexEdit::MaxValue() const {
    return maxValue_;
}

void TZelBinHexEdit::SetMaxValue(qint64 bound) {
    if (bound == maxValue_ || bound < minValue_) {
        return;
    }
    maxValue_ = bound;
    if (!HasRange()) {
        return;
    }
    if (AsInteger() > bound) {
        ReactToOutOfRange();
    }
}

TZelBinHexEdit::TAlignment TZelBinHexEdit::Alignment() const {
    return alignment_;
}

// The property system passes any integer through, setProperty("Alignment", 7)
// included.
void TZelBinHexEdit::SetAlignment(TAlignment alignment) {
    if (alignment == alignment_ || !IsJustification(alignment)) {
        return;
    }
    alignment_ = alignment;
    // QLineEdit keeps text and selection across an alignment change.
    QLineEdit::setAlignment(ShownAlignment(alignment_));
}

// The field's palette leaves the enabled Base role to the application and
// the parent while Color is clWindow, so it holds the system colour.
QColor TZelBinHexEdit::Color() const {
    return color_.value_or(palette().color(QPalette::Active, QPalette::Base));
}

// A QColor cannot name a system colour: writing the colour that clWindow
// stands for at the moment is an equal value, and keeps clWindow.
void TZelBinHexEdit::SetColor(const QColor& color) {
    if (color == Color()) {
        return;
    }
    color_ = color;
    ShowBackground();
    if (parentWidget() != nullptr && ParentBackground() != color) {
        parentColor_ = false;
    }
}

// The field never sets the Button role itself.
QColor TZelBinHexEdit::DisabledColor() const {
    return disabledColor_.value_or(palette().color(QPalette::Active, QPalette::Button));
}

void TZelBinHexEdit::SetDisabledColor(const QColor& color) {
    if (color == DisabledColor()) {
        return;
    }
    disabledColor_ = color;
    ShowBackground();
}

bool TZelBinHexEdit::ParentColor() const {
    return parentColor_;
}

void TZelBinHexEdit::SetParentColor(bool parentColor) {
    if (parentColor == parentColor_) {
        return;
    }
    parentColor_ = parentColor;
    if (parentColor_ && parentWidget() != nullptr) {
        color_ = ParentBackground();
    }
    ShowBackground();
}

bool TZelBinHexEdit::AutoSelect() const {
    return autoSelect_;
}

void TZelBinHexEdit::SetAutoSelect(bool autoSelect) {
    autoSelect_ = autoSelect;
}

QString TZelBinHexEdit::Version() const {
    return kVersion;
}

void TZelBinHexEdit::SetVersion(const QString& /*version*/) {}

void TZelBinHexEdit::SetOnInvalidEntry(InvalidEntryHandler handler) {
    onInvalidEntry_ = std::move(handler);
}

void TZelBinHexEdit::SetOnKeyDown(KeyHandler handler) {
    onKeyDown_ = std::move(handler);
}

void TZelBinHexEdit::SetOnKeyPress(KeyPressHandler handler) {
    onKeyPress_ = std::move(handler);
}

void TZelBinHexEdit::SetOnKeyUp(KeyHandler handler) {
    onKeyUp_ = std::move(handler);
}

void TZelBinHexEdit::RaiseKeyDown(int& key, Qt::KeyboardModifiers modifiers) {
    if (onKeyDown_) {
        onKeyDown_(*this, key, modifiers);
    }
}

void TZelBinHexEdit::RaiseKeyPress(char16_t& key) {
    if (onKeyPress_) {
        onKeyPress_(*this, key);
    }
}

void TZelBinHexEdit::RaiseKeyUp(int& key, Qt::KeyboardModifiers modifiers) {
    if (onKeyUp_) {
        onKeyUp_(*this, key, modifiers);
    }
}

void TZelBinHexEdit::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    // Opening a menu or switching windows leaves the focus where it was.
    if (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason) {
        return;
    }
    emit exited();
    RunExitCheck();
}

void TZelBinHexEdit::changeEvent(QEvent* e) {
    QLineEdit::changeEvent(e);
    switch (e->type()) {
    case QEvent::EnabledChange:
        ShowBackground();
        break;
    case QEvent::ParentChange:
        if (parentWidget() != nullptr) {
            FollowParentColor();
        }
        break;
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
        // A changed parent, application palette or style: the parent's colour
        // and the system colours are resolved again. Our own palette writes
        // come here too, and change nothing of what they are resolved from.
        if (!showingBackground_) {
            FollowParentColor();
        }
        break;
    default:
        break;
    }
}

// Only when both bounds are set: a range with one bound at 0 is enforced by
// the bound writes alone.
void TZelBinHexEdit::RunExitCheck() {
    if (minValue_ == 0 || maxValue_ == 0) {
        return;
    }
    if (AsInteger() < minValue_) {
        ReactToOutOfRange();
        return;
    }
    if (AsInteger() > maxValue_) {
        ReactToOutOfRange();
    }
}

void TZelBinHexEdit::ReactToOutOfRange() {
    if (loading_) {
        return;
    }
    if (onInvalidEntry_) {
        onInvalidEntry_(*this);
        return;
    }
    if (AsInteger() < minValue_) {
        SetAsInteger(minValue_);
    } else if (AsInteger() > maxValue_) {
        SetAsInteger(maxValue_);
    }
    Beep();
    if (isVisible() && isEnabled() && !designing_) {
        setFocus();
    }
}

bool TZelBinHexEdit::HasRange() const {
    return minValue_ != 0 || maxValue_ != 0;
}

// An equal text is left alone so that no textChanged is raised.
void TZelBinHexEdit::ReplaceText(const QString& text) {
    if (text != this->text()) {
        setText(text);
    }
}

QColor TZelBinHexEdit::ParentBackground() const {
    const QWidget* parent = parentWidget();
    return parent->palette().color(parent->backgroundRole());
}

// Qt picks the palette group by the enabled state, so writing both colours
// keeps the shown background right across every enabled change. The palette
// is rebuilt from the roles set on the field, its Base roles left out: while
// Color is clWindow, the enabled Base role stays unset and so follows the
// application and the parent by itself. The disabled Base always holds a
// colour, so it is resolved again on every change of what it comes from.
void TZelBinHexEdit::ShowBackground() {
    const QPalette current = palette();
    QPalette shown;
    for (int group = 0; group < QPalette::NColorGroups; ++group) {
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto colorGroup = static_cast<QPalette::ColorGroup>(group);
            const auto colorRole = static_cast<QPalette::ColorRole>(role);
            if (colorRole != QPalette::Base && current.isBrushSet(colorGroup, colorRole)) {
                shown.setBrush(colorGroup, colorRole, current.brush(colorGroup, colorRole));
            }
        }
    }
    if (color_) {
        shown.setColor(QPalette::Active, QPalette::Base, *color_);
        shown.setColor(QPalette::Inactive, QPalette::Base, *color_);
    }
    shown.setColor(QPalette::Disabled, QPalette::Base, DisabledColor());
    showingBackground_ = true;
    setPalette(shown);
    showingBackground_ = false;
}

void TZelBinHexEdit::FollowParentColor() {
    if (parentWidget() != nullptr) {
        if (parentColor_) {
            color_ = ParentBackground();
        }
        update();
    }
    ShowBackground();
}

} // namespace flagmill
