// Reading strace's -X verbose lines into flag words: table rows named by what they show.
#include "tests/peer/StraceLine.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace flagmill {
namespace {

// The parts of a TStraceWord that the test compares; its call and where are not checked.
struct TExpectedWord final {
    std::string section;
    std::uint64_t value;
    // In the order strace printed them, since vectors compare element by element. A shifted name
    // includes its shift, as in "B9600<<IBSHIFT".
    std::vector<std::string> names;
};

// One row of the table, which becomes one test.
struct TLineCase final {
    // Becomes the end of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* name;
    const char* line;
    // Words from arguments come first and words from fields after them, whatever their place in
    // the line: newfstatat's argument 3 is listed before st_mode, which is printed earlier. An
    // empty list means that the line must give no word.
    std::vector<TExpectedWord> words;
};

// GoogleTest finds this by the argument's namespace, so it must stay in the same one as TLineCase.
// Without it a failure would show the row as raw bytes.
void PrintTo(const TLineCase& row, std::ostream* out) {
    *out << row.line;
}

std::string RowName(const ::testing::TestParamInfo<TLineCase>& info) {
    return info.param.name;
}

class StraceLineReading : public ::testing::TestWithParam<TLineCase> {};

TEST_P(StraceLineReading, gives_the_flag_words_with_straces_names) {
    const TLineCase& row = GetParam();
    const std::vector<TStraceWord> words = FlagWordsOfStraceLine(row.line);
    // ASSERT and not EXPECT: on a different count the loop below would index past the end of the
    // shorter list.
    ASSERT_EQ(words.size(), row.words.size()) << row.line;
    for (std::size_t i = 0; i < words.size(); ++i) {
        EXPECT_EQ(words[i].section, row.words[i].section);
        EXPECT_EQ(words[i].value, row.words[i].value);
        EXPECT_EQ(words[i].names, row.words[i].names);
    }
}

// Raw strings keep strace's quotes as printed. The values are the pieces joined with OR. For
// c_cflag, 0xf, 0x30 and 0x80 make 0xbf, and 0xd shifted by 16 adds 0xd0000, giving 0xd00bf. For
// futex, 1<<28, 1<<12 and 4<<24 make 0x14001000, and the piece 0x1<<12 adds no name because it has
// no comment.
const TLineCase kLines[] = {
    {"open_flags_of_openat",
     R"(openat(-100 /* AT_FDCWD */, "/etc/ld.so.cache", 0x80000 /* O_RDONLY|O_CLOEXEC */) = 3)",
     {{"Linux files:open flags", 0x80000, {"O_RDONLY", "O_CLOEXEC"}}}},
    {"a_word_in_two_pieces_and_the_next_argument",
     R"(statx(-1, "x", 0 /* AT_STATX_SYNC_AS_STAT */|0x100 /* AT_SYMLINK_NOFOLLOW */, 0x17ff /* STATX_BASIC_STATS|STATX_MNT_ID */, NULL) = -1 EBADF (Bad file descriptor))",
     {{"Linux files:statx flags", 0x100, {"AT_STATX_SYNC_AS_STAT", "AT_SYMLINK_NOFOLLOW"}},
      {"Linux files:statx mask", 0x17ff, {"STATX_BASIC_STATS", "STATX_MNT_ID"}}}},
    {"clone_flags_as_a_named_argument",
     R"(clone(child_stack=NULL, flags=0x1200000 /* CLONE_CHILD_CLEARTID|CLONE_CHILD_SETTID */|17 /* SIGCHLD */, child_tidptr=0x7f) = 5)",
     {{"Linux processes:clone flags",
       0x1200011,
       {"CLONE_CHILD_CLEARTID", "CLONE_CHILD_SETTID", "SIGCHLD"}}}},
    {"a_field_of_a_result_struct",
     R"(statfs("/", {f_type=0xef53 /* EXT2_SUPER_MAGIC */, f_bsize=4096, f_flags=0x1020 /* ST_VALID|ST_RELATIME */}) = 0)",
     {{"Linux mounts:statvfs f_flag", 0x1020, {"ST_VALID", "ST_RELATIME"}}}},
    {"a_shifted_field_is_shifted_and_keeps_its_shift_in_its_name",
     R"(ioctl(-1, TCSETS, {c_iflag=0, c_oflag=0, c_cflag=0xf /* B38400 */|0xd /* B9600 */<<0x10 /* IBSHIFT */|0x30 /* CS8 */|0x80 /* CREAD */, c_lflag=0}) = -1 EBADF (Bad file descriptor))",
     {{"Linux terminals:c_iflag", 0, {}},
      {"Linux terminals:c_oflag", 0, {}},
      {"Linux terminals:c_cflag", 0xd00bf, {"B38400", "B9600<<IBSHIFT", "CS8", "CREAD"}},
      {"Linux terminals:c_lflag", 0, {}}}},
    {"shifts_by_a_number_keep_the_number_in_the_name",
     R"(futex(0x7ffe, 0x5 /* FUTEX_WAKE_OP */, 1, 1, 0x7ffd, 0x1 /* FUTEX_OP_ADD */<<28|0x1<<12|0x4 /* FUTEX_OP_CMP_GT */<<24|0) = 0)",
     {{"Linux processes:futex op", 0x5, {"FUTEX_WAKE_OP"}},
      {"Linux processes:futex wake_op", 0x14001000, {"FUTEX_OP_ADD<<28", "FUTEX_OP_CMP_GT<<24"}}}},
    {"octal_number_and_a_shift_are_no_names",
     R"(mmap(NULL, 4096, 0x1 /* PROT_READ */, 0x54040002 /* MAP_PRIVATE|MAP_HUGETLB|21<<MAP_HUGE_SHIFT */, -1, 0) = -1 EBADF (Bad file descriptor))",
     {{"Linux memory:mmap prot", 0x1, {"PROT_READ"}},
      {"Linux memory:mmap flags", 0x54040002, {"MAP_PRIVATE", "MAP_HUGETLB"}}}},
    {"a_mode_in_octal_keeps_its_type_name",
     R"(newfstatat(-100 /* AT_FDCWD */, "/", {st_mode=040755 /* S_IFDIR|0755 */, st_size=4096, ...}, 0) = 0)",
     {{"Linux files:AT flags", 0, {}}, {"Linux files:st_mode bits", 040755, {"S_IFDIR"}}}},
    {"fcntl_word_by_its_command",
     R"(fcntl(-1, 0x4 /* F_SETFL */, 0x2800 /* O_RDONLY|O_NONBLOCK|FASYNC */) = -1 EBADF (Bad file descriptor))",
     {{"Linux files:open flags", 0x2800, {"O_RDONLY", "O_NONBLOCK", "FASYNC"}}}},
    {"fcntl_command_without_a_group",
     R"(fcntl(11, 0x2 /* F_SETFD */, 0x1 /* FD_CLOEXEC */) = 0)",
     {}},
    {"a_guess_is_no_name",
     R"(personality(0x1 /* PER_??? */|0x4100000 /* MMAP_PAGE_ZERO|STICKY_TIMEOUTS */) = 0)",
     {{"Linux processes:personality", 0x4100001, {"MMAP_PAGE_ZERO", "STICKY_TIMEOUTS"}}}},
    {"the_pid_prefix_of_a_shared_log",
     R"([pid  9871] openat(-100 /* AT_FDCWD */, "x", 0x241 /* O_WRONLY|O_CREAT|O_TRUNC */, 0666) = 3)",
     {{"Linux files:open flags", 0x241, {"O_WRONLY", "O_CREAT", "O_TRUNC"}}}},
    {"an_unfinished_call_gives_nothing", R"([pid  9870] wait4(-1,  <unfinished ...>)", {}},
    {"a_string_with_a_field_lookalike_gives_nothing",
     R"(write(1, "sa_flags=0x4 /* SA_SIGINFO */", 26) = 26)",
     {}},
};

// Tests are listed as Rows/StraceLineReading.gives_the_flag_words_with_straces_names/ followed by
// the row's name, which is what a test filter has to match.
INSTANTIATE_TEST_SUITE_P(Rows, StraceLineReading, ::testing::ValuesIn(kLines), RowName);

} // namespace
} // namespace flagmill
