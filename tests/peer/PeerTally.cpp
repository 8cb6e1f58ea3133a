/*
 * Adds up the verdicts of TLibraryPeer for the flag words of each traced line, per word, per
 * section and per call.
 */
#include "tests/peer/PeerTally.h"

#include <cstdio>

#include "tests/peer/StraceLine.h"

namespace flagmill {

void TPeerTally::AddLine(std::string_view line) {
    const std::vector<TStraceWord> words = FlagWordsOfStraceLine(line);
    // Words without a group leave this alone, and a line with no other words is not counted as a
    // call.
    bool callNamed = true;
    bool counted = false;
    for (const TStraceWord& word : words) {
        const TPeerVerdict verdict = library_.Judge(word);
        if (!verdict.known) {
            ++wordsWithoutGroup_;
            continue;
        }
        counted = true;
        ++words_;
        ++wordsBySection_[word.section];
        if (verdict.missing.empty()) {
            ++namedWords_;
            continue;
        }
        callNamed = false;
        for (const std::string& name : verdict.missing) {
            TPeerMiss& miss = misses_[{word.section, name}];
            // Only the first miss writes the example. The buffer needs 19 bytes at most: "0x", 16
            // digits and the terminator.
            if (miss.count++ == 0) {
                char value[24];
                std::snprintf(value, sizeof value, "%#llx",
                              static_cast<unsigned long long>(word.value));
                miss.example =
                    word.call + " " + word.where + " " + value + ": \"" + verdict.expression + "\"";
            }
        }
    }
    if (counted) {
        ++calls_;
        namedCalls_ += callNamed ? 1 : 0;
    }
}

} // namespace flagmill
