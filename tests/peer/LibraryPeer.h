#pragma once
// The library's side of the comparison with strace: for a flag word that strace decoded, the
// expression of the matching group, and the names strace printed that it lacks.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "definitions/FlagWord.h"
#include "definitions/IniSnapshot.h"
#include "tests/peer/StraceWord.h"

namespace flagmill {

struct TPeerVerdict final {
    bool known = false;               // the library has the word's group
    std::string expression;           // the group's expression for the word
    std::vector<std::string> missing; // strace's names that the expression lacks
};

class TLibraryPeer final {
public:
    explicit TLibraryPeer(TIniSnapshot library);

    // A name of strace's counts when the expression writes it or the name it is an alias of.
    TPeerVerdict Judge(const TStraceWord& word);

private:
    struct TGroupView final {
        TFlagWord word;
        std::map<std::string, std::string> firstNames; // every name -> the name expressions write
    };

    const TGroupView* View(const std::string& section);

    TIniSnapshot library_;
    std::map<std::string, std::unique_ptr<TGroupView>> views_;
};

} // namespace flagmill
