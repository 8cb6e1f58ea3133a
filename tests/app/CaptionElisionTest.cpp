// Captions of names too wide for their boxes: shortened visibly with an
// ellipsis, within the room, as pieces of the name itself, and never two
// different names alike; where the room allows, each caption can be read as
// one name of its group only.
#include "app/CaptionElision.h"

#include <gtest/gtest.h>
#include <vector>

#include <QFontMetricsF>
#include <QStringList>

#include "app/FormLook.h"

namespace flagmill::test {
namespace {

const QChar kEllipsis(kCaptionEllipsis);

// Whether a reader of the caption may take it for name: the caption itself,
// or pieces of name in order, an ellipsis standing for one or more
// characters left out between (or before, or after) them.
bool MayStandFor(const QString& caption, const QString& name) {
    if (caption == name) {
        return true;
    }
    const QStringList pieces = caption.split(kEllipsis);
    if (pieces.size() < 2 || !name.startsWith(pieces.front())) {
        return false;
    }
    qsizetype at = pieces.front().size();
    for (qsizetype i = 1; i < pieces.size(); ++i) {
        const bool last = i + 1 == pieces.size();
        // At least one character left out before the piece.
        const qsizetype found =
            last ? name.size() - pieces[i].size() : name.indexOf(pieces[i], at + 1);
        if (found < at + 1 || !QStringView(name).mid(found).startsWith(pieces[i])) {
            return false;
        }
        at = found + pieces[i].size();
    }
    return true;
}

struct ElisionRow {
    const char* name;
    QStringList names;
    qreal room;           // pixels
    int shortenedAtLeast; // so that the row tests shortening at all
    bool readAsOneName;   // every shortened caption may stand for its own name only
};

void PrintTo(const ElisionRow& row, std::ostream* out) {
    *out << row.name;
}

QStringList Numbered(const char* pattern, int count) {
    QStringList names;
    for (int i = 1; i <= count; ++i) {
        names << QString::fromLatin1(pattern).arg(i, 2, 10, QLatin1Char('0'));
    }
    return names;
}

// Names as long as a definitions value may be, alike but for a number in
// their middle.
QStringList LongAlike(int count) {
    QStringList names;
    for (int i = 1; i <= count; ++i) {
        names << QString(1000, QLatin1Char('A')) + QStringLiteral("_%1_").arg(i) +
                     QString(1000, QLatin1Char('B'));
    }
    return names;
}

class CaptionElisionTest : public testing::TestWithParam<ElisionRow> {};

TEST_P(CaptionElisionTest, captions_fit_show_an_ellipsis_and_keep_names_apart) {
    const ElisionRow& row = GetParam();
    const QFont font = FormFont();
    const QFontMetricsF metrics(font);
    const std::vector<QString> names(row.names.begin(), row.names.end());
    const std::vector<TCaptionSpace> spaces(names.size(), TCaptionSpace(font, nullptr, row.room));

    const std::vector<QString> captions = DistinctCaptions(names, spaces);

    ASSERT_EQ(captions.size(), names.size());
    int shortened = 0;
    for (std::size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i].toStdString() + " as " + captions[i].toStdString());
        // Ink within the room (the pixel-exact checks are the boxes' tests).
        EXPECT_LE(metrics.tightBoundingRect(captions[i]).right(), row.room + 1);
        EXPECT_TRUE(MayStandFor(captions[i], names[i]));
        if (metrics.horizontalAdvance(names[i]) <= row.room) {
            EXPECT_EQ(captions[i], names[i]);
            continue;
        }
        if (captions[i] == names[i]) {
            continue; // ink that ends short of the advance
        }
        ++shortened;
        EXPECT_TRUE(captions[i].contains(kEllipsis));
        for (std::size_t j = 0; j < names.size(); ++j) {
            if (names[j] == names[i]) {
                EXPECT_EQ(captions[j], captions[i]);
                continue;
            }
            EXPECT_NE(captions[j], captions[i]) << names[j].toStdString();
            if (row.readAsOneName) {
                EXPECT_FALSE(MayStandFor(captions[i], names[j])) << names[j].toStdString();
            }
        }
    }
    EXPECT_GE(shortened, row.shortenedAtLeast);
}

