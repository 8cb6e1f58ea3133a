// Every vector group of the shipped example: a word written as names and read
// back is the word again, for single bits, pairs, and many mixed words; and
// real words read as strace names them.
#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "definitions/BitNames.h"
#include "definitions/FlagWord.h"
#include "definitions/IniFile.h"

namespace flagmill {
namespace {

struct ExampleGroup {
    std::string section;
    TFlagGroup group;
    TFlagGroup upper; // the Upper group's, when the group has one
    bool paired = false;
    TFlagWord word;
};

// The groups as the window's lists offer them, each paired with its Upper
// group as the command line pairs them, read once for all tests.
const std::vector<ExampleGroup>& ExampleGroups() {
    static const std::vector<ExampleGroup> groups = [] {
        const TIniSnapshot file = TIniFile(FLAGMILL_EXAMPLES_DIR "/Nibwick.ini").Snapshot();
        const std::vector<std::string> sections = file.ReadSectionNames();
        std::vector<ExampleGroup> read;
        const std::vector<std::string> codeBases = CodeBaseList(file);
        for (std::size_t c = 1; c < codeBases.size(); ++c) {
            const std::vector<std::string> list = VectorGroupList(sections, codeBases[c]);
            TBitNames bitNames;
            bitNames.Fill(file, codeBases[c], list);
            for (std::size_t row = 1; row < list.size(); ++row) {
                ExampleGroup example{codeBases[c] + ":" + list[row],
                                     bitNames.Group(row),
                                     {},
                                     false,
                                     TFlagWord(bitNames.Group(row))};
                const auto upper =
                    std::find(list.begin() + 1, list.end(), example.group.upperGroup);
                if (!example.group.upperGroup.empty() && upper != list.end()) {
                    example.upper = bitNames.Group(static_cast<std::size_t>(upper - list.begin()));
                    example.paired = true;
                    example.word = TFlagWord(example.group, example.upper);
                }
                read.push_back(std::move(example));
            }
        }
        return read;
    }();
    return groups;
}

// Every value of every field and every combination, alone, with each other
// and with all other bits; single bits and pairs of bits; random words.
std::vector<std::uint64_t> WordsOf(const ExampleGroup& example) {
    const int width = example.word.Width();
    const std::uint64_t all = width == 64 ? ~std::uint64_t{0} : 0xFFFFFFFFU;
    std::vector<std::uint64_t> parts;
    auto addParts = [&](const TFlagGroup& group, int shift) {
        for (const TFlagField& field : group.fields) {
            for (const TFieldValue& value : field.values) {
                parts.push_back(std::uint64_t{value.value} << shift);
                // The value with every bit outside its field set.
                parts.push_back((std::uint64_t{value.value} << shift) |
                                (all & ~(std::uint64_t{field.mask} << shift)));
            }
        }
        for (const TCombination& combination : group.combinations) {
            parts.push_back(std::uint64_t{combination.mask} << shift);
        }
    };
    addParts(example.group, 0);
    if (example.paired) {
        addParts(example.upper, kBitCount);
    }
    std::vector<std::uint64_t> words{0, all};
    words.insert(words.end(), parts.begin(), parts.end());
    for (std::size_t i = 0; i < parts.size(); ++i) {
        for (std::size_t k = i + 1; k < parts.size(); ++k) {
            words.push_back(parts[i] | parts[k]);
        }
    }
    for (int a = 0; a < width; ++a) {
        for (int b = a; b < width; ++b) {
            words.push_back((std::uint64_t{1} << a) | (std::uint64_t{1} << b));
        }
    }
    std::mt19937_64 random(20261216); // fixed, so a failure repeats
    for (int i = 0; i < 2000; ++i) {
        words.push_back(random() & all);
    }
    return words;
}

TEST(ExampleExpressionsTest, every_group_reads_back_every_word_it_writes) {
    const std::vector<ExampleGroup>& groups = ExampleGroups();
    // Every section after [CodeBases] is a group that the lists reach.
    const std::size_t sectionCount =
        TIniFile(FLAGMILL_EXAMPLES_DIR "/Nibwick.ini").ReadSectionNames().size();
    ASSERT_GT(sectionCount, 1U);
    ASSERT_EQ(groups.size(), sectionCount - 1);
    for (const ExampleGroup& example : groups) {
        SCOPED_TRACE(example.section);
        int failures = 0;
        for (const std::uint64_t word : WordsOf(example)) {
            const std::string expression = example.word.Format(word);
            const TExpressionReading reading = example.word.Read(expression);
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

// The word of a group as the command line reads it, paired with its upper half.
const TFlagWord& WordOfSection(std::string_view section) {
    for (const ExampleGroup& example : ExampleGroups()) {
        if (example.section == section) {
            return example.word;
        }
    }
    ADD_FAILURE() << "no group " << section;
    static const TFlagWord none;
    return none;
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
    const TFlagWord& flagWord = WordOfSection(row.section);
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
    {"persona_is_its_c_constant", "Linux processes:personality", 0x4100001, "PER_SVR4"},
    {"domain_without_its_personas_flags", "Linux processes:personality", 0x4000001,
     "PER_SVR4&PER_MASK | STICKY_TIMEOUTS"},
    {"terminal_input_speed", "Linux terminals:c_cflag", 0xd00bf,
     "B38400 | CS8 | CREAD | B9600<<IBSHIFT"},
    {"access_mode_3", "Linux files:open flags", 0x3, "O_ACCMODE"},
    {"anonymous_mapping_of_type_0", "Linux memory:mmap flags", 0x20, "MAP_FILE | MAP_ANONYMOUS"},
    {"mode_of_a_directory", "Linux files:st_mode bits", 040755,
     "S_IXOTH | S_IROTH | S_IXGRP | S_IRGRP | S_IRWXU | S_IFDIR"},
    {"private_futex_wait", "Linux processes:futex op", 0x80, "FUTEX_WAIT_PRIVATE"},
    {"futex_wake_op_value", "Linux processes:futex wake_op", 0x14001000,
     "FUTEX_OP_CMP_GT<<24 | FUTEX_OP_ADD<<28 | $1000"},
    {"symbol_binding_shifted", "ELF:st_info (symbol)", 0x12, "STT_FUNC | STB_GLOBAL<<4"},
};

TEST(ExampleExpressionsTest, a_signal_set_reads_as_one_64_bit_word) {
    // State: SigBlk of a thread that blocks SIGHUP and the real-time signals 33 (the C library's
    // own) and 64, as /proc/self/status shows it: 8000000100000001.
    // Expected: the three names, signal 33 by the kernel's numbering, and the word read back
    // with strace's alias of signal 33 too.
    const TFlagWord& signals = WordOfSection("Linux signals:signals 1-32");
    ASSERT_EQ(signals.Width(), 64);
    EXPECT_EQ(signals.Format(0x8000000100000001), "SIGHUP | SIGRTMIN+1 | SIGRTMAX");
    EXPECT_EQ(signals.Read("SIGHUP | SIGRT_1 | SIGRT_32").word, 0x8000000100000001U);
}

INSTANTIATE_TEST_SUITE_P(Rows, ExampleRealWords, ::testing::ValuesIn(kRealWords), RowName);

TEST(ExampleExpressionsTest, a_capability_set_reads_as_one_64_bit_word) {
    // State: CapEff of a root process, 41 capabilities. Expected: all 41 names, the 64-bit word
    // read back.
    const TFlagWord& capabilities = WordOfSection("Linux capabilities:capabilities 0-31");
    ASSERT_EQ(capabilities.Width(), 64);
    const std::string expression = capabilities.Format(0x1FFFFFFFFFF);
    EXPECT_EQ(expression.rfind("CAP_CHOWN | CAP_DAC_OVERRIDE | CAP_DAC_READ_SEARCH", 0), 0U);
    EXPECT_NE(expression.find("| CAP_BPF | CAP_CHECKPOINT_RESTORE"), std::string::npos);
    EXPECT_EQ(expression.find('$'), std::string::npos) << expression;
    EXPECT_EQ(capabilities.Read(expression).word, 0x1FFFFFFFFFFU);
}

} // namespace
} // namespace flagmill
