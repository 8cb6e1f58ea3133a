// Every vector group of the shipped example: a word written as names and read back is the word
// again, for single bits, pairs, and many mixed words, over 64 bits where a group has an upper
// half; and real words read as strace names them.
#include <cstdint>
#include <gtest/gtest.h>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "definitions/FlagGroup.h"
#include "definitions/FlagWord.h"
#include "definitions/IniFile.h"

namespace flagmill {
namespace {

const TIniSnapshot& ExampleFile() {
    static const TIniSnapshot file = TIniFile(FLAGMILL_EXAMPLES_DIR "/Nibwick.ini").Snapshot();
    return file;
}

// The word of a group as the command line reads it: with its upper half when it names one.
TFlagWord WordOfGroup(const std::string& section) {
    const TFlagGroup group = ReadFlagGroup(ExampleFile(), section);
    if (group.upperGroup.empty()) {
        return TFlagWord(group);
    }
    const std::string upper = section.substr(0, section.find(':') + 1) + group.upperGroup;
    return TFlagWord(group, ReadFlagGroup(ExampleFile(), upper));
}

std::vector<std::uint64_t> ManyWords(int width) {
    std::vector<std::uint64_t> words{0, width == 64 ? ~std::uint64_t{0} : 0xFFFFFFFFU};
    for (int a = 0; a < width; ++a) {
        for (int b = a; b < width; ++b) {
            words.push_back((std::uint64_t{1} << a) | (std::uint64_t{1} << b));
        }
    }
    std::mt19937_64 random(20261216); // fixed, so a failure repeats
    for (int i = 0; i < 2000; ++i) {
        const std::uint64_t word = random();
        words.push_back(width == 64 ? word : word & 0xFFFFFFFFU);
    }
    return words;
}

TEST(ExampleExpressionsTest, every_group_reads_back_every_word_it_writes) {
    const std::vector<std::string> sections = ExampleFile().ReadSectionNames();
    ASSERT_GT(sections.size(), 1U);
    const std::vector<std::uint64_t> words32 = ManyWords(32);
    const std::vector<std::uint64_t> words64 = ManyWords(64);
    for (std::size_t s = 1; s < sections.size(); ++s) {
        SCOPED_TRACE(sections[s]);
        const TFlagWord flagWord = WordOfGroup(sections[s]);
        int failures = 0;
        for (const std::uint64_t word : flagWord.Width() == 64 ? words64 : words32) {
            const std::string expression = flagWord.Format(word);
            const TExpressionReading reading = flagWord.Read(expression);
            if (!reading.Understood() || reading.word != word) {
                ADD_FAILURE() << word << " written as \"" << expression << "\" reads as "
                              << reading.word << ": " << DescribeBadTerms(reading);
                if (++failures == 3) {
                    break;
                }
            }
        }
    }
}

struct TRealWord final {
    const char* name;
    const char* section;
    std::uint64_t word;
    const char* expression; // as strace names the word, in the order of the lowest bits
};

void PrintTo(const TRealWord& row, std::ostream* out) {
    *out << row.section << " " << row.word;
}

std::string RowName(const ::testing::TestParamInfo<TRealWord>& info) {
    return info.param.name;
}

class ExampleRealWords : public ::testing::TestWithParam<TRealWord> {};

TEST_P(ExampleRealWords, read_as_their_names) {
    const TRealWord& row = GetParam();
    const TFlagWord flagWord = WordOfGroup(row.section);
    EXPECT_EQ(flagWord.Format(row.word), row.expression);
    const TExpressionReading reading = flagWord.Read(row.expression);
    EXPECT_TRUE(reading.Understood()) << DescribeBadTerms(reading);
    EXPECT_EQ(reading.word, row.word);
}

const TRealWord kRealWords[] = {
    {"open_for_writing", "Linux files:open flags", 0x80241,
     "O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC"},
    {"open_for_reading_names_its_zero_access_mode", "Linux files:open flags", 0x80000,
     "O_RDONLY | O_CLOEXEC"},
    {"open_synchronously_names_the_combination", "Linux files:open flags", 0x101001,
     "O_WRONLY | O_SYNC"},
    {"open_a_temporary_file", "Linux files:open flags", 0x410002, "O_RDWR | O_TMPFILE"},
    {"fork_names_its_exit_signal", "Linux processes:clone flags", 0x1200011,
     "SIGCHLD | CLONE_CHILD_CLEARTID | CLONE_CHILD_SETTID"},
    {"clone3_new_time_namespace", "Linux processes:clone3 flags", 0x300000180,
     "CLONE_NEWTIME | CLONE_VM | CLONE_CLEAR_SIGHAND | CLONE_INTO_CGROUP"},
    {"shared_validate_mapping", "Linux memory:mmap flags", 0x80003,
     "MAP_SHARED_VALIDATE | MAP_SYNC"},
    {"huge_page_size", "Linux memory:mmap flags", 0x54040022,
     "MAP_PRIVATE | MAP_ANONYMOUS | MAP_HUGETLB | MAP_HUGE_2MB"},
    {"statx_basic_stats", "Linux files:statx mask", 0x17ff, "STATX_BASIC_STATS | STATX_MNT_ID"},
    {"statx_synchronisation_zero", "Linux files:statx flags", 0x100,
     "AT_SYMLINK_NOFOLLOW | AT_STATX_SYNC_AS_STAT"},
    {"netlink_dump_request", "Linux network:nlmsg_flags", 0x301, "NLM_F_REQUEST | NLM_F_DUMP"},
    {"stream_socket", "Linux network:socket type flags", 0x80801,
     "SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC"},
    {"terminal_control_modes", "Linux terminals:c_cflag", 0xbf, "B38400 | CS8 | CREAD"},
    {"statfs_result", "Linux mounts:statvfs f_flag", 0x1020, "ST_VALID | ST_RELATIME"},
    {"personality_of_linux", "Linux processes:personality", 0x40000,
     "PER_LINUX | ADDR_NO_RANDOMIZE"},
};

INSTANTIATE_TEST_SUITE_P(Rows, ExampleRealWords, ::testing::ValuesIn(kRealWords), RowName);

TEST(ExampleExpressionsTest, a_capability_set_reads_as_one_64_bit_word) {
    // State: CapEff of a root process, 41 capabilities. Expected: all 41 names, the 64-bit word
    // read back.
    const TFlagWord capabilities = WordOfGroup("Linux capabilities:capabilities 0-31");
    ASSERT_EQ(capabilities.Width(), 64);
    const std::string expression = capabilities.Format(0x1FFFFFFFFFF);
    EXPECT_EQ(expression.rfind("CAP_CHOWN | CAP_DAC_OVERRIDE | CAP_DAC_READ_SEARCH", 0), 0U);
    EXPECT_NE(expression.find("| CAP_BPF | CAP_CHECKPOINT_RESTORE"), std::string::npos);
    EXPECT_EQ(expression.find('$'), std::string::npos) << expression;
    EXPECT_EQ(capabilities.Read(expression).word, 0x1FFFFFFFFFFU);
}

} // namespace
} // namespace flagmill
