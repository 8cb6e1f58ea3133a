// One look at a definitions file, INI or SVD by content: the lists and groups
// the window and the command line ask for, and the SVD file kept parsed until
// it changes.
#include "definitions/Definitions.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

#include "definitions/BitNames.h"
#include "definitions/DefinitionsFile.h"
#include "definitions/FlagWord.h"
#include "definitions/IniFlagGroup.h"
#include "definitions/SvdDevice.h"
#include "tests/definitions/SvdFiles.h"
#include "tests/definitions/TempDirTest.h"

namespace flagmill {
namespace {

// The code bases stand as Linux, then BSD, while a later test expects None, BSD, Linux, so the
// listing must not follow file order. BSD has no group here, yet it still has to be listed.
const char* const kIni = "[CodeBases]\nLinux=\nBSD=\n[Linux:open flags]\nBit1=O_WRONLY\n"
                         "Field1=$3 O_ACCMODE\n[Linux:clone flags]\nBit9=CLONE_VM\n";

// Expected lists come from the INI functions themselves, run on the same bytes, rather than from
// literals. The test therefore fails when the two paths disagree, not when the INI reader changes
// for both.
TEST(Definitions, an_ini_file_gives_what_the_ini_reader_gives) {
    const TDefinitions definitions = TDefinitions::OfBytes(kIni);
    const TIniSnapshot snapshot = TIniSnapshot::OfBytes(kIni);
    EXPECT_EQ(definitions.Format(), TDefinitions::TFormat::Ini);
    EXPECT_EQ(definitions.CodeBaseList(), CodeBaseList(snapshot));
    EXPECT_EQ(definitions.GroupList("Linux"),
              VectorGroupList(snapshot.ReadSectionNames(), "Linux"));
    // The groups are compared through the text they give. The word 3 sets bits 1 and 2, which is
    // the whole mask $3 of Field1, so both the field and the caption of bit 1 bear on the result.
    EXPECT_EQ(TFlagWord(definitions.Group("Linux", "open flags")).Format(3),
              TFlagWord(ReadFlagGroup(snapshot, "Linux:open flags")).Format(3));
    EXPECT_TRUE(definitions.HasGroup("Linux", "clone flags"));
    EXPECT_FALSE(definitions.HasGroup("Linux", "none such"));
    EXPECT_FALSE(definitions.RegisterAt(0).has_value());
    EXPECT_TRUE(definitions.Problems().empty());
}

TEST(Definitions, an_svd_file_lists_peripherals_sorted_and_registers_in_file_order) {
    const TDefinitions definitions = TDefinitions::OfBytes(FileBytes(OwnSvdFile("constructs.svd")));
    EXPECT_EQ(definitions.Format(), TDefinitions::TFormat::Svd);
    EXPECT_EQ(definitions.CodeBaseList(),
              (std::vector<std::string>{"None", "FICR", "GPIOA", "GPIOB", "RCC"}));
    // Sorted by name, EXTRA would come first. Its place at the end is what shows that registers
    // keep the file's order, unlike the peripherals above.
    EXPECT_EQ(definitions.GroupList("GPIOB"),
              (std::vector<std::string>{"None", "MODER", "ODR", "EXTRA"}));
    // An unknown peripheral is not an error: its list is the None entry alone, just as an unknown
    // register below gives a group without fields.
    EXPECT_EQ(definitions.GroupList("NOPE"), (std::vector<std::string>{"None"}));
    // The word sets two bits, and two fields read as HSE and On. The other three are zero and
    // still written, because a zero that has a name in its field is shown as Off rather than left
    // out.
    EXPECT_EQ(TFlagWord(definitions.Group("RCC", "CR")).Format(0x1000 | 0x10000),
              "MODE=Off | PLLSRC=HSE | CSSON=On | MODE2=Off | SPEED=Off");
    EXPECT_EQ(definitions.Group("RCC", "NOPE").fields.size(), 0U);
    // The lookup turns an address into the two names that the lists use. The register belongs to
    // an array, so its name carries the element's index. The ASSERT must come first, since the
    // lines after it dereference the optional.
    const auto at = definitions.RegisterAt(0x10000218);
    ASSERT_TRUE(at.has_value());
    EXPECT_EQ(at->codeBase, "FICR");
    EXPECT_EQ(at->group, "CH[1].CTRL");
    // One problem is reported although the lists above are complete, so a problem in the file does
    // not cost the rest of it.
    ASSERT_EQ(definitions.Problems().size(), 1U);
}

TEST(Definitions, xml_that_is_not_svd_is_a_problem_not_an_empty_ini_file) {
    const TDefinitions definitions = TDefinitions::OfBytes("<html><body/></html>");
    EXPECT_EQ(definitions.Format(), TDefinitions::TFormat::Svd);
    // The size is asserted, not just expected, because the next line indexes the first problem and
    // would read past an empty list.
    ASSERT_EQ(definitions.Problems().size(), 1U);
    EXPECT_NE(definitions.Problems()[0].message.find("not an SVD file"), std::string::npos);
    EXPECT_EQ(definitions.CodeBaseList(), (std::vector<std::string>{"None"}));
}

// The tests give WriteFile and the readers the same bare names, such as device.svd, so both have
// to resolve them against the same folder.
class DefinitionsFileTest : public TempDirTest {};

// The name goes into the XML unescaped, so pass plain names only. The one register, R, lets a test
// tell this device from constructs.svd by its group list.
std::string OnePeripheral(const std::string& name) {
    return "<device><name>D</name><peripherals><peripheral><name>" + name +
           "</name><baseAddress>0</baseAddress><registers><register><name>R</name>"
           "</register></registers></peripheral></peripherals></device>";
}

TEST_F(DefinitionsFileTest, parses_an_svd_file_once_per_version_and_sees_every_change) {
    WriteFile("device.svd", OnePeripheral("FIRST"));
    // One object lives through all the rewrites below, so the parse it keeps meets each kind of
    // change: SVD to SVD, SVD to INI, and INI back to SVD.
    const TDefinitionsFile file("device.svd");
    const TDefinitions first = file.Look();
    EXPECT_EQ(first.CodeBaseList(), (std::vector<std::string>{"None", "FIRST"}));
    // Unchanged: the same parse, whether or not the file has settled yet.
    EXPECT_EQ(file.Look().Svd(), first.Svd());
    WriteFile("device.svd", OnePeripheral("SECOND"));
    const TDefinitions second = file.Look();
    EXPECT_EQ(second.CodeBaseList(), (std::vector<std::string>{"None", "SECOND"}));
    // The earlier look keeps its own version.
    EXPECT_EQ(first.CodeBaseList(), (std::vector<std::string>{"None", "FIRST"}));
    // The name still ends in .svd, but the content is now INI. The format has to follow the
    // content, and the SVD parse kept so far must not answer for it.
    WriteFile("device.svd", kIni);
    EXPECT_EQ(file.Look().Format(), TDefinitions::TFormat::Ini);
    EXPECT_EQ(file.Look().CodeBaseList(), (std::vector<std::string>{"None", "BSD", "Linux"}));
    WriteFile("device.svd", OnePeripheral("THIRD"));
    EXPECT_EQ(file.Look().CodeBaseList(), (std::vector<std::string>{"None", "THIRD"}));
}

TEST_F(DefinitionsFileTest, an_absent_file_gives_empty_lists) {
    const TDefinitionsFile file("absent.svd");
    EXPECT_EQ(file.Look().CodeBaseList(), (std::vector<std::string>{"None"}));
    // The static look takes another path than the object above, so the absent file is tried on
    // both.
    EXPECT_EQ(TDefinitionsFile::LookForCodeBase("absent.svd", "P").CodeBaseList(),
              (std::vector<std::string>{"None"}));
}

TEST_F(DefinitionsFileTest, a_look_for_one_code_base_reads_that_peripheral) {
    WriteFile("device.svd", FileBytes(OwnSvdFile("constructs.svd")));
    const TDefinitions one = TDefinitionsFile::LookForCodeBase("device.svd", "GPIOB");
    // The result lists only the peripheral asked for, where a whole look at the same file lists
    // four. It cannot be used to find out which code bases exist.
    EXPECT_EQ(one.CodeBaseList(), (std::vector<std::string>{"None", "GPIOB"}));
    EXPECT_EQ(one.GroupList("GPIOB"), (std::vector<std::string>{"None", "MODER", "ODR", "EXTRA"}));
    WriteFile("Nibwick.ini", kIni);
    EXPECT_EQ(TDefinitionsFile::LookForCodeBase("Nibwick.ini", "Linux").GroupList("Linux"),
              TDefinitions::OfBytes(kIni).GroupList("Linux"));
}

TEST_F(DefinitionsFileTest, keeps_an_index_only_where_asked_and_never_trusts_a_stale_one) {
    WriteFile("device.svd", FileBytes(OwnSvdFile("constructs.svd")));
    std::filesystem::create_directory("index");
    // The folder is read again at each call, so the lambda shows its state at that moment. It
    // needs the folder to exist, as directory_iterator throws otherwise.
    const auto kept = [] {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator("index")) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    };
    // A file changed just now is read whole, and its index is not kept.
    EXPECT_EQ(TDefinitionsFile::LookForCodeBase("device.svd", "GPIOB", "index").GroupList("GPIOB"),
              (std::vector<std::string>{"None", "MODER", "ODR", "EXTRA"}));
    EXPECT_TRUE(kept().empty());
    // Settled (both file times two seconds old), its index is kept and used.
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));
    // The result is dropped: this call is here to write the index that the next look can use.
    TDefinitionsFile::LookForCodeBase("device.svd", "GPIOB", "index");
    // Without a kept index the looks below would still pass by reading the whole file and would
    // show nothing about the index, so the test stops here.
    ASSERT_EQ(kept().size(), 1U);
    EXPECT_EQ(TDefinitionsFile::LookForCodeBase("device.svd", "GPIOB", "index").GroupList("GPIOB"),
              (std::vector<std::string>{"None", "MODER", "ODR", "EXTRA"}));
    // The index was written by a look for GPIOB but must serve other peripherals too. The 7
    // entries are None and six registers.
    EXPECT_EQ(
        TDefinitionsFile::LookForCodeBase("device.svd", "FICR", "index").GroupList("FICR").size(),
        7U);
    // Rewritten, the file's stamp no longer matches the kept index.
    WriteFile("device.svd", OnePeripheral("GPIOB"));
    // GPIOB exists in both versions with different registers, so an answer from the old index
    // would show up as MODER, ODR and EXTRA instead of R.
    EXPECT_EQ(TDefinitionsFile::LookForCodeBase("device.svd", "GPIOB", "index").GroupList("GPIOB"),
              (std::vector<std::string>{"None", "R"}));
    // Without a folder, nothing is written.
    std::filesystem::remove_all("index");
    // The folder is made anew and empty, so that kept() can open it and anything found there comes
    // from the look below.
    std::filesystem::create_directory("index");
    // The file was rewritten a moment ago, and a fresh file keeps no index anyway. Only after this
    // wait does an empty folder show that leaving out the folder argument is the reason.
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));
    TDefinitionsFile::LookForCodeBase("device.svd", "GPIOB");
    EXPECT_TRUE(kept().empty());
}

} // namespace
} // namespace flagmill
