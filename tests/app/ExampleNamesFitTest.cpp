// The shipped example definitions in the real window: every bit name shows
// whole in its box or shortened with an ellipsis, uncut either way, and
// distinct within its group, with the whole name in the box's tooltip and
// accessible name; every code base and vector group name shows whole in its
// list's text field. Measured in pixels, with the window's own font and style.
#include <map>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include <QAccessible>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTextDocument>

#include "app/BitBox.h"
#include "definitions/IniFile.h"
#include "tests/app/MainWindowTest.h"
#include "tests/app/UncutCaption.h"
#include "tests/support/FormFont.h"

namespace flagmill::test {
namespace {

const QString kExampleFile = QStringLiteral(FLAGMILL_EXAMPLES_DIR "/Nibwick.ini");

// Wider than any box or list shows: the measures below must see it cut.
const QString kTooWide = QString(40, QLatin1Char('W'));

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

// The first line a tooltip shows.
QString FirstShownLine(const QString& tooltip) {
    QTextDocument document;
    if (Qt::mightBeRichText(tooltip)) {
        document.setHtml(tooltip);
    } else {
        document.setPlainText(tooltip);
    }
    return document.toPlainText().section(QLatin1Char('\n'), 0, 0);
}

// The keys that name bits ("Bit1" to "Bit32"); the rest are other entries.
int BitNameKeys(const std::vector<std::string>& keys) {
    static const std::regex bitKey("Bit([1-9]|[12][0-9]|3[0-2])");
    int count = 0;
    for (const std::string& key : keys) {
        count += std::regex_match(key, bitKey) ? 1 : 0;
    }
    return count;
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

    TBitBox& BitBox(int bit) { return *qobject_cast<TBitBox*>(Box(bit)); }
};

TEST_F(ExampleNamesFitTest, the_measures_see_a_name_too_wide_for_a_box_or_a_list) {
    // A caption or an entry wider than its place must be seen cut, or the
    // checks below could not fail.
    QCheckBox plain(kTooWide, Box(1)->parentWidget());
    plain.setGeometry(Box(1)->geometry());
    EXPECT_FALSE(ShowsUncut(plain, kTooWide));
    QLineEdit& field = *Combo("cmbSection")->lineEdit();
    field.setText(kTooWide);
    EXPECT_GT(ScrolledPixels(field), 0);
}

TEST_F(ExampleNamesFitTest, every_name_of_the_shipped_file_shows_whole_or_visibly_shortened) {
    FLAGMILL_SKIP_UNLESS_FORM_FONT();
    // Action: choose every code base and every vector group of the shipped
    // file, as a user does. Expected: the list shows each chosen name whole;
    // each box paints its caption uncut, the name itself or a shortened form
    // with an ellipsis, no two names of a group alike; its tooltip starts
    // with the whole name, and a screen reader hears the whole name. Every
    // group and every named bit of the file is seen.
    const TIniFile file(Utf8(kExampleFile));
    int fileGroups = 0;
    int fileNames = 0;
    const std::vector<std::string> sections = file.ReadSectionNames();
    for (std::size_t i = 1; i < sections.size(); ++i) {
        ++fileGroups;
        fileNames += BitNameKeys(file.ReadKeyNames(sections[i]));
    }

    QComboBox* codeBases = Combo("cmbCodeBase");
    QComboBox* groups = Combo("cmbSection");
    int groupsSeen = 0;
    int namesSeen = 0;
    int shortened = 0;
    for (int codeBase = 1; codeBase < codeBases->count(); ++codeBase) {
        ChooseIndex(codeBases, codeBase);
        ASSERT_EQ(codeBases->currentIndex(), codeBase);
        ExpectShownWhole(codeBases, "code base");
        for (int group = 1; group < groups->count(); ++group) {
            ChooseIndex(groups, group);
            ASSERT_EQ(groups->currentIndex(), group);
            ExpectShownWhole(groups, "vector group");
            ++groupsSeen;
            std::map<QString, QString> nameOfCaption;
            for (int bit = 1; bit <= 32; ++bit) {
                TBitBox& box = BitBox(bit);
                const QString name = box.text();
                const QString shown = box.ShownCaption();
                SCOPED_TRACE("[" + Utf8(codeBases->currentText()) + ":" +
                             Utf8(groups->currentText()) + "] Bit" + std::to_string(bit) + "=" +
                             Utf8(name) + " shown as " + Utf8(shown));
                if (name == QStringLiteral("Bit %1").arg(bit)) {
                    EXPECT_EQ(shown, name);
                    continue;
                }
                ++namesSeen;
                if (shown != name) {
                    ++shortened;
                    EXPECT_TRUE(shown.contains(QChar(kCaptionEllipsis)));
                }
                EXPECT_TRUE(ShowsUncut(box, shown));
                const auto [other, added] = nameOfCaption.emplace(shown, name);
                EXPECT_EQ(other->second, name) << "two names show alike";
                EXPECT_EQ(FirstShownLine(box.toolTip()), name);
                QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&box);
                ASSERT_NE(accessible, nullptr);
                EXPECT_EQ(accessible->text(QAccessible::Name), name);
            }
        }
    }
    EXPECT_GT(fileGroups, 0);
    EXPECT_EQ(groupsSeen, fileGroups);
    EXPECT_EQ(namesSeen, fileNames);
    RecordProperty("shortened", shortened);
}

} // namespace
} // namespace flagmill::test
