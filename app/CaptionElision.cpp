#include "app/CaptionElision.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>

#include <QColor>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QTextBoundaryFinder>

namespace flagmill {

namespace {

// As a check box's style draws its caption: one line, "&" marks an access key.
constexpr int kCaptionFlags =
    Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextShowMnemonic;
// Ink reaches at most this far beyond a caption's advance, or stops this far
// short of it.
constexpr qreal kInkSlack = 3;

// The characters a check box shows of its caption: "&&" shows one "&", a
// lone "&" marks the next character as the access key and shows nothing.
QString ShownText(const QString& caption) {
    if (!caption.contains(QLatin1Char('&'))) {
        return caption;
    }
    QString shown;
    shown.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&')) {
            ++i;
            if (i == caption.size()) {
                break;
            }
        }
        shown += caption[i];
    }
    return shown;
}

// Where a name may be cut: between its graphemes, so that no accent is parted
// from its letter. Entry 0 is 0, the last entry the name's length.
std::vector<int> CutPositions(const QString& name) {
    std::vector<int> cuts{0};
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, name);
    while (finder.toNextBoundary() != -1) {
        cuts.push_back(static_cast<int>(finder.position()));
    }
    if (cuts.back() != name.size()) {
        cuts.push_back(static_cast<int>(name.size()));
    }
    return cuts;
}

// The name kept up to prefixEnd and from suffixStart on, the rest left out.
struct TCut final {
    int prefixEnd = 0;
    int suffixStart = 0;
};

QString Shortened(const QString& name, TCut cut) {
    return name.left(cut.prefixEnd) + QChar(kCaptionEllipsis) + name.mid(cut.suffixStart);
}

// For every prefix that fits beside the ellipsis, the longest suffix that
// still fits with it; a longer prefix leaves room for a suffix no longer.
// Only captions about as wide as the room are measured, however long the
// name.
std::vector<TCut> WidestCuts(const QString& name, const std::vector<int>& cuts,
                             const TCaptionSpace& space) {
    std::vector<TCut> widest;
    const std::size_t last = cuts.size() - 1;
    if (!space.Fits(QString(QChar(kCaptionEllipsis)))) {
        return widest;
    }
    // Beside no prefix: grown from the end.
    std::size_t suffix = last;
    while (suffix > 1 && space.Fits(Shortened(name, {0, cuts[suffix - 1]}))) {
        --suffix;
    }
    for (std::size_t prefix = 0; prefix < last; ++prefix) {
        suffix = std::max(suffix, prefix + 1);
        while (suffix <= last && !space.Fits(Shortened(name, {cuts[prefix], cuts[suffix]}))) {
            ++suffix;
        }
        if (suffix > last) {
            break;
        }
        widest.push_back({cuts[prefix], cuts[suffix]});
    }
    return widest;
}

// Where a word of capitals or digits meets another ("ioPriority", "SIG2").
bool WordsMeet(QChar before, QChar after) {
    return before.isLetterOrNumber() && after.isLetterOrNumber() &&
           ((before.isLower() && after.isUpper()) || before.isDigit() != after.isDigit());
}

// Whether a kept start ends with a whole word, or with the separator after it.
bool CleanPrefixEnd(const QString& name, int end) {
    if (end <= 0 || end >= name.size()) {
        return true;
    }
    const QChar before = name[end - 1];
    const QChar after = name[end];
    return !before.isLetterOrNumber() || !after.isLetterOrNumber() || WordsMeet(before, after);
}

// Whether a kept end starts with a whole word (not with a separator).
bool CleanSuffixStart(const QString& name, int start) {
    if (start <= 0 || start >= name.size()) {
        return true;
    }
    const QChar before = name[start - 1];
    const QChar after = name[start];
    return (!before.isLetterOrNumber() && after.isLetterOrNumber()) || WordsMeet(before, after);
}

// Besides each widest cut, the same start with the longest suffix that
// begins a word, so that a cut may keep words whole.
void AddCleanSuffixes(const QString& name, const std::vector<int>& positions,
                      std::vector<TCut>& cuts) {
    const std::size_t widest = cuts.size();
    for (std::size_t i = 0; i < widest; ++i) {
        const TCut cut = cuts[i];
        auto suffix = std::find(positions.begin(), positions.end(), cut.suffixStart);
        while (suffix != positions.end() && !CleanSuffixStart(name, *suffix)) {
            ++suffix;
        }
        if (suffix != positions.end() && *suffix != cut.suffixStart) {
            cuts.push_back({cut.prefixEnd, *suffix});
        }
    }
}

