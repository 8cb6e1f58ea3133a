// The rules of the file format, one named row each, seen through the three reads.
#include <ostream>
#include <string>
#include <vector>

#include "definitions/IniFile.h"
#include "tests/definitions/TempDirTest.h"
#include "tests/support/ExampleDefinitions.h"

namespace flagmill {
namespace {

using namespace std::string_literals;

// Turns a row into the last part of its gtest test name. gtest accepts only letters, digits and
// underscores there and wants the names unique within an instantiation, so a new row needs a name
// without blanks or punctuation that no other row of its list uses. Being a template, it serves
// any row type that has a name member.
template <typename Row> std::string RowName(const ::testing::TestParamInfo<Row>& info) {
    return info.param.name;
}

// One row is one call of ReadValue: the bytes of the file, the three arguments and the text that
// must come back.
struct ValueRow {
    const char* name;
    // Held as std::string, not as a C string, so that a row can carry a NUL byte. Such a row needs
    // the s suffix on its literal: "ab\0cd" without it would be cut to "ab" before it got here,
    // and the row would no longer test the reader.
    std::string file;
    // Section and key are what the caller passes, which may differ from the spelling in the file:
    // " \tS " and "S\0junk"s both have to find [S].
    std::string section;
    std::string key;
    // In rows that expect a found value this differs from expected, so a failed lookup cannot pass
    // as a hit. Rows that expect "d" for a def of "d" assert that nothing was found.
    std::string def;
    std::string expected;
};

// A section long enough that its keys are hashed rather than scanned, whose
// keys share prefixes ("k7", "k70" ... "k79").
std::string SectionOfManyKeys() {
    std::string file = "[S]\n";
    // The keys run from k0 to k99, and each value repeats its key's number, so a wrong match
    // shows: looking up K7 must give v7, not the v70 of a key that merely starts the same. "k"
    // starts all of them and "k990" extends k99, yet neither is a key. With too few keys the
    // section would be scanned, and the rows that use it would no longer reach the hashed lookup.
    for (int i = 0; i < 100; ++i) {
        file += "k" + std::to_string(i) + " = v" + std::to_string(i) + "\n";
    }
    return file;
}

// gtest finds this overload through the row's namespace, so it has to stay beside the type.
// Without it a failing row would be shown as a dump of its bytes.
void PrintTo(const ValueRow& row, std::ostream* out) {
    *out << row.name;
}

// WithParamInterface adds just GetParam. TestWithParam would bring in a second ::testing::Test
// base beside the one that comes through TempDirTest.
class ReadValueFollowsTheFormat : public TempDirTest,
                                  public ::testing::WithParamInterface<ValueRow> {};

TEST_P(ReadValueFollowsTheFormat, GivesTheExpectedValue) {
    const ValueRow& row = GetParam();
    WriteDefinitions(row.file);
    const TIniFile ini(kDefinitionsName);
    // Comparing with a std::string takes in the full length, so text left over after a NUL or a
    // trailing blank fails the row.
    EXPECT_EQ(ini.ReadValue(row.section, row.key, row.def), row.expected);
}

// In the 8-bit rows the bytes FF FE cannot occur in UTF-8, so the file is read as Windows-1252:
// key byte 80 becomes the euro sign, E2 82 AC, and value C0 C1 becomes C3 80 C3 81. Names must
// then be given in UTF-8; the raw bytes find nothing. Take care with escapes in new rows: a hex
// escape swallows any following hex digits, so "\xBF" directly before a letter from a to f needs a
// split literal, and "\0" likewise takes in following octal digits.
INSTANTIATE_TEST_SUITE_P(
    Rules, ReadValueFollowsTheFormat,
    ::testing::Values(
        ValueRow{"LfEndsLines", "[S]\na=1\nb=2\n", "S", "a", "d", "1"},
        ValueRow{"CrLfEndsLinesWithoutLeavingCr", "[S]\r\na=1\r\nb=2\r\n", "S", "a", "d", "1"},
        ValueRow{"LoneCrEndsLines", "[S]\ra=1\rb=2", "S", "b", "d", "2"},
        ValueRow{"CrCrLfIsTwoLineEnds", "[S]\r\r\na=1", "S", "a", "d", "1"},
        ValueRow{"LastLineNeedsNoLineEnd", "[S]\na=last", "S", "a", "d", "last"},
        ValueRow{"BlanksAroundKeyAndValueAreDropped", "[S]\n \t\va \t= \v1 2\t \v\n", "S", "a", "d",
                 "1 2"},
        ValueRow{"BlanksInsideBracketsAreDropped", "[ \tS \v]\nk=v", "S", "k", "d", "v"},
        ValueRow{"IndentedSectionLineOpensSection", "  [S]\nk=v", "S", "k", "d", "v"},
        ValueRow{"TextAfterClosingBracketIsIgnored", "[S] x=1 ; y]\nk=v", "S", "k", "d", "v"},
        ValueRow{"NameEndsAtFirstClosingBracket", "[S]T]\nk=v", "S", "k", "d", "v"},
        ValueRow{"SectionWithoutClosingBracketRunsToLineEnd", "[S x\nk=v", "S x", "k", "d", "v"},
        ValueRow{"EmptyBracketsNameTheEmptySection", "[S]\nk=1\n[]\nk=2", "", "k", "d", "2"},
        ValueRow{"SemicolonLineIsNeverAKey", "[S]\n;k=v\n", "S", ";k", "d", "d"},
        ValueRow{"IndentedSemicolonLineIsNeverAKey", "[S]\n \t;k=v\n", "S", ";k", "d", "d"},
        ValueRow{"SemicolonInsideValueIsText", "[S]\nk=a ; b", "S", "k", "d", "a ; b"},
        ValueRow{"SemicolonInsideKeyIsText", "[S]\nk;x=v", "S", "k;x", "d", "v"},
        ValueRow{"HashStartsAnOrdinaryKey", "[S]\n#k=v", "S", "#k", "d", "v"},
        ValueRow{"LineWithoutEqualsIsNoKey", "[S]\nk\n", "S", "k", "d", "d"},
        ValueRow{"ValueRunsPastFurtherEquals", "[S]\nk=a=b", "S", "k", "d", "a=b"},
        ValueRow{"EmptyValueIsNotTheDefault", "[S]\nBit7=\n", "S", "Bit7", "Bit 7", ""},
        ValueRow{"BlankValueIsEmpty", "[S]\nk=   \n", "S", "k", "d", ""},
        ValueRow{"EmptyKeyIsFoundByEmptyName", "[S]\n=v", "S", "", "d", "v"},
        ValueRow{"DoubleQuotesAreDropped", "[S]\nk=\"a b\"", "S", "k", "d", "a b"},
        ValueRow{"SingleQuotesAreDropped", "[S]\nk='a b'", "S", "k", "d", "a b"},
        ValueRow{"BlanksInsideQuotesStay", "[S]\nk=\" a \" ", "S", "k", "d", " a "},
        ValueRow{"OnlyTheOuterQuotePairIsDropped", "[S]\nk=\"\"a\"\"", "S", "k", "d", "\"a\""},
        ValueRow{"TwoQuotesGiveEmptyText", "[S]\nk=''", "S", "k", "d", ""},
        ValueRow{"LoneQuoteStays", "[S]\nk=\"", "S", "k", "d", "\""},
        ValueRow{"MixedQuotesStay", "[S]\nk=\"a'", "S", "k", "d", "\"a'"},
        ValueRow{"QuoteAtOneEndOnlyStays", "[S]\nk=\"a", "S", "k", "d", "\"a"},
        ValueRow{"FirstOfDuplicateSectionsWins", "[S]\nk=1\n[T]\n[s]\nk=2\nj=3", "S", "k", "d",
                 "1"},
        ValueRow{"LaterDuplicateSectionIsNotSearched", "[S]\nk=1\n[s]\nj=3", "S", "j", "d", "d"},
        ValueRow{"FirstOfDuplicateKeysWins", "[S]\nk=1\nK=2", "S", "k", "d", "1"},
        ValueRow{"LinesBeforeFirstSectionBelongToNoSection", "k=v\n[S]\n", "", "k", "d", "d"},
        ValueRow{"LinesBeforeFirstSectionAreNotInIt", "k=v\n[S]\nj=1", "S", "k", "d", "d"},
        ValueRow{"SectionNameIgnoresLetterCase", "[CodeBases]\nk=v", "CODEBASES", "k", "d", "v"},
        ValueRow{"LowerCaseKeyIsFound", "[S]\nbit5=v", "S", "Bit5", "d", "v"},
        ValueRow{"UpperCaseKeyIsFound", "[S]\nBIT5=v", "S", "Bit5", "d", "v"},
        ValueRow{"OnlyAsciiLettersFoldCase", "[S]\n\xC3\x84=v", "S", "\xC3\xA4", "d", "d"},
        ValueRow{"BlanksAroundGivenNamesAreStripped", "[S]\nk=v", " \tS ", " k\v", "d", "v"},
        ValueRow{"ByteOrderMarkAtStartIsSkipped", "\xEF\xBB\xBF[S]\nk=v", "S", "k", "d", "v"},
        ValueRow{"ByteOrderMarkElsewhereIsText", "[S]\nk=\xEF\xBB\xBFv", "S", "k", "d",
                 "\xEF\xBB\xBFv"},
        ValueRow{"NulEndsTheTextOfItsLine", "[S]\nk=ab\0cd\nj=2"s, "S", "k", "d", "ab"},
        ValueRow{"LineAfterNulIsRead", "[S]\nk=ab\0cd\nj=2"s, "S", "j", "d", "2"},
        ValueRow{"GivenNameEndsAtNul", "[S]\nk=v", "S\0junk"s, "k\0junk"s, "d", "v"},
        ValueRow{"EightBitFileReadsAsWindows1252Letters", "[\xFF\xFE]\n\x80=\xC0\xC1",
                 "\xC3\xBF\xC3\xBE", "\xE2\x82\xAC", "d", "\xC3\x80\xC3\x81"},
        ValueRow{"EightBitFileIsNotFoundByItsRawBytes", "[\xFF\xFE]\n\x80=\xC0\xC1", "\xFF\xFE",
                 "\x80", "d", "d"},
        ValueRow{"MissingKeyGivesDefault", "[S]\nk=v", "S", "x", "Bit 9", "Bit 9"},
        ValueRow{"MissingSectionGivesDefault", "[S]\nk=v", "T", "k", "Bit 9", "Bit 9"},
        ValueRow{"KeyOfAnotherSectionIsNotFound", "[S]\nk=v\n[T]", "T", "k", "d", "d"},
        ValueRow{"DefaultLosesTrailingBlanks", "[S]", "S", "k", " Bit 9 \t", " Bit 9"},
        ValueRow{"DefaultEndsAtNul", "[S]", "S", "k", "ab\0cd"s, "ab"},
        ValueRow{"GivenSectionNameRunningPastBracketIsNotFound", "[S]T]\nk=v", "S]T", "k", "d",
                 "d"},
        ValueRow{"GivenSectionNameRunningPastLineEndIsNotFound", "[S\nk=v", "S\nk=v", "k", "d",
                 "d"},
        ValueRow{"GivenSectionNameRunningPastFileEndIsNotFound", "[S", "S T", "k", "d", "d"},
        ValueRow{"SectionNameIsNotFoundByItsStart", "[S x]\nk=v\n[Sx]\nk=w", "S", "k", "d", "d"},
        ValueRow{"SectionIsNotFoundByALongerName", "[S]\nk=v", "S x", "k", "d", "d"},
        ValueRow{"GivenKeyRunningPastEqualsIsNotFound", "[S]\nk=v", "S", "k=v", "d", "d"},
        ValueRow{"KeyIsNotFoundByItsStart", "[S]\nk x=1\nkx=2", "S", "k", "d", "d"},
        ValueRow{"KeyIsNotFoundByALongerName", "[S]\nk=1", "S", "kx", "d", "d"},
        ValueRow{"KeyOfALongSectionIsFoundAmongLongerOnes", SectionOfManyKeys(), "S", "K7", "d",
                 "v7"},
        ValueRow{"KeyOfALongSectionIsNotFoundByItsStart", SectionOfManyKeys(), "S", "k", "d", "d"},
        ValueRow{"KeyOfALongSectionIsNotFoundByALongerName", SectionOfManyKeys(), "S", "k990", "d",
                 "d"}),
    RowName<ValueRow>);

struct ListRow {
    const char* name;
    std::string file;
    // Compared element by element, so order, letter case and repeated names all count.
    std::vector<std::string> expected;
};

void PrintTo(const ListRow& row, std::ostream* out) {
    *out << row.name;
}

// A fixture of its own is needed because WithParamInterface fixes the type that GetParam returns.
class ReadSectionNamesFollowsTheFormat : public TempDirTest,
                                         public ::testing::WithParamInterface<ListRow> {};

TEST_P(ReadSectionNamesFollowsTheFormat, ListsTheExpectedSections) {
    const ListRow& row = GetParam();
    WriteDefinitions(row.file);
    // The temporary reader lives until the end of the full expression, so it outlasts the
    // comparison.
    EXPECT_EQ(TIniFile(kDefinitionsName).ReadSectionNames(), row.expected);
}

// Listing differs from lookup in two ways. Duplicates stay: [S], [T], [s], [S] give four names,
// though ReadValue searches only the first S. An empty name ends the list: "[A]\n[]\n[B]" gives A
// alone, though ReadValue can still read keys under the empty name. A NUL cuts just its own line,
// so "[S\0T]" is listed as S and [U] still follows.
INSTANTIATE_TEST_SUITE_P(
    Rules, ReadSectionNamesFollowsTheFormat,
    ::testing::Values(ListRow{"InFileOrder", "[B]\n[A]\nk=v\n[C]", {"B", "A", "C"}},
                      ListRow{"CodeBasesStandsInItsPlace",
                              "[Kernel:Flags]\nBit1=a\n[CodeBases]\nKernel=\n[Net:Link]",
                              {"Kernel:Flags", "CodeBases", "Net:Link"}},
                      ListRow{"DuplicatesAreAllListed", "[S]\n[T]\n[s]\n[S]", {"S", "T", "s", "S"}},
                      ListRow{"NamesAreTrimmedAndCutAtBracket", " [ A ] x\n[B]C]", {"A", "B"}},
                      ListRow{"CommentedSectionIsNotListed", "[S]\n;[T]\n", {"S"}},
                      ListRow{"EmptySectionNameEndsTheList", "[A]\n[]\n[B]", {"A"}},
                      ListRow{"NoSectionsGiveEmptyList", "k=v\n; [S]\n", {}},
                      ListRow{"EmptyFileGivesEmptyList", "", {}},
                      ListRow{"ByteOrderMarkIsNotPartOfTheName", "\xEF\xBB\xBF[S]", {"S"}},
                      ListRow{"NulInsideBracketsCutsTheName", "[S\0T]\n[U]"s, {"S", "U"}}),
    RowName<ListRow>);

struct KeyListRow {
    const char* name;
    std::string file;
    // The name as asked for; "s" has to find [S].
    std::string section;
    std::vector<std::string> expected;
};

void PrintTo(const KeyListRow& row, std::ostream* out) {
    *out << row.name;
}

class ReadKeyNamesFollowsTheFormat : public TempDirTest,
                                     public ::testing::WithParamInterface<KeyListRow> {};

TEST_P(ReadKeyNamesFollowsTheFormat, ListsTheExpectedKeys) {
    const KeyListRow& row = GetParam();
    WriteDefinitions(row.file);
    // Only names are compared here, so a key with an empty value, such as "c=", must still appear.
    EXPECT_EQ(TIniFile(kDefinitionsName).ReadKeyNames(row.section), row.expected);
}

// As with sections, an empty name ends the list: a=1, =2, b=3 gives a and loses b. With [S]
// holding a and a later [s] holding b, asking for "s" gives a alone, since the first match is the
// one listed. A missing section and one without entries both give an empty list, so a caller
// cannot tell them apart by this read.
INSTANTIATE_TEST_SUITE_P(
    Rules, ReadKeyNamesFollowsTheFormat,
    ::testing::Values(
        KeyListRow{"InFileOrder", "[S]\nb=1\na=2\nc=", "S", {"b", "a", "c"}},
        KeyListRow{"DuplicateKeysAreAllListed", "[S]\nk=1\nK=2", "S", {"k", "K"}},
        KeyListRow{"FirstOfDuplicateSectionsIsListed", "[S]\na=\n[s]\nb=", "s", {"a"}},
        KeyListRow{
            "CommentsAndLinesWithoutEqualsAreNotListed", "[S]\n;c=1\nplain\n\nk=1", "S", {"k"}},
        KeyListRow{"KeyNamesAreTrimmed", "[S]\n  a b  =1", "S", {"a b"}},
        KeyListRow{"EmptyKeyNameEndsTheList", "[S]\na=1\n=2\nb=3", "S", {"a"}},
        KeyListRow{"OtherSectionsKeysAreNotListed", "[S]\na=1\n[T]\nb=2", "T", {"b"}},
        KeyListRow{"SectionIsFoundWithoutRegardToCase",
                   "[CodeBases]\nKernel=\nNet=1",
                   "codebases",
                   {"Kernel", "Net"}},
        KeyListRow{"CodeBasesAfterOtherSectionsIsFound",
                   "[K:G]\nBit1=a\n[CodeBases]\nK=",
                   "CodeBases",
                   {"K"}},
        KeyListRow{"MissingSectionGivesEmptyList", "[S]\na=1", "T", {}},
        KeyListRow{"SectionWithoutEntriesGivesEmptyList", "[S]\n[T]\na=1", "S", {}}),
    RowName<KeyListRow>);

// Adds nothing to TempDirTest; it gives the plain test below a suite name of its own.
class IniFileFormat : public TempDirTest {};

TEST_F(IniFileFormat, ExampleFileGivesCodeBasesGroupsAndBitNames) {
    WriteDefinitions(test::kExampleDefinitions);
    const TIniFile ini(kDefinitionsName);
    // The parentheses around the vector are required: the preprocessor does not treat braces as
    // grouping, so the comma between the names would otherwise split the macro's arguments.
    EXPECT_EQ(ini.ReadKeyNames("CodeBases"), (std::vector<std::string>{"Kernel", "Network"}));
    // CodeBases is itself among the names, so code that wants only the groups has to leave it out.
    EXPECT_EQ(ini.ReadSectionNames(),
              (std::vector<std::string>{"CodeBases", "Kernel:Process flags", "Kernel:Memory flags",
                                        "Network:Link state"}));
    // Bit1 is read from three sections and gives Running, Dirty and Up, which shows that a lookup
    // stays within the section it was given.
    EXPECT_EQ(ini.ReadValue("Kernel:Process flags", "Bit1", "Bit 1"), "Running");
    // The result equals the default passed in, as it does for a bit the section does not name.
    EXPECT_EQ(ini.ReadValue("Kernel:Process flags", "Bit3", "Bit 3"), "Bit 3");
    EXPECT_EQ(ini.ReadValue("Kernel:Process flags", "Bit32", "Bit 32"), "Zombie");
    EXPECT_EQ(ini.ReadValue("Kernel:Memory flags", "Bit1", "Bit 1"), "Dirty");
    EXPECT_EQ(ini.ReadValue("Network:Link state", "Bit1", "Bit 1"), "Up");
}

} // namespace
} // namespace flagmill
