#pragma once
// Whether strace can trace here. Installed is not enough: a container may
// forbid ptrace, and strace then fails on its first call.

#include <string>

namespace flagmill::test {

// Empty when strace on PATH traces a program here; else why not, to skip on.
std::string WhyStraceCannotTrace();

// The version strace -V gives ("6.1"), empty when it gives none.
std::string StraceVersion();

} // namespace flagmill::test