INSTANTIATE_TEST_SUITE_P(
    Groups, CaptionElisionTest,
    testing::Values(
        ElisionRow{"names_that_fit_show_whole", {"O_RDONLY", "O_WRONLY", "O_RDWR"}, 140, 0, true},
        ElisionRow{"capabilities_keep_the_part_that_tells_them_apart",
                   {"CAP_DAC_READ_SEARCH", "CAP_DAC_OVERRIDE", "CAP_CHECKPOINT_RESTORE",
                    "CAP_SYS_ADMIN", "CAP_SYS_RESOURCE"},
                   100,
                   3,
                   true},
        ElisionRow{"status_bits_alike_at_both_ends",
                   {"PCI_STATUS_SIG_TARGET_ABORT", "PCI_STATUS_REC_TARGET_ABORT",
                    "PCI_STATUS_REC_MASTER_ABORT", "PCI_STATUS_SIG_SYSTEM_ERROR",
                    "PCI_STATUS_DETECTED_PARITY"},
                   140,
                   5,
                   true},
        ElisionRow{"names_that_differ_only_far_from_both_ends",
                   Numbered("A_LONG_SHARED_START_OF_NAMES_%1_AND_A_LONG_SHARED_END", 32), 140, 32,
                   true},
        ElisionRow{"names_of_two_thousand_characters_alike_but_in_the_middle", LongAlike(32), 140,
                   32, true},
        ElisionRow{"equal_names_share_their_caption",
                   {"RESERVED_FOR_FUTURE_USE_BY_THE_VENDOR",
                    "RESERVED_FOR_FUTURE_USE_BY_THE_VENDOR", "RESERVED_FOR_FUTURE_USE_BY_THE_HOST"},
                   140,
                   3,
                   true},
        ElisionRow{"accented_letters_are_never_parted_from_their_accents",
                   {QStringLiteral("E\u0301TAT_E\u0301TENDU_DU_PE\u0301RIPHE\u0301RIQUE_E\u0301"),
                    QStringLiteral("E\u0301TAT_E\u0301TENDU_DU_PE\u0301RIPHE\u0301RIQUE_A")},
                   100,
                   2,
                   true}),
    [](const testing::TestParamInfo<ElisionRow>& info) { return info.param.name; });

TEST(CaptionElision, a_shortened_caption_never_reads_as_a_name_that_fits_whole) {
    // State: names written as another's shortened caption might be, which fit
    // whole. Expected: the long name's caption may stand for it alone.
    const QFont font = FormFont();
    const QFontMetricsF metrics(font);
    const std::vector<QString> names = {
        QStringLiteral("CAP_DAC_READ_SEARCH"), QStringLiteral("CAP_DAC_RE\u2026SEARCH"),
        QStringLiteral("CAP_DAC_R\u2026SEARCH"), QStringLiteral("CAP_DAC\u2026_SEARCH"),
        QStringLiteral("CAP_D\u2026CH")};
    const qreal room = metrics.horizontalAdvance(names[1]);
    ASSERT_GT(metrics.horizontalAdvance(names[0]), room + 5);
    const std::vector<QString> captions =
        DistinctCaptions(names, std::vector<TCaptionSpace>(names.size(), {font, nullptr, room}));
    EXPECT_TRUE(MayStandFor(captions[0], names[0])) << captions[0].toStdString();
    for (std::size_t i = 1; i < names.size(); ++i) {
        EXPECT_EQ(captions[i], names[i]);
        EXPECT_NE(captions[0], names[i]);
        EXPECT_FALSE(MayStandFor(captions[0], names[i])) << captions[0].toStdString();
    }
}

TEST(CaptionElision, a_caption_never_leaves_an_accent_without_its_letter) {
    const QFont font = FormFont();
    const QString name = QStringLiteral("E\u0301TAT_E\u0301TENDU_DU_PE\u0301RIPHE\u0301RIQUE");
    for (qreal room = 20; room <= 160; room += 3) {
        SCOPED_TRACE(room);
        const QString caption =
            DistinctCaptions({name}, {TCaptionSpace(font, nullptr, room)}).front();
        for (const QString& piece : caption.split(kEllipsis)) {
            EXPECT_FALSE(piece.startsWith(QChar(0x0301))) << caption.toStdString();
        }
    }
}

TEST(CaptionElision, a_room_too_small_for_any_letter_shows_the_ellipsis) {
    const QFont font = FormFont();
    const QFontMetricsF metrics(font);
    const qreal room = metrics.horizontalAdvance(kEllipsis);
    EXPECT_EQ(DistinctCaptions({QStringLiteral("WIDE")}, {TCaptionSpace(font, nullptr, room)}),
              std::vector<QString>{QString(kEllipsis)});
}

TEST(CaptionElision, access_key_marks_count_as_the_box_shows_them) {
    // "&&" shows as one "&"; a lone "&" underlines the next letter and takes
    // no room. A name that fits as shown is not shortened.
    const QFont font = FormFont();
    const QFontMetricsF metrics(font);
    const QString name = QStringLiteral("R&&D_&ONLY_BIT");
    // One pixel more than the text shown, for its ink.
    const qreal shown = metrics.horizontalAdvance(QStringLiteral("R&D_ONLY_BIT")) + 1;
    ASSERT_LT(shown, metrics.horizontalAdvance(name));
    EXPECT_EQ(DistinctCaptions({name}, {TCaptionSpace(font, nullptr, shown)}).front(), name);
}

} // namespace
} // namespace flagmill::test
