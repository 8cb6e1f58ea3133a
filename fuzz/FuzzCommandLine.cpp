// The command line's --decode and --encode, of one operand and of a stream,
// on a fixed definitions snapshot with a field, an alias, a combination and a
// 64-bit pair. Checks: a stream gives one output line per input line and
// exit 1 exactly when it wrote a message; every word that decodes encodes
// back to itself; every expression that encodes decodes to a text that
// encodes to the same word.
//
// The options parser, on arguments split at NUL bytes: a parse that works
// is the same the second time, every value and operand is one of the
// arguments, and Qt's options come as "-name" and their values.
//
// Input: the first byte chooses the group and the use, the rest is the
// operand, the stream or the arguments.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "definitions/IniSnapshot.h"

#include "cli/ExitCodes.h"
#include "cli/GroupWord.h"
#include "cli/LineInput.h"
#include "cli/Options.h"
#include "cli/OutputFormat.h"
#include "cli/WordCommands.h"
#include "numtext/NumberLiteral.h"

namespace {

using namespace flagmill;

// Bits count from 1, so O_SYNC's $101000 is Bit13 (0x1000) with Bit21 (0x100000). Field1 of K:open
// leaves its value 3 without a name. Bits 22 to 24 have names that look like an expression,
// another bit's default caption and a number, and words with them must survive the round trip too.
// In K:high, $30 is the value in its place under the mask $F0, not shifted down to 3.
const char* const kDefinitions = "[CodeBases]\n"
                                 "K=\n"
                                 "[K:open]\n"
                                 "Field1=$3 O_ACCMODE\n"
                                 "Field1.0=O_RDONLY\n"
                                 "Field1.1=O_WRONLY\n"
                                 "Field1.2=O_RDWR\n"
                                 "Bit7=O_CREAT\n"
                                 "Bit13=O_DSYNC\n"
                                 "Bit14=O_ASYNC\n"
                                 "Alias14=FASYNC\n"
                                 "Bit21=__O_SYNC\n"
                                 "Bit22=A | B\n"
                                 "Bit23=Bit 5\n"
                                 "Bit24=12\n"
                                 "Combination1=$101000 O_SYNC\n"
                                 "[K:low]\n"
                                 "Bit1=LOW_ONE\n"
                                 "Bit32=LOW_TOP\n"
                                 "Upper=high\n"
                                 "[K:high]\n"
                                 "Bit1=HIGH_ONE\n"
                                 "Bit32=HIGH_TOP\n"
                                 "Field1=$F0 NIBBLE\n"
                                 "Field1.0=N0\n"
                                 "Field1.$30=N3\n";

// Aborts rather than using assert, so that the checks also hold in a build with NDEBUG and the
// fuzzer sees a failure as a crash.
void Require(bool holds, const char* invariant) {
    if (!holds) {
        std::fprintf(stderr, "broken invariant: %s\n", invariant);
        std::abort();
    }
}

// The snapshot and the words are built on the first call and kept for the whole process, so an
// input costs no parse of the definitions. The modulo lets any index pick a word. K:None has no
// section in kDefinitions.
const TFlagWord& Word(std::size_t index) {
    static const TIniSnapshot file = TIniSnapshot::OfBytes(kDefinitions);
    static const TFlagWord words[] = {*FindGroupWord(file, "K:open").word,
                                      *FindGroupWord(file, "K:low").word,
                                      *FindGroupWord(file, "K:None").word};
    return words[index % 3];
}

// The decimal form of --encode's output, its first field.
std::uint64_t DecimalOf(const std::string& forms) {
    // strtoull stops at the first character that is no digit, so the forms on the following lines
    // do not disturb it.
    return std::strtoull(forms.c_str(), nullptr, 10);
}

// Ties three things together for one number: whether it decodes, whether its names encode, and
// whether the result equals a separate reading of the same literal. A number that is refused only
// has to come with a message.
void CheckDecode(const TFlagWord& word, std::string_view number) {
    std::string expression;
    std::string error;
    if (!DecodeItem(word, number, expression, error)) {
        Require(!error.empty(), "a failed decode says why");
        return;
    }
    Require(error.empty(), "a decode that works says nothing");
    std::string forms;
    Require(EncodeItem(word, expression, kFormsOnLines, forms, error),
            "a decoded word's expression encodes");
    // DecodeItem was given the text with its blanks; here they are cut off so that
    // ReadNumberLiteral sees the literal alone.
    std::size_t start = number.find_first_not_of(" \t\r\n\v\f");
    const std::size_t end = number.find_last_not_of(" \t\r\n\v\f");
    const TNumberReading reading =
        ReadNumberLiteral(number.substr(start, end - start + 1), word.Width(), true);
    // In K:open, 0x1001 is O_WRONLY with O_DSYNC, and encoding those names must give 4097 again.
    Require(reading.Ok() && DecimalOf(forms) == reading.value, "decode then encode is the word");
    // strace's notation: the same names without blanks around the bars.
    std::string trace;
    // The name of Bit22 holds the very blanks looked for, so the check covers blanks inside names
    // as well as those around the bars.
    Require(DecodeItem(word, number, trace, error, TUnprefixedBase::C, TOutputFormat::Strace) &&
                !trace.empty() && trace.find(" | ") == std::string::npos,
            "a word that decodes decodes in strace's notation too, without blanks");
}

// Starts from names instead of a number. The text that comes back may differ from the one given,
// as FASYNC and O_ASYNC both stand for bit 14 (8192), so the encoded forms are compared and not
// the expressions.
void CheckEncode(const TFlagWord& word, std::string_view expression) {
    std::string forms;
    std::string error;
    if (!EncodeItem(word, expression, kFormsOnLines, forms, error)) {
        Require(!error.empty(), "a failed encode says why");
        return;
    }
    const std::uint64_t value = DecimalOf(forms);
    std::string decoded;
    // Only the first line, the decimal form, goes back in: DecodeItem takes one number, not the
    // whole list of forms.
    Require(DecodeItem(word, forms.substr(0, forms.find('\n')), decoded, error),
            "an encoded word decodes");
    std::string again;
    Require(EncodeItem(word, decoded, kFormsOnLines, again, error) && again == forms,
            "encode, decode, encode is stable");
    Require(value == DecimalOf(again), "the word survives");
    // The one-line forms are the same word.
    std::string c;
    std::string decimal;
    Require(EncodeItem(word, expression, kFormsOnLines, c, error, TUnprefixedBase::C,
                       TOutputFormat::C) &&
                EncodeItem(word, expression, kFormsOnLines, decimal, error, TUnprefixedBase::C,
                           TOutputFormat::Decimal),
            "an expression that encodes encodes in every format");
    // With base 16 strtoull accepts the 0x prefix itself, so the text can be read back as it
    // stands.
    Require(c.rfind("0x", 0) == 0 && std::strtoull(c.c_str(), nullptr, 16) == value &&
                DecimalOf(decimal) == value && decimal.find('\n') == std::string::npos,
            "C's hexadecimal and the decimal form are the word, one line each");
}

// Runs a whole text through the line commands and compares only counts and the exit code; what a
// single line gives is checked by CheckDecode and CheckEncode.
void CheckStream(const TFlagWord& word, std::string_view text, bool decode) {
    std::istringstream in{std::string(text)};
    std::ostringstream out;
    std::ostringstream err;
    const int code = decode ? DecodeLines(word, ChunksOf(in), out, err)
                            : EncodeLines(word, ChunksOf(in), out, err);
    std::size_t lines = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A last line without a line end counts, but a final line end opens no further line:
        // "a\nb" and "a\nb\n" are both two lines, and an empty text is none.
        if (text[i] == '\n' || i + 1 == text.size()) {
            ++lines;
        }
    }
    const std::string written = out.str();
    std::size_t outLines = 0;
    for (const char c : written) {
        outLines += c == '\n' ? 1 : 0;
    }
    Require(outLines == lines, "one output line per input line");
    // Checked in both directions: a message without the failure code breaks it, and so does the
    // code without a message.
    Require((code == kExitFailure) == !err.str().empty(), "exit 1 exactly when a line failed");
}