// Best first: the cut that shows most of what tells the name apart. A kept
// character counts four, one of the start the name shares with another name
// of the group ("PCI_STATUS_", "CAP_") one, a separator before the ellipsis
// nothing; a cut inside a word costs sixteen, and each character of
// difference between the two sides one. Then the longer start.
void SortByPreference(std::vector<TCut>& cuts, const QString& name, int sharedStart) {
    const auto length = static_cast<int>(name.size());
    const auto key = [&name, length, sharedStart](TCut cut) {
        const int suffix = length - cut.suffixStart;
        const int shared = std::min(cut.prefixEnd, sharedStart);
        const int unclean = (CleanPrefixEnd(name, cut.prefixEnd) ? 0 : 1) +
                            (CleanSuffixStart(name, cut.suffixStart) ? 0 : 1);
        const bool separatorLast =
            cut.prefixEnd > shared && !name[cut.prefixEnd - 1].isLetterOrNumber();
        const int score = shared + 4 * (cut.prefixEnd - shared + suffix) - (separatorLast ? 4 : 0) -
                          16 * unclean - std::abs(cut.prefixEnd - suffix);
        return std::make_pair(-score, -cut.prefixEnd);
    };
    std::stable_sort(cuts.begin(), cuts.end(), [&key](TCut a, TCut b) { return key(a) < key(b); });
}

// Whether a reader could take the shortened caption for other: it starts and
// ends as the caption does, with something left out between.
bool ReadsAs(const QString& name, TCut cut, const QString& other) {
    const QStringView prefix = QStringView(name).left(cut.prefixEnd);
    const QStringView suffix = QStringView(name).mid(cut.suffixStart);
    return other.size() > prefix.size() + suffix.size() && other.startsWith(prefix) &&
           other.endsWith(suffix);
}

// A piece from the inside of the name, with an ellipsis on either side: the
// form of last resort, for names that differ only far from both ends.
struct TWindow final {
    int start = 0;
    int end = 0;
};

QString Windowed(const QString& name, TWindow window) {
    return QChar(kCaptionEllipsis) + name.mid(window.start, window.end - window.start) +
           QChar(kCaptionEllipsis);
}

// For every start inside the name from firstStart to lastStart (indexes of
// cuts), the longest piece that fits from there.
std::vector<TWindow> WidestWindows(const QString& name, const std::vector<int>& cuts,
                                   const TCaptionSpace& space, std::size_t firstStart,
                                   std::size_t lastStart) {
    std::vector<TWindow> windows;
    const std::size_t last = cuts.size() - 1;
    std::size_t end = firstStart + 1;
    for (std::size_t start = std::max<std::size_t>(firstStart, 1);
         start <= lastStart && start + 1 < last; ++start) {
        end = std::max(end, start + 1);
        if (!space.Fits(Windowed(name, {cuts[start], cuts[start + 1]}))) {
            continue;
        }
        while (end + 1 < last && space.Fits(Windowed(name, {cuts[start], cuts[end + 1]}))) {
            ++end;
        }
        windows.push_back({cuts[start], cuts[end]});
    }
    return windows;
}

// Whether other holds the piece somewhere with characters on both sides.
bool ReadsAs(const QString& name, TWindow window, const QString& other) {
    const QStringView piece = QStringView(name).mid(window.start, window.end - window.start);
    for (qsizetype at = other.indexOf(piece, 1); at >= 0; at = other.indexOf(piece, at + 1)) {
        if (at + piece.size() < other.size()) {
            return true;
        }
    }
    return false;
}

class TCaptionChooser final {
public:
    explicit TCaptionChooser(const std::vector<QString>& names) : names_(names) {}

    void TakeWhole(const QString& name) { owners_.insert(name, name); }

    QString Shorten(const QString& name, const TCaptionSpace& space) {
        const std::vector<int> positions = CutPositions(name);
        std::vector<TCut> widest = WidestCuts(name, positions, space);
        AddCleanSuffixes(name, positions, widest);
        SortByPreference(widest, name, SharedStart(name));
        QString caption = Choose(name, positions, widest, space);
        owners_.insert(caption, name);
        return caption;
    }

private:
    bool Free(const QString& caption, const QString& name) const {
        const auto owner = owners_.constFind(caption);
        return owner == owners_.cend() || *owner == name;
    }

    template <typename TPart> bool Unmistakable(const QString& name, TPart part) const {
        return std::none_of(names_.begin(), names_.end(), [&](const QString& other) {
            return other != name && ReadsAs(name, part, other);
        });
    }

    // Where the name first differs from the name that starts most like it.
    int DistinguishingPosition(const QString& name) const {
        int position = 0;
        for (const QString& other : names_) {
            if (other == name) {
                continue;
            }
            int same = 0;
            while (same < name.size() && same < other.size() && name[same] == other[same]) {
                ++same;
            }
            position = std::max(position, same);
        }
        return position;
    }

    // The words the name starts with that another name of the group starts
    // with too.
    int SharedStart(const QString& name) const {
        int shared = DistinguishingPosition(name);
        while (!CleanPrefixEnd(name, shared)) {
            --shared;
        }
        return shared;
    }

