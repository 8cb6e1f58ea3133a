#pragma once
// The command line's work on the definitions file: --list, --decode and
// --encode. Each reads the definitions file fileName as the window reads it
// (a missing file reads as empty), writes its result to out and any message to err, and
// returns the program's exit code.

#include <ostream>
#include <string>
#include <string_view>

namespace flagmill {

inline constexpr int kExitSuccess = 0;
// An unknown code base, group or name, or a bad number.
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

// Each code base on a line of its own, its vector groups below it indented by
// two spaces, in the order the window's lists show them ("None" left out).
int ListDefinitions(const std::string& fileName, std::ostream& out);

// group is "<code base>:<vector group>"; the number is read as a typed number
// is, and its low 32 bits are the word. Prints the word's expression.
int DecodeNumber(const std::string& fileName, std::string_view group, std::string_view number,
                 std::ostream& out, std::ostream& err);

// Prints the word of the expression as the window's three fields show it:
// decimal, "$" hexadecimal and binary, one per line.
int EncodeExpression(const std::string& fileName, std::string_view group,
                     std::string_view expression, std::ostream& out, std::ostream& err);

} // namespace flagmill
