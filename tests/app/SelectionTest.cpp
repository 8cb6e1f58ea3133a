// Code base and vector group selection: a user's choice of a code base lists
// its vector groups and reads their bit names; a choice of a vector group
// recaptions the boxes. Captions change nothing else.
#include <ctime>
#include <fcntl.h>
#include <functional>
#include <ostream>
#include <string>
#include <sys/stat.h>

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QtTest/QTest>

#include "tests/app/MainWindowTest.h"
#include "tests/support/ExampleDefinitions.h"
#include "tests/support/IniFileAccessCount.h"

namespace flagmill::test {
namespace {

using test::TIniFileAccessCount;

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

// --- One look at the file per change ------------------------------------------

// The example rewritten: a renamed bit and another group.
constexpr const char* kRewrittenExample = "[CodeBases]\nKernel=\n"
                                          "[Kernel:Process flags]\nBit1=Runnable\nBit2=Stopped\n"
                                          "[Kernel:Added]\nBit1=New\n";

// A file copied from a machine whose clock runs ahead never settles.
void DateAYearAhead(const char* name) {
    const timespec ahead = {std::time(nullptr) + 365L * 24 * 3600, 0};
    const timespec times[2] = {ahead, ahead};
    ASSERT_EQ(::utimensat(AT_FDCWD, name, times, 0), 0);
}

TEST_F(SelectionTest, a_code_base_change_stats_the_file_once_and_reads_it_at_most_once) {
    // State: the example file, just written. Action: choose Kernel, then a
    // group. Expected: one stat and one read for the change, none for the group.
    const TIniFileAccessCount count;
    ChooseEntry(Combo("cmbCodeBase"), QStringLiteral("Kernel"));
    EXPECT_EQ(count.Stats(), 1);
    EXPECT_LE(count.Reads(), 1);
    ChooseEntry(Combo("cmbSection"), QStringLiteral("Process flags"));
    EXPECT_EQ(count.Stats(), 1);
    EXPECT_LE(count.Reads(), 1);
    EXPECT_EQ(Captions(), ProcessFlagsCaptions());
}

TEST_F(SelectionTest, a_file_dated_a_year_ahead_is_read_once_per_code_base_change) {
    DateAYearAhead("Nibwick.ini");
    const TIniFileAccessCount count;
    for (const char* codeBase : {"Kernel", "Network", "Kernel"}) {
        ChooseEntry(Combo("cmbCodeBase"), QLatin1String(codeBase));
    }
    EXPECT_EQ(count.Stats(), 3);
    EXPECT_EQ(count.Reads(), 3);
    ChooseEntry(Combo("cmbSection"), QStringLiteral("Process flags"));
    EXPECT_EQ(Captions(), ProcessFlagsCaptions());
}

TEST_F(SelectionTest, a_file_rewritten_while_a_change_runs_gives_lists_and_names_of_one_version) {
    // State: the example file. Action: choose Kernel; the file is rewritten
    // right after the change has read it. Expected: that change's group list
    // and every group's names are the first version's; the next change shows
    // the second version.
    TIniFileAccessCount count;
    count.AfterNextRead([] { WriteDefinitions(kRewrittenExample); });
    ChooseEntry(Combo("cmbCodeBase"), QStringLiteral("Kernel"));
    ASSERT_EQ(count.Reads(), 1);
    EXPECT_EQ(Entries(Combo("cmbSection")),
              (QStringList{"None", "Memory flags", "None", "Process flags"}));
    ChooseEntry(Combo("cmbSection"), QStringLiteral("Memory flags"));
    EXPECT_EQ(Captions().first(), QLatin1String("Dirty"));
    ChooseEntry(Combo("cmbSection"), QStringLiteral("Process flags"));
    EXPECT_EQ(Captions(), ProcessFlagsCaptions());

    ChooseEntry(Combo("cmbCodeBase"), QStringLiteral("Kernel"));
    EXPECT_EQ(Entries(Combo("cmbSection")), (QStringList{"None", "Added", "Process flags"}));
    ChooseEntry(Combo("cmbSection"), QStringLiteral("Process flags"));
    EXPECT_EQ(Captions().mid(0, 3), (QStringList{"Runnable", "Stopped", "Bit 3"}));
}

TEST_F(SelectionTest, names_read_at_a_code_base_change_stay_until_the_next_one) {
    // A group change never reads the file: an edit after the code base change
    // shows only once a code base is chosen again.
    ChooseEntry(Combo("cmbCodeBase"), QStringLiteral("Kernel"));
    WriteDefinitions(kRewrittenExample);
    ChooseEntry(Combo("cmbSection"), QStringLiteral("Process flags"));
    EXPECT_EQ(Captions(), ProcessFlagsCaptions());
}

class StartUpAccessTest : public MainWindowTest {};

TEST_F(StartUpAccessTest, start_up_stats_the_file_once_and_reads_it_at_most_once) {
    WriteDefinitions(kExampleFile);
    const TIniFileAccessCount count;
    OpenWindow();
    EXPECT_EQ(count.Stats(), 1);
    EXPECT_LE(count.Reads(), 1);
    EXPECT_EQ(Entries(Combo("cmbCodeBase")), (QStringList{"None", "Kernel", "Network"}));
}

struct FileChangeCase {
    const char* name;
    // Turns "K:A" (Bit1=one) into the changed state; the file it leaves is
    // dated a year ahead, as the first one.
    std::function<void()> change;
    QStringList groups;   // after choosing K again
    QString firstCaption; // after choosing the last group
};
void PrintTo(const FileChangeCase& row, std::ostream* out) {
    *out << row.name;
}

constexpr const char* kBeforeChange = "[CodeBases]\nK=\n[K:A]\nBit1=one\n";
// As long as the file before the change.
constexpr const char* kAfterChange = "[CodeBases]\nK=\n[K:B]\nBit1=two\n";

class FileChangeTest : public MainWindowTest, public testing::WithParamInterface<FileChangeCase> {
public:
    // Writes name in the working directory and dates it a year ahead.
    static void WriteDated(const char* name, const char* content) {
        QFile file{QString::fromLatin1(name)};
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        file.close();
        DateAYearAhead(name);
    }
};

TEST_P(FileChangeTest, a_change_between_two_code_base_changes_is_seen_by_the_second) {
    // State: a file dated a year ahead, K chosen. Action: the row's change,
    // then K chosen again. Expected: the groups and names of the file as it is now.
    WriteDated("Nibwick.ini", kBeforeChange);
    OpenWindow();
    ChooseEntry(Combo("cmbCodeBase"), QStringLiteral("K"));
    ASSERT_EQ(Entries(Combo("cmbSection")), (QStringList{"None", "A"}));

    GetParam().change();

    ChooseEntry(Combo("cmbCodeBase"), QStringLiteral("K"));
    EXPECT_EQ(Entries(Combo("cmbSection")), GetParam().groups);
    ChooseIndex(Combo("cmbSection"), Combo("cmbSection")->count() - 1);
    EXPECT_EQ(Captions().first(), GetParam().firstCaption);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, FileChangeTest,
    testing::Values(FileChangeCase{"equal_size_rewrite_with_the_same_times",
                                   [] {
                                       struct stat before {};
                                       ASSERT_EQ(::stat("Nibwick.ini", &before), 0);
                                       FileChangeTest::WriteDated("Nibwick.ini", kAfterChange);
                                       const timespec times[2] = {before.st_mtim, before.st_mtim};
                                       ASSERT_EQ(::utimensat(AT_FDCWD, "Nibwick.ini", times, 0), 0);
                                   },
                                   {"None", "B"},
                                   "two"},
                    FileChangeCase{"rename_over_the_file",
                                   [] {
                                       FileChangeTest::WriteDated("next.ini", kAfterChange);
                                       ASSERT_EQ(::rename("next.ini", "Nibwick.ini"), 0);
                                   },
                                   {"None", "B"},
                                   "two"},
                    FileChangeCase{
                        "removal",
                        [] { ASSERT_TRUE(QFile::remove(QStringLiteral("Nibwick.ini"))); },
                        {"None"},
                        "Bit 1"},
                    FileChangeCase{"change_of_working_directory",
                                   [] {
                                       ASSERT_TRUE(QDir().mkdir(QStringLiteral("other")));
                                       ASSERT_TRUE(QDir::setCurrent(QStringLiteral("other")));
                                       FileChangeTest::WriteDated("Nibwick.ini", kAfterChange);
                                   },
                                   {"None", "B"},
                                   "two"}),
    [](const testing::TestParamInfo<FileChangeCase>& info) { return info.param.name; });

// --- A definitions file in an 8-bit code page ------------------------------------

// Windows-1252 bytes: Ü, Ä, Ö, ü, ß, the euro sign and Œ.
constexpr const char* kEightBitFile = "[CodeBases]\n"
                                      "\xDC"
                                      "bertragung=\n"
                                      "\xC4"
                                      "rger=\n"
                                      "[\xDC"
                                      "bertragung:Gr\xFC"
                                      "n]\n"
                                      "Bit1=Gr\xFC"
                                      "n\n"
                                      "Bit2=Wei\xDF\n"
                                      "Bit32=\x80"
                                      "uro\n"
                                      "[\xDC"
                                      "bertragung:Blau]\n"
                                      "bit1=Blau\n"
                                      "[\xC4"
                                      "rger:\xD6"
                                      "l]\n"
                                      "Bit1=\x8C"
                                      "l\n";

class EightBitFileTest : public MainWindowTest {};

TEST_F(EightBitFileTest, every_group_of_every_code_base_is_reachable_and_named_in_its_letters) {
    // State: the file above. Action: choose each code base and each of its
    // groups. Expected: the names read as written, and every group's names show.
    WriteDefinitions(kEightBitFile);
    OpenWindow();
    EXPECT_EQ(Entries(Combo("cmbCodeBase")),
              (QStringList{"None", QStringLiteral("Ärger"), QStringLiteral("Übertragung")}));

    ChooseEntry(Combo("cmbCodeBase"), QStringLiteral("Übertragung"));
    EXPECT_EQ(Entries(Combo("cmbSection")), (QStringList{"None", "Blau", QStringLiteral("Grün")}));
    ChooseEntry(Combo("cmbSection"), QStringLiteral("Grün"));
    QStringList green = DefaultCaptions();
    green[0] = QStringLiteral("Grün");
    green[1] = QStringLiteral("Weiß");
    green[31] = QStringLiteral("€uro");
    EXPECT_EQ(Captions(), green);
    ChooseEntry(Combo("cmbSection"), QStringLiteral("Blau"));
    EXPECT_EQ(Captions().first(), QLatin1String("Blau"));

    ChooseEntry(Combo("cmbCodeBase"), QStringLiteral("Ärger"));
    EXPECT_EQ(Entries(Combo("cmbSection")), (QStringList{"None", QStringLiteral("Öl")}));
    ChooseEntry(Combo("cmbSection"), QStringLiteral("Öl"));
    EXPECT_EQ(Captions().first(), QStringLiteral("Œl"));
}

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
