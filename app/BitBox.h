#pragma once
// A bit box: a check box whose caption is a bit's name. A name too wide for
// the box is painted shortened with an ellipsis, while text(), the accessible
// name and everything else that reads the box keep the whole name.

#include <QCheckBox>
#include <QString>

#include "app/CaptionElision.h"

namespace flagmill {

class TBitBox final : public QCheckBox {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TBitBox)
    // The caption as painted: the name itself, or its shortened form.
    Q_PROPERTY(QString shownCaption READ ShownCaption)

public:
    explicit TBitBox(const QString& name, QWidget* parent = nullptr);

    // Names the box: name is its text and accessible name, shown the caption
    // it paints (name itself when it fits).
    void SetName(const QString& name, const QString& shown);
    // What the box paints. A text set by setText alone is shortened on its own.
    QString ShownCaption() const;
    // The room the box's style gives its caption, in the box's own font.
    TCaptionSpace CaptionSpace() const;

signals:
    // The font or the style changed, so the room for the caption may have.
    void captionSpaceChanged();

private:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

    QString name_; // the text that shown_ shortens
    QString shown_;
};

} // namespace flagmill
