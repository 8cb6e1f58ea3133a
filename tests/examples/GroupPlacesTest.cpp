// The places of the shipped library's groups (their Where entries): every group says where a
// programmer meets its word, and a search for the call, field or file one has in hand leads to
// the group that decodes it.
#include <algorithm>
#include <cctype>
#include <gtest/gtest.h>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "definitions/FlagGroup.h"
#include "definitions/IniFile.h"
#include "definitions/IniFlagGroup.h"
#include "tests/examples/ExampleSections.h"

namespace flagmill {
namespace {

struct TGroupPlaces final {
    std::string section;
    TNameList places;
};

std::vector<TGroupPlaces> ReadGroupPlaces() {
    const TIniSnapshot file = TIniFile(ExampleFileName()).Snapshot();
    std::vector<TGroupPlaces> groups;
    for (const TRawSection& section : ReadRawSections(ExampleFileName())) {
        if (section.name != "CodeBases") {
            groups.push_back({section.name, ReadFlagGroup(file, section.name).places});
        }
    }
    return groups;
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// The groups one of whose places holds the text, letter case aside, as --find matches places.
std::set<std::string> GroupsWithPlace(const std::vector<TGroupPlaces>& groups,
                                      std::string_view text) {
    const std::string wanted = Lower(text);
    std::set<std::string> found;
    for (const TGroupPlaces& group : groups) {
        for (const std::string& place : group.places) {
            if (Lower(place).find(wanted) != std::string::npos) {
                found.insert(group.section);
            }
        }
    }
    return found;
}

TEST(ExampleGroupPlaces, gives_every_group_its_places_each_once_and_none_empty) {
    // State: the shipped library. Action: read every group's places.
    // Expected: each group has at least one; none is empty or stands twice in its group.
    const std::vector<TGroupPlaces> groups = ReadGroupPlaces();
    ASSERT_GT(groups.size(), 300U);
    for (const TGroupPlaces& group : groups) {
        EXPECT_FALSE(group.places.empty()) << "[" << group.section << "] has no Where";
        std::set<std::string> seen;
        for (const std::string& place : group.places) {
            EXPECT_FALSE(place.empty()) << "[" << group.section << "] has an empty place";
            EXPECT_TRUE(seen.insert(place).second)
                << "[" << group.section << "] gives " << place << " twice";
        }
    }
}

TEST(ExampleGroupPlaces, writes_the_files_of_a_process_under_proc_self) {
    // Expected: a file of one process is written as /proc/self/..., the way a program reads its
    // own, so that one search finds it; no place says /proc/PID/ or /proc/<pid>/ instead, or
    // /proc/thread-self for what /proc/self/task/TID/ names.
    for (const TGroupPlaces& group : ReadGroupPlaces()) {
        for (const std::string& place : group.places) {
            const std::string lower = Lower(place);
            for (const std::string_view other :
                 {"/proc/pid/", "/proc/<pid>/", "/proc/[pid]/", "/proc/n/", "/proc/thread-self/"}) {
                EXPECT_EQ(lower.find(other), std::string::npos)
                    << "[" << group.section << "] " << place;
            }
        }
    }
}

struct TPlaceSearch final {
    const char* text;
    std::vector<const char*> sections; // each among the groups found
};

void PrintTo(const TPlaceSearch& search, std::ostream* out) {
    *out << '"' << search.text << '"';
}

class ExampleGroupPlaceSearch : public testing::TestWithParam<TPlaceSearch> {};

TEST_P(ExampleGroupPlaceSearch, finds_the_groups_of_the_word_met_there) {
    // Action: look for the text among the places of every group.
    // Expected: the groups that decode the word met there are among those found.
    const TPlaceSearch& search = GetParam();
    const std::set<std::string> found = GroupsWithPlace(ReadGroupPlaces(), search.text);
    for (const char* section : search.sections) {
        EXPECT_EQ(found.count(section), 1U) << search.text << " does not find [" << section << "]";
    }
}

const TPlaceSearch kPlaceSearches[] = {
    // unshare() takes the namespace flags as clone3() does: CLONE_NEWTIME at bit 7, no signal.
    {"unshare", {"Linux processes:clone3 flags"}},
    {"clone(flags)", {"Linux processes:clone flags"}},
    {"clone3(", {"Linux processes:clone3 flags", "Linux processes:clone flags 32-63"}},
    {"pipe2", {"Linux files:open flags"}},
    {"F_SETFL", {"Linux files:open flags"}},
    {"st_mode", {"Linux files:st_mode bits"}},
    {"stx_mode", {"Linux files:st_mode bits"}},
    {"/proc/self/status",
     {"Linux signals:signals 1-32", "Linux signals:signals 33-64",
      "Linux capabilities:capabilities 0-31", "Linux capabilities:capabilities 32-63"}},
    {"SigBlk", {"Linux signals:signals 1-32", "Linux signals:signals 33-64"}},
    {"CapEff", {"Linux capabilities:capabilities 0-31", "Linux capabilities:capabilities 32-63"}},
    {"/proc/self/fdinfo",
     {"Linux files:open flags", "Linux events:epoll events", "Linux events:inotify mask"}},
    {"sigprocmask", {"Linux signals:signals 1-32", "Linux signals:signals 33-64"}},
    {"personality(", {"Linux processes:personality"}},
    {"mmap(", {"Linux memory:mmap prot", "Linux memory:mmap flags"}},
    {"c_cflag", {"Linux terminals:c_cflag"}},
    {"TCGETS", {"Linux terminals:c_iflag", "Linux terminals:c_lflag"}},
    {"/sys/class/net", {"Linux network:interface flags"}},
    {"FS_IOC_GETFLAGS", {"Linux files:inode flags"}},
    {"timerfd_create", {"Linux events:timerfd flags"}},
    {"io_uring_enter", {"Linux io_uring:enter"}},
    {"CR4", {"x86:CR4"}},
    {"/proc/cpuinfo", {"x86:CPUID 1 ECX", "x86:CPUID 7.0 EBX"}},
    {"PCI_EXP_LNKSTA", {"PCI:PCIe link status"}},
    {"LnkSta:", {"PCI:PCIe link status"}},
};

INSTANTIATE_TEST_SUITE_P(Searches, ExampleGroupPlaceSearch, testing::ValuesIn(kPlaceSearches));

} // namespace
} // namespace flagmill
