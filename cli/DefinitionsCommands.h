#pragma once
// The command line's work on the definitions file: --list, --decode,
// --encode, --find, and the group names that shell completion offers. Each
// takes one look at the definitions file fileName, writes its result to out
// and its messages to err, each in one piece, and returns the program's exit
// code. A file that lists no code base (missing, unreadable, a directory,
// empty) is reported as "no definitions in FILE: <reason>", exit 1.

#include <ostream>
#include <string>
#include <string_view>

#include "cli/ExitCodes.h"
#include "cli/LineInput.h"
#include "cli/OutputFormat.h"
#include "numtext/NumberLiteral.h"

namespace flagmill {

// Each code base on a line of its own, its vector groups below it indented by
// two spaces, in the order the window's lists show them ("None" left out).
// Entries of the file that were skipped are named on err; they do not change
// the exit code.
int ListDefinitions(const std::string& fileName, std::ostream& out, std::ostream& err);

// group is "<code base>:<vector group>"; prints the number's word as an
// expression (see WordCommands.h). unprefixed, here and below, says how a
// number without a prefix reads (NumberLiteral.h), format how a word is
// written (OutputFormat.h).
int DecodeNumber(const std::string& fileName, std::string_view group, std::string_view number,
                 std::ostream& out, std::ostream& err,
                 TUnprefixedBase unprefixed = TUnprefixedBase::C,
                 TOutputFormat format = TOutputFormat::Standard);

// Prints the expression's word as decimal, "$" hexadecimal and binary, one
// per line.
int EncodeExpression(const std::string& fileName, std::string_view group,
                     std::string_view expression, std::ostream& out, std::ostream& err,
                     TUnprefixedBase unprefixed = TUnprefixedBase::C,
                     TOutputFormat format = TOutputFormat::Standard);

// The same for every line of in, one result line each.
int DecodeStream(const std::string& fileName, std::string_view group, const TChunkReader& in,
                 std::ostream& out, std::ostream& err,
                 TUnprefixedBase unprefixed = TUnprefixedBase::C,
                 TOutputFormat format = TOutputFormat::Standard);
int EncodeStream(const std::string& fileName, std::string_view group, const TChunkReader& in,
                 std::ostream& out, std::ostream& err,
                 TUnprefixedBase unprefixed = TUnprefixedBase::C,
                 TOutputFormat format = TOutputFormat::Standard);

// Every bit, field value and combination whose name contains text, letter
// case aside, exact names first: "CODE BASE:GROUP<tab>place<tab>name" each.
// Exit code 1 when nothing matches.
int FindName(const std::string& fileName, std::string_view text, std::ostream& out,
             std::ostream& err);

// Every "<code base>:<vector group>" that starts with prefix, one a line, for
// shell completion; nothing at all on err.
int ListGroupCompletions(const std::string& fileName, std::string_view prefix, std::ostream& out);

} // namespace flagmill
