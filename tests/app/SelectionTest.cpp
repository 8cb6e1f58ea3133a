// Code base and vector group selection: a user's choice of a code base lists
// its vector groups and reads their bit names; a choice of a vector group
// recaptions the boxes. Captions change nothing else.
#include <ostream>
#include <string>

#include <QApplication>
#include <QLineEdit>
#include <QtTest/QTest>

#include "tests/app/MainWindowTest.h"
#include "tests/support/ExampleDefinitions.h"

namespace flagmill::test {
namespace {

// The shared example plus a group named "None", which lists like any other.
const std::string kExampleFile = std::string(kExampleDefinitions) + "[Kernel:None]\n"
                                                                    "Bit1=Never shown\n";

QStringList DefaultCaptions() {
    QStringList captions;
    for (int bit = 1; bit <= 32; ++bit) {
        captions << QStringLiteral("Bit %1").arg(bit);
    }
    return captions;
}

QStringList ProcessFlagsCaptions() {
    QStringList captions = DefaultCaptions();
    captions[0] = QStringLiteral("Running");
    captions[1] = QStringLiteral("Sleeping");
    captions[31] = QStringLiteral("Zombie");
    return captions;
}

class SelectionTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        WriteDefinitions(kExampleFile);
        OpenWindow();
    }

    void TypeInto(QComboBox* list, const QString& text) {
        FocusByTab(list);
        QTest::keyClicks(list, text);
    }
};

TEST_F(SelectionTest, start_lists_the_code_bases_sorted_after_none_and_no_groups) {
    EXPECT_EQ(Entries(Combo("cmbCodeBase")), (QStringList{"None", "Kernel", "Network"}));
    EXPECT_EQ(Combo("cmbCodeBase")->currentText(), QLatin1String("None"));
    EXPECT_EQ(Entries(Combo("cmbSection")), QStringList{"None"});
    EXPECT_EQ(Combo("cmbSection")->currentText(), QLatin1String("None"));
    EXPECT_EQ(Captions(), DefaultCaptions());
}

TEST_F(SelectionTest, choosing_a_code_base_then_a_group_captions_the_boxes_with_its_names) {
    ChooseEntry(Combo("cmbCodeBase"), QStringLiteral("Kernel"));
    EXPECT_EQ(Entries(Combo("cmbSection")),
              (QStringList{"None", "Memory flags", "None", "Process flags"}));
    EXPECT_EQ(Combo("cmbSection")->currentIndex(), 0);
    EXPECT_EQ(Combo("cmbSection")->currentText(), QLatin1String("None"));
    EXPECT_EQ(Captions(), DefaultCaptions());

    ChooseEntry(Combo("cmbSection"), QStringLiteral("Process flags"));
    EXPECT_EQ(Captions(), ProcessFlagsCaptions());

    ChooseEntry(Combo("cmbSection"), QStringLiteral("Memory flags"));
    EXPECT_EQ(Captions().first(), QLatin1String("Dirty"));
    EXPECT_EQ(Captions().last(), QLatin1String("Bit 32"));
}

TEST_F(SelectionTest, a_group_named_none_restores_the_default_captions) {
    // State: Process flags chosen. Action: choose the group whose text is "None"
    // (the file's Kernel:None, at index 2). Expected: "Bit 1" to "Bit 32".
    ChooseEntry(Combo("cmbCodeBase"), QStringLiteral("Kernel"));
    ChooseEntry(Combo("cmbSection"), QStringLiteral("Process flags"));
    ChooseIndex(Combo("cmbSection"), 2);
    EXPECT_EQ(Captions(), DefaultCaptions());
}

TEST_F(SelectionTest, up_and_down_on_the_closed_list_choose_step_by_step) {
    FocusByTab(Combo("cmbCodeBase"));
    QTest::keyClick(Combo("cmbCodeBase"), Qt::Key_Down);
    EXPECT_EQ(Combo("cmbCodeBase")->currentText(), QLatin1String("Kernel"));
    EXPECT_EQ(Entries(Combo("cmbSection")).size(), 4);

    QTest::keyClick(Combo("cmbCodeBase"), Qt::Key_Down);
    EXPECT_EQ(Entries(Combo("cmbSection")), (QStringList{"None", "Link state"}));

    FocusByTab(Combo("cmbSection"));
    QTest::keyClick(Combo("cmbSection"), Qt::Key_Down);
    EXPECT_EQ(Captions().first(), QLatin1String("Up"));
}

TEST_F(SelectionTest, captions_leave_boxes_word_and_texts_as_they_were) {
    SetBoxWord(0x80000005);
    const WordTexts texts = Texts();
    ChooseEntry(Combo("cmbCodeBase"), QStringLiteral("Kernel"));
    ChooseEntry(Combo("cmbSection"), QStringLiteral("Process flags"));
    ChooseEntry(Combo("cmbCodeBase"), QStringLiteral("Network"));
    EXPECT_EQ(BoxWord(), 0x80000005U);
    EXPECT_EQ(Texts(), texts);
    EXPECT_TRUE(TakeRewrites().empty());
}

TEST_F(SelectionTest, choosing_the_same_code_base_again_rebuilds_the_list_and_resets_captions) {
    ChooseEntry(Combo("cmbCodeBase"), QStringLiteral("Kernel"));
    ChooseEntry(Combo("cmbSection"), QStringLiteral("Process flags"));
    ChooseEntry(Combo("cmbCodeBase"), QStringLiteral("Kernel"));
    EXPECT_EQ(Combo("cmbSection")->currentText(), QLatin1String("None"));
    EXPECT_EQ(Captions(), DefaultCaptions());
}

