#pragma once
// Counts how often the library's expression names every name strace printed: per word, and per
// call (a call counts when all of its words do), with the names it lacked.

#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tests/peer/LibraryPeer.h"

namespace flagmill {

struct TPeerMiss final {
    std::size_t count = 0;
    std::string example; // the value and the expression of one word that lacked the name
};

class TPeerTally final {
public:
    explicit TPeerTally(TLibraryPeer& library) : library_(library) {}

    // Judges the words of one traced line.
    void AddLine(std::string_view line);

    std::size_t Words() const { return words_; }
    std::size_t NamedWords() const { return namedWords_; }
    std::size_t Calls() const { return calls_; }
    std::size_t NamedCalls() const { return namedCalls_; }
    std::size_t WordsWithoutGroup() const { return wordsWithoutGroup_; }
    const std::map<std::string, std::size_t>& WordsBySection() const { return wordsBySection_; }
    // (section, strace's name) -> how often the expression lacked it
    const std::map<std::pair<std::string, std::string>, TPeerMiss>& Misses() const {
        return misses_;
    }

private:
    TLibraryPeer& library_;
    std::size_t words_ = 0;
    std::size_t namedWords_ = 0;
    std::size_t calls_ = 0;
    std::size_t namedCalls_ = 0;
    std::size_t wordsWithoutGroup_ = 0;
    std::map<std::string, std::size_t> wordsBySection_;
    std::map<std::pair<std::string, std::string>, TPeerMiss> misses_;
};

} // namespace flagmill
