#pragma once
// One flag word of a traced system call, as strace printed it with -X verbose: the number and
// the names strace gave it, and the library group that names the same word.

#include <cstdint>
#include <string>
#include <vector>

namespace flagmill {

struct TStraceWord final {
    std::string call;    // the system call ("openat")
    std::string where;   // the argument ("arg 2") or struct field ("sa_flags")
    std::string section; // "<code base>:<group>" of the library
    std::uint64_t value = 0;
    std::vector<std::string> names; // strace's names, without numbers and "???" guesses
};

} // namespace flagmill
