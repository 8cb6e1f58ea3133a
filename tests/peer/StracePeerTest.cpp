// The library against strace, the decoder Linux programmers trust: a program makes harmless
// failing calls under strace, and every name strace prints for a flag word must be among the
// names of the matching group's expression (an alias counts; the library may name more).
#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <string_view>

#include "definitions/IniFile.h"
#include "tests/peer/LibraryPeer.h"
#include "tests/peer/PeerTally.h"
#include "tests/peer/StraceRun.h"
#include "tests/support/StraceCheck.h"

namespace flagmill {
namespace {

// Where the library cannot follow strace, and why. The test fails when one no longer occurs, so
// that the list shrinks with the library's gaps.
struct TKnownDifference final {
    std::string_view section;
    std::string_view name;
    std::string_view why;
};

// None at present: the list stays so that a new gap is written down with its reason.
constexpr std::array<TKnownDifference, 0> kKnownDifferences{};

// The groups the peer program's calls reach; a run that reaches fewer lost calls on the way.
constexpr std::size_t kGroupsReached = 50;

// The strace the library is held to: Debian 12's. Another version decodes other calls and prints
// other names, so what it finds is reported rather than failed.
constexpr std::string_view kHeldStraceVersion = "6.1";

// Fails with text where strace is the held version, else prints it as a report.
void Judge(bool held, const std::string& text) {
    if (held) {
        ADD_FAILURE() << text;
    } else {
        std::cout << "report: " << text << "\n";
    }
}

bool IsKnown(const std::string& section, const std::string& name) {
    return std::any_of(kKnownDifferences.begin(), kKnownDifferences.end(),
                       [&](const TKnownDifference& known) {
                           return known.section == section && known.name == name;
                       });
}

TEST(StracePeer, names_every_name_strace_prints_for_the_peer_programs_calls) {
    // State: the peer program, run under strace; the shipped library.
    // Action: judge every flag word strace decoded against its group's expression.
    // Expected: no name strace printed is missing, but for the known differences, each of
    // which still occurs; the calls reach the library's groups broadly. With a strace other than
    // Debian 12's, the differences are reported.
    if (const std::string why = test::WhyStraceCannotTrace(); !why.empty()) {
        GTEST_SKIP() << why;
    }
    const TStraceRun run = RunUnderStrace({FLAGMILL_PEER_CALLS});
    if (run.outcome == TStraceRun::TOutcome::NoStrace ||
        run.outcome == TStraceRun::TOutcome::NoPtrace) {
        GTEST_SKIP() << run.message;
    }
    ASSERT_EQ(run.outcome, TStraceRun::TOutcome::Traced) << run.message;

    TLibraryPeer library(TIniFile(FLAGMILL_EXAMPLES_DIR "/Nibwick.ini").Snapshot());
    TPeerTally tally(library);
    for (const std::string& line : run.lines) {
        tally.AddLine(line);
    }
    const std::string version = test::StraceVersion();
    const bool held = version == kHeldStraceVersion;
    if (!held) {
        std::cout << "strace " << version << " is not strace " << kHeldStraceVersion
                  << ", which the library is held to: its differences are reported\n";
    }
    std::set<std::pair<std::string, std::string>> knownSeen;
    for (const auto& [where, miss] : tally.Misses()) {
        if (IsKnown(where.first, where.second)) {
            knownSeen.insert(where);
            continue;
        }
        Judge(held, "[" + where.first + "] lacks " + where.second + " (" +
                        std::to_string(miss.count) + " times), e.g. " + miss.example);
    }
    for (const TKnownDifference& known : kKnownDifferences) {
        if (knownSeen.count({std::string(known.section), std::string(known.name)}) == 0) {
            Judge(held, "[" + std::string(known.section) + "] " + std::string(known.name) +
                            " no longer differs: drop it from the known differences");
        }
    }
    if (tally.WordsWithoutGroup() != 0) {
        Judge(held,
              std::to_string(tally.WordsWithoutGroup()) + " words whose group the library lacks");
    }
    EXPECT_GE(tally.WordsBySection().size(), kGroupsReached);
    std::cout << "strace peer: " << tally.NamedWords() << " of " << tally.Words() << " words and "
              << tally.NamedCalls() << " of " << tally.Calls() << " calls fully named, over "
              << tally.WordsBySection().size() << " groups\n";
}

} // namespace
} // namespace flagmill
