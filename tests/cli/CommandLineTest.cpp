// The command line as a function of its arguments and environment: which
// uses end the program with what output and exit code, and when the window
// opens with which definitions file.
#include "cli/CommandLine.h"

#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

#include <QTemporaryDir>

#include "cli/DefinitionsCommands.h"
#include "cli/DisplayCheck.h"

namespace flagmill {
namespace {

using Environment = std::map<std::string, std::string>;

TEnvironment FakeEnvironment(const Environment& variables) {
    return [variables](const char* name) -> std::optional<std::string> {
        const auto found = variables.find(name);
        if (found == variables.end()) {
            return std::nullopt;
        }
        return found->second;
    };
}

// A display that no server answers.
const Environment kNoDisplay = {{"DISPLAY", ":987654"}};

const char* const kDefinitions = "[CodeBases]\n"
                                 "Kernel=\n"
                                 "Network=\n"
                                 "[Kernel:Process flags]\n"
                                 "Bit1=Running\n"
                                 "Bit2=Sleeping\n"
                                 "Bit32=Zombie\n"
                                 "[Kernel:Memory flags]\n"
                                 "Bit1=Dirty\n"
                                 "Bit2=Dirty\n"
                                 "[Network:Link state]\n"
                                 "Bit1=<b>Up</b>\n";

struct RunResult {
    TLaunch launch;
    std::string out;
    std::string err;
};

class CommandLineTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        std::ofstream(File()) << kDefinitions;
    }

    std::string File() const { return dir_.filePath(QStringLiteral("defs.ini")).toStdString(); }

    static RunResult RunWith(const std::vector<std::string>& arguments,
                             const Environment& environment = kNoDisplay) {
        QStringList list{QStringLiteral("flagmill")};
        for (const std::string& argument : arguments) {
            list << QString::fromStdString(argument);
        }
        std::ostringstream out;
        std::ostringstream err;
        RunResult run;
        run.launch = RunCommandLine(list, FakeEnvironment(environment), out, err);
        run.out = out.str();
        run.err = err.str();
        return run;
    }

    RunResult RunOnFile(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), {"-d", File()});
        return RunWith(arguments);
    }

private:
    QTemporaryDir dir_;
};

struct OutputRow {
    const char* name;
    std::vector<std::string> arguments; // after "-d <file>"
    int exitCode;
    std::string out;
    std::string err; // a part of standard error; "" when it must stay empty
};
void PrintTo(const OutputRow& row, std::ostream* out) {
    *out << row.name;
}

class DefinitionsCommandTest : public CommandLineTest,
                               public testing::WithParamInterface<OutputRow> {};

