#pragma once
// TZelBinHexEdit: a one-line number field holding one signed 64-bit value in
// its text, shown in decimal, "$" hexadecimal or binary, with an optional
// range [MinValue, MaxValue] enforced by the bound writes and on focus exit.
//
// The text is the only store of the value: every value read converts the text
// afresh (numtext/NumText.h), every value write formats into it.
//
// How the form-library notions map onto Qt:
// - Properties: the Q_PROPERTYs below, in the order a stored form applies them.
//   In a .ui form mark them stdset="0" so that uic applies them through
//   setProperty(). Base properties are QLineEdit's and QWidget's own: enabled,
//   readOnly, font, maxLength, focusPolicy (TabStop), visible, toolTip (Hint),
//   cursor, contextMenuPolicy (PopupMenu), dragEnabled.
// - Alignment: the Q_ENUM TAlignment, the stored form's three justifications;
//   the text is always centred vertically. Set it rather than QLineEdit's own
//   alignment, which Alignment does not read back.
// - BaseFormat: the Q_ENUM BaseFormatValue mirrors flagmill::TBaseFormat for
//   the property system; C++ code uses TBaseFormat.
// - Color / DisabledColor: the palette's Base role (Active+Inactive groups for
//   Color, Disabled group for DisabledColor). Until a colour is written they
//   are the system colours clWindow and clBtnFace: the Base and Button colours
//   of the palette the field has from the application and its parent, resolved
//   again at every palette or style change, so they follow a theme switch. A
//   written colour stays as written. The parent's colour is the colour of the
//   parent's background role.
// - Events: OnChange is textChanged(); OnEnter is entered() (before the
//   focus-entry rule); OnExit is exited(); OnMouseDown is mouseDown() (before
//   the click-select rule). OnKeyDown, OnKeyPress and OnKeyUp may change or
//   clear the key, so they are handlers (SetOnKeyDown, ...) rather than
//   signals. OnInvalidEntry is a handler because a set handler replaces the
//   built-in correction. The remaining mouse, click and drag events are Qt's
//   ordinary event overrides and event filters.
// - Loading: whoever applies stored settings brackets them with BeginLoading()
//   and EndLoading(). Designing is set only by a form designer.

#include <functional>
#include <optional>

#include <QColor>
#include <QLineEdit>

#include "numtext/NumText.h"

namespace flagmill {

class TZelBinHexEdit final : public QLineEdit {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TZelBinHexEdit)

    Q_PROPERTY(TAlignment Alignment READ Alignment WRITE SetAlignment)
    Q_PROPERTY(QString AsBin READ AsBin WRITE SetAsBin)
    Q_PROPERTY(qint64 AsInteger READ AsInteger WRITE SetAsInteger)
    Q_PROPERTY(QString AsHex READ AsHex WRITE SetAsHex)
    Q_PROPERTY(bool AutoSelect READ AutoSelect WRITE SetAutoSelect)
    Q_PROPERTY(
        BaseFormatValue BaseFormat READ BaseFormatForProperty WRITE SetBaseFormatFromProperty)
    Q_PROPERTY(qint32 BinLength READ BinLength WRITE SetBinLength)
    Q_PROPERTY(qint32 HexLength READ HexLength WRITE SetHexLength)
    Q_PROPERTY(QColor Color READ Color WRITE SetColor)
    Q_PROPERTY(QColor DisabledColor READ DisabledColor WRITE SetDisabledColor)
    Q_PROPERTY(qint64 MaxValue READ MaxValue WRITE SetMaxValue)
    Q_PROPERTY(qint64 MinValue READ MinValue WRITE SetMinValue)
    Q_PROPERTY(bool ParentColor READ ParentColor WRITE SetParentColor)
    Q_PROPERTY(QString Version READ Version WRITE SetVersion)

public:
    // The justification of the text, in the stored form's order (0, 1, 2).
    // Unscoped for the same reason as BaseFormatValue below.
    enum TAlignment : quint8 { taLeftJustify, taRightJustify, taCenter };
    Q_ENUM(TAlignment)

    // TBaseFormat as the property system sees it; same names and order.
    // Unscoped, because form designers write and read the values as
    // TZelBinHexEdit::Number and code generated from forms must compile.
    enum BaseFormatValue : quint8 { Number, Binary, HexaDecimal };
    Q_ENUM(BaseFormatValue)

