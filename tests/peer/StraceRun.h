#pragma once
// Runs a program under strace, each process's calls written to a file of their own so that no
// call is split by another's, and decoded with -X verbose: numbers with strace's names beside.

#include <string>
#include <vector>

namespace flagmill {

struct TStraceRun final {
    // NoStrace: none, or one too old for -X verbose; NoPtrace: tracing is forbidden here.
    enum class TOutcome : unsigned char { Traced, NoStrace, NoPtrace, Failed };
    TOutcome outcome = TOutcome::Failed;
    std::string message;            // why, when not Traced
    std::vector<std::string> lines; // every traced line of every process
};

// The path of strace on PATH, or "" when there is none.
std::string FindStrace();

// Traces program with arguments; the log lives in a directory of its own that is removed again.
TStraceRun RunUnderStrace(const std::vector<std::string>& command);

} // namespace flagmill
