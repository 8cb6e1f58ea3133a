#pragma once
// Whether a check box shows its caption uncut, told by pixels alone: what
// the box paints against what a box as high, in the same window and font but
// with all the room it wants, paints of the same caption in as many pixels.

#include <QCheckBox>
#include <QImage>

namespace flagmill::test {

// The picture of caption in a box of size, in the window and font of like.
inline QImage UncutCaptionPicture(const QWidget& like, const QString& caption, QSize size) {
    QWidget* parent = like.parentWidget();
    QCheckBox wide(caption, parent);
    wide.hide();
    wide.setFont(like.font());
    if (like.style() != parent->style()) {
        wide.setStyle(like.style());
    }
    wide.setGeometry(QRect(QPoint(0, 0), QSize(4000, size.height())));
    return wide.grab(QRect(QPoint(0, 0), size)).toImage();
}

inline bool ShowsUncut(QWidget& box, const QString& caption) {
    return box.grab().toImage() == UncutCaptionPicture(box, caption, box.size());
}

} // namespace flagmill::test
