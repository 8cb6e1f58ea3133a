#include "cli/CommandLine.h"

#include <initializer_list>
#include <iostream>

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
const QString kHelpOption = QStringLiteral("help");
const QString kVersionOption = QStringLiteral("version");
const QString kPlatformOption = QStringLiteral("platform");
constexpr QChar kGroupSeparator = u':';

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
       flagmill [-d FILE] --group "CODE BASE:GROUP" --decode NUMBER
       flagmill [-d FILE] --group "CODE BASE:GROUP" --encode "EXPRESSION"

Composes and decodes 32-bit flag words, with bit names from a definitions
file. Without --list, --decode or --encode it opens its window.

  -d, --definitions FILE  The definitions file, for the window too
                          (default ./Nibwick.ini, in the working directory).
  --list                  Print each code base, with its vector groups below
                          it indented by two spaces.
  --group "CODE BASE:GROUP"
                          The vector group whose bit names --decode and
                          --encode use ("None" for none).
  --decode NUMBER         Print the word as an expression: the names of its
                          set bits joined by " | ", unnamed bits as one "$" hex
                          number. NUMBER is decimal (negative too), "$" or "0x"
                          hexadecimal, or "0b" binary; its low 32 bits count.
  --encode "EXPRESSION"   Print the word of an expression as decimal, "$" hex
                          and binary, one per line. Terms are names of the
                          group, "Bit 1" to "Bit 32" or numbers (decimal, "$",
                          "0x", "0b") up to $FFFFFFFF, joined by "|".
  -h, --help              Print this help.
  -v, --version           Print the program name and version.

Qt's own options (-platform, -style, ...) work as in every Qt program;
-platform offscreen runs the window without a display.

Exit codes: 0 success; 1 an unknown code base, group or name, or a bad
number, with a message on standard error; 2 a usage error.

Example, the flags of an open() call in a trace:
  flagmill -d examples/Nibwick.ini --group "Linux files:open flags" --decode 0x80241
)";

const char* const kNoDisplayText =
    "flagmill: no display: neither DISPLAY (X11) nor WAYLAND_DISPLAY (Wayland) names one "
    "that can be reached; set one, or start with -platform offscreen";

void AddOptions(QCommandLineParser& parser) {
    parser.addOption({{QStringLiteral("d"), kDefinitionsOption}, {}, QStringLiteral("FILE")});
    parser.addOption({kListOption, {}});
    parser.addOption({kGroupOption, {}, QStringLiteral("CODE BASE:GROUP")});
    parser.addOption({kDecodeOption, {}, QStringLiteral("NUMBER")});
    parser.addOption({kEncodeOption, {}, QStringLiteral("EXPRESSION")});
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
    return {false, code, {}};
}

TLaunch UsageError(std::ostream& err, const QString& message) {
    err << kProgramName << ": " << message.toStdString() << "\nTry '" << kProgramName
        << " --help' for more information.\n";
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

TLaunch RunDefinitionsCommand(const QCommandLineParser& parser, const std::string& fileName,
                              std::ostream& out, std::ostream& err) {
    const bool list = parser.isSet(kListOption);
    const bool decode = parser.isSet(kDecodeOption);
    const bool encode = parser.isSet(kEncodeOption);
    const bool group = parser.isSet(kGroupOption);
    if (list) {
        if (decode || encode || group) {
            return UsageError(err,
                              QStringLiteral("--list takes no --group, --decode or --encode."));
        }
        return Exit(ListDefinitions(fileName, out));
    }
    if (decode == encode) {
        return UsageError(err, decode ? QStringLiteral("Give --decode or --encode, not both.")
                                      : QStringLiteral("--group needs --decode or --encode."));
    }
    if (!group) {
        return UsageError(err, QStringLiteral("--%1 needs --group \"CODE BASE:GROUP\".")
                                   .arg(decode ? kDecodeOption : kEncodeOption));
    }
    std::string groupName;
    std::string operand;
    QString error;
    if (!SingleValue(parser, kGroupOption, groupName, error) ||
        !SingleValue(parser, decode ? kDecodeOption : kEncodeOption, operand, error)) {
        return UsageError(err, error);
    }
    if (groupName.find(kGroupSeparator.toLatin1()) == std::string::npos) {
        return UsageError(err, QStringLiteral("--group takes \"CODE BASE:GROUP\", with a colon."));
    }
    return Exit(decode ? DecodeNumber(fileName, groupName, operand, out, err)
                       : EncodeExpression(fileName, groupName, operand, out, err));
}

} // namespace

TLaunch RunCommandLine(const QStringList& arguments, const TEnvironment& environment,
                       std::ostream& out, std::ostream& err) {
    QCommandLineParser parser;
    // "-platform" is one option, as Qt reads it, not the letters p, l, a, ….
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    AddOptions(parser);
    if (!parser.parse(arguments)) {
        return UsageError(err, parser.errorText());
    }
    if (parser.isSet(kHelpOption)) {
        out << kHelpText;
        return Exit(kExitSuccess);
    }
    if (parser.isSet(kVersionOption)) {
        out << kProgramName << ' ' << kProgramVersion << '\n';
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
    for (const QString& option : {kListOption, kGroupOption, kDecodeOption, kEncodeOption}) {
        if (parser.isSet(option)) {
            return RunDefinitionsCommand(parser, fileName, out, err);
        }
    }
    // Without a chosen platform Qt picks X or Wayland, and aborts when it
    // reaches neither.
    const bool platformChosen =
        parser.isSet(kPlatformOption) || !environment("QT_QPA_PLATFORM").value_or("").empty();
    if (!platformChosen && !DisplayReachable(environment)) {
        err << kNoDisplayText << '\n';
        return Exit(kExitFailure);
    }
    return {true, kExitSuccess, fileName};
}

TLaunch RunCommandLine(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    return RunCommandLine(arguments, ProcessEnvironment(), std::cout, std::cerr);
}

} // namespace flagmill
