/*
 * Turns the program's arguments into a TLaunch, which holds either the exit code of a command that
 * has already run or the order to open the window. RunCommandLine parses the options, answers help
 * and version, settles the definitions file and then picks a path: shell completion, a command, or
 * the window after a check of the display. RunDefinitionsCommand lets one command through at a
 * time and leaves words to RunWordCommand. Which options go together is settled here, before a
 * command function is called, so a usage error writes to the error stream alone. Input and output
 * come in as parameters, so a caller can supply streams of its own.
 */
#include "cli/CommandLine.h"

#include <algorithm>

#include "definitions/BitNames.h"

#include "cli/DefinitionsCommands.h"
#include "cli/DumpCommand.h"
#include "cli/Options.h"
#include "cli/ReadableText.h"

namespace flagmill {

namespace {

// What the options say about the words that --decode and --encode read and
// write: --hex or --octal, and --format.
struct TWordOptions final {
    // The values that hold when none of the three options is given: numbers read as in C, and the
    // standard output form.
    TUnprefixedBase base = TUnprefixedBase::C;
    TOutputFormat format = TOutputFormat::Standard;
};

// The operand of --decode and --encode that reads standard input.
constexpr std::string_view kStandardInput = "-";

// Printed as it stands, line breaks included; the text starts right after the opening parenthesis
// so that no blank line comes first. The rules it states are carried out by the checks below and
// by the command functions, so a changed option needs both places.
const char* const kHelpText =
    R"(Usage: flagmill [-d FILE] [Qt options]
       flagmill [-d FILE] --list
       flagmill [-d FILE] [--hex|--octal] [--format FORMAT]
                --group "CODE BASE:GROUP" --decode NUMBER|-
       flagmill [-d FILE] [--hex|--octal] [--format FORMAT]
                --group "CODE BASE:GROUP" --encode "EXPRESSION"|-
       flagmill [-d FILE] --find TEXT
       flagmill -d FILE.svd [--hex|--octal] --group GROUP|@ADDRESS --fields --decode NUMBER
       flagmill -d FILE.svd --dump -

Composes and decodes flag words, with bit names from a definitions file.
Without --list, --decode, --encode or --find it opens its window.

