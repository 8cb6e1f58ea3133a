// The command line on SVD files: registers as groups (full names, short
// names, @ADDRESS), their words of 8 to 64 bits, --fields, --dump, --find and
// --list, and bad files, on a small device of the tests' own (svd/board.svd).
#include <fstream>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

#include "tests/cli/CommandLineFixture.h"

namespace flagmill::test {
namespace {

// Runs the command line inside the test process and compares exit code, standard output and
// standard error. SvdCommandTest puts -d and the board file before each row's arguments.
// SvdBadFileCommandTest writes a broken file and sends the same five commands at it, since each
// must report the fault by itself. The tests at the end use the fixture directly, for a file that
// is only partly usable and for options that treat INI files and SVD files differently.
const std::string kBoard = std::string(FLAGMILL_SOURCE_DIR) + "/tests/cli/svd/board.svd";

struct SvdRow {
    const char* name;
    std::vector<std::string> arguments; // after "-d board.svd"
    // Standard input for the run; it matters to the rows whose command takes "-".
    std::string input;
    // In these rows 0 is success, 1 a request that the file or the input cannot satisfy, and 2
    // options used in a way the command line does not allow, such as --dump with a file name.
    int exitCode;
    // The whole of standard output, compared exactly, so tabs around empty columns count. A
    // --fields line has five columns: bits, name, value, value name and description. For
    // 0x01000041 the field at [7:3] is (0x41 >> 3) & 0x1F = 8, written $8, with an empty value
    // name. Bit positions count from 0 but default names from 1, so [31:31] is "Bit 32".
    std::string out;
    std::vector<std::string> err; // parts of standard error; none: it must stay empty
};
// GoogleTest finds this overload by argument-dependent lookup and shows the row's name in a
// failure instead of its raw bytes.
void PrintTo(const SvdRow& row, std::ostream* out) {
    *out << row.name;
}

// CommandLineTest is already a GoogleTest fixture, so the parameter comes in through
// WithParamInterface; TestWithParam would bring a second testing::Test base.
class SvdCommandTest : public CommandLineTest, public testing::WithParamInterface<SvdRow> {};

TEST_P(SvdCommandTest, prints_its_result_or_a_message_and_exits_with_its_code) {
    const SvdRow& row = GetParam();
    std::vector<std::string> arguments = row.arguments;
    // The rows are constant and shared, so the file option goes into a copy. It stands first, and
    // each row lists only what is particular to it.
    arguments.insert(arguments.begin(), {"-d", kBoard});
    const RunResult run = RunWith(arguments, kNoDisplay, row.input);
    // A command must finish on the command line; asking for a window would mean that its arguments
    // were not taken as a command.
    EXPECT_FALSE(run.launch.openWindow);
    EXPECT_EQ(run.launch.exitCode, row.exitCode);
    EXPECT_EQ(run.out, row.out);
    // An empty list demands silence, so an unexpected warning fails a row even when its output and
    // exit code are right.
    if (row.err.empty()) {
        EXPECT_EQ(run.err, "");
    }
    for (const std::string& part : row.err) {
        EXPECT_NE(run.err.find(part), std::string::npos) << run.err;
    }
}

// What 0x03000083 decodes to: bits 0 and 1 are HSION and HSIRDY, bits 24 and 25 are PLLON and
// PLLRDY, and HSITRIM at [7:3] is 0x83 >> 3 = 0x10. The decode row and both dump rows share it, as
// they carry the same word.
const std::string kClockOn = "HSION | HSIRDY | HSITRIM=$10 | PLLON | PLLRDY";

// The little-endian dump row traced: 0x1234df0a at 0x40011000 is split by address into 0x0A for
// B0, 0xDF for B1 and 0x1234 for H2. In 0xDF, READY takes 0x80 and the rest is shown as $5F. STAMP
// joins two words, the lower address being the low half: 0x10000000ffffffff, so TOP, the highest
// four bits, is 1. The words at 0x40011004 and 0x40023804 meet no register, and the line with the
// gdb prompt is the one that holds no dump.
INSTANTIATE_TEST_SUITE_P(
    Uses, SvdCommandTest,
    testing::Values(
        SvdRow{"list_gives_peripherals_sorted_and_registers_in_the_files_order",
               {"--list"},
               {},
               0,
               "GPIOA\n  MODER\nGPIOB\n  MODER\nRCC\n  CR\n  CFGR\nUART\n  B0\n  B1\n  H2\n"
               "  STAMP\n  CR\n",
               {}},
        // The comment before the peripherals names an RCC without registers:
        // the command must read the real one.
        SvdRow{"a_full_name_decodes_fields_and_bits",
               {"--group", "RCC:CR", "--decode", "0x03000083"},
               {},
               0,
               kClockOn + "\n",
               {}},
        SvdRow{"a_named_zero_value_is_written_and_a_two_bit_value_by_name",
               {"--group", "RCC:CFGR", "--decode", "2"},
               {},
               0,
               "SW=PLL | PLLSRC=HSI\n",
               {}},
        SvdRow{"a_register_name_unique_across_peripherals_letter_case_aside",
               {"--group", "cfgr", "--decode", "0x400001"},
               {},
               0,
               "SW=HSE | PLLSRC=HSE\n",
               {}},
        SvdRow{"a_register_name_two_peripherals_share_names_both",
               {"--group", "cr", "--decode", "1"},
               {},
               1,
               {},
               {"\"cr\" names 2 registers: \"RCC:CR\", \"UART:CR\"; give the peripheral too"}},
        SvdRow{"an_address_names_the_register_that_starts_there",
               {"--group", "@0x40023808", "--decode", "1"},
               {},
               0,
               "SW=HSE | PLLSRC=HSI\n",
               {}},
        SvdRow{"an_address_inside_a_register_names_none",
               {"--group", "@0x40023801", "--decode", "1"},
               {},
               1,
               {},
               {"no register starts at \"0x40023801\""}},
        SvdRow{"a_derived_peripheral_has_its_bases_registers",
               {"--group", "GPIOB:MODER", "--decode", "5"},
               {},
               0,
               "MODE0=Output | MODE1=Output\n",
               {}},
        SvdRow{"an_unknown_register_of_a_peripheral_offers_candidates",
               {"--group", "RCC:CX", "--decode", "1"},
               {},
               1,
               {},
               {"unknown register \"CX\" of peripheral \"RCC\""}},
        SvdRow{"an_8_bit_register_refuses_a_wider_number_naming_its_width",
               {"--group", "UART:B0", "--decode", "0x100"},
               {},
               1,
               {},
               {"8-bit word"}},
        SvdRow{"a_64_bit_register_is_a_64_bit_word",
               {"--group", "UART:STAMP", "--decode", "0xf000000000000001"},
               {},
               0,
               "EN | TOP=$F\n",
               {}},
        SvdRow{"encode_reads_field_values_by_name_and_number",
               {"--group", "RCC:CFGR", "--encode", "SW=PLL | PLLSRC = 1", "--format", "c"},
               {},
               0,
               "0x400002\n",
               {}},
        SvdRow{"a_value_name_alone_is_no_term_of_a_register",
               {"--group", "RCC:CFGR", "--encode", "HSE"},
               {},
               1,
               {},
               {"\"HSE\""}},
        SvdRow{"streams_decode_with_hex",
               {"--hex", "--group", "RCC:CFGR", "--decode", "-"},
               "400002\n1\n",
               0,
               "SW=PLL | PLLSRC=HSE\nSW=HSE | PLLSRC=HSI\n",
               {}},
        SvdRow{"fields_lists_every_field_from_the_highest_bit_zeros_included",
               {"--group", "RCC:CR", "--fields", "--decode", "0x01000041"},
               {},
               0,
               "[25:25]\tPLLRDY\t0\t\t\n"
               "[24:24]\tPLLON\t1\t\t\n"
               "[7:3]\tHSITRIM\t$8\t\tInternal high-speed clock trimming\n"
               "[1:1]\tHSIRDY\t0\t\t\n"
               "[0:0]\tHSION\t1\t\tInternal high-speed clock enable\n",
               {}},
        SvdRow{"fields_names_values_and_lists_set_bits_no_field_covers",
               {"--group", "RCC:CFGR", "--fields", "--decode", "0x80000001"},
               {},
               0,
               "[31:31]\tBit 32\t1\t\t\n"
               "[22:22]\tPLLSRC\t0\tHSI\t\n"
               "[1:0]\tSW\t1\tHSE\tSystem clock switch\n",
               {}},
        SvdRow{"fields_needs_one_number",
               {"--group", "RCC:CR", "--fields", "--decode", "-"},
               {},
               2,
               {},
               {"--fields goes with --decode NUMBER"}},
        SvdRow{"dump_decodes_gdb_and_openocd_lines_little_endian",
               {"--dump", "-"},
               "(gdb) x/4xw 0x40011000\n"
               "0x40011000 <uart>:\t0x1234df0a\t0x00000000\t0xffffffff\t0x10000000\n"
               "40023800: 03000083 00000000 00400002\n",
               0,
               "0x40011000\tUART:B0\tLOW=$A\n"
               "0x40011001\tUART:B1\tREADY | $5F\n"
               "0x40011002\tUART:H2\tCOUNT=$1234\n"
               "0x40011008\tUART:STAMP\tEN | TOP=1 | $FFFFFFFE\n"
               "0x40023800\tRCC:CR\t" +
                   kClockOn +
                   "\n"
                   "0x40023808\tRCC:CFGR\tSW=PLL | PLLSRC=HSE\n",
               {"flagmill: 2 words fall on no register", "flagmill: 1 line holds no dump"}},
        SvdRow{"dump_names_a_bad_word_by_line_and_exits_1",
               {"--dump", "-"},
               "0x40023800: 03000083 zz" + std::string(200, 'z') + "\n",
               1,
               "0x40023800\tRCC:CR\t" + kClockOn + "\n",
               {"flagmill: line 1: \"zzz", "…\" is no 32-bit hex word"}},
        SvdRow{"dump_reads_standard_input_only",
               {"--dump", "file"},
               {},
               2,
               {},
               {"--dump reads standard input"}},
        SvdRow{"find_finds_registers_fields_and_values_exact_names_first",
               {"--find", "hse"},
               {},
               0,
               "RCC:CFGR\tvalue SW=1\tHSE\nRCC:CFGR\tvalue PLLSRC=1\tHSE\n",
               {}},
        SvdRow{"group_completion_offers_registers",
               {"--complete-group", "RCC:C"},
               {},
               0,
               "CR\nCFGR\n",
               {}},
        SvdRow{"name_completion_offers_a_fields_values_after_its_name",
               {"--group", "RCC:CFGR", "--complete-name", "PLLSRC=H"},
               {},
               0,
               "PLLSRC=HSE\nPLLSRC=HSI\n",
               {}},
        SvdRow{"find_finds_a_register_by_name_with_its_address",
               {"--find", "stamp"},
               {},
               0,
               "UART:STAMP\tregister @0x40011008\tSTAMP\n",
               {}}),
    [](const testing::TestParamInfo<SvdRow>& info) { return std::string(info.param.name); });

// A file that no command can use, with a part of the message that every command must give for it.
struct BadFile {
    const char* name;
    std::string text;
    std::string message; // a part of the message
};
void PrintTo(const BadFile& file, std::ostream* out) {
    *out << file.name;
}

class SvdBadFileCommandTest : public CommandLineTest,
                              public testing::WithParamInterface<BadFile> {};

TEST_P(SvdBadFileCommandTest, every_command_says_why_and_exits_1) {
    const std::string path = Path("bad.svd");
    // The stream is a temporary, destroyed at the end of this statement, which flushes and closes
    // the file before a command opens it.
    std::ofstream(path) << GetParam().text;
    // The commands reach the file in different ways: P:R names one peripheral, R must be looked
    // for across peripherals, and the others need the whole file. None may hide the fault behind a
    // message of its own, such as an unknown register.
    for (const std::vector<std::string>& command :
         std::vector<std::vector<std::string>>{{"--list"},
                                               {"--group", "P:R", "--decode", "1"},
                                               {"--group", "R", "--decode", "1"},
                                               {"--find", "R"},
                                               {"--dump", "-"}}) {
        std::vector<std::string> arguments = command;
        arguments.insert(arguments.begin(), {"-d", path});
        // The line is for --dump -. It is a well-formed dump line, so the failure can come only
        // from the definitions file.
        const RunResult run = RunWith(arguments, kNoDisplay, "0x1000: 1\n");
        EXPECT_EQ(run.launch.exitCode, 1) << command.front();
        // Nothing may be printed before the fault is noticed, so a script never receives half a
        // list.
        EXPECT_EQ(run.out, "") << command.front();
        EXPECT_NE(run.err.find(GetParam().message), std::string::npos)
            << command.front() << ": " << run.err;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, SvdBadFileCommandTest,
    testing::Values(BadFile{"xml_that_is_not_svd",
                            "<?xml version=\"1.0\"?>\n<html><body/></html>\n", "not <device>"},
                    BadFile{"malformed_xml",
                            "<device>\n<name>D</name>\n<peripherals><peripheral><name>P</name>\n"
                            "</peripherals>\n</device>\n",
                            "line 4, column"},
                    BadFile{
                        "a_derived_from_cycle",
                        "<device><name>D</name><peripherals>\n"
                        "<peripheral derivedFrom=\"Q\"><name>P</name><baseAddress>0</baseAddress>"
                        "</peripheral>\n"
                        "<peripheral derivedFrom=\"P\"><name>Q</name><baseAddress>4</baseAddress>"
                        "</peripheral>\n"
                        "</peripherals></device>\n",
                        "it lists no peripherals"}),
    [](const testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

// Unlike the bad file above, this one has a peripheral outside the cycle. R stands between P and
// Q, so peripherals before and after a usable one are dropped while R is still listed. The run
// succeeds, and the cycle is reported on standard error only.
TEST_F(CommandLineTest, a_derived_from_cycle_is_named_by_list) {
    const std::string path = Path("cycle.svd");
    std::ofstream(path) << "<device><name>D</name><peripherals>\n"
                           "<peripheral derivedFrom=\"Q\"><name>P</name><baseAddress>0"
                           "</baseAddress></peripheral>\n"
                           "<peripheral><name>R</name><baseAddress>8</baseAddress><registers>"
                           "<register><name>X</name><addressOffset>0</addressOffset></register>"
                           "</registers></peripheral>\n"
                           "<peripheral derivedFrom=\"P\"><name>Q</name><baseAddress>4"
                           "</baseAddress></peripheral>\n"
                           "</peripherals></device>\n";
    const RunResult run = RunWith({"-d", path, "--list"});
    EXPECT_EQ(run.launch.exitCode, 0);
    EXPECT_EQ(run.out, "R\n  X\n");
    EXPECT_NE(run.err.find("cycle"), std::string::npos) << run.err;
}

// The arguments are well formed, so this ends with 1, not 2: the fixture's own file is no SVD file
// and gives its groups no addresses.
TEST_F(CommandLineTest, an_address_names_registers_of_svd_files_only) {
    const RunResult run = RunOnFile({"--group", "@0x1000", "--decode", "1"});
    EXPECT_EQ(run.launch.exitCode, 1);
    EXPECT_NE(run.err.find("only SVD files give"), std::string::npos) << run.err;
}

// 0x1041 is 0x1000 + 0x40 + 0x1: bit 12, bit 6 and a two-bit field of value 1, which has the name
// O_WRONLY. Lines run from the highest bit down, as for registers, and the description column
// stays empty.
TEST_F(CommandLineTest, fields_lists_an_ini_groups_fields_and_set_bits) {
    const RunResult run =
        RunOnFile({"--group", "Kernel:Open flags", "--fields", "--decode", "0x1041"});
    EXPECT_EQ(run.launch.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "[12:12]\tO_DSYNC\t1\t\t\n"
                       "[6:6]\tO_CREAT\t1\t\t\n"
                       "[1:0]\tO_ACCMODE\t1\tO_WRONLY\t\n");
}

// A dump's words are matched to registers by address, which an INI file does not give. The input
// is a valid dump line, so only the kind of file can be refused.
TEST_F(CommandLineTest, dump_needs_an_svd_file) {
    const RunResult run = RunOnFile({"--dump", "-"}, "0x1000: 1\n");
    EXPECT_EQ(run.launch.exitCode, 1);
    EXPECT_NE(run.err.find("--dump needs an SVD file"), std::string::npos) << run.err;
}

} // namespace
} // namespace flagmill::test
