// The shipped example definitions in the real window: every bit name shows
// whole in its box, and every code base and vector group name whole in its
// list's text field, measured with the window's own font and style.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionButton>

#include "definitions/IniFile.h"
#include "tests/app/MainWindowTest.h"

namespace flagmill::test {
namespace {

const QString kExampleFile = QStringLiteral(FLAGMILL_EXAMPLES_DIR "/Nibwick.ini");

// Wider than any box or list shows: the measures below must see it cut.
const QString kTooWide = QString(40, QLatin1Char('W'));

// Opens the check box's protected style option: the member's address, taken
// through a derived class, calls it on any box.
struct TCheckBoxStyleOption final : QCheckBox {
    static QStyleOptionButton Of(const QCheckBox& box) {
        QStyleOptionButton option;
        (box.*&TCheckBoxStyleOption::initStyleOption)(&option);
        return option;
    }
};

// How many pixels of the box's caption lie beyond the right end of the area
// its style gives the caption, beside the indicator and its spacing; 0 when
// the caption shows whole.
int CutCaptionPixels(const QCheckBox& box) {
    const QStyleOptionButton option = TCheckBoxStyleOption::Of(box);
    const QRect area = box.style()->subElementRect(QStyle::SE_CheckBoxContents, &option, &box);
    const QRect text = box.style()->itemTextRect(
        box.fontMetrics(), area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic,
        box.isEnabled(), box.text());
    return std::max(0, text.right() - area.right()) + std::max(0, area.left() - text.left());
}

// How many pixels the field scrolls its text away to the left when the caret
// stands after the last character, as it does when a list shows its entry;
// 0 when the text shows whole. A paint brings the scrolling up to date.
int ScrolledPixels(QLineEdit& field) {
    field.setCursorPosition(0);
    field.grab();
    const int start = field.inputMethodQuery(Qt::ImCursorRectangle).toRect().left();
    field.setSelection(0, static_cast<int>(field.text().size())); // anchor at 0, caret at the end
    field.grab();
    const int anchor = field.inputMethodQuery(Qt::ImAnchorRectangle).toRect().left();
    field.deselect();
    return start - anchor;
}

std::string Utf8(const QString& text) {
    return text.toStdString();
}

class ExampleNamesFitTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        QFile example(kExampleFile);
        ASSERT_TRUE(example.open(QIODevice::ReadOnly)) << Utf8(kExampleFile);
        const QByteArray content = example.readAll();
        WriteDefinitions(std::string_view(content.constData(), content.size()));
        OpenWindow();
    }

    // The selected entry of the list, as its text field shows it.
    void ExpectShownWhole(QComboBox* list, const char* what) {
        QLineEdit& field = *list->lineEdit();
        EXPECT_EQ(ScrolledPixels(field), 0)
            << what << " " << Utf8(field.text()) << " does not fit the list's text field";
    }
};

TEST_F(ExampleNamesFitTest, the_measures_see_a_name_too_wide_for_a_box_or_a_list) {
    // A caption or an entry wider than its place must be seen cut, or the
    // checks below could not fail.
    QCheckBox* box = Box(1);
    box->setText(kTooWide);
    EXPECT_GT(CutCaptionPixels(*box), 0);
    QLineEdit& field = *Combo("cmbSection")->lineEdit();
    field.setText(kTooWide);
    EXPECT_GT(ScrolledPixels(field), 0);
}

TEST_F(ExampleNamesFitTest, every_name_of_the_shipped_file_shows_whole_in_its_list_or_box) {
    // Action: choose every code base and every vector group of the shipped
    // file, as a user does. Expected: the list shows each chosen name whole,
    // and each caption fits the caption area of its box; every group and every
    // named bit of the file is seen.
    const TIniFile file(Utf8(kExampleFile));
    int fileGroups = 0;
    int fileNames = 0;
    const std::vector<std::string> sections = file.ReadSectionNames();
    for (std::size_t i = 1; i < sections.size(); ++i) {
        ++fileGroups;
        fileNames += static_cast<int>(file.ReadKeyNames(sections[i]).size());
    }

    QComboBox* codeBases = Combo("cmbCodeBase");
    QComboBox* groups = Combo("cmbSection");
    int groupsSeen = 0;
    int namesSeen = 0;
    for (int codeBase = 1; codeBase < codeBases->count(); ++codeBase) {
        ChooseIndex(codeBases, codeBase);
        ASSERT_EQ(codeBases->currentIndex(), codeBase);
        ExpectShownWhole(codeBases, "code base");
        for (int group = 1; group < groups->count(); ++group) {
            ChooseIndex(groups, group);
            ASSERT_EQ(groups->currentIndex(), group);
            ExpectShownWhole(groups, "vector group");
            ++groupsSeen;
            for (int bit = 1; bit <= 32; ++bit) {
                const QCheckBox& box = *Box(bit);
                if (box.text() != QStringLiteral("Bit %1").arg(bit)) {
                    ++namesSeen;
                }
                EXPECT_EQ(CutCaptionPixels(box), 0)
                    << "[" << Utf8(codeBases->currentText()) << ":" << Utf8(groups->currentText())
                    << "] Bit" << bit << "=" << Utf8(box.text()) << " is cut";
            }
        }
    }
    EXPECT_GT(fileGroups, 0);
    EXPECT_EQ(groupsSeen, fileGroups);
    EXPECT_EQ(namesSeen, fileNames);
}

} // namespace
} // namespace flagmill::test