TEST_P(DefinitionsCommandTest, prints_its_result_or_a_message_and_exits_with_its_code) {
    const OutputRow& row = GetParam();
    const RunResult run = RunOnFile(row.arguments);
    EXPECT_FALSE(run.launch.openWindow);
    EXPECT_EQ(run.launch.exitCode, row.exitCode);
    EXPECT_EQ(run.out, row.out);
    if (row.err.empty()) {
        EXPECT_EQ(run.err, "");
    } else {
        EXPECT_NE(run.err.find(row.err), std::string::npos) << run.err;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Uses, DefinitionsCommandTest,
    testing::Values(
        OutputRow{"list_prints_code_bases_and_their_groups_sorted",
                  {"--list"},
                  0,
                  "Kernel\n  Memory flags\n  Process flags\nNetwork\n  Link state\n",
                  ""},
        OutputRow{"decode_prints_names_then_unnamed_bits",
                  {"--group", "Kernel:Process flags", "--decode", "$80000007"},
                  0,
                  "Running | Sleeping | Zombie | $4\n",
                  ""},
        OutputRow{"decode_takes_decimal",
                  {"--group", "Kernel:Process flags", "--decode", "3"},
                  0,
                  "Running | Sleeping\n",
                  ""},
        OutputRow{"decode_takes_negative_decimal_as_its_low_32_bits",
                  {"--group", "Kernel:Process flags", "--decode", "-1"},
                  0,
                  "Running | Sleeping | Zombie | $7FFFFFFC\n",
                  ""},
        OutputRow{"decode_takes_0x_hex",
                  {"--group", "Kernel:Process flags", "--decode", "0x2"},
                  0,
                  "Sleeping\n",
                  ""},
        OutputRow{"decode_takes_binary",
                  {"--group", "Kernel:Process flags", "--decode", "0b101"},
                  0,
                  "Running | $4\n",
                  ""},
        OutputRow{"decode_beyond_32_bits_names_the_width",
                  {"--group", "Kernel:Process flags", "--decode", "4294967297"},
                  1,
                  "",
                  "\"4294967297\" does not fit a 32-bit word"},
        OutputRow{
            "decode_zero", {"--group", "Kernel:Process flags", "--decode", "0"}, 0, "0\n", ""},
        OutputRow{"decode_under_none_gives_the_hex_literal",
                  {"--group", "Kernel:None", "--decode", "3"},
                  0,
                  "$3\n",
                  ""},
        OutputRow{"decode_prints_names_as_written",
                  {"--group", "Network:Link state", "--decode", "1"},
                  0,
                  "<b>Up</b>\n",
                  ""},
        OutputRow{"decode_bad_number",
                  {"--group", "Kernel:Process flags", "--decode", "12a"},
                  1,
                  "",
                  "\"12a\" is not a number; hexadecimal needs a prefix: 0x12a"},
        OutputRow{"decode_number_beyond_64_bits",
                  {"--group", "Kernel:Process flags", "--decode", "$10000000000000000"},
                  1,
                  "",
                  "does not fit a 32-bit word"},
        OutputRow{"encode_prints_decimal_hex_and_binary",
                  {"--group", "Kernel:Process flags", "--encode", "Running | Zombie"},
                  0,
                  "2147483649\n$80000001\n10000000000000000000000000000001\n",
                  ""},
        OutputRow{"encode_zero_prints_32_binary_zeros",
                  {"--group", "Kernel:Process flags", "--encode", "0"},
                  0,
                  "0\n$0\n00000000000000000000000000000000\n",
                  ""},
        OutputRow{"encode_bit_n_and_literals",
                  {"--group", "Kernel:Process flags", "--encode", "Bit 3 | 0b10000 | $100"},
                  0,
                  "276\n$114\n100010100\n",
                  ""},
        OutputRow{"encode_unknown_name",
                  {"--group", "Kernel:Process flags", "--encode", "Running | Flying"},
                  1,
                  "",
                  "\"Flying\" is not a name of this group"},
        OutputRow{"encode_ambiguous_name",
                  {"--group", "Kernel:Memory flags", "--encode", "Dirty"},
                  1,
                  "",
                  "\"Dirty\" names more than one bit: Bit 1, Bit 2."},
        OutputRow{"encode_word_beyond_32_bits",
                  {"--group", "Kernel:Process flags", "--encode", "$100000000"},
                  1,
                  "",
                  "\"$100000000\" does not fit a 32-bit word."},
        OutputRow{"encode_empty_expression",
                  {"--group", "Kernel:Process flags", "--encode", ""},
                  1,
                  "",
                  "the text is empty"},
        OutputRow{"unknown_code_base",
                  {"--group", "Kern:Process flags", "--decode", "1"},
                  1,
                  "",
                  "unknown code base \"Kern\""},
        OutputRow{"unknown_group",
                  {"--group", "Kernel:Process", "--encode", "1"},
                  1,
                  "",
                  "unknown vector group \"Process\" of code base \"Kernel\""},
        OutputRow{"group_case_counts",
                  {"--group", "kernel:Process flags", "--decode", "1"},
                  1,
                  "",
                  "unknown code base \"kernel\""},
        OutputRow{"group_without_colon_is_a_usage_error",
                  {"--group", "Kernel", "--decode", "1"},
                  2,
                  "",
                  "with a colon"},
        OutputRow{"decode_without_group_is_a_usage_error", {"--decode", "1"}, 2, "", "--group"},
        OutputRow{"group_without_a_command_is_a_usage_error",
                  {"--group", "Kernel:Process flags"},
                  2,
                  "",
                  "--decode or --encode"},
        OutputRow{"decode_and_encode_together_is_a_usage_error",
                  {"--group", "Kernel:Process flags", "--decode", "1", "--encode", "Running"},
                  2,
                  "",
                  "not both"},
        OutputRow{"list_with_decode_is_a_usage_error",
                  {"--list", "--group", "Kernel:Process flags", "--decode", "1"},
                  2,
                  "",
                  "--list"},
        OutputRow{
            "group_given_twice_is_a_usage_error",
            {"--group", "Kernel:Process flags", "--group", "Network:Link state", "--decode", "1"},
            2,
            "",
            "more than once"},
        OutputRow{"missing_value_is_a_usage_error",
                  {"--group", "Kernel:Process flags", "--decode"},
                  2,
                  "",
                  "Missing value after '--decode'"},
        OutputRow{"qt_options_pass_with_a_command",
                  {"-platform", "offscreen", "-style=fusion", "--list"},
                  0,
                  "Kernel\n  Memory flags\n  Process flags\nNetwork\n  Link state\n",
                  ""}),
    [](const testing::TestParamInfo<OutputRow>& info) { return info.param.name; });

TEST_F(CommandLineTest, help_documents_the_three_uses_and_exits_0_without_a_display) {
    for (const char* option : {"--help", "-h"}) {
        const RunResult run = RunWith({option}, {});
        EXPECT_EQ(run.launch.exitCode, 0);
        EXPECT_FALSE(run.launch.openWindow);
        EXPECT_EQ(run.err, "");
        for (const char* use : {"--list", "--group \"CODE BASE:GROUP\" --decode NUMBER",
                                "--group \"CODE BASE:GROUP\" --encode \"EXPRESSION\"",
                                "-d, --definitions FILE", "--version", "-platform"}) {
            EXPECT_NE(run.out.find(use), std::string::npos) << option << " lacks " << use;
        }
    }
}

TEST_F(CommandLineTest, version_prints_program_name_and_version_and_exits_0) {
    for (const char* option : {"--version", "-v"}) {
        const RunResult run = RunWith({option}, {});
        EXPECT_EQ(run.launch.exitCode, 0);
        EXPECT_FALSE(run.launch.openWindow);
        EXPECT_EQ(run.out, "flagmill 0.2b\n");
        EXPECT_EQ(run.err, "");
    }
}

struct UsageRow {
    const char* name;
    std::vector<std::string> arguments;
    const char* message;
};
void PrintTo(const UsageRow& row, std::ostream* out) {
    *out << row.name;
}

class UsageErrorTest : public CommandLineTest, public testing::WithParamInterface<UsageRow> {};

TEST_P(UsageErrorTest, says_what_is_wrong_in_two_lines_and_exits_2) {
    const RunResult run = RunWith(GetParam().arguments, {});
    EXPECT_FALSE(run.launch.openWindow);
    EXPECT_EQ(run.launch.exitCode, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, std::string("flagmill: ") + GetParam().message +
                           "\nTry 'flagmill --help' for more information.\n");
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, UsageErrorTest,
    testing::Values(
        UsageRow{"unknown_long_option", {"--frobnicate"}, "Unknown option 'frobnicate'."},
        UsageRow{"unknown_short_option", {"-x"}, "Unknown option 'x'."},
        UsageRow{"unknown_option_beside_help",
                 {"--help", "--frobnicate"},
                 "Unknown option 'frobnicate'."},
        UsageRow{"stray_argument", {"Nibwick.ini"}, "Unexpected argument 'Nibwick.ini'."},
        UsageRow{"empty_definitions_name", {"-d", ""}, "--definitions needs a file name."},
        UsageRow{"definitions_without_name", {"-d"}, "Missing value after '-d'."}),
    [](const testing::TestParamInfo<UsageRow>& info) { return info.param.name; });

struct WindowRow {
    const char* name;
    std::vector<std::string> arguments;
    Environment environment;
    bool opens;
    std::string definitionsFile; // when it opens
};
void PrintTo(const WindowRow& row, std::ostream* out) {
    *out << row.name;
}

class WindowStartTest : public CommandLineTest, public testing::WithParamInterface<WindowRow> {};

TEST_P(WindowStartTest, opens_the_window_only_where_a_display_or_a_chosen_platform_is) {
    const WindowRow& row = GetParam();
    const RunResult run = RunWith(row.arguments, row.environment);
    EXPECT_EQ(run.launch.openWindow, row.opens);
    EXPECT_EQ(run.out, "");
    if (row.opens) {
        EXPECT_EQ(run.launch.definitionsFile, row.definitionsFile);
        EXPECT_EQ(run.err, "");
    } else {
        // One line, naming both variables; exit 1.
        EXPECT_EQ(run.launch.exitCode, 1);
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
        EXPECT_NE(run.err.find("DISPLAY"), std::string::npos);
        EXPECT_NE(run.err.find("WAYLAND_DISPLAY"), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Environments, WindowStartTest,
    testing::Values(
        WindowRow{"no_display_variables", {}, {}, false, ""},
        WindowRow{
            "empty_display_variables", {}, {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}, false, ""},
        WindowRow{"x_display_without_server", {}, kNoDisplay, false, ""},
        WindowRow{"x_display_of_bad_form", {}, {{"DISPLAY", ":x"}}, false, ""},
        WindowRow{"wayland_display_without_compositor",
                  {},
                  {{"WAYLAND_DISPLAY", "wayland-987654"}, {"XDG_RUNTIME_DIR", "/nonexistent"}},
                  false,
                  ""},
        WindowRow{"wayland_display_without_runtime_dir",
                  {},
                  {{"WAYLAND_DISPLAY", "wayland-0"}},
                  false,
                  ""},
        WindowRow{"display_on_another_host_is_left_to_qt",
                  {},
                  {{"DISPLAY", "remotehost:0"}},
                  true,
                  "./Nibwick.ini"},
        WindowRow{
            "platform_option_is_a_choice", {"-platform", "offscreen"}, {}, true, "./Nibwick.ini"},
        WindowRow{"platform_option_with_two_dashes",
                  {"--platform", "offscreen"},
                  {},
                  true,
                  "./Nibwick.ini"},
        WindowRow{"platform_variable_is_a_choice",
                  {},
                  {{"QT_QPA_PLATFORM", "offscreen"}},
                  true,
                  "./Nibwick.ini"},
        WindowRow{"definitions_file_for_the_window",
                  {"-platform", "offscreen", "-d", "/tmp/other.ini"},
                  {},
                  true,
                  "/tmp/other.ini"},
        WindowRow{"long_definitions_option",
                  {"--definitions=rel/x.ini", "-platform", "offscreen"},
                  {},
                  true,
                  "rel/x.ini"},
        WindowRow{"qt_options_pass",
                  {"-platform", "offscreen", "-style", "fusion", "-reverse", "-qwindowtitle", "T"},
                  {},
                  true,
                  "./Nibwick.ini"}),
    [](const testing::TestParamInfo<WindowRow>& info) { return info.param.name; });

TEST(DisplayCheckTest, a_listening_wayland_socket_counts_as_a_display) {
    // State: a Unix socket listens where WAYLAND_DISPLAY points.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.filePath(QStringLiteral("wayland-test")).toStdString();
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(path.size(), sizeof(address.sun_path));
    path.copy(address.sun_path, path.size());
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    ASSERT_EQ(::listen(fd, 1), 0);
    EXPECT_TRUE(DisplayReachable(FakeEnvironment({{"WAYLAND_DISPLAY", path}})));
    EXPECT_TRUE(DisplayReachable(FakeEnvironment(
        {{"WAYLAND_DISPLAY", "wayland-test"}, {"XDG_RUNTIME_DIR", dir.path().toStdString()}})));
    ::close(fd);
    EXPECT_FALSE(DisplayReachable(FakeEnvironment({{"WAYLAND_DISPLAY", path}})));
}

TEST(DisplayCheckTest, a_listening_x_socket_counts_as_a_display_in_every_local_form) {
    // State: an X-style socket listens in the abstract namespace, where a
    // local X server listens, under a display number of this process's own.
    const std::string number = std::to_string(50000 + ::getpid() % 10000);
    const std::string name = "/tmp/.X11-unix/X" + number;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    name.copy(address.sun_path + 1, name.size());
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), length), 0);
    ASSERT_EQ(::listen(fd, 4), 0);
    for (const std::string& display : {":" + number, ":" + number + ".0", "unix:" + number}) {
        EXPECT_TRUE(DisplayReachable(FakeEnvironment({{"DISPLAY", display}}))) << display;
    }
    ::close(fd);
    EXPECT_FALSE(DisplayReachable(FakeEnvironment({{"DISPLAY", ":" + number}})));
}

} // namespace
} // namespace flagmill
