// What an error box shows of any message: short messages as they are, long
// lines cut with an ellipsis, many lines counted past the first ones.
#include "toolkit/ErrorBox.h"

#include <gtest/gtest.h>
#include <ostream>

#include <QStringList>

namespace flagmill {
namespace {

struct BoundRow {
    const char* name;
    QString message;
    QString shown;
};

// GoogleTest finds this by argument lookup and prints the row's name instead of its contents, one
// of which is a megabyte long.
void PrintTo(const BoundRow& row, std::ostream* out) {
    *out << row.name;
}

// Joins without a trailing newline, so count lines hold count - 1 line ends.
QString Lines(int count, const QString& line) {
    QStringList lines;
    for (int i = 0; i < count; ++i) {
        lines << line;
    }
    return lines.join(QLatin1Char('\n'));
}

const QString kLongest = QString(kErrorBoxLineChars, QLatin1Char('x'));
// A cut line is as long as the longest whole one: the ellipsis takes the place of the last
// character kept.
const QString kCut = QString(kErrorBoxLineChars - 1, QLatin1Char('x')) + QChar(u'\u2026');

class BoundedBoxTextTest : public testing::TestWithParam<BoundRow> {};

TEST_P(BoundedBoxTextTest, keeps_what_fits_and_marks_what_it_leaves_out) {
    EXPECT_EQ(BoundedBoxText(GetParam().message), GetParam().shown);
}

// The trailing newline of "a\nb\n\nc\n" must survive, as the empty line after it counts as a line.
// In the row ending in "yz", the cut also drops the last x of kLongest to make room for the
// ellipsis, and the next line is untouched. Three lines over the limit must be reported as 3,
// though only two line ends remain between them.
INSTANTIATE_TEST_SUITE_P(
    Messages, BoundedBoxTextTest,
    testing::Values(BoundRow{"empty", QString(), QString()},
                    BoundRow{"short_lines_as_they_are", QStringLiteral("a\nb\n\nc\n"),
                             QStringLiteral("a\nb\n\nc\n")},
                    BoundRow{"the_longest_line_whole", kLongest, kLongest},
                    BoundRow{"a_longer_line_cut_with_an_ellipsis",
                             kLongest + QStringLiteral("yz\nnext"),
                             kCut + QStringLiteral("\nnext")},
                    BoundRow{"as_many_lines_as_shown", Lines(kErrorBoxLines, QStringLiteral("l")),
                             Lines(kErrorBoxLines, QStringLiteral("l"))},
                    BoundRow{"more_lines_counted", Lines(kErrorBoxLines + 3, QStringLiteral("l")),
                             Lines(kErrorBoxLines, QStringLiteral("l")) +
                                 QStringLiteral("\n\u2026 and 3 more lines.")},
                    BoundRow{"a_megabyte_on_one_line", QString(1 << 20, QLatin1Char('x')), kCut}),
    [](const testing::TestParamInfo<BoundRow>& info) { return info.param.name; });

} // namespace
} // namespace flagmill
