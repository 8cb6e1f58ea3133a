#pragma once
// Reads one line of `strace -X verbose` output ("openat(-100 /* AT_FDCWD */, \"x\", 0x80000 /*
// O_RDONLY|O_CLOEXEC */) = 3") into the flag words the library has a group for.

#include <string_view>
#include <vector>

#include "tests/peer/StraceWord.h"

namespace flagmill {

// The words of the line that StraceGroupOf maps to a group; none for a line that is no complete
// call (a signal, an exit, an unfinished or resumed call).
std::vector<TStraceWord> FlagWordsOfStraceLine(std::string_view line);

} // namespace flagmill
