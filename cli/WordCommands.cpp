/*
 * Decodes numbers to names and encodes expressions to words, for one argument or a stream of
 * lines. DecodeLines and EncodeLines each build a line object for ForEachItem, which wires it to
 * ForEachLine: a line that arrives whole goes through Whole, a longer one through Piece calls
 * closed by End. Results and messages collect in strings flushed once per chunk, and a failed line
 * sets the exit code without stopping the run.
 */
#include "cli/WordCommands.h"

#include "definitions/TermText.h"

#include "cli/ExitCodes.h"
#include "cli/WordForms.h"
#include "numtext/NumberLiteral.h"
#include "numtext/QuotedInput.h"

namespace flagmill {

namespace {

constexpr std::string_view kBlanks = " \t\r\n\v\f";
constexpr std::string_view kMessagePrefix = "flagmill: ";
constexpr char kBar = '|';

bool IsNumberBlank(char c) {
    return kBlanks.find(c) != std::string_view::npos;
}

// The result is a view into text and lives no longer than its characters. The early return for
// blank text keeps npos out of substr, which would throw.
std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::string LinePrefix(std::size_t number) {
    return "line " + std::to_string(number) + ": ";
}

std::string TooLong(std::string_view start, std::string_view what) {
    return QuotedInput(std::string(start) + "…") + " is longer than " +
           std::to_string(kWholeLineBytes) + " bytes, more than " + std::string(what) +
           " of a stream may hold";
}

// The command line's own ways to a number that its rule would not guess at.
std::string OptionHint(TNumberFault fault, TUnprefixedBase unprefixed) {
    // The hint fits only a number that looked hexadecimal without a prefix while the C rule was in
    // force; otherwise nothing is added to the message.
    const bool hexWanted =
        fault == TNumberFault::HexNoPrefix || fault == TNumberFault::MaskNoPrefix;
    return hexWanted && unprefixed == TUnprefixedBase::C ? ", or use --hex" : "";
}

// Writes what the lines of one chunk gave, and keeps the buffers' room.
void Flush(std::string& text, std::ostream& stream) {
    if (!text.empty()) {
        stream.write(text.data(), static_cast<std::streamsize>(text.size()));
        stream.flush();
        text.clear();
    }
}

// --decode's line in pieces: one number with blanks around it.
class TDecodeLine final {
public:
    // word is kept by reference, so it must outlive this object; the buffer is limited to
    // kWholeLineBytes.
    TDecodeLine(const TFlagWord& word, TUnprefixedBase unprefixed, TOutputFormat format)
        : word_(word), unprefixed_(unprefixed), format_(format),
          number_(kWholeLineBytes, IsNumberBlank) {}

    bool Whole(std::string_view line, std::string& result, std::string& error) const {
        return DecodeItem(word_, line, result, error, unprefixed_, format_);
    }
    void Piece(std::string_view piece) { number_.Feed(piece); }
    // Clears number_ on both paths, so the next long line starts afresh. A short number amid
    // thousands of blanks is still decoded, by the same Whole as a short line.
    bool End(std::string& result, std::string& error) {
        bool ok = false;
        if (number_.TooLong()) {
            error += TooLong(number_.Text(), "a number");
        } else {
            ok = Whole(number_.Text(), result, error);
        }
        number_.Clear();
        return ok;
    }

private:
    const TFlagWord& word_;
    TUnprefixedBase unprefixed_;
    TOutputFormat format_;
    TTrimmedPieces number_;
};

// --encode's line in pieces: its terms are read one at a time, so that only
// the term under way and the first bad terms are held.
class TEncodeLine final {
public:
    TEncodeLine(const TFlagWord& word, TUnprefixedBase unprefixed, TOutputFormat format)
        : word_(word), unprefixed_(unprefixed), format_(format),
          term_(kWholeLineBytes, IsTermBlank) {}

    bool Whole(std::string_view line, std::string& result, std::string& error) const {
        return EncodeItem(word_, line, kFormsOnOneLine, result, error, unprefixed_, format_);
    }
    // Each bar closes a term that earlier pieces may have begun; what follows the last bar waits
    // in term_. The pieces A|B and C|D give the terms A and BC, with D left for End.
    void Piece(std::string_view piece) {
        for (std::size_t bar = piece.find(kBar); bar != std::string_view::npos;
             bar = piece.find(kBar)) {
            term_.Feed(piece.substr(0, bar));
            EndTerm();
            sawBar_ = true;
            piece.remove_prefix(bar + 1);
        }
        term_.Feed(piece);
    }
    bool End(std::string& result, std::string& error) {
        // With no bar and no text the whole line is blank, and Read settles that case. After a
        // bar, an empty last term is a fault of its own, which EndTerm records.
        if (!sawBar_ && term_.Text().empty()) {
            reading_ = word_.Read({}, unprefixed_); // the line is blank
        } else {
            EndTerm();
        }
        const bool ok = reading_.Understood();
        if (ok) {
            result += EncodedText(reading_.word, word_.Width(), format_, kFormsOnOneLine);
        } else {
            error += DescribeBadTerms(reading_);
        }
        // The reading and the bar flag belong to one line; left standing, they would carry its
        // bits or faults into the next.
        reading_ = TExpressionReading();
        sawBar_ = false;
        return ok;
    }

private:
    // Reads the finished term, empties term_ and merges the outcome into reading_: bits by OR, bad
    // terms up to kKeptBadTerms and the rest as a count, so memory stays bounded however many
    // terms fail.
    void EndTerm() {
        TExpressionReading term;
        if (term_.TooLong()) {
            // A message of its own, carried as a number's detail is.
            term.badTerms.push_back({KeptInput(std::string(term_.Text()) + "…"),
                                     TTermFault::BadNumber,
                                     {},
                                     TooLong(term_.Text(), "a term")});
        } else if (term_.Text().empty()) {
            term.badTerms.push_back({{}, TTermFault::Empty, {}, {}});
        } else {
            term = word_.Read(term_.Text(), unprefixed_);
        }
        term_.Clear();
        reading_.word |= term.word;
        for (TBadTerm& bad : term.badTerms) {
            if (reading_.badTerms.size() < kKeptBadTerms) {
                reading_.badTerms.push_back(std::move(bad));
            } else {
                ++reading_.moreBadTerms;
            }
        }
        reading_.moreBadTerms += term.moreBadTerms;
        // Later good terms still OR their bits in, so the word is set back to 0 after each term
        // once one has failed.
        if (!reading_.Understood()) {
            reading_.word = 0;
        }
    }

