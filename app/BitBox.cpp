/*
 * Paints a check box whose caption may be shorter than its text. SetName stores the whole name
 * with its short form, paintEvent puts the short form into the style option, and a font or style
 * change is signalled so that the owner can measure again.
 */
#include "app/BitBox.h"

#include <QEvent>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace flagmill {

TBitBox::TBitBox(const QString& name, QWidget* parent) : QCheckBox(name, parent) {}

void TBitBox::SetName(const QString& name, const QString& shown) {
    // Repaints only a box whose caption changes.
    const bool repaint = text() == name && shown != ShownCaption();
    name_ = name;
    shown_ = shown;
    setText(name);
    if (accessibleName() != name) {
        setAccessibleName(name);
    }
    // setText ignores an equal text, so a new short form alone needs its own repaint.
    if (repaint) {
        update();
    }
}

QString TBitBox::ShownCaption() const {
    if (text() == name_) {
        return shown_;
    }
    return DistinctCaptions({text()}, {CaptionSpace()}).front();
}

TCaptionSpace TBitBox::CaptionSpace() const {
    QStyleOptionButton option;
    initStyleOption(&option);
    const QRect area = style()->subElementRect(QStyle::SE_CheckBoxContents, &option, this);
    return TCaptionSpace(font(), this, area.width());
}

// As QCheckBox paints itself, with the shown caption for the text.
void TBitBox::paintEvent(QPaintEvent* /*event*/) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text = ShownCaption();
    painter.drawControl(QStyle::CE_CheckBox, option);
}

void TBitBox::changeEvent(QEvent* event) {
    QCheckBox::changeEvent(event);
    // shown_ keeps its old measure here; only another SetName replaces it.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        emit captionSpaceChanged();
    }
}

} // namespace flagmill