    // The pieces that show where the name differs, the most centred on it first.
    std::vector<TWindow> TellingWindows(const QString& name, const std::vector<int>& positions,
                                        const TCaptionSpace& space) const {
        const int telling = DistinguishingPosition(name);
        // Only pieces that hold the telling character: those start at most
        // as many characters before it as the room has pixels.
        const auto tellingIndex = static_cast<std::size_t>(
            std::upper_bound(positions.begin(), positions.end(), telling) - positions.begin() - 1);
        const auto reach = static_cast<std::size_t>(space.Width()) + 1;
        std::vector<TWindow> windows = WidestWindows(
            name, positions, space, tellingIndex > reach ? tellingIndex - reach : 1, tellingIndex);
        windows.erase(std::remove_if(windows.begin(), windows.end(),
                                     [telling](TWindow window) {
                                         return telling < window.start || telling >= window.end;
                                     }),
                      windows.end());
        std::stable_sort(windows.begin(), windows.end(), [telling](TWindow a, TWindow b) {
            return std::abs(a.start + a.end - 2 * telling) <
                   std::abs(b.start + b.end - 2 * telling);
        });
        return windows;
    }

    QString Choose(const QString& name, const std::vector<int>& positions,
                   const std::vector<TCut>& widest, const TCaptionSpace& space) const {
        // Best: a caption that can be read as this name alone.
        for (TCut cut : widest) {
            if (QString caption = Shortened(name, cut);
                Unmistakable(name, cut) && Free(caption, name)) {
                return caption;
            }
        }
        // The names differ too far from both ends for the room: show the
        // piece where this one differs.
        const std::vector<TWindow> windows = TellingWindows(name, positions, space);
        for (TWindow window : windows) {
            if (QString caption = Windowed(name, window);
                Unmistakable(name, window) && Free(caption, name)) {
                return caption;
            }
        }
        // Too little room to tell the names apart: still never a caption
        // another name shows.
        for (TWindow window : windows) {
            if (QString caption = Windowed(name, window); Free(caption, name)) {
                return caption;
            }
        }
        for (TCut cut : widest) {
            if (QString caption = Shortened(name, cut); Free(caption, name)) {
                return caption;
            }
        }
        // Shorter suffixes fit wherever a longer one does.
        for (TCut cut : widest) {
            const auto from = std::find(positions.begin(), positions.end(), cut.suffixStart);
            for (auto suffix = from; suffix != positions.end(); ++suffix) {
                if (QString caption = Shortened(name, {cut.prefixEnd, *suffix});
                    Free(caption, name)) {
                    return caption;
                }
            }
        }
        // Names alike in every piece the room shows, or no room even for an
        // ellipsis: show that much.
        return widest.empty() ? QString(QChar(kCaptionEllipsis)) : Shortened(name, widest.front());
    }

    const std::vector<QString>& names_;
    // Who shows each caption given so far.
    QHash<QString, QString> owners_;
};

} // namespace

TCaptionSpace::TCaptionSpace(const QFont& font, const QPaintDevice* device, qreal width)
    : font_(font), metrics_(font, device), width_(width),
      ratio_(device != nullptr ? device->devicePixelRatioF() : 1.0) {}

// Where the caption's ink ends is what the box clips, and it may stop short
// of the advance (an "H") or reach past it (an italic "f"), by amounts the
// rasteriser decides: a caption whose advance comes near the width is drawn
// as the box draws it, and its inked pixels are counted.
bool TCaptionSpace::Fits(const QString& caption) const {
    const qreal advance = metrics_.horizontalAdvance(ShownText(caption));
    if (advance <= width_ - kInkSlack) {
        return true;
    }
    if (advance > width_ + kInkSlack) {
        return false;
    }
    return InkWidth(caption) <= width_ * ratio_;
}

int TCaptionSpace::InkWidth(const QString& caption) const {
    const QSizeF area(width_ + 4 * kInkSlack, metrics_.height() + 2);
    QImage picture((area * ratio_).toSize(), QImage::Format_RGB32);
    picture.setDevicePixelRatio(ratio_);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setFont(font_);
    painter.setPen(Qt::black);
    painter.drawText(QRectF(QPointF(0, 0), area), kCaptionFlags, caption);
    painter.end();
    // Row by row through the bits (as pixel() reads them, opaque): the last
    // inked column of any row.
    const QRgb white = QColor(Qt::white).rgb();
    int inked = 0;
    for (int y = 0; y < picture.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = picture.width() - 1; x >= inked; --x) {
            if ((row[x] | 0xff000000U) != white) {
                inked = x + 1;
                break;
            }
        }
    }
    return inked;
}

std::vector<QString> DistinctCaptions(const std::vector<QString>& names,
                                      const std::vector<TCaptionSpace>& spaces) {
    Q_ASSERT(names.size() == spaces.size());
    std::vector<QString> captions(names.size());
    std::vector<std::size_t> tooWide;
    TCaptionChooser chooser(names);
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (spaces[i].Fits(names[i])) {
            captions[i] = names[i];
            chooser.TakeWhole(names[i]);
        } else {
            tooWide.push_back(i);
        }
    }
    for (std::size_t i : tooWide) {
        // A name shown before in a box as wide shows alike here.
        const auto same = std::find(names.begin(), names.begin() + static_cast<long>(i), names[i]);
        const auto earlier = static_cast<std::size_t>(same - names.begin());
        if (earlier < i && !captions[earlier].isNull() && spaces[i].Fits(captions[earlier])) {
            captions[i] = captions[earlier];
        } else {
            captions[i] = chooser.Shorten(names[i], spaces[i]);
        }
    }
    return captions;
}

} // namespace flagmill
