// --list and --find on small definitions files: what they print, and what
// they report on err about entries they do not use and the list limits.
#include "cli/DefinitionsCommands.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

#include "definitions/IniLimits.h"
#include "definitions/IniSnapshot.h"
#include "tests/definitions/TempDirTest.h"

namespace flagmill {
namespace {

// One run of a command on one definitions file. out must match exactly, while errParts and
// errAbsent are searched for in err without regard to order.
struct CommandRow {
    const char* name;
    const char* sections; // after "[CodeBases]\nK=\n"
    bool find;            // --find text, else --list
    const char* text;
    const char* out;
    std::vector<const char*> errParts;
    std::vector<const char*> errAbsent;
};
void PrintTo(const CommandRow& row, std::ostream* out) {
    *out << row.name;
}

// TempDirTest already brings a testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would add a second Test base.
class DefinitionsCommandsTest : public TempDirTest,
                                public testing::WithParamInterface<CommandRow> {};

TEST_P(DefinitionsCommandsTest, prints_what_it_finds_and_names_what_it_does_not_use) {
    const CommandRow& row = GetParam();
    WriteDefinitions(std::string("[CodeBases]\nK=\n") + row.sections);
    std::ostringstream out;
    std::ostringstream err;
    const int code = row.find ? FindName(kDefinitionsName, row.text, out, err)
                              : ListDefinitions(kDefinitionsName, out, err);
    // A report on err does not change the exit code: the rows that expect messages expect 0 as
    // well.
    EXPECT_EQ(code, 0) << err.str();
    EXPECT_EQ(out.str(), row.out);
    for (const char* part : row.errParts) {
        EXPECT_NE(err.str().find(part), std::string::npos) << part << "\n" << err.str();
    }
    for (const char* part : row.errAbsent) {
        EXPECT_EQ(err.str().find(part), std::string::npos) << part << "\n" << err.str();
    }
}

// Bit05 is reported like Bit0 and Bit33, while BitOrder and bit2 are not. Groups a and b name each
// other as upper half, and both are reported. In the last row Bit7 is 1 << 6 = 64, printed as "bit
// 6 $40", so "64" matches FLAG_64 by value; X_64 has the value 1 and matches by its name, so it
// comes second.
INSTANTIATE_TEST_SUITE_P(
    Files, DefinitionsCommandsTest,
    testing::Values(
        CommandRow{"list_names_bit_keys_past_the_word",
                   "[K:g]\nBit1=A\nBit0=Z\nBit33=H\nBit05=F\nBitOrder=msb\nbit2=B\n",
                   false,
                   "",
                   "K\n  g\n",
                   {"flagmill: K:g: Bit0: only Bit1 to Bit32 name bits",
                    "flagmill: K:g: Bit33: only Bit1 to Bit32",
                    "flagmill: K:g: Bit05: only Bit1 to Bit32"},
                   {"BitOrder", "bit2", "Bit1:"}},
        CommandRow{"list_names_unknown_field_and_combination_forms",
                   "[K:g]\nFieldX=$3 F\nField1.=A\nCombination=$3 C\nCombination1=$3\n"
                   "Alias0=Z\n",
                   false,
                   "",
                   "K\n  g\n",
                   {"K:g: FieldX: ", "K:g: Field1.: ", "K:g: Combination: ",
                    "K:g: Combination1: the combination $3 has no name", "K:g: Alias0: "},
                   {}},
        CommandRow{"list_names_bad_upper_pairs",
                   "[K:a]\nUpper=b\n[K:b]\nUpper=a\n[K:self]\nUpper=self\n[K:m]\nUpper=gone\n",
                   false,
                   "",
                   "K\n  a\n  b\n  m\n  self\n",
                   {"K:a: Upper: names \"b\", but this group is the upper half",
                    "K:b: Upper: names \"a\", but this group is the upper half",
                    "K:self: Upper: names the group itself",
                    "K:m: Upper: names \"gone\", which is no vector group"},
                   {}},
        CommandRow{"list_names_a_name_of_both_halves",
                   "[K:low]\nBit1=SAME\nUpper=high\n[K:high]\nBit3=SAME\n",
                   false,
                   "",
                   "K\n  high\n  low\n",
                   {"K:low: Upper: \"SAME\" is a name of both halves"},
                   {"K:high: Upper"}},
        CommandRow{"find_a_place_prints_where",
                   "[K:clone flags]\nBit9=CLONE_VM\nWhere=clone(flags) | unshare(flags)\n",
                   true,
                   "unshare",
                   "K:clone flags\twhere\tunshare(flags)\n",
                   {},
                   {"flagmill"}},
        CommandRow{"find_a_number_lists_values_first",
                   "[K:g]\nBit7=FLAG_64\nBit1=X_64\n",
                   true,
                   "64",
                   "K:g\tbit 6 $40\tFLAG_64\nK:g\tbit 0 $1\tX_64\n",
                   {},
                   {}}),
    [](const testing::TestParamInfo<CommandRow>& info) { return info.param.name; });

// These files are filled by loops until a list or a value overflows, which the table above could
// not hold readably. List and Find hand back the exit code and both streams of one run together.
class DefinitionsLimitsTest : public TempDirTest {
protected:
    struct TRun final {
        int code = 0;
        std::string out;
        std::string err;
    };
    static TRun List() {
        TRun run;
        std::ostringstream out;
        std::ostringstream err;
        run.code = ListDefinitions(kDefinitionsName, out, err);
        run.out = out.str();
        run.err = err.str();
        return run;
    }
    static TRun Find(const std::string& text) {
        TRun run;
        std::ostringstream out;
        std::ostringstream err;
        run.code = FindName(kDefinitionsName, text, out, err);
        run.out = out.str();
        run.err = err.str();
        return run;
    }
};

// A name of 12 bytes takes 13 with the byte that ends it, so 2,000 groups need 26,000 bytes and
// pass the 16,384 of the list.
TEST_F(DefinitionsLimitsTest, list_and_find_count_the_sections_past_the_section_list) {
    // 2,000 groups of 12-byte names: the list holds about 1,300 of them.
    std::string file = "[CodeBases]\nS=\n";
    for (int i = 0; i < 2000; ++i) {
        file += "[S:group" + std::to_string(10000 + i) + "]\nBit1=N" + std::to_string(i) + "\n";
    }
    WriteDefinitions(file);
    const TRun list = List();
    EXPECT_EQ(list.code, 0);
    EXPECT_NE(list.out.find("  group10000\n"), std::string::npos);
    EXPECT_EQ(list.out.find("  group11999\n"), std::string::npos);
    EXPECT_NE(list.err.find("sections lie past the 16384 bytes of the section list; their "
                            "groups cannot be reached"),
              std::string::npos)
        << list.err;
    // N1999 is in the last group, beyond the list: the exit code says that nothing was found, and
    // the message says why that may be.
    const TRun find = Find("N1999");
    EXPECT_EQ(find.code, 1);
    EXPECT_NE(find.err.find("sections lie past the 16384 bytes"), std::string::npos) << find.err;
}

TEST_F(DefinitionsLimitsTest, a_name_cut_short_by_the_list_is_neither_listed_nor_searched) {
    std::string file = "[CodeBases]\nS=\n";
    // Counts as the section list does, a name plus one ending byte, so "CodeBases" starts it at
    // 10.
    std::size_t used = std::string("CodeBases").size() + 1;
    for (int i = 0;; ++i) {
        const std::string name = "S:g" + std::to_string(10000 + i);
        // The last byte of the list is held back. The loop stops when an 8-byte name and its
        // ending byte no longer fit, so the room left is below 9 bytes.
        if (used + name.size() + 1 > kIniNameListBytes - 1) {
            break;
        }
        used += name.size() + 1;
        file += "[" + name + "]\nBit1=N\n";
    }
    // The last section's name is 6 + room + 10 bytes long, 16 more than the room, so it is cut
    // whatever the limit is.
    const std::size_t room = kIniNameListBytes - 1 - used;
    // The cut name is "S:grou" plus as many letters as fit.
    file += "[S:grou" + std::string(room + 10, 'p') + "]\nBit1=CUT_NAME\n";
    WriteDefinitions(file);
    const TRun list = List();
    EXPECT_EQ(list.out.find("  grou"), std::string::npos) << list.out.substr(list.out.size() - 40);
    EXPECT_NE(list.err.find("1 section lies past"), std::string::npos) << list.err;
    EXPECT_NE(list.err.find("the name cut short there is left out"), std::string::npos);
    EXPECT_EQ(Find("CUT_NAME").code, 1);
}

// The 2,000 Comment keys need 13 bytes each with the ending byte, 26,000 in all, so Alias1 at the
// end lies past the list. Bit1 comes first and is still found.
TEST_F(DefinitionsLimitsTest, list_and_find_name_the_keys_past_a_group_key_list) {
    std::string file = "[CodeBases]\nK=\n[K:g]\nBit1=Name\n";
    for (int i = 0; i < 2000; ++i) {
        file += "Comment" + std::to_string(10000 + i) + "=x\n";
    }
    file += "Alias1=LATE_ALIAS\n";
    WriteDefinitions(file);
    const TRun list = List();
    EXPECT_EQ(list.out, "K\n  g\n");
    EXPECT_NE(list.err.find("flagmill: K:g: "), std::string::npos) << list.err;
    EXPECT_NE(list.err.find("keys lie past the 16384 bytes of the key list"), std::string::npos)
        << list.err;
    const TRun find = Find("Name");
    EXPECT_EQ(find.out, "K:g\tbit 0 $1\tName\n");
    EXPECT_NE(find.err.find("keys of 1 group lie past its key list"), std::string::npos)
        << find.err;
}

TEST_F(DefinitionsLimitsTest, a_key_cut_short_by_its_list_names_no_entry) {
    // Keys that fill the list up to where "Alias12" is cut to "Alias1": the
    // cut key must not read an entry Alias1 that lies past the list.
    std::string file = "[CodeBases]\nK=\n[K:g]\nBit1=ONE\nBit12=TWELVE\n";
    std::size_t used = std::string("Bit1").size() + 1 + std::string("Bit12").size() + 1;
    for (int i = 0;; ++i) {
        const std::string key = "Comment" + std::to_string(10000 + i);
        // Stops while "Alias1" and its ending byte, 7 bytes, still fit, so at least 7 and fewer
        // than 20 bytes are left.
        if (used + key.size() + 1 + std::string("Alias1").size() + 1 > kIniNameListBytes - 1) {
            break;
        }
        used += key.size() + 1;
        file += key + "=x\n";
    }
    const std::size_t room = kIniNameListBytes - 1 - used;
    // With its ending byte the filler key takes room - 7 bytes, which leaves exactly 7 for
    // "Alias1". With a room of 18 it is "Filler" and 4 letters f: 10 + 1 = 11, and 18 - 11 = 7.
    // The count is unsigned, so a change of the limit or the keys must keep room at 14 or more.
    const std::string filler = "Filler" + std::string(room - std::string("Alias1").size() - 1 -
                                                          std::string("Filler").size() - 1,
                                                      'f');
    // An entry Alias1 past the list: the cut key would find it.
    file += filler + "=x\nAlias12=LATE_TWELVE\nAlias1=CUT_ONE\n";
    WriteDefinitions(file);
    // Reads the same bytes to prove the fixture: if the cut fell elsewhere, the search below would
    // pass and show nothing.
    const TIniSnapshot snapshot = TIniSnapshot::OfBytes(file);
    const std::vector<std::string> keys = snapshot.ReadKeyNames("K:g");
    ASSERT_EQ(keys.back(), "Alias1") << "the fixture must cut Alias12 to Alias1";
    const TRun find = Find("CUT_ONE");
    EXPECT_EQ(find.code, 1);
    EXPECT_EQ(find.out, "");
    EXPECT_NE(find.err.find("keys of 1 group lie past its key list"), std::string::npos)
        << find.err;
}

TEST_F(DefinitionsLimitsTest, a_name_that_the_value_limit_cut_short_is_left_out_and_reported) {
    // Aliases of bit 1 past 2,047 characters: the one crossing the limit is cut.
    std::string aliases;
    int count = 0;
    // The extra 100 characters put whole names past the limit, so the value is certain to be cut.
    while (aliases.size() < kIniValueMax + 100) {
        aliases +=
            (count == 0 ? "" : " | ") + std::string("ALIAS_") + std::to_string(10000 + count);
        ++count;
    }
    // Names are 11 characters and separators 3, so the separators start at 11 + 14k. With a limit
    // of 2047 the last one up to it is at 2041, cutAt is 2044 and the cut name keeps 3 characters,
    // "ALI".
    const std::size_t cutAt = aliases.rfind(" | ", kIniValueMax) + 3;
    const std::string cutName = aliases.substr(cutAt, 11); // "ALIAS_1xxxx"
    const std::string cutShort = aliases.substr(cutAt, kIniValueMax - cutAt);
    ASSERT_LT(cutShort.size(), cutName.size()) << "the fixture must cut a name inside";
    WriteDefinitions("[CodeBases]\nK=\n[K:g]\nBit1=ONE\nAlias1=" + aliases + "\n");
    const TRun list = List();
    EXPECT_NE(
        list.err.find("K:g: Alias1: the value is cut at 2047 characters, so its last name \"" +
                      cutShort.substr(0, 20)),
        std::string::npos)
        << list.err;
    // The whole aliases start with the same letters, so Find may print those. The tab before and
    // the line break after limit the check to an entry that is exactly the cut name.
    EXPECT_EQ(Find(cutShort).out.find("\t" + cutShort + "\n"), std::string::npos)
        << "the cut name " << cutShort << " was found";
    // Searching from cutAt - 4 passes over the separator at cutAt - 3 and finds the one before it.
    // In the same example that is at 2027, so whole is the 11 characters from 2030 up to 2041.
    const std::size_t lastWhole = aliases.rfind(" | ", cutAt - 4) + 3;
    const std::string whole = aliases.substr(lastWhole, cutAt - 3 - lastWhole);
    EXPECT_EQ(Find(whole).out, "K:g\tbit 0 $1\t" + whole + "\n");
}

} // namespace
} // namespace flagmill