void CheckOptions(std::string_view text) {
    std::vector<std::string> arguments;
    // The <= makes an empty text one empty argument, and a NUL at the end adds an empty argument
    // after it. Without a further NUL, min turns npos into the text's size, and start then passes
    // the size and ends the loop.
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\0', start), text.size());
        arguments.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    TOptions first;
    const std::optional<std::string> error = ParseOptions(arguments, first);
    // A fresh object, so that nothing left by the first parse can reach the second.
    TOptions second;
    Require(ParseOptions(arguments, second) == error, "a parse gives the same verdict twice");
    // After an error the options are not looked at; only the message is checked.
    if (error) {
        Require(!error->empty() && error->find('\n') == std::string::npos,
                "a usage error is one line");
        return;
    }
    const auto given = [&arguments](std::string_view value) {
        for (const std::string& argument : arguments) {
            // Looks for the value inside an argument rather than for an equal one, so a value cut
            // out of a longer argument passes. An empty value is found in any argument.
            if (argument.find(value) != std::string::npos) {
                return true;
            }
        }
        return false;
    };
    for (const std::vector<std::string>& values : first.values) {
        for (const std::string& value : values) {
            Require(given(value), "a value comes from an argument");
        }
    }
    for (const std::string& operand : first.operands) {
        Require(given(operand), "an operand is an argument");
    }
    Require(first.qtArguments == second.qtArguments && first.operands == second.operands,
            "a parse gives the same options twice");
    // rfind from position 0 can match only at the start, which makes it a prefix test. Just the
    // first argument is tested, since a later one may be an option's value.
    Require(first.qtArguments.empty() || first.qtArguments.front().rfind("-", 0) == 0,
            "Qt's options start with their name");
}

} // namespace

// The entry point that libFuzzer calls by its unmangled name. In the first byte, bit 7 chooses the
// options parser; otherwise bits 0 and 1 choose the use and the bits above them the group. So 0x05
// encodes one expression with K:low, and 0x0A decodes a stream with K:None.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The first byte is read below, so an empty input has to stop here. An input of one byte goes
    // on with an empty text.
    if (size == 0) {
        return 0;
    }
    const TFlagWord& word = Word(data[0] >> 2);
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    if ((data[0] & 0x80U) != 0) {
        CheckOptions(text);
        return 0;
    }
    switch (data[0] & 3U) {
    case 0:
        CheckDecode(word, text);
        break;
    case 1:
        CheckEncode(word, text);
        break;
    default:
        // The uses left are 2, which decodes the stream, and 3, which encodes it.
        CheckStream(word, text, (data[0] & 3U) == 2);
        break;
    }
    return 0;
}
