// The command line as a function of its arguments, environment and standard
// input: which uses end the program with what output and exit code, and when
// the window opens with which definitions file.
#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

#include <QDir>

#include "tests/cli/CommandLineFixture.h"

namespace flagmill::test {
namespace {

struct OutputRow {
    // Becomes part of the test's name through the lambda at the end of the table, so it must be
    // unique among the rows and hold letters, digits and underscores only; GoogleTest refuses
    // other names.
    const char* name;
    std::vector<std::string> arguments; // after "-d <file>"
    std::string input;                  // standard input
    // 0 when the request was met in full, 1 when the definitions or the given text could not
    // satisfy it, 2 when the options were used wrongly. A stream with one bad line among good ones
    // also ends in 1.
    int exitCode;
    // Compared whole, line ends included, so output that slips out beside a usage error or a
    // failed lookup shows up against the empty text.
    std::string out;
    std::vector<std::string> err; // parts of standard error; none: it must stay empty
};
// GoogleTest finds this overload by argument-dependent lookup, which needs it in the namespace of
// OutputRow. Without it a failing row would be shown as raw bytes instead of its name.
void PrintTo(const OutputRow& row, std::ostream* out) {
    *out << row.name;
}

// Each row runs on a fresh fixture, with its own directory and definitions file; the second base
// hands the row to the test body through GetParam.
class DefinitionsCommandTest : public CommandLineTest,
                               public testing::WithParamInterface<OutputRow> {};

TEST_P(DefinitionsCommandTest, prints_its_result_or_a_message_and_exits_with_its_code) {
    const OutputRow& row = GetParam();
    const RunResult run = RunOnFile(row.arguments, row.input);
    // A command ends the program by itself, whether it succeeds or not, so even the usage errors
    // of this table must not fall through to opening the window.
    EXPECT_FALSE(run.launch.openWindow);
    EXPECT_EQ(run.launch.exitCode, row.exitCode);
    EXPECT_EQ(run.out, row.out);
    // Silence is part of the result. Decoding with Process flags, for example, must not mention
    // the doubled Dirty of Memory flags, which --list does report from the same file.
    if (row.err.empty()) {
        EXPECT_EQ(run.err, "");
    }
    // The parts are searched one by one, so their order and the text between them are not checked.
    // A part that ends in a line break also fixes where its message ends.
    for (const std::string& part : row.err) {
        EXPECT_NE(run.err.find(part), std::string::npos) << run.err;
    }
}

// Names bits 0, 1 and 31, together $80000003. Any other bit in a row that uses this group, such as
// $4, is therefore an unnamed one.
const std::vector<std::string> kProcess = {"--group", "Kernel:Process flags"};
// The lower half of a pair: its Upper entry joins Caps high as bits 32 to 63. Bit9 of Caps high,
// $100 in its own group, is thus bit 40 here, $10000000000, and 0x10100000003 sets bits 0, 1, 32
// and 40.
const std::vector<std::string> kCaps = {"--group", "Kernel:Caps low"};
// The two lowest bits form a field whose value 0 has a name, so the word 0 decodes to O_RDONLY
// here but to 0 under Process flags.
const std::vector<std::string> kOpen = {"--group", "Kernel:Open flags"};

// Takes head by value and extends the copy, so the shared kProcess, kCaps and kOpen stay as they
// are. The result can itself be a tail, as in the row that joins --list with a decode.
std::vector<std::string> With(std::vector<std::string> head, const std::vector<std::string>& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// The expected texts can be worked out by hand. -1 is $FFFFFFFF in 32 bits, and without the named
// $80000003 it leaves $7FFFFFFC. 0x101041 splits into $1, $40 and $101000, written by lowest bit
// 0, 6 and 12 as O_WRONLY | O_CREAT | O_SYNC. Bit 3 | 0b10000 | $100 | 0x1000UL | 020000 adds 4,
// 16, 256, 4096 and 8192 to 12564. In a stream a bad line still gives an empty output line, so
// line n of the output belongs to line n of the input.
INSTANTIATE_TEST_SUITE_P(
    Uses, DefinitionsCommandTest,
    testing::Values(
        OutputRow{"list_prints_code_bases_and_their_groups_sorted",
                  {"--list"},
                  "",
                  0,
                  "Kernel\n  Caps high\n  Caps low\n  Memory flags\n  Open flags\n"
                  "  Process flags\nNetwork\n  Link state\n",
                  {"flagmill: Kernel:Memory flags: Bit2: \"Dirty\""}},
        OutputRow{"decode_prints_names_then_unnamed_bits",
                  With(kProcess, {"--decode", "$80000007"}),
                  "",
                  0,
                  "Running | Sleeping | Zombie | $4\n",
                  {}},
        OutputRow{"decode_takes_decimal",
                  With(kProcess, {"--decode", "3"}),
                  "",
                  0,
                  "Running | Sleeping\n",
                  {}},
        OutputRow{"decode_takes_negative_decimal_as_twos_complement",
                  With(kProcess, {"--decode", "-1"}),
                  "",
                  0,
                  "Running | Sleeping | Zombie | $7FFFFFFC\n",
                  {}},
        OutputRow{"decode_takes_a_leading_zero_as_octal",
                  With(kProcess, {"--decode", "07"}),
                  "",
                  0,
                  "Running | Sleeping | $4\n",
                  {}},
        OutputRow{"decode_takes_0o_octal",
                  With(kProcess, {"--decode", "0o3"}),
                  "",
                  0,
                  "Running | Sleeping\n",
                  {}},
        OutputRow{
            "decode_takes_0x_hex", With(kProcess, {"--decode", "0x2"}), "", 0, "Sleeping\n", {}},
        OutputRow{"decode_takes_c_suffixes",
                  With(kProcess, {"--decode", "0x80000000UL"}),
                  "",
                  0,
                  "Zombie\n",
                  {}},
        OutputRow{"decode_takes_binary",
                  With(kProcess, {"--decode", "0b101"}),
                  "",
                  0,
                  "Running | $4\n",
                  {}},
        OutputRow{"decode_zero", With(kProcess, {"--decode", "0"}), "", 0, "0\n", {}},
        OutputRow{"decode_names_a_fields_zero_value",
                  With(kOpen, {"--decode", "0"}),
                  "",
                  0,
                  "O_RDONLY\n",
                  {}},
        OutputRow{"decode_writes_field_values_and_combinations_by_lowest_bit",
                  With(kOpen, {"--decode", "0x101041"}),
                  "",
                  0,
                  "O_WRONLY | O_CREAT | O_SYNC\n",
                  {}},
        OutputRow{"decode_under_none_gives_the_hex_literal",
                  {"--group", "Kernel:None", "--decode", "3"},
                  "",
                  0,
                  "$3\n",
                  {}},
        OutputRow{"decode_prints_names_as_written",
                  {"--group", "Network:Link state", "--decode", "1"},
                  "",
                  0,
                  "<b>Up</b>\n",
                  {}},
        OutputRow{"decode_hex_letters_without_prefix_suggest_0x",
                  With(kProcess, {"--decode", "12a"}),
                  "",
                  1,
                  "",
                  {"flagmill: \"12a\" is not a number", "0x12a"}},
        OutputRow{"decode_number_wider_than_32_bits_names_the_width",
                  With(kProcess, {"--decode", "4294967296"}),
                  "",
                  1,
                  "",
                  {"\"4294967296\" does not fit a 32-bit word"}},
        OutputRow{"decode_pair_takes_a_64_bit_word",
                  With(kCaps, {"--decode", "0x10100000003"}),
                  "",
                  0,
                  "CAP_CHOWN | CAP_MAC_OVERRIDE | CAP_CHECKPOINT_RESTORE | $2\n",
                  {}},
        OutputRow{"decode_upper_group_alone_stays_32_bits",
                  {"--group", "Kernel:Caps high", "--decode", "0x100000000"},
                  "",
                  1,
                  "",
                  {"does not fit a 32-bit word"}},
        OutputRow{"decode_number_wider_than_64_bits_names_the_width",
                  With(kCaps, {"--decode", "0x10000000000000000"}),
                  "",
                  1,
                  "",
                  {"does not fit a 64-bit word"}},
        OutputRow{"encode_prints_decimal_hex_and_binary",
                  With(kProcess, {"--encode", "Running | Zombie"}),
                  "",
                  0,
                  "2147483649\n$80000001\n10000000000000000000000000000001\n",
                  {}},
        OutputRow{"encode_zero_prints_32_binary_zeros",
                  With(kProcess, {"--encode", "0"}),
                  "",
                  0,
                  "0\n$0\n00000000000000000000000000000000\n",
                  {}},
        OutputRow{"encode_bit_n_and_literals_in_every_form",
                  With(kProcess, {"--encode", "Bit 3 | 0b10000 | $100 | 0x1000UL | 020000"}),
                  "",
                  0,
                  "12564\n$3114\n11000100010100\n",
                  {}},
        OutputRow{"encode_takes_aliases_and_combinations",
                  With(kOpen, {"--encode", "FASYNC | O_SYNC"}),
                  "",
                  0,
                  "1060864\n$103000\n100000011000000000000\n",
                  {}},
        OutputRow{"encode_pair_prints_64_bit_forms",
                  With(kCaps, {"--encode", "CAP_SETFCAP | CAP_CHECKPOINT_RESTORE"}),
                  "",
                  0,
                  "1101659111424\n$0000010080000000\n"
                  "0000000000000000000000010000000010000000000000000000000000000000\n",
                  {}},
        OutputRow{"encode_unknown_name",
                  With(kProcess, {"--encode", "Running | Flying"}),
                  "",
                  1,
                  "",
                  {"flagmill: \"Flying\" is not a name of this group"}},
        OutputRow{"encode_ambiguous_name",
                  {"--group", "Kernel:Memory flags", "--encode", "Dirty"},
                  "",
                  1,
                  "",
                  {"flagmill: \"Dirty\" names more than one bit: Bit 1, Bit 2\n"}},
        OutputRow{"encode_word_beyond_32_bits_names_the_width",
                  With(kProcess, {"--encode", "$100000000"}),
                  "",
                  1,
                  "",
                  {"does not fit a 32-bit word"}},
        OutputRow{"encode_empty_expression",
                  With(kProcess, {"--encode", ""}),
                  "",
                  1,
                  "",
                  {"flagmill: nothing to read\n"}},
        // A blank number says it in the same words as a blank expression.
        OutputRow{"decode_empty_number",
                  With(kProcess, {"--decode", ""}),
                  "",
                  1,
                  "",
                  {"flagmill: nothing to read\n"}},
        OutputRow{"decode_stream_writes_a_line_per_line_and_an_empty_one_for_a_bad_line",
                  With(kProcess, {"--decode", "-"}),
                  "3\nnope\n  0x80000000  \r\n\n-1",
                  1,
                  "Running | Sleeping\n\nZombie\n\nRunning | Sleeping | Zombie | $7FFFFFFC\n",
                  {"flagmill: line 2: \"nope\" is not a number\n",
                   "flagmill: line 4: nothing to read\n"}},
        OutputRow{"decode_stream_of_good_lines_exits_0",
                  With(kCaps, {"--decode", "-"}),
                  "1\n0x100000000\n",
                  0,
                  "CAP_CHOWN\nCAP_MAC_OVERRIDE\n",
                  {}},
        OutputRow{"encode_stream_writes_three_forms_separated_by_tabs",
                  With(kProcess, {"--encode", "-"}),
                  "Running\nFlying | Walking\nBit 2 | Zombie\n",
                  1,
                  "1\t$1\t1\n\n2147483650\t$80000002\t10000000000000000000000000000010\n",
                  {"flagmill: line 2: \"Flying\" is not a name",
                   "flagmill: line 2: \"Walking\" is not a name"}},
        OutputRow{"empty_stream_writes_nothing", With(kProcess, {"--decode", "-"}), "", 0, "", {}},
        OutputRow{"find_lists_exact_names_first_then_names_that_contain_the_text",
                  {"--find", "o_sync"},
                  "",
                  0,
                  "Kernel:Open flags\tcombination $101000\tO_SYNC\n"
                  "Kernel:Open flags\tbit 20 $100000\t__O_SYNC\n",
                  {}},
        OutputRow{"find_names_aliases_fields_and_their_values",
                  {"--find", "A"},
                  "",
                  0,
                  "Kernel:Caps high\tbit 0 $1\tCAP_MAC_OVERRIDE\n"
                  "Kernel:Caps high\tbit 8 $100\tCAP_CHECKPOINT_RESTORE\n"
                  "Kernel:Caps low\tbit 0 $1\tCAP_CHOWN\n"
                  "Kernel:Caps low\tbit 31 $80000000\tCAP_SETFCAP\n"
                  "Kernel:Open flags\tfield $3\tO_ACCMODE\n"
                  "Kernel:Open flags\tbit 6 $40\tO_CREAT\n"
                  "Kernel:Open flags\tbit 13 $2000\tO_ASYNC\n"
                  "Kernel:Open flags\tbit 13 $2000\tFASYNC\n",
                  {}},
        OutputRow{"find_names_a_field_value_with_its_field",
                  {"--find", "rdwr"},
                  "",
                  0,
                  "Kernel:Open flags\tfield O_ACCMODE $3\tO_RDWR\n",
                  {}},
        OutputRow{"find_without_a_match_exits_1",
                  {"--find", "O_NOSUCH"},
                  "",
                  1,
                  "",
                  {"nothing in", "\"O_NOSUCH\""}},
        OutputRow{"unknown_code_base",
                  {"--group", "Kern:Process flags", "--decode", "1"},
                  "",
                  1,
                  "",
                  {"unknown code base \"Kern\""}},
        OutputRow{"unknown_group",
                  {"--group", "Kernel:Process", "--encode", "1"},
                  "",
                  1,
                  "",
                  {"unknown vector group \"Process\" of code base \"Kernel\""}},
        OutputRow{"unknown_group_of_a_stream_reads_no_line",
                  {"--group", "Kernel:Process", "--decode", "-"},
                  "1\n",
                  1,
                  "",
                  {"unknown vector group \"Process\""}},
        OutputRow{"group_in_other_letter_case_when_one_group_matches",
                  {"--group", "kernel:PROCESS flags", "--decode", "1"},
                  "",
                  0,
                  "Running\n",
                  {}},
        OutputRow{"group_without_its_code_base",
                  {"--group", "Process flags", "--decode", "1"},
                  "",
                  0,
                  "Running\n",
                  {}},
        OutputRow{"a_name_of_no_group_suggests_the_groups_that_hold_it",
                  {"--group", "caps", "--decode", "1"},
                  "",
                  1,
                  "",
                  {"unknown vector group \"caps\"",
                   "flagmill: did you mean \"Kernel:Caps high\", \"Kernel:Caps low\"?"}},
        OutputRow{
            "decode_without_group_is_a_usage_error", {"--decode", "1"}, "", 2, "", {"--group"}},
        OutputRow{"group_without_a_command_is_a_usage_error",
                  kProcess,
                  "",
                  2,
                  "",
                  {"--decode or --encode"}},
        OutputRow{"decode_and_encode_together_is_a_usage_error",
                  With(kProcess, {"--decode", "1", "--encode", "Running"}),
                  "",
                  2,
                  "",
                  {"not both"}},
        OutputRow{"list_with_decode_is_a_usage_error",
                  With({"--list"}, With(kProcess, {"--decode", "1"})),
                  "",
                  2,
                  "",
                  {"give one of --list, --find"}},
        OutputRow{"find_with_list_is_a_usage_error",
                  {"--find", "x", "--list"},
                  "",
                  2,
                  "",
                  {"give one of --list, --find"}},
        OutputRow{
            "find_of_nothing_is_a_usage_error", {"--find", ""}, "", 2, "", {"--find needs a text"}},
        OutputRow{"group_given_twice_is_a_usage_error",
                  With(kProcess, {"--group", "Network:Link state", "--decode", "1"}),
                  "",
                  2,
                  "",
                  {"more than once"}},
        OutputRow{"missing_value_is_a_usage_error",
                  With(kProcess, {"--decode"}),
                  "",
                  2,
                  "",
                  {"option '--decode' needs a value"}},
        OutputRow{"end_of_options_lets_a_negative_number_follow",
                  With(kProcess, {"--decode", "--", "-1"}),
                  "",
                  0,
                  "Running | Sleeping | Zombie | $7FFFFFFC\n",
                  {}},
        OutputRow{"end_of_options_before_the_group",
                  {"--decode", "-2", "--group", "--", "Kernel:Process flags"},
                  "",
                  0,
                  "Sleeping | Zombie | $7FFFFFFC\n",
                  {}},
        OutputRow{"decode_hex_reads_a_proc_mask_without_prefix",
                  With(kProcess, {"--hex", "--decode", "0000000080000002"}),
                  "",
                  0,
                  "Sleeping | Zombie\n",
                  {}},
        OutputRow{"decode_octal_reads_a_mode_without_prefix",
                  With(kProcess, {"--octal", "--decode", "17"}),
                  "",
                  0,
                  "Running | Sleeping | $C\n",
                  {}},
        OutputRow{"decode_octal_keeps_prefixed_numbers",
                  With(kProcess, {"--octal", "--decode", "0x10"}),
                  "",
                  0,
                  "$10\n",
                  {}},
        OutputRow{"encode_hex_reads_the_expression_s_numbers_as_hex",
                  With(kProcess, {"--hex", "--encode", "Running | 10"}),
                  "",
                  0,
                  "17\n$11\n10001\n",
                  {}},
        OutputRow{"decode_stream_hex",
                  With(kProcess, {"--hex", "--decode", "-"}),
                  "3\n10\n",
                  0,
                  "Running | Sleeping\n$10\n",
                  {}},
        OutputRow{"encode_format_c_prints_one_hex_line_as_c_writes_it",
                  With(kOpen, {"--format", "c", "--encode", "O_WRONLY | O_CREAT | O_SYNC"}),
                  "",
                  0,
                  "0x101041\n",
                  {}},
        OutputRow{"encode_format_c_of_a_64_bit_word",
                  With(kCaps, {"--format=c", "--encode", "CAP_SETFCAP | CAP_CHECKPOINT_RESTORE"}),
                  "",
                  0,
                  "0x10080000000\n",
                  {}},
        OutputRow{"encode_format_decimal",
                  With(kProcess, {"--format=decimal", "--encode", "Running | Zombie"}),
                  "",
                  0,
                  "2147483649\n",
                  {}},
        OutputRow{"encode_format_hex_keeps_the_dollar",
                  With(kProcess, {"--format=hex", "--encode", "Running | Zombie"}),
                  "",
                  0,
                  "$80000001\n",
                  {}},
        OutputRow{"encode_stream_format_c_one_form_per_line",
                  With(kProcess, {"--format=c", "--encode", "-"}),
                  "Running\nFlying\nBit 2 | Zombie\n",
                  1,
                  "0x1\n\n0x80000002\n",
                  {"flagmill: line 2: \"Flying\" is not a name"}},
        OutputRow{"decode_format_strace_joins_without_blanks_and_writes_0x",
                  With(kOpen, {"--format=strace", "--decode", "0x80101041"}),
                  "",
                  0,
                  "O_WRONLY|O_CREAT|O_SYNC|0x80000000\n",
                  {}},
        OutputRow{"decode_format_strace_of_zero",
                  With(kProcess, {"--format=strace", "--decode", "0"}),
                  "",
                  0,
                  "0\n",
                  {}},
        OutputRow{"decode_stream_format_strace",
                  With(kOpen, {"--format", "strace", "--decode", "-"}),
                  "0x41\n0x2000\n",
                  0,
                  "O_WRONLY|O_CREAT\nO_RDONLY|O_ASYNC\n",
                  {}},
        OutputRow{"decode_without_format_stays_as_documented",
                  With(kOpen, {"--decode", "0x80101041"}),
                  "",
                  0,
                  "O_WRONLY | O_CREAT | O_SYNC | $80000000\n",
                  {}},
        OutputRow{"completion_lists_the_groups_that_start_with_the_typed_word",
                  {"--complete-group", "\"Kernel:C"},
                  "",
                  0,
                  "Kernel:Caps high\nKernel:Caps low\n",
                  {}},
        OutputRow{"completion_of_an_unquoted_word_from_after_its_colon",
                  {"--complete-group", "Kernel:C"},
                  "",
                  0,
                  "Caps\\ high\nCaps\\ low\n",
                  {}},
        OutputRow{"completion_of_an_expression_term",
                  {"--group", "Kernel:Process flags", "--complete-name", "'Running | Z"},
                  "",
                  0,
                  "Running | Zombie\n",
                  {}},
        OutputRow{"qt_options_pass_with_a_command",
                  {"-platform", "offscreen", "-style=fusion", "--find", "Up"},
                  "",
                  0,
                  "Network:Link state\tbit 0 $1\t<b>Up</b>\n",
                  {}}),
    [](const testing::TestParamInfo<OutputRow>& info) { return info.param.name; });

// One way for a definitions file to yield nothing. MakeFile turns content and directory into what
// is on disk: nullptr without directory leaves the path free, while an empty string makes a file
// of zero bytes.
struct FileRow {
    const char* name;
    const char* content; // written to the file; nullptr: no file
    bool directory;      // a directory in place of the file
    // The end of the message, after the file name and a colon. It is compared exactly, so a new
    // wording in the program needs the same change here.
    const char* reason;
};
void PrintTo(const FileRow& row, std::ostream* out) {
    *out << row.name;
}

// Works on named.ini, beside the good defs.ini that SetUp still writes. A command that ignored -d
// and found the good file would print a result and fail the test.
class NoDefinitionsTest : public CommandLineTest, public testing::WithParamInterface<FileRow> {
protected:
    // The row's file, as a path.
    std::string MakeFile() const {
        const FileRow& row = GetParam();
        const std::string file = Path("named.ini");
        // Tested before content, so a directory row makes no file even if it had content; one path
        // cannot be both.
        if (row.directory) {
            // EXPECT_TRUE, as GoogleTest's ASSERT macros return without a value and so do not
            // compile in a function that returns a string.
            EXPECT_TRUE(QDir().mkdir(QString::fromStdString(file)));
        } else if (row.content != nullptr) {
            // Opening the stream creates the file even when the text is empty, which is what sets
            // the empty row apart from the missing one.
            std::ofstream(file) << row.content;
        }
        return file;
    }
};

TEST_P(NoDefinitionsTest, every_command_names_the_file_and_why_and_exits_1) {
    const FileRow& row = GetParam();
    const std::string file = MakeFile();
    const std::string message = "flagmill: no definitions in " + file + ": " + row.reason + "\n";
    // The commands differ in what they need from the file: a listing, a search, a group for one
    // word, a group for a stream. The last one asks for None:None and must fail as well, rather
    // than fall back to a plain number.
    for (const std::vector<std::string>& command : {std::vector<std::string>{"--list"},
                                                    {"--find", "x"},
                                                    With(kProcess, {"--decode", "1"}),
                                                    With(kProcess, {"--encode", "1"}),
                                                    With(kProcess, {"--decode", "-"}),
                                                    {"--group", "None:None", "--decode", "1"}}) {
        // Standard input holds a good line, so a streamed decode that went on without definitions
        // would have something to write and would be caught by the empty output below.
        const RunResult run = RunWith(With({"-d", file}, command), kNoDisplay, "1\n");
        EXPECT_EQ(run.launch.exitCode, 1) << command.front();
        EXPECT_EQ(run.out, "") << command.front();
        // Equality, not a search, shows that the message comes exactly once. The streamed decode
        // must not repeat it for its input line.
        EXPECT_EQ(run.err, message) << command.front();
    }
}

TEST_P(NoDefinitionsTest, the_window_still_opens_on_it_in_silence) {
    // The same unusable files that end a command with exit code 1 must not stop the window. The
    // offscreen platform is named because the display in kNoDisplay has no server behind it.
    const RunResult run = RunWith({"-d", MakeFile(), "-platform", "offscreen"}, kNoDisplay);
    EXPECT_TRUE(run.launch.openWindow);
    // Nothing is written about the file here, although a command run on the same path names it and
    // the reason on standard error.
    EXPECT_EQ(run.err, "");
}

// The last row is a well-formed group without a [CodeBases] section. The file can be read and is
// not empty, yet it counts as having no definitions, since no code base leads to the group.
INSTANTIATE_TEST_SUITE_P(
    Files, NoDefinitionsTest,
    testing::Values(FileRow{"missing", nullptr, false, "No such file or directory"},
                    FileRow{"directory", nullptr, true, "it is a directory"},
                    FileRow{"empty", "", false, "the file is empty"},
                    FileRow{"without_code_bases", "[Kernel:Process flags]\nBit1=Running\n", false,
                            "it lists no code bases"}),
    [](const testing::TestParamInfo<FileRow>& info) { return info.param.name; });

TEST_F(CommandLineTest, the_definitions_file_may_follow_d_or_an_equals_sign) {
    // This run gives -d and the file as two arguments; its output is the measure for the joined
    // spellings below.
    const std::string listing = RunOnFile({"--list"}).out;
    // Without this stop, a listing that came out empty every time would make the comparisons below
    // pass.
    ASSERT_NE(listing, "");
    // The third spelling also begins with -d. Read as an attached file name it would mean a file
    // called "efinitions=" and so on, which does not exist, so the run would end with exit code 1
    // instead of the listing.
    for (const std::string& option :
         {"-d" + File(), "--definitions=" + File(), "-definitions=" + File()}) {
        const RunResult run = RunWith({option, "--list"});
        EXPECT_EQ(run.launch.exitCode, 0) << option << run.err;
        EXPECT_EQ(run.out, listing) << option;
    }
}

TEST_F(CommandLineTest, a_file_name_is_bytes_and_messages_show_it_readably) {
    // State: a definitions file whose name is Latin-1, not UTF-8.
    const std::string latin = Path("latin\xe9.ini");
    std::ofstream(latin) << kDefinitions;
    // The byte 0xE9 before a full stop is not valid UTF-8. A name that went through a Unicode
    // string on its way to the file would not come back as the same bytes, and the file just
    // written would not be found.
    const RunResult run =
        RunWith({"-d", latin, "--group", "Kernel:Process flags", "--decode", "1"});
    EXPECT_EQ(run.launch.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "Running\n");
    // No file is made under this name, so the run must fail and quote it. 0xFF occurs in no UTF-8
    // text, which makes both bytes unprintable as they stand.
    const std::string missing = Path("gone\xe9\xff.ini");
    const RunResult gone = RunWith({"-d", missing, "--list"});
    EXPECT_EQ(gone.launch.exitCode, 1);
    // The doubled backslashes stand for single ones in the message: each foreign byte appears as
    // four plain characters, such as \xe9.
    EXPECT_NE(gone.err.find("gone\\xe9\\xff.ini: No such file or directory"), std::string::npos)
        << gone.err;
    // Finding the escaped form is not enough; the raw byte must not reach the terminal anywhere
    // else in the message either.
    EXPECT_EQ(gone.err.find("\xe9"), std::string::npos) << gone.err;
}

TEST_F(CommandLineTest, the_window_gets_the_file_name_as_bytes_and_qt_options_as_qt_reads_them) {
    // The environment is empty, so the window can open only because the platform is named among
    // the arguments. The options mix one and two dashes, and values given after an equals sign or
    // as the next argument.
    const RunResult run = RunWith({"-dlatin\xe9.ini", "--platform=offscreen", "-style", "fusion",
                                   "--reverse", "-qwindowtitle=T"},
                                  {});
    // Stops here on failure, with the error text, as the fields below matter only for a launch
    // that opens the window.
    ASSERT_TRUE(run.launch.openWindow) << run.err;
    // The name comes back byte for byte and still relative. No such file is made by this test,
    // which again shows that the window's launch does not depend on the file being there.
    EXPECT_EQ(run.launch.definitionsFile, "latin\xe9.ini");
    // Options for Qt come out in one form: a single dash, and the value as an argument of its own.
    // "--platform=offscreen" becomes "-platform", "offscreen", and "--reverse" becomes "-reverse".
    // The definitions option is taken out, as it is not meant for Qt.
    EXPECT_EQ(run.launch.qtArguments,
              (std::vector<std::string>{"-platform", "offscreen", "-style", "fusion", "-reverse",
                                        "-qwindowtitle", "T"}));
}

// An input for --decode and the line strace format must give for it. The test of modes passes
// number on as it stands; the test of capabilities and signals puts a group's name and a blank
// before the number and splits them again.
struct ModeRow {
    const char* number;
    const char* trace;
};

TEST_F(CommandLineTest, strace_format_writes_a_modes_octal_bits_as_one_octal_number) {
    // State: a group of mode bits whose permission bits are OctalBits, and a
    // file type field. Expected: strace's notation of st_mode.
    std::ofstream(File()) << "[CodeBases]\nK=\n[K:mode]\nOctalBits=$1FF\n"
                             "Field1=$F000 S_IFMT\nField1.$8000=S_IFREG\nField1.$4000=S_IFDIR\n"
                             "Bit12=S_ISUID\nBit11=S_ISGID\nBit10=S_ISVTX\n"
                             "Bit9=S_IRUSR\nBit8=S_IWUSR\nBit7=S_IXUSR\n";
    // 0104755 is $89ED: $8000 under the mask $F000 is S_IFREG, $800 is S_ISUID, and $1ED under
    // OctalBits $1FF is written 0755. The octal part is written even when it is zero, after a file
    // type or alone. It starts with 0 and is at least three characters long, so 04 gives 004 and 0
    // gives 000. A type field of zero has no name here and is left out, as 0644 shows.
    for (const ModeRow& row :
         {ModeRow{"0100644", "S_IFREG|0644"}, ModeRow{"0104755", "S_IFREG|S_ISUID|0755"},
          ModeRow{"040000", "S_IFDIR|000"}, ModeRow{"0644", "0644"}, ModeRow{"04", "004"},
          ModeRow{"0", "000"}}) {
        const RunResult run =
            RunOnFile({"--group", "K:mode", "--format=strace", "--decode", row.number});
        EXPECT_EQ(run.launch.exitCode, 0) << row.number << run.err;
        EXPECT_EQ(run.out, std::string(row.trace) + "\n") << row.number;
    }
    // Without --format the permission bits keep their names.
    EXPECT_EQ(RunOnFile({"--group", "K:mode", "--decode", "0100600"}).out,
              "S_IWUSR | S_IRUSR | S_IFREG\n");
}

TEST_F(CommandLineTest, strace_format_writes_capability_and_signal_sets_as_traces_do) {
    // State: a 64-bit capability pair and a 64-bit signal pair, each with
    // its trace style, and one bit of each left unnamed.
    std::ofstream(File()) << "[CodeBases]\nK=\n"
                             "[K:caps]\nTraceStyle=shifts\nBit1=CAP_CHOWN\nBit2=CAP_DAC_OVERRIDE\n"
                             "Upper=caps high\n"
                             "[K:caps high]\nBit9=CAP_CHECKPOINT_RESTORE\n"
                             "[K:signals]\nTraceStyle=signals\nBit1=SIGHUP\nBit2=SIGINT\n"
                             "Bit9=SIGKILL\nUpper=signals high\n"
                             "[K:signals high]\nBit2=SIGRTMIN\n";
    // 0x10000000001 sets bits 0 and 40; bit 40 is Bit9 of the upper group, as 32 + 8 = 40. For
    // signals, bit n stands for signal n + 1, so 0x200000004 holds the unnamed signal 3 and, at
    // bit 33, RTMIN. 0xfffffffffffffefe lacks only bits 0 and 8, so it is written as the
    // complement of HUP and KILL. An empty signal set keeps its brackets, while an empty
    // capability set is 0.
    for (const ModeRow& row :
         {ModeRow{"caps 0x3", "1<<CAP_CHOWN|1<<CAP_DAC_OVERRIDE"},
          ModeRow{"caps 0x10000000001", "1<<CAP_CHOWN|1<<CAP_CHECKPOINT_RESTORE"},
          ModeRow{"caps 0x5", "1<<CAP_CHOWN|0x4"}, ModeRow{"caps 0", "0"},
          ModeRow{"signals 0x103", "[HUP INT KILL]"}, ModeRow{"signals 0x200000004", "[3 RTMIN]"},
          ModeRow{"signals 0", "[]"}, ModeRow{"signals 0xfffffffffffffefe", "~[HUP KILL]"}}) {
        const std::string text = row.number;
        // The text before the first blank is the group and the rest is the number. This works only
        // while the group names used in the rows have no blank themselves.
        const std::string group = "K:" + text.substr(0, text.find(' '));
        const RunResult run = RunOnFile(
            {"--group", group, "--format=strace", "--decode", text.substr(text.find(' ') + 1)});
        EXPECT_EQ(run.launch.exitCode, 0) << text << run.err;
        EXPECT_EQ(run.out, std::string(row.trace) + "\n") << text;
    }
    // Without --format the names stay as ever.
    EXPECT_EQ(RunOnFile({"--group", "K:caps", "--decode", "3"}).out,
              "CAP_CHOWN | CAP_DAC_OVERRIDE\n");
}

TEST_F(CommandLineTest, a_trace_style_of_no_known_kind_is_reported_by_list) {
    // Opening the file for writing empties it first, so this replaces the definitions that SetUp
    // wrote and leaves K:G as the only group.
    std::ofstream(File()) << "[CodeBases]\nK=\n[K:G]\nBit1=One\nTraceStyle=bits\n";
    const RunResult run = RunOnFile({"--list"});
    // An entry that cannot be used is a remark on standard error, not a failure: the listing
    // itself succeeded.
    EXPECT_EQ(run.launch.exitCode, 0);
    EXPECT_NE(run.err.find("K:G: TraceStyle: \"bits\" is no trace style"), std::string::npos)
        << run.err;
}

TEST_F(CommandLineTest, a_device_in_place_of_the_file_is_not_a_regular_file) {
    // /dev/null exists and can be opened, and reading it gives no bytes. The kind of file must
    // therefore be looked at before the content, or the reason would be that the file is empty.
    const RunResult run = RunWith({"-d", "/dev/null", "--list"});
    EXPECT_EQ(run.launch.exitCode, 1);
    EXPECT_EQ(run.err, "flagmill: no definitions in /dev/null: it is not a regular file\n");
}

TEST_F(CommandLineTest, list_names_entries_of_the_file_that_were_skipped_and_still_exits_0) {
    // State: a group whose field value lies outside its mask, and a pair
    // whose Upper names no group.
    std::ofstream(File()) << "[CodeBases]\nK=\n[K:G]\nBit1=One\nField1=$6 F\nField1.1=Odd\n"
                             "Upper=Nowhere\n";
    // The mask $6 covers bits 1 and 2, while the value 1 is bit 0, so no setting of the field can
    // ever equal it and Field1.1 has to be skipped.
    const RunResult run = RunOnFile({"--list"});
    EXPECT_EQ(run.launch.exitCode, 0);
    // The group is still listed, as the faults cost it only the entries concerned and not its
    // place in the listing.
    EXPECT_EQ(run.out, "K\n  G\n");
    // Code base, group and entry lead the message, so a user can find the line in the file. The
    // wording of the reason is left open here.
    EXPECT_NE(run.err.find("flagmill: K:G: Field1.1: "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("\"Nowhere\""), std::string::npos) << run.err;
}

TEST_F(CommandLineTest, a_pair_whose_upper_names_no_group_is_reported_and_kept_as_32_bits) {
    std::ofstream(File()) << "[CodeBases]\nK=\n[K:G]\nBit1=One\nUpper=Nowhere\n";
    // Decoding with one group reports that group's broken Upper as well, so the remark is not tied
    // to --list. The result still goes to standard output and the exit code stays 0, since Bit1
    // alone is enough to name the word 1.
    const RunResult run = RunOnFile({"--group", "K:G", "--decode", "1"});
    EXPECT_EQ(run.launch.exitCode, 0);
    EXPECT_EQ(run.out, "One\n");
    EXPECT_NE(run.err.find("flagmill: K:G: Upper: names \"Nowhere\", which is no vector group"),
              std::string::npos)
        << run.err;
}

// Counts the writes an output stream passes on, to tell one write from many.
class WriteCounter final : public std::streambuf {
public:
    // Counts calls that reach the buffer, not bytes. No put area is set, so nothing is gathered in
    // between and what the program writes to the stream arrives here directly.
    int writes = 0;
    std::string text;

protected:
    // Texts written to the stream come this way. Returning the full size reports that all was
    // taken; a smaller number would put the stream into a failed state and later output would be
    // lost.
    std::streamsize xsputn(const char* data, std::streamsize size) override {
        ++writes;
        text.append(data, static_cast<std::size_t>(size));
        return size;
    }
    // Single characters come this way, as there is no put area to store them in. They count as
    // writes too, so a message ended by a separate line break would count as two. Returning c
    // reports success.
    int_type overflow(int_type c) override {
        ++writes;
        text += traits_type::to_char_type(c);
        return c;
    }
};

TEST_F(CommandLineTest, an_expression_of_many_bad_terms_names_ten_counts_the_rest_in_one_write) {
    // State: 25 unknown names. Expected: ten named, one line counting 15
    // more, and standard error written once.
    std::string expression = "Running";
    // Gives Bad0 to Bad24 after the valid Running, so the expression has 26 terms of which 25 are
    // unknown.
    for (int i = 0; i < 25; ++i) {
        expression += " | Bad" + std::to_string(i);
    }
    const std::vector<std::string> arguments = {
        "-d", File(), "--group", "Kernel:Process flags", "--encode", expression};
    WriteCounter counter;
    std::ostream err(&counter);
    std::ostringstream out;
    // Calls RunCommandLine itself, as RunWith collects standard error in a string stream and could
    // not tell one write from many. No reader for standard input is passed, since the expression
    // is an argument.
    const TLaunch launch = RunCommandLine(arguments, FakeEnvironment(kNoDisplay), out, err);
    EXPECT_EQ(launch.exitCode, 1);
    EXPECT_EQ(counter.writes, 1);
    std::vector<std::string> lines;
    std::istringstream text(counter.text);
    for (std::string line; std::getline(text, line);) {
        lines.push_back(line);
    }
    // Ten named terms and one line for the rest. The check has to stop the test when it fails, as
    // the lines are indexed up to 10 below.
    ASSERT_EQ(lines.size(), 11U) << counter.text;
    for (int i = 0; i < 10; ++i) {
        // rfind from position 0 can match only at the start of the line, so it tests for a prefix.
        // The closing quote belongs to it; without it Bad1 would also accept a line about Bad10.
        EXPECT_EQ(lines[static_cast<std::size_t>(i)].rfind(
                      "flagmill: \"Bad" + std::to_string(i) + "\"", 0),
                  0U)
            << lines[static_cast<std::size_t>(i)];
    }
    // 25 unknown names less the ten already shown leave 15.
    EXPECT_NE(lines[10].find("15 more"), std::string::npos) << lines[10];
}

TEST_F(CommandLineTest, a_usage_error_is_written_once) {
    const std::vector<std::string> arguments = {"--frobnicate"};
    WriteCounter counter;
    std::ostream err(&counter);
    std::ostringstream out;
    // The exit code is not looked at here; UsageErrorTest checks it for the same argument. Its
    // expected text has two lines, the fault and the pointer to --help, and they must arrive
    // together in one write.
    RunCommandLine(arguments, FakeEnvironment({}), out, err);
    EXPECT_EQ(counter.writes, 1);
}

TEST_F(CommandLineTest, a_stream_splits_lines_alike_however_its_input_arrives) {
    // State: the same lines, once whole and once a byte at a time.
    const std::string input = "1\n0x80000000\nbad\n\n3";
    // The input has five lines: two good ones, a bad one, an empty one and a last one without a
    // line break. This run takes it through ChunksOf, as the other stream tests do.
    const RunResult whole = RunOnFile(With(kProcess, {"--decode", "-"}), input);
    std::size_t next = 0;
    // A reader fills the buffer and returns how many bytes it put there. This one ignores the
    // buffer's size, as a single byte fits any buffer that is not empty. It holds input and next
    // by reference, so both must outlive the run.
    const TChunkReader byByte = [&](char* buffer, std::size_t) -> std::size_t {
        // 0 means the end of the input. The test comes before the read, so asking again after the
        // end gives 0 again and never reads past the string.
        if (next == input.size()) {
            return 0;
        }
        // With one byte per call, every number longer than a digit is split between calls.
        // 0x80000000 arrives in ten pieces and must be put together before it is read.
        buffer[0] = input[next++];
        return 1;
    };
    const std::vector<std::string> arguments = {
        "-d", File(), "--group", "Kernel:Process flags", "--decode", "-"};
    std::ostringstream out;
    std::ostringstream err;
    const TLaunch launch = RunCommandLine(arguments, FakeEnvironment(kNoDisplay), byByte, out, err);
    // Bad lines set the exit code and are named by their line number on standard error, so code
    // and messages must agree as well, not just the decoded names.
    EXPECT_EQ(launch.exitCode, whole.launch.exitCode);
    EXPECT_EQ(out.str(), whole.out);
    EXPECT_EQ(err.str(), whole.err);
    // Guards against both runs being wrong in the same way. Each of the five input lines gives one
    // output line: the bad and the empty one give empty lines, and the last one counts although no
    // line break ends it.
    EXPECT_EQ(std::count(whole.out.begin(), whole.out.end(), '\n'), 5);
}

TEST_F(CommandLineTest, help_documents_every_use_and_exits_0_without_a_display) {
    for (const char* option : {"--help", "-h"}) {
        // No variables are set at all, so the help must be written without looking for a display.
        const RunResult run = RunWith({option}, {});
        EXPECT_EQ(run.launch.exitCode, 0);
        EXPECT_FALSE(run.launch.openWindow);
        EXPECT_EQ(run.err, "");
        // Pieces of the help text, each searched on its own, so the text may be rearranged but
        // none of these may vanish. They cover options, variables and worked examples, such as
        // 0x80000 with its answer, bit 19 $80000.
        for (const char* use : {"--list",
                                "--group \"CODE BASE:GROUP\" --decode NUMBER|-",
                                "--group \"CODE BASE:GROUP\" --encode \"EXPRESSION\"|-",
                                "--find TEXT",
                                "-d, --definitions FILE",
                                "--version",
                                "-platform",
                                "-display",
                                "QT_QPA_PLATFORM",
                                "WAYLAND_DISPLAY",
                                "offscreen",
                                "0644",
                                "0x80000000UL",
                                "64-bit",
                                "Upper",
                                "--format FORMAT",
                                "--format=FORMAT",
                                "strace",
                                "S_IFREG|0644",
                                "0x80241",
                                "--hex",
                                "--octal",
                                "-dFILE",
                                "--definitions=FILE",
                                "--decode -- -1",
                                "\"CODE BASE:None\"",
                                "bits 32 to 63",
                                "(SigBlk: 0000000000010000)",
                                "stat -c %a",
                                "8 or 16 digits that begin with 0",
                                "a group's name without its code",
                                "letter case aside",
                                "0x80000)",
                                "Where entry)",
                                "bit 19 $80000"}) {
            EXPECT_NE(run.out.find(use), std::string::npos) << option << " lacks " << use;
        }
        // The completion command works, as rows of the first table show, but it is there for
        // shells to call and must stay out of the help.
        EXPECT_EQ(run.out.find("complete-group"), std::string::npos);
    }
}

TEST_F(CommandLineTest, version_prints_program_name_and_version_and_exits_0) {
    for (const char* option : {"--version", "-v"}) {
        const RunResult run = RunWith({option}, {});
        EXPECT_EQ(run.launch.exitCode, 0);
        EXPECT_FALSE(run.launch.openWindow);
        // The version is spelled out here, so raising it in the program needs a change in this
        // line too.
        EXPECT_EQ(run.out, "flagmill 0.2b\n");
        EXPECT_EQ(run.err, "");
    }
}

// One wrong use of the options and the fault it must be reported for. The arguments are passed
// exactly as given, without the fixture's definitions file in front.
struct UsageRow {
    const char* name;
    std::vector<std::string> arguments;
    // The fault alone. The test adds the program's name before it and the line that points to
    // --help after it, so neither is repeated in the rows.
    std::string message;
};
void PrintTo(const UsageRow& row, std::ostream* out) {
    *out << row.name;
}

class UsageErrorTest : public CommandLineTest, public testing::WithParamInterface<UsageRow> {};

TEST_P(UsageErrorTest, says_what_is_wrong_in_two_lines_and_exits_2) {
    // No file and no display are given. Rows that name the group K:G must still end with exit code
    // 2 and their own message, so the options are judged before a group is looked up or a window
    // considered.
    const RunResult run = RunWith(GetParam().arguments, {});
    EXPECT_FALSE(run.launch.openWindow);
    EXPECT_EQ(run.launch.exitCode, 2);
    EXPECT_EQ(run.out, "");
    // The whole text is compared, so just one fault is reported and nothing follows the pointer to
    // --help.
    EXPECT_EQ(run.err, std::string("flagmill: ") + GetParam().message +
                           "\nTry 'flagmill --help' for more information.\n");
}

// An unknown option wins over --help beside it, and its message leaves out a value attached to it.
// "--" ends the options and is not taken as the value of --definitions. Of the 200 characters of a
// stray argument 80 are quoted, followed by an ellipsis, and bytes that cannot be shown are
// escaped as in file names. -d a with --definitions=b counts as the same option given twice and is
// reported by its long name.
INSTANTIATE_TEST_SUITE_P(
    Arguments, UsageErrorTest,
    testing::Values(
        UsageRow{"unknown_long_option", {"--frobnicate"}, "unknown option '--frobnicate'"},
        UsageRow{"unknown_short_option", {"-x"}, "unknown option '-x'"},
        UsageRow{"unknown_option_beside_help",
                 {"--help", "--frobnicate"},
                 "unknown option '--frobnicate'"},
        UsageRow{
            "unknown_option_with_a_value", {"--frobnicate=1"}, "unknown option '--frobnicate'"},
        UsageRow{"stray_argument", {"Nibwick.ini"}, "unexpected argument 'Nibwick.ini'"},
        UsageRow{
            "argument_after_the_end_of_options", {"--", "--list"}, "unexpected argument '--list'"},
        UsageRow{"stray_argument_shown_readably",
                 {"latin\xe9\x01.ini"},
                 "unexpected argument 'latin\\xe9\\x01.ini'"},
        UsageRow{"stray_argument_quoted_up_to_80_characters",
                 {std::string(200, 'x')},
                 "unexpected argument '" + std::string(80, 'x') + "…'"},
        UsageRow{"empty_definitions_name", {"-d", ""}, "--definitions needs a file name"},
        UsageRow{"empty_attached_definitions_name",
                 {"--definitions="},
                 "--definitions needs a file name"},
        UsageRow{"definitions_without_name", {"-d"}, "option '-d' needs a value"},
        UsageRow{
            "long_option_without_value", {"--definitions"}, "option '--definitions' needs a value"},
        UsageRow{"value_option_before_the_end_of_options_alone",
                 {"--definitions", "--"},
                 "option '--definitions' needs a value"},
        UsageRow{"flag_with_a_value", {"--list=yes"}, "option '--list' takes no value"},
        UsageRow{"qt_flag_with_a_value", {"-reverse=1"}, "option '-reverse' takes no value"},
        UsageRow{"definitions_given_twice",
                 {"-d", "a", "--definitions=b", "--list"},
                 "option '--definitions' is given more than once"},
        UsageRow{"format_unknown",
                 {"--format", "json", "--group", "K:G", "--decode", "1"},
                 "unknown format \"json\": give c, decimal, hex or strace"},
        UsageRow{"format_c_with_decode",
                 {"--format=c", "--group", "K:G", "--decode", "1"},
                 "--format c goes with --encode"},
        UsageRow{"format_strace_with_encode",
                 {"--format=strace", "--group", "K:G", "--encode", "1"},
                 "--format strace goes with --decode"},
        UsageRow{"format_given_twice",
                 {"--format=c", "--format=hex", "--group", "K:G", "--encode", "1"},
                 "option '--format' is given more than once"},
        UsageRow{"format_without_a_word_command",
                 {"--format=c", "--list"},
                 "--format goes with --decode or --encode"},
        UsageRow{"hex_and_octal",
                 {"--hex", "--octal", "--group", "K:G", "--decode", "1"},
                 "give --hex or --octal, not both"},
        UsageRow{"octal_with_find",
                 {"--octal", "--find", "x"},
                 "--octal goes with --decode or --encode"},
        UsageRow{"octal_alone", {"--octal"}, "--octal goes with --decode or --encode"}),
    [](const testing::TestParamInfo<UsageRow>& info) { return info.param.name; });

} // namespace
} // namespace flagmill::test