    const TFlagWord& word_;
    TUnprefixedBase unprefixed_;
    TOutputFormat format_;
    TTrimmedPieces term_;
    TExpressionReading reading_;
    bool sawBar_ = false;
};

// Line must offer Whole, Piece and End. One item serves the whole stream, so End has to leave it
// ready for another line.
template <typename Line>
int ForEachItem(const TChunkReader& in, std::ostream& out, std::ostream& err, Line& item) {
    std::string results;
    std::string messages;
    std::string error;
    bool failed = false;
    auto outcome = [&](bool ok, std::size_t number) {
        if (!ok) {
            failed = true;
            AppendMessage(messages, LinePrefix(number), error);
            error.clear();
        }
        // Added for good and failed lines alike, which keeps output lines in step with input
        // lines. A failing item must therefore append nothing to results.
        results += '\n';
    };
    auto flush = [&] {
        // Messages first: a reader of both sees a line's reason before
        // the empty line that stands for it.
        Flush(messages, err);
        Flush(results, out);
    };
    TLineHandlers handlers;
    handlers.line = [&](std::string_view line, std::size_t number) {
        outcome(item.Whole(line, results, error), number);
    };
    handlers.longLinePiece = [&](std::string_view piece) { item.Piece(piece); };
    handlers.longLineEnd = [&](std::size_t number) { outcome(item.End(results, error), number); };
    handlers.chunkDone = flush;
    try {
        ForEachLine(in, handlers);
    } catch (const EInputError& e) {
        // Lines handled since the last chunkDone are still in the buffers; they go out before the
        // message about the input.
        flush();
        AppendMessage(messages, {}, e.what());
        Flush(messages, err);
        return kExitFailure;
    }
    return failed ? kExitFailure : kExitSuccess;
}

} // namespace

// Splits message at its newlines and drops empty lines: "a\n\nb" gives two prefixed lines, an
// empty message none.
void AppendMessage(std::string& text, std::string_view prefix, std::string_view message) {
    while (!message.empty()) {
        const std::size_t end = message.find('\n');
        const std::string_view line = message.substr(0, end);
        if (!line.empty()) {
            text.append(kMessagePrefix).append(prefix).append(line) += '\n';
        }
        if (end == std::string_view::npos) {
            break;
        }
        message.remove_prefix(end + 1);
    }
}

bool DecodeItem(const TFlagWord& word, std::string_view number, std::string& result,
                std::string& error, TUnprefixedBase unprefixed, TOutputFormat format) {
    const std::string_view text = Trimmed(number);
    const TNumberReading reading = ReadNumberLiteral(text, word.Width(), true, unprefixed);
    if (!reading.Ok()) {
        error += DescribeNumberFault(text, reading.fault, word.Width(), unprefixed) +
                 OptionHint(reading.fault, unprefixed);
        return false;
    }
    result += DecodedText(word, reading.value, format);
    return true;
}

// Reads the expression in one go, where TEncodeLine assembles it term by term. The two have to
// agree, or a line's result would depend on whether it arrived whole or in pieces.
bool EncodeItem(const TFlagWord& word, std::string_view expression, char separator,
                std::string& result, std::string& error, TUnprefixedBase unprefixed,
                TOutputFormat format) {
    const TExpressionReading reading = word.Read(expression, unprefixed);
    if (!reading.Understood()) {
        error += DescribeBadTerms(reading);
        return false;
    }
    result += EncodedText(reading.word, word.Width(), format, separator);
    return true;
}

int DecodeLines(const TFlagWord& word, const TChunkReader& in, std::ostream& out, std::ostream& err,
                TUnprefixedBase unprefixed, TOutputFormat format) {
    TDecodeLine line(word, unprefixed, format);
    return ForEachItem(in, out, err, line);
}

int EncodeLines(const TFlagWord& word, const TChunkReader& in, std::ostream& out, std::ostream& err,
                TUnprefixedBase unprefixed, TOutputFormat format) {
    TEncodeLine line(word, unprefixed, format);
    return ForEachItem(in, out, err, line);
}

} // namespace flagmill
