// Measures how often the library's expressions name every name strace printed, over strace logs
// written with -X verbose (scripts/measure-strace-peer.sh makes them from ordinary programs).
//
//   strace_peer_measure LIBRARY.ini LOG...
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "definitions/IniFile.h"
#include "tests/peer/LibraryPeer.h"
#include "tests/peer/PeerTally.h"

namespace {

// The share in percent: 3 of 4 gives 75. An empty whole counts as 100, since nothing was left
// unnamed, and this also avoids dividing by zero.
double Percent(std::size_t part, std::size_t whole) {
    return whole == 0 ? 100.0 : 100.0 * static_cast<double>(part) / static_cast<double>(whole);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: strace_peer_measure LIBRARY.ini LOG...\n";
        return 2;
    }
    flagmill::TLibraryPeer library(flagmill::TIniFile(argv[1]).Snapshot());
    // One tally serves all the logs, so the figures below are totals over them and not per file.
    flagmill::TPeerTally tally(library);
    for (int i = 2; i < argc; ++i) {
        std::ifstream log(argv[i]);
        if (!log) {
            std::cerr << "cannot read " << argv[i] << "\n";
            // Stops before anything is printed, so that a report never leaves out a log in
            // silence. The status is 1 here and 2 for wrong usage.
            return 1;
        }
        for (std::string line; std::getline(log, line);) {
            tally.AddLine(line);
        }
    }
    std::printf("words: %zu of %zu fully named (%.2f %%)\n", tally.NamedWords(), tally.Words(),
                Percent(tally.NamedWords(), tally.Words()));
    std::printf("calls: %zu of %zu fully named (%.2f %%)\n", tally.NamedCalls(), tally.Calls(),
                Percent(tally.NamedCalls(), tally.Calls()));
    std::printf("groups reached: %zu\n", tally.WordsBySection().size());
    for (const auto& [section, count] : tally.WordsBySection()) {
        std::printf("  %6zu  %s\n", count, section.c_str());
    }
    std::printf("names strace printed that the expression lacked:\n");
    // A miss is keyed by section and name; the count says how often it occurred and the example
    // shows one case.
    for (const auto& [where, miss] : tally.Misses()) {
        std::printf("  %6zu  [%s] %s, e.g. %s\n", miss.count, where.first.c_str(),
                    where.second.c_str(), miss.example.c_str());
    }
    return 0;
}