TEST_F(SelectionTest, names_are_read_afresh_at_each_code_base_choice) {
    // State: Kernel chosen. Action: the file gains a group and a name, and
    // Kernel is chosen again. Expected: the new group and name are offered.
    ChooseEntry(Combo("cmbCodeBase"), QStringLiteral("Kernel"));
    WriteDefinitions("[CodeBases]\nKernel=\n[Kernel:Process flags]\nBit1=Runnable\n"
                     "[Kernel:Added]\nBit1=New\n");
    ChooseEntry(Combo("cmbCodeBase"), QStringLiteral("Kernel"));
    EXPECT_EQ(Entries(Combo("cmbSection")), (QStringList{"None", "Added", "Process flags"}));
    ChooseEntry(Combo("cmbSection"), QStringLiteral("Process flags"));
    EXPECT_EQ(Captions().first(), QLatin1String("Runnable"));
    // The code base list itself is read once, at start.
    EXPECT_EQ(Entries(Combo("cmbCodeBase")), (QStringList{"None", "Kernel", "Network"}));
}

TEST_F(SelectionTest, typing_into_the_code_base_field_lists_no_group_and_resets_captions) {
    // Typed text is never a name: even "Kernel" typed selects no entry.
    ChooseEntry(Combo("cmbCodeBase"), QStringLiteral("Kernel"));
    ChooseEntry(Combo("cmbSection"), QStringLiteral("Process flags"));
    TypeInto(Combo("cmbCodeBase"), QStringLiteral("Kernel"));
    EXPECT_EQ(Entries(Combo("cmbSection")), QStringList{"None"});
    EXPECT_EQ(Captions(), DefaultCaptions());
    EXPECT_EQ(Entries(Combo("cmbCodeBase")), (QStringList{"None", "Kernel", "Network"}));
}

TEST_F(SelectionTest, typing_into_the_group_field_keeps_the_captions) {
    ChooseEntry(Combo("cmbCodeBase"), QStringLiteral("Kernel"));
    ChooseEntry(Combo("cmbSection"), QStringLiteral("Process flags"));
    TypeInto(Combo("cmbSection"), QStringLiteral("Memory flags"));
    QTest::keyClick(Combo("cmbSection"), Qt::Key_Tab);
    EXPECT_EQ(Captions(), ProcessFlagsCaptions());
}

TEST_F(SelectionTest, the_programs_own_selection_raises_no_change) {
    // Selecting an entry from code changes the shown text only.
    Combo("cmbCodeBase")->setCurrentIndex(1);
    EXPECT_EQ(Entries(Combo("cmbSection")), QStringList{"None"});
}

struct CodeBaseChoiceCase {
    const char* name;
    const char* file;
    int codeBaseIndex; // the entry the user chooses
    QStringList groups;
    QString firstCaption; // after choosing the last group
};
void PrintTo(const CodeBaseChoiceCase& row, std::ostream* out) {
    *out << row.name;
}

class CodeBaseChoiceTest : public MainWindowTest,
                           public testing::WithParamInterface<CodeBaseChoiceCase> {};

TEST_P(CodeBaseChoiceTest, the_chosen_entrys_text_selects_the_sections_after_the_first) {
    // State: the row's file. Action: choose the row's code base entry, then its
    // last group. Expected: the groups listed, the names of the last one shown.
    WriteDefinitions(GetParam().file);
    OpenWindow();
    ChooseIndex(Combo("cmbCodeBase"), GetParam().codeBaseIndex);
    EXPECT_EQ(Entries(Combo("cmbSection")), GetParam().groups);
    ChooseIndex(Combo("cmbSection"), Combo("cmbSection")->count() - 1);
    EXPECT_EQ(Captions().first(), GetParam().firstCaption);
}

INSTANTIATE_TEST_SUITE_P(
    Files, CodeBaseChoiceTest,
    testing::Values(
        CodeBaseChoiceCase{"none_lists_only_none_colon_sections",
                           "[CodeBases]\nKernel=\n[Kernel:A]\nBit1=a\n[None:Odd]\nBit1=Strange\n",
                           0,
                           {"None", "Odd"},
                           "Strange"},
        CodeBaseChoiceCase{
            "none_normally_lists_no_group", kExampleFile.c_str(), 0, {"None"}, "Bit 1"},
        CodeBaseChoiceCase{"a_code_base_named_none_is_a_name_like_any_other",
                           "[CodeBases]\nZeta=\nNone=\n[None:G]\nBit1=g\n[Zeta:Z]\nBit1=z\n",
                           1,
                           {"None", "G"},
                           "g"},
        CodeBaseChoiceCase{"first_section_is_never_a_group",
                           "[Kernel:First]\nBit1=first\n[CodeBases]\nKernel=\n"
                           "[Kernel:Second]\nBit1=second\n",
                           1,
                           {"None", "Second"},
                           "second"},
        CodeBaseChoiceCase{"first_section_skipped_also_for_none",
                           "[None:First]\nBit1=first\n[CodeBases]\nK=\n",
                           0,
                           {"None"},
                           "Bit 1"}),
    [](const testing::TestParamInfo<CodeBaseChoiceCase>& info) { return info.param.name; });

class NoDefinitionsTest : public MainWindowTest {};

TEST_F(NoDefinitionsTest, without_a_file_both_lists_hold_none_alone) {
    OpenWindow();
    EXPECT_EQ(Entries(Combo("cmbCodeBase")), QStringList{"None"});
    ChooseEntry(Combo("cmbCodeBase"), QStringLiteral("None"));
    EXPECT_EQ(Entries(Combo("cmbSection")), QStringList{"None"});
    EXPECT_EQ(Captions(), DefaultCaptions());
}

} // namespace
} // namespace flagmill::test
