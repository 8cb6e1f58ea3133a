#include "cli/CommandLine.h"

#include <cstdlib>
#include <initializer_list>
#include <iostream>
#include <unistd.h>

#include <QCommandLineOption>
#include <QCommandLineParser>

#include "definitions/BitNames.h"

#include "cli/DefinitionsCommands.h"

namespace flagmill {

namespace {

const QString kDefinitionsOption = QStringLiteral("definitions");
const QString kListOption = QStringLiteral("list");
const QString kGroupOption = QStringLiteral("group");
const QString kDecodeOption = QStringLiteral("decode");
const QString kEncodeOption = QStringLiteral("encode");
const QString kFindOption = QStringLiteral("find");
// For the shell's completion: the groups that start with a text.
const QString kCompleteGroupOption = QStringLiteral("complete-group");
// For the shell's completion: the names of the --group given (of every group
// without one) that start with a text.
const QString kCompleteNameOption = QStringLiteral("complete-name");
const QString kHelpOption = QStringLiteral("help");
const QString kVersionOption = QStringLiteral("version");
const QString kPlatformOption = QStringLiteral("platform");
const QString kDisplayOption = QStringLiteral("display");
// The operand of --decode and --encode that reads standard input.
const QString kStandardInput = QStringLiteral("-");

// The options Qt's application objects read from the command line, by the
// names they take with one dash or two. The parser only has to know them (and
// which take a value) so that they pass; Qt acts on them when it starts.
const std::initializer_list<const char*> kQtValueOptions = {"platform",
                                                            "platformpluginpath",
                                                            "platformtheme",
                                                            "plugin",
                                                            "qwindowgeometry",
                                                            "qwindowicon",
                                                            "qwindowtitle",
                                                            "session",
                                                            "style",
                                                            "stylesheet",
                                                            "qmljsdebugger",
                                                            "display",
                                                            "geometry",
                                                            "title",
                                                            "icon",
                                                            "name",
                                                            "visual",
                                                            "dialogs",
                                                            "fontengine"};
const std::initializer_list<const char*> kQtFlagOptions = {"reverse", "widgetcount", "testability",
                                                           "sync",    "nograb",      "dograb"};

const char* const kHelpText =
    R"(Usage: flagmill [-d FILE] [Qt options]
       flagmill [-d FILE] --list
       flagmill [-d FILE] --group "CODE BASE:GROUP" --decode NUMBER|-
       flagmill [-d FILE] --group "CODE BASE:GROUP" --encode "EXPRESSION"|-
       flagmill [-d FILE] --find TEXT

Composes and decodes flag words, with bit names from a definitions file.
Without --list, --decode, --encode or --find it opens its window.