  -d, --definitions FILE  The definitions file, for the window too
                          (default ./Nibwick.ini, in the working directory);
                          also -dFILE and --definitions=FILE. The commands
                          below report a file that is missing, unreadable, a
                          directory or empty, and exit 1.
  --list                  Print each code base, with its vector groups below
                          it indented by two spaces; entries of the file that
                          were skipped are named on standard error.
  --group "CODE BASE:GROUP"
                          The vector group whose names --decode and --encode
                          use: its full name; a group's name without its code
                          base, when one group has it; or a whole full or
                          group name, letter case aside, that one group
                          matches. "CODE BASE:None" uses none. A group with an
                          Upper entry makes one 64-bit word, with that group
                          as bits 32 to 63 (bits count from 0).
  --decode NUMBER         Print the word as an expression: field values,
                          combinations and bit names joined by " | ", in the
                          order of their lowest bit, then the unnamed bits as
                          one "$" hex number. NUMBER is written as in C or a
                          trace: decimal (negative: two's complement), 0644
                          or 0o644 octal, 0x or $ hex, 0b binary, with u/l
                          suffixes (0x80000000UL). A number wider than the
                          word is an error that names the width. Without
                          --hex or --octal, 8 or 16 digits that begin with 0
                          (a /proc mask) are an error that says how to write
                          them, unless both readings agree.
  --hex                   Read numbers without a prefix (of --decode, and in
                          --encode's expression) as hexadecimal, as
                          /proc/PID/status prints masks and capability sets
                          (SigBlk: 0000000000010000); 0x, $, 0o and 0b keep
                          their base.
  --octal                 Read numbers without a prefix as octal, as
                          stat -c %a prints a mode (4755).
  --encode "EXPRESSION"   Print the word of an expression as decimal, "$" hex
                          and binary, one per line. Terms are names and
                          aliases of the group, "Bit 1" to "Bit 32" (or 64)
                          and numbers as above, joined by "|". A 64-bit word
                          prints 16 hex digits and 64 binary digits.
  --format FORMAT         The form of the output, also --format=FORMAT:
                          c        --encode prints the word as C writes it in
                                   hex, one line (0x80241);
                          decimal  --encode prints the decimal form alone;
                          hex      --encode prints the "$" hex form alone;
                          strace   --decode writes names as strace does:
                                   joined by "|" without blanks, other bits
                                   as 0x hex, a mode's permission bits in
                                   octal (S_IFREG|0644), capability sets as
                                   1<<CAP_CHOWN|…, signal sets as [HUP INT].
                          Without it the output is as described above.
  --decode -, --encode -  Read standard input, one item per line, and print
                          one result per line (--encode: the three forms
                          separated by tabs, or the one that --format
                          chooses). A bad line leaves an empty line and a
                          message naming its line number on standard error;
                          the run goes on, and exits 1.
  --group @ADDRESS        In an SVD file (-d accepts one, told by content), the
                          register whose first byte is at ADDRESS; "PERIPHERAL:
                          REGISTER" and a register name alone work too.
  --fields                With --decode NUMBER: one line per field, highest
                          bit first, zeros included: "[msb:lsb]", name, value
                          (decimal below 8, else $ hex), value name and
                          description, separated by tabs.
  --dump -                Read a memory dump (gdb's x/Nxw lines, or "ADDRESS:
                          WORD WORD ..." as OpenOCD's mdw prints) and print
                          "ADDRESS<tab>PERIPHERAL:REGISTER<tab>EXPRESSION" for
                          each register its words hold; other words are
                          counted on standard error. Needs an SVD file.
  --find TEXT             Print every bit, field value and combination whose
                          name contains TEXT, letter case aside, exact names
                          first: "CODE BASE:GROUP<tab>place<tab>name", the
                          place as "bit 19 $80000" (bits count from 0). A
                          TEXT that reads as a number (as --decode reads it)
                          first finds the names whose value it is (--find
                          0x80000). A place where a group's word is met (its
                          Where entry) that contains TEXT prints as
                          "CODE BASE:GROUP<tab>where<tab>PLACE".
  --                      Ends the options: --decode -- -1 decodes -1.
  -h, --help              Print this help.
  -v, --version           Print the program name and version.

The window needs a display. Qt's own options work as in every Qt program:
-platform (or QT_QPA_PLATFORM) chooses the platform, -display the X server.
xcb needs an X server that takes a client at -display or DISPLAY, wayland a
compositor that answers at WAYLAND_DISPLAY (each within 2 seconds);
offscreen and minimal need none. When the chosen platform cannot start, the
program says so in one line and exits 1.

Exit codes: 0 success; 1 an unknown code base, group or name, a bad number,
no definitions, a failed stream line, nothing found, no display, or output
that cannot be written, with a message on standard error; 2 a usage error.

Examples, the flags of an open() call and a process's capabilities:
  flagmill -d examples/Nibwick.ini --group "Linux files:open flags" --decode 0x80241
  flagmill --group "Linux capabilities:capabilities 0-31" --decode 0x000001ffffffffff
)";

// The result of every path that does not open the window; the other members keep their defaults.
TLaunch Exit(int code) {
    TLaunch launch;
    launch.exitCode = code;
    return launch;
}

// Callers join the whole text first, so that it goes out in one write, and the flush leaves none
// of it waiting in the stream.
void WriteOnce(std::ostream& stream, const std::string& text) {
    stream.write(text.data(), static_cast<std::streamsize>(text.size()));
    stream.flush();
}

// Writes the message with a pointer to --help and returns the launch that ends the program, so a
// caller can return the result directly.
TLaunch UsageError(std::ostream& err, const std::string& message) {
    WriteOnce(err, std::string(kProgramName) + ": " + message + "\nTry '" + kProgramName +
                       " --help' for more information.\n");
    return Exit(kExitUsage);
}

std::string Dashed(TOption option) {
    // OptionName gives the name without dashes, as the messages below need it with them.
    return std::string("--") + OptionName(option);
}

// The one value of an option, or the usage error of a second one.
std::optional<std::string> SingleValue(const TOptions& options, TOption option,
                                       std::string& value) {
    // The returned string is the error; nullopt means success. An option that was not given and
    // one given with an empty value both leave value empty, so a caller that must tell them apart
    // asks IsSet. On an error value is left as it was.
    const std::vector<std::string>& values = options.Values(option);
    if (values.size() > 1) {
        return "option '" + Dashed(option) + "' is given more than once";
    }
    value = values.empty() ? std::string() : values.front();
    return std::nullopt;
}

// --hex, --octal and --format, checked against the command they go with.
std::optional<std::string> ReadWordOptions(const TOptions& options, bool decode,
                                           TWordOptions& word) {
    // Fills word and returns an error text, or nullopt when the options fit. decode tells which of
    // the two commands they are checked against.
    const bool hex = options.IsSet(TOption::Hex);
    const bool octal = options.IsSet(TOption::Octal);
    if (hex && octal) {
        return std::string("give --hex or --octal, not both");
    }
    // Both being set was refused above, so at most one of the two tests holds here.
    word.base = hex ? TUnprefixedBase::Hex : octal ? TUnprefixedBase::Octal : TUnprefixedBase::C;
    std::string name;
    if (std::optional<std::string> error = SingleValue(options, TOption::Format, name)) {
        return error;
    }
    // An absent --format is fine and keeps the standard form. An empty one, as in --format=,
    // passes this test and is refused below as unknown, unless OutputFormatNamed takes it.
    if (!options.IsSet(TOption::Format)) {
        return std::nullopt;
    }
    const std::optional<TOutputFormat> format = OutputFormatNamed(name);
    if (!format) {
        return "unknown format " + QuotedText(name) + ": give " + OutputFormatNames();
    }
    // Each format belongs to a command, and the message names the other one: "c" is a form of
    // --encode, so with --decode the error reads "--format c goes with --encode".
    if (decode ? !DecodeWrites(*format) : !EncodeWrites(*format)) {
        return "--format " + name + " goes with " + (decode ? "--encode" : "--decode");
    }
    word.format = *format;
    return std::nullopt;
}

TLaunch RunWordCommand(const TOptions& options, const std::string& fileName, const TChunkReader& in,
                       std::ostream& out, std::ostream& err) {
    const bool decode = options.IsSet(TOption::Decode);
    const bool encode = options.IsSet(TOption::Encode);
    // Equal means both or neither. Both get the first message; neither means that --group stands
    // alone, since one of the three options brought the run here.
    if (decode == encode) {
        return UsageError(err, decode ? "give --decode or --encode, not both"
                                      : "--group needs --decode or --encode");
    }
    const TOption command = decode ? TOption::Decode : TOption::Encode;
    if (!options.IsSet(TOption::Group)) {
        return UsageError(err, Dashed(command) + " needs --group \"CODE BASE:GROUP\"");
    }
    std::string group;
    std::string operand;
    TWordOptions word;
    // A braced list is evaluated from left to right and in full before the loop starts, so the
    // calls fill group, operand and word even though the loop only looks at errors. With several
    // errors the first in this order is reported: a doubled --group comes before an unknown
    // format.
    for (const std::optional<std::string>& error :
         {SingleValue(options, TOption::Group, group), SingleValue(options, command, operand),
          ReadWordOptions(options, decode, word)}) {
        if (error) {
            return UsageError(err, *error);
        }
    }
    // Checked before the stream case below, because a field listing takes a single number and "-"
    // must be refused here.
    if (options.IsSet(TOption::Fields)) {
        if (!decode || operand == kStandardInput) {
            return UsageError(err, "--fields goes with --decode NUMBER");
        }
        if (options.IsSet(TOption::Format)) {
            return UsageError(err, "give --fields or --format, not both");
        }
        // The base is passed on, so --hex and --octal work with --fields although --format does
        // not.
        return Exit(ListFields(fileName, group, operand, out, err, word.base));
    }
    // Only the bare "-" means standard input; an operand such as "-1" is a number and goes on to
    // DecodeNumber.
    if (operand == kStandardInput) {
        return Exit(decode ? DecodeStream(fileName, group, in, out, err, word.base, word.format)
                           : EncodeStream(fileName, group, in, out, err, word.base, word.format));
    }
    return Exit(decode
                    ? DecodeNumber(fileName, group, operand, out, err, word.base, word.format)
                    : EncodeExpression(fileName, group, operand, out, err, word.base, word.format));
}

TLaunch RunDefinitionsCommand(const TOptions& options, const std::string& fileName,
                              const TChunkReader& in, std::ostream& out, std::ostream& err) {
    // The three options count as one command, so that --group with --decode adds 1 to the sum
    // below and not 2.
    const bool word = options.IsSet(TOption::Decode) || options.IsSet(TOption::Encode) ||
                      options.IsSet(TOption::Group);
    const bool list = options.IsSet(TOption::List);
    const bool find = options.IsSet(TOption::Find);
    const bool dump = options.IsSet(TOption::Dump);
    // The flags add up as 0 or 1: --list with --group and --decode gives 1 + 0 + 1 + 0 = 2 and is
    // refused.
    if (list + find + word + dump > 1) {
        return UsageError(
            err, "give one of --list, --find, --dump, or --group with --decode or --encode");
    }
    // These options only shape how a word is read or printed. Beside another command they are
    // refused rather than ignored, so --find TEXT --hex is a usage error.
    if (!word) {
        if (options.IsSet(TOption::Fields)) {
            return UsageError(err, "--fields goes with --decode NUMBER");
        }
        for (const TOption option : {TOption::Format, TOption::Hex, TOption::Octal}) {
            if (options.IsSet(option)) {
                return UsageError(err, Dashed(option) + " goes with --decode or --encode");
            }
        }
    }
    if (list) {
        return Exit(ListDefinitions(fileName, out, err));
    }
    if (dump) {
        std::string operand;
        if (std::optional<std::string> error = SingleValue(options, TOption::Dump, operand)) {
            return UsageError(err, *error);
        }
        // The operand is required to be "-", so a file name given here is reported instead of
        // standard input being read in silence.
        if (operand != kStandardInput) {
            return UsageError(err, "--dump reads standard input: give --dump -");
        }
        return Exit(DumpWords(fileName, in, out, err));
    }
    if (find) {
        std::string text;
        if (std::optional<std::string> error = SingleValue(options, TOption::Find, text)) {
            return UsageError(err, *error);
        }
        // Every name contains the empty text, so a search for it would say nothing.
        if (text.empty()) {
            return UsageError(err, "--find needs a text");
        }
        return Exit(FindName(fileName, text, out, err));
    }
    // Here word is true: the caller came with at least one command option set, the other commands
    // have returned, and --fields, --format, --hex or --octal alone were refused above.
    return RunWordCommand(options, fileName, in, out, err);
}

} // namespace

TLaunch RunCommandLine(const std::vector<std::string>& arguments, const TEnvironment& environment,
                       const TChunkReader& in, std::ostream& out, std::ostream& err) {
    TOptions options;
    if (std::optional<std::string> error = ParseOptions(arguments, options)) {
        return UsageError(err, *error);
    }
    // Help and version come before the checks that follow, so they answer even beside a stray
    // argument or a doubled --definitions. Errors that ParseOptions finds still come first.
    if (options.IsSet(TOption::Help)) {
        WriteOnce(out, kHelpText);
        return Exit(kExitSuccess);
    }
    if (options.IsSet(TOption::Version)) {
        WriteOnce(out, std::string(kProgramName) + ' ' + kProgramVersion + '\n');
        return Exit(kExitSuccess);
    }
    // The command line takes no free arguments. Only the first one is named, passed through
    // ReadableText for the message.
    if (!options.operands.empty()) {
        return UsageError(err,
                          "unexpected argument '" + ReadableText(options.operands.front()) + "'");
    }
    std::string fileName(kDefaultDefinitionsFile);
    // The test keeps the default name: SingleValue would empty fileName if the option was not
    // given.
    if (options.IsSet(TOption::Definitions)) {
        if (std::optional<std::string> error =
                SingleValue(options, TOption::Definitions, fileName)) {
            return UsageError(err, *error);
        }
        if (fileName.empty()) {
            return UsageError(err, "--definitions needs a file name");
        }
    }
    // Completion runs on a line that is still being typed, so it comes before the checks on which
    // options go together. Where an option is repeated the last value counts, while the commands
    // refuse a second one. No error stream is passed on, so nothing is reported.
    if (options.IsSet(TOption::CompleteGroup)) {
        return Exit(
            ListGroupCompletions(fileName, options.Values(TOption::CompleteGroup).back(), out));
    }
    if (options.IsSet(TOption::CompleteName)) {
        // The group may not be typed yet; completion then gets an empty group name.
        const std::vector<std::string>& groups = options.Values(TOption::Group);
        return Exit(ListNameCompletions(fileName, groups.empty() ? std::string() : groups.back(),
                                        options.Values(TOption::CompleteName).back(), out));
    }
    // Options that only modify a command are in the list too. --hex alone thus ends in a usage
    // error and does not open the window as if it had not been given.
    for (const TOption option :
         {TOption::List, TOption::Group, TOption::Decode, TOption::Encode, TOption::Find,
          TOption::Fields, TOption::Dump, TOption::Format, TOption::Hex, TOption::Octal}) {
        if (options.IsSet(option)) {
            return RunDefinitionsCommand(options, fileName, in, out, err);
        }
    }
    // No command was asked for, so the window is wanted. The display settings are filled in first
    // because WhyNoDisplay judges them together with the environment.
    TLaunch launch;
    launch.display.platform = options.platform;
    launch.display.display = options.display;
    if (const std::optional<std::string> why = WhyNoDisplay(launch.display, environment)) {
        WriteOnce(err, std::string(kProgramName) + ": " + *why + '\n');
        // A fresh launch is returned, not the one begun above, so nothing in it asks for a window.
        // The arguments were valid, hence the failure code and not the usage one.
        return Exit(kExitFailure);
    }
    // The only place that asks for the window. The caller opens it with the file and the Qt
    // arguments stored here.
    launch.openWindow = true;
    launch.definitionsFile = fileName;
    launch.qtArguments = options.qtArguments;
    return launch;
}

// For callers with no input to offer: the commands that read "-" get NoChunks() as their reader.
TLaunch RunCommandLine(const std::vector<std::string>& arguments, const TEnvironment& environment,
                       std::ostream& out, std::ostream& err) {
    return RunCommandLine(arguments, environment, NoChunks(), out, err);
}

} // namespace flagmill
