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
#include <vector>

#include "definitions/NameFinder.h"

#include "cli/ExitCodes.h"
#include "cli/LineInput.h"
#include "cli/OutputFormat.h"
#include "numtext/NumberLiteral.h"

namespace flagmill {

// Each code base on a line of its own, its vector groups below it indented by
// two spaces, in the order the window's lists show them ("None" left out).
// Entries of the file that were skipped or are not used, bad Upper pairs, and
// the sections and keys that lie past the format's list limits are named on
// err; they do not change the exit code. A name that a limit cut short is not
// listed.
int ListDefinitions(const std::string& fileName, std::ostream& out, std::ostream& err);

// group is "<code base>:<vector group>" or a shorter name of one group (see
// TGroupDirectory::Resolve); prints the number's word as an expression (see
// WordCommands.h). What was skipped in making the word (a bad Upper entry, a
// name of both halves) is named on err, and the command goes on. unprefixed,
// here and below, says how a number without a prefix reads (NumberLiteral.h),
// format how a word is written (OutputFormat.h).
int DecodeNumber(const std::string& fileName, std::string_view group, std::string_view number,
                 std::ostream& out, std::ostream& err,
                 TUnprefixedBase unprefixed = TUnprefixedBase::C,
                 TOutputFormat format = TOutputFormat::Standard);

// One line per field of the group's word, from the highest bit down (see
// FieldListing.h).
int ListFields(const std::string& fileName, std::string_view group, std::string_view number,
               std::ostream& out, std::ostream& err,
               TUnprefixedBase unprefixed = TUnprefixedBase::C);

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

// For a text that reads as a number, every name whose value it is; then every
// bit, field value and combination whose name contains text, letter case
// aside, exact names first, and every place where a group's word is met (its
// Where entry) that contains it: "CODE BASE:GROUP<tab>place<tab>name" each,
// "CODE BASE:GROUP<tab>where<tab>PLACE" for a place (see NameFinder.h). The
// sections and keys that the list limits keep from the search are named on
// err. Exit code 1 when nothing matches.
int FindName(const std::string& fileName, std::string_view text, std::ostream& out,
             std::ostream& err);
// Writes matches as FindName does, or the message that nothing was found.
int WriteMatches(const std::string& fileName, std::string_view text,
                 const std::vector<TNameMatch>& matches, std::ostream& out, std::ostream& err);

// For bash completion, word is the word being completed as the user typed
// it, quotes and backslashes included (see ShellWord.h), and each candidate
// is written on a line of its own as readline inserts it for that word.
// Nothing at all goes to err.
//
// Every "<code base>:<vector group>" that starts with the word; when none
// does, the group names without their code base that start with it.
int ListGroupCompletions(const std::string& fileName, std::string_view word, std::ostream& out);

// The word read as an expression: the terms before its last "|" stay as
// typed, and the last one is completed with every name of the group that
// starts with it (the group resolved as --group resolves it, from the word
// typed after --group), sorted, once each; with an empty group, with the
// names and places of every group, for --find.
int ListNameCompletions(const std::string& fileName, std::string_view group, std::string_view word,
                        std::ostream& out);

} // namespace flagmill
