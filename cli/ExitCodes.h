#pragma once
// The program's exit codes, as --help and the manual page give them.

namespace flagmill {

inline constexpr int kExitSuccess = 0;
// An unknown code base, group or name, a bad number, a missing definitions
// file, a stream line that failed, nothing found, or no display.
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

} // namespace flagmill