    using InvalidEntryHandler = std::function<void(TZelBinHexEdit&)>;
    // key is a Qt::Key; the handler may change it, or clear it to 0.
    using KeyHandler =
        std::function<void(TZelBinHexEdit&, int& key, Qt::KeyboardModifiers modifiers)>;
    // key is the typed character code; the handler may change it, or clear it to 0.
    using KeyPressHandler = std::function<void(TZelBinHexEdit&, char16_t& key)>;

    explicit TZelBinHexEdit(QWidget* parent = nullptr);

    // Stored settings are applied between these two calls.
    void BeginLoading();
    void EndLoading();
    bool IsLoading() const;
    // Form-designer state; never set in the running program.
    void SetDesigning(bool designing);
    bool IsDesigning() const;

    // Throws EConvertError when the text does not convert in the base (and
    // so do the reads and writes below that read the value).
    qint64 AsInteger() const;
    void SetAsInteger(qint64 value);
    QString AsBin() const;
    void SetAsBin(const QString& text);
    QString AsHex() const;
    void SetAsHex(const QString& text);
    TBaseFormat BaseFormat() const;
    void SetBaseFormat(TBaseFormat base);
    qint32 BinLength() const;
    void SetBinLength(qint32 length);
    qint32 HexLength() const;
    void SetHexLength(qint32 length);
    qint64 MinValue() const;
    void SetMinValue(qint64 bound);
    qint64 MaxValue() const;
    void SetMaxValue(qint64 bound);

    TAlignment Alignment() const;
    // A value outside the three justifications is ignored.
    void SetAlignment(TAlignment alignment);
    QColor Color() const;
    void SetColor(const QColor& color);
    QColor DisabledColor() const;
    void SetDisabledColor(const QColor& color);
    bool ParentColor() const;
    void SetParentColor(bool parentColor);
    bool AutoSelect() const;
    void SetAutoSelect(bool autoSelect);
    QString Version() const;
    // Ignored: the version is fixed. Exists so that stored forms can carry it.
    void SetVersion(const QString& version);

    // A set handler replaces the built-in correction of an out-of-range value.
    void SetOnInvalidEntry(InvalidEntryHandler handler);
    void SetOnKeyDown(KeyHandler handler);
    void SetOnKeyPress(KeyPressHandler handler);
    void SetOnKeyUp(KeyHandler handler);

signals:
    void entered();
    void exited();
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint position);

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    // The input rules (ZelBinHexEditInput.cpp) keep their helpers there.
    friend class TZelBinHexEditInput;

    BaseFormatValue BaseFormatForProperty() const;
    void SetBaseFormatFromProperty(BaseFormatValue base);

    // The event hooks of the input rules; each calls its handler when one is set.
    void RaiseKeyDown(int& key, Qt::KeyboardModifiers modifiers);
    void RaiseKeyPress(char16_t& key);
    void RaiseKeyUp(int& key, Qt::KeyboardModifiers modifiers);

    void RunExitCheck();
    void ReactToOutOfRange();
    bool HasRange() const;
    void ReplaceText(const QString& text);
    QColor ParentBackground() const;
    void ShowBackground();
    void FollowParentColor();

    TAlignment alignment_ = taCenter;
    TBaseFormat base_ = TBaseFormat::HexaDecimal;
    // Set by a focus entry that a left mouse press caused (input rules).
    bool clickSelect_ = false;
    // The focus came in and has not really left: a menu or a window switch
    // takes it and gives it back without a new entry (input rules).
    bool focusEntered_ = false;
    bool parentColor_ = false;
    InvalidEntryHandler onInvalidEntry_;
    qint32 binLength_ = 32;
    qint32 hexLength_ = 8;
    qint64 maxValue_ = 0;
    qint64 minValue_ = 0;
    // Empty: the system colour (clBtnFace, clWindow), resolved when used.
    std::optional<QColor> disabledColor_;
    std::optional<QColor> color_;
    bool autoSelect_ = true;
    bool loading_ = false;
    bool designing_ = false;
    bool showingBackground_ = false;
    KeyHandler onKeyDown_;
    KeyPressHandler onKeyPress_;
    KeyHandler onKeyUp_;
};

} // namespace flagmill
