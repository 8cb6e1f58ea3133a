#pragma once
// Captions for bit names too wide for their boxes. A name that does not fit
// loses characters from its middle, replaced by an ellipsis ("…"), so that a
// group's shared prefix and the distinguishing end both stay in sight
// ("CAP_DAC_R…SEARCH"). Where that would leave two names of a group looking
// alike, the cut moves to show what tells them apart: a shortened caption is
// read as one name of its group only, whenever the box can show such a
// caption at all, and two different names never share a caption.

#include <vector>

#include <QFont>
#include <QFontMetricsF>
#include <QString>

namespace flagmill {

// The room a box gives its caption: its width in pixels and the font that
// draws it. A caption fits when no pixel of its ink lies beyond the width,
// drawn as the box's style draws it (access-key marks hidden).
class TCaptionSpace final {
public:
    // device: what the caption is drawn on (the box), whose resolution the
    // font's measures follow; null for the screen's.
    TCaptionSpace(const QFont& font, const QPaintDevice* device, qreal width);

    bool Fits(const QString& caption) const;
    qreal Width() const { return width_; }

private:
    // Device pixels from the start of the caption to its last inked column.
    int InkWidth(const QString& caption) const;

    QFont font_;
    QFontMetricsF metrics_;
    qreal width_;
    qreal ratio_; // device pixels per pixel
};

// The ellipsis that marks a shortened caption.
inline constexpr char16_t kCaptionEllipsis = u'\u2026';

// One caption per name, in the same order: the name itself where it fits its
// space, else a shortened form with an ellipsis that fits. Equal names get
// equal captions; different names get different ones. spaces has one entry
// per name.
std::vector<QString> DistinctCaptions(const std::vector<QString>& names,
                                      const std::vector<TCaptionSpace>& spaces);

} // namespace flagmill