  -d, --definitions FILE  The definitions file, for the window too
                          (default ./Nibwick.ini, in the working directory).
                          The commands below report a file that is missing,
                          unreadable, a directory or empty, and exit 1.
  --list                  Print each code base, with its vector groups below
                          it indented by two spaces; entries of the file that
                          were skipped are named on standard error.
  --group "CODE BASE:GROUP"
                          The vector group whose names --decode and --encode
                          use ("None" for none). A group with an Upper entry
                          makes one 64-bit word with that group as bits 33-64.
  --decode NUMBER         Print the word as an expression: field values,
                          combinations and bit names joined by " | ", in the
                          order of their lowest bit, then the unnamed bits as
                          one "$" hex number. NUMBER is written as in C or a
                          trace: decimal (negative: two's complement), 0644
                          or 0o644 octal, 0x or $ hex, 0b binary, with u/l
                          suffixes (0x80000000UL). A number wider than the
                          word is an error that names the width.
  --encode "EXPRESSION"   Print the word of an expression as decimal, "$" hex
                          and binary, one per line. Terms are names and
                          aliases of the group, "Bit 1" to "Bit 32" (or 64)
                          and numbers as above, joined by "|". A 64-bit word
                          prints 16 hex digits and 64 binary digits.
  --decode -, --encode -  Read standard input, one item per line, and print
                          one result per line (--encode: the three forms
                          separated by tabs). A bad line leaves an empty line
                          and a message naming its line number on standard
                          error; the run goes on, and exits 1.
  --find TEXT             Print every bit, field value and combination whose
                          name contains TEXT, letter case aside, exact names
                          first: "CODE BASE:GROUP<tab>place<tab>name".
  -h, --help              Print this help.
  -v, --version           Print the program name and version.

The window needs a display. Qt's own options work as in every Qt program:
-platform (or QT_QPA_PLATFORM) chooses the platform, -display the X server.
xcb needs an X server that answers at -display or DISPLAY, wayland a
compositor at WAYLAND_DISPLAY; offscreen and minimal need none. Without a
display it starts, the program says so in one line and exits 1.

Exit codes: 0 success; 1 an unknown code base, group or name, a bad number,
no definitions, a failed stream line, nothing found, or no display, with a
message on standard error; 2 a usage error.

Examples, the flags of an open() call and a process's capabilities:
  flagmill -d examples/Nibwick.ini --group "Linux files:open flags" --decode 0x80241
  flagmill --group "Linux capabilities:capabilities 0-31" --decode 0x000001ffffffffff
)";

void AddOptions(QCommandLineParser& parser) {
    parser.addOption({{QStringLiteral("d"), kDefinitionsOption}, {}, QStringLiteral("FILE")});
    parser.addOption({kListOption, {}});
    parser.addOption({kGroupOption, {}, QStringLiteral("CODE BASE:GROUP")});
    parser.addOption({kDecodeOption, {}, QStringLiteral("NUMBER")});
    parser.addOption({kEncodeOption, {}, QStringLiteral("EXPRESSION")});
    parser.addOption({kFindOption, {}, QStringLiteral("TEXT")});
    QCommandLineOption complete(kCompleteGroupOption, {}, QStringLiteral("PREFIX"));
    complete.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(complete);
    QCommandLineOption completeName(kCompleteNameOption, {}, QStringLiteral("PREFIX"));
    completeName.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(completeName);
    parser.addOption({{QStringLiteral("h"), kHelpOption}, {}});
    parser.addOption({{QStringLiteral("v"), kVersionOption}, {}});
    for (const char* name : kQtValueOptions) {
        QCommandLineOption option(QString::fromLatin1(name), {}, QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char* name : kQtFlagOptions) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

TLaunch Exit(int code) {
    TLaunch launch;
    launch.exitCode = code;
    return launch;
}

void WriteOnce(std::ostream& stream, const std::string& text) {
    stream.write(text.data(), static_cast<std::streamsize>(text.size()));
    stream.flush();
}

TLaunch UsageError(std::ostream& err, const QString& message) {
    WriteOnce(err, std::string(kProgramName) + ": " + message.toStdString() + "\nTry '" +
                       kProgramName + " --help' for more information.\n");
    return Exit(kExitUsage);
}

// The one value of an option; a second one is a usage error.
bool SingleValue(const QCommandLineParser& parser, const QString& option, std::string& value,
                 QString& error) {
    const QStringList values = parser.values(option);
    if (values.size() > 1) {
        error = QStringLiteral("--%1 is given more than once.").arg(option);
        return false;
    }
    value = values.isEmpty() ? std::string() : values.first().toStdString();
    return true;
}

// The last value of a Qt option, as Qt takes it.
std::optional<std::string> LastValue(const QCommandLineParser& parser, const QString& option) {
    const QStringList values = parser.values(option);
    if (values.isEmpty()) {
        return std::nullopt;
    }
    return values.last().toStdString();
}

TLaunch RunWordCommand(const QCommandLineParser& parser, const std::string& fileName,
                       const TChunkReader& in, std::ostream& out, std::ostream& err) {
    const bool decode = parser.isSet(kDecodeOption);
    const bool encode = parser.isSet(kEncodeOption);
    if (decode == encode) {
        return UsageError(err, decode ? QStringLiteral("Give --decode or --encode, not both.")
                                      : QStringLiteral("--group needs --decode or --encode."));
    }
    if (!parser.isSet(kGroupOption)) {
        return UsageError(err, QStringLiteral("--%1 needs --group \"CODE BASE:GROUP\".")
                                   .arg(decode ? kDecodeOption : kEncodeOption));
    }
    std::string group;
    std::string operand;
    QString error;
    if (!SingleValue(parser, kGroupOption, group, error) ||
        !SingleValue(parser, decode ? kDecodeOption : kEncodeOption, operand, error)) {
        return UsageError(err, error);
    }
    if (operand == kStandardInput.toStdString()) {
        return Exit(decode ? DecodeStream(fileName, group, in, out, err)
                           : EncodeStream(fileName, group, in, out, err));
    }
    return Exit(decode ? DecodeNumber(fileName, group, operand, out, err)
                       : EncodeExpression(fileName, group, operand, out, err));
}

TLaunch RunDefinitionsCommand(const QCommandLineParser& parser, const std::string& fileName,
                              const TChunkReader& in, std::ostream& out, std::ostream& err) {
    const bool word =
        parser.isSet(kDecodeOption) || parser.isSet(kEncodeOption) || parser.isSet(kGroupOption);
    const bool list = parser.isSet(kListOption);
    const bool find = parser.isSet(kFindOption);
    if (list + find + word > 1) {
        return UsageError(err, QStringLiteral("Give one of --list, --find, or --group with "
                                              "--decode or --encode."));
    }
    if (list) {
        return Exit(ListDefinitions(fileName, out, err));
    }
    if (find) {
        std::string text;
        QString error;
        if (!SingleValue(parser, kFindOption, text, error)) {
            return UsageError(err, error);
        }
        if (text.empty()) {
            return UsageError(err, QStringLiteral("--find needs a text."));
        }
        return Exit(FindName(fileName, text, out, err));
    }
    return RunWordCommand(parser, fileName, in, out, err);
}

} // namespace

TLaunch RunCommandLine(const QStringList& arguments, const TEnvironment& environment,
                       const TChunkReader& in, std::ostream& out, std::ostream& err) {
    QCommandLineParser parser;
    // "-platform" is one option, as Qt reads it, not the letters p, l, a, ….
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    AddOptions(parser);
    if (!parser.parse(arguments)) {
        return UsageError(err, parser.errorText());
    }
    if (parser.isSet(kHelpOption)) {
        WriteOnce(out, kHelpText);
        return Exit(kExitSuccess);
    }
    if (parser.isSet(kVersionOption)) {
        WriteOnce(out, std::string(kProgramName) + ' ' + kProgramVersion + '\n');
        return Exit(kExitSuccess);
    }
    if (!parser.positionalArguments().isEmpty()) {
        return UsageError(
            err,
            QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().first()));
    }
    std::string fileName(kDefaultDefinitionsFile);
    QString error;
    if (parser.isSet(kDefinitionsOption)) {
        if (!SingleValue(parser, kDefinitionsOption, fileName, error)) {
            return UsageError(err, error);
        }
        if (fileName.empty()) {
            return UsageError(err, QStringLiteral("--definitions needs a file name."));
        }
    }
    if (parser.isSet(kCompleteGroupOption)) {
        return Exit(ListGroupCompletions(
            fileName, LastValue(parser, kCompleteGroupOption).value_or(std::string()), out));
    }
    if (parser.isSet(kCompleteNameOption)) {
        return Exit(ListNameCompletions(
            fileName, LastValue(parser, kGroupOption).value_or(std::string()),
            LastValue(parser, kCompleteNameOption).value_or(std::string()), out));
    }
    for (const QString& option :
         {kListOption, kGroupOption, kDecodeOption, kEncodeOption, kFindOption}) {
        if (parser.isSet(option)) {
            return RunDefinitionsCommand(parser, fileName, in, out, err);
        }
    }
    TLaunch launch;
    launch.display.platform = LastValue(parser, kPlatformOption);
    launch.display.display = LastValue(parser, kDisplayOption);
    if (const std::optional<std::string> why = WhyNoDisplay(launch.display, environment)) {
        WriteOnce(err, std::string(kProgramName) + ": " + *why + '\n');
        return Exit(kExitFailure);
    }
    launch.openWindow = true;
    launch.definitionsFile = fileName;
    return launch;
}

TLaunch RunCommandLine(const QStringList& arguments, const TEnvironment& environment,
                       std::ostream& out, std::ostream& err) {
    return RunCommandLine(arguments, environment, NoChunks(), out, err);
}

TLaunch RunCommandLine(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    TLaunch launch = RunCommandLine(arguments, ProcessEnvironment(),
                                    ChunksOfDescriptor(STDIN_FILENO), std::cout, std::cerr);
    // Qt reads "-platform x" and "-display x" but not "--platform=x"; the
    // variables carry the checked values either way.
    if (launch.openWindow && launch.display.platform) {
        ::setenv("QT_QPA_PLATFORM", launch.display.platform->c_str(), 1);
    }
    if (launch.openWindow && launch.display.display) {
        ::setenv("DISPLAY", launch.display.display->c_str(), 1);
    }
    return launch;
}

} // namespace flagmill
