#pragma once
// --decode and --encode on one word: of one argument, or of every line of a
// stream, with the group's TFlagWord built once for all of them.

#include <ostream>
#include <string>
#include <string_view>

#include "definitions/FlagWord.h"

#include "cli/LineInput.h"
#include "cli/OutputFormat.h"
#include "numtext/NumberLiteral.h"

namespace flagmill {

// The separator of the three forms that --encode prints: a line of their own
// each for one expression, a tab between them for a stream's line.
inline constexpr char kFormsOnLines = '\n';
inline constexpr char kFormsOnOneLine = '\t';

// Appends the word's expression to result; or, for a number that does not
// read, the reason (one sentence without a full stop) to error and false.
// number may have blanks around it; a negative decimal is the two's
// complement within the word's width. unprefixed says how a number without
// a prefix reads (NumberLiteral.h), format how the word is written
// (OutputFormat.h); the same below.
bool DecodeItem(const TFlagWord& word, std::string_view number, std::string& result,
                std::string& error, TUnprefixedBase unprefixed = TUnprefixedBase::C,
                TOutputFormat format = TOutputFormat::Standard);

// Appends the forms of the expression's word to result; or the reasons, one
// line each, to error and false.
bool EncodeItem(const TFlagWord& word, std::string_view expression, char separator,
                std::string& result, std::string& error,
                TUnprefixedBase unprefixed = TUnprefixedBase::C,
                TOutputFormat format = TOutputFormat::Standard);

// One result line per input line, and an empty one for a line that fails,
// whose reason goes to err naming the line; the exit code is 1 when a line
// failed or the input could not be read to its end (said on err). Output is
// written in large pieces, once per chunk of input. A line costs bounded
// memory: a number of --decode, or a term of --encode, longer than
// kWholeLineBytes without the blanks around it is a failed line.
int DecodeLines(const TFlagWord& word, const TChunkReader& in, std::ostream& out, std::ostream& err,
                TUnprefixedBase unprefixed = TUnprefixedBase::C,
                TOutputFormat format = TOutputFormat::Standard);
int EncodeLines(const TFlagWord& word, const TChunkReader& in, std::ostream& out, std::ostream& err,
                TUnprefixedBase unprefixed = TUnprefixedBase::C,
                TOutputFormat format = TOutputFormat::Standard);

// Each line of message, prefixed with "flagmill: " and prefix: how the
// command line writes its messages.
void AppendMessage(std::string& text, std::string_view prefix, std::string_view message);

} // namespace flagmill
