#include "cli/DefinitionsCommands.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include "definitions/BitNames.h"
#include "definitions/FlagWord.h"
#include "definitions/IniFile.h"

#include "numtext/NumText.h"
#include "numtext/NumberLiteral.h"

namespace flagmill {

namespace {

constexpr char kGroupSeparator = ':';
constexpr std::string_view kIndent = "  ";
constexpr std::string_view kMessagePrefix = "flagmill: ";

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// Says where names were looked for, so that a mistyped -d is easy to see.
std::string InFile(const std::string& fileName) {
    std::error_code error;
    const bool readable =
        std::filesystem::is_regular_file(fileName, error) && std::ifstream(fileName).good();
    return " in " + fileName + (readable ? "" : " (the file is missing or unreadable)");
}

struct TGroupLookup final {
    std::optional<TFlagWord> word;
    std::string error;
};

// The group of a row, paired with its Upper group when the code base lists that.
TFlagWord WordOfRow(const TBitNames& bitNames, const std::vector<std::string>& groups,
                    std::size_t row) {
    const TFlagGroup& group = bitNames.Group(row);
    if (!group.upperGroup.empty()) {
        for (std::size_t upper = 1; upper < groups.size(); ++upper) {
            if (upper != row && groups[upper] == group.upperGroup) {
                return TFlagWord(group, bitNames.Group(upper));
            }
        }
    }
    return TFlagWord(group);
}

// The names of "<code base>:<vector group>" as the window's lists offer them:
// a listed code base, then one of its listed groups, "None" giving no names.
// A code base name may hold the separator itself, so every listed code base
// that the text starts with is tried.
TGroupLookup FindGroup(const TIniSnapshot& file, const std::string& fileName,
                       std::string_view group) {
    const std::vector<std::string> codeBases = CodeBaseList(file);
    const std::vector<std::string> sections = file.ReadSectionNames();
    std::optional<std::string> firstCodeBase;
    for (const std::string& codeBase : codeBases) {
        if (group.size() <= codeBase.size() || group.compare(0, codeBase.size(), codeBase) != 0 ||
            group[codeBase.size()] != kGroupSeparator) {
            continue;
        }
        if (!firstCodeBase) {
            firstCodeBase = codeBase;
        }
        const std::string_view groupName = group.substr(codeBase.size() + 1);
        const std::vector<std::string> groups = VectorGroupList(sections, codeBase);
        if (groupName == kNoneEntry) {
            return {TFlagWord(), {}};
        }
        for (std::size_t row = 1; row < groups.size(); ++row) {
            if (groups[row] == groupName) {
                TBitNames bitNames;
                bitNames.Fill(file, codeBase, groups);
                return {WordOfRow(bitNames, groups, row), {}};
            }
        }
    }
    if (firstCodeBase) {
        return {std::nullopt, "unknown vector group " +
                                  Quoted(group.substr(firstCodeBase->size() + 1)) +
                                  " of code base " + Quoted(*firstCodeBase) + InFile(fileName)};
    }
    const std::string_view codeBase = group.substr(0, group.find(kGroupSeparator));
    return {std::nullopt, "unknown code base " + Quoted(codeBase) + InFile(fileName)};
}

int Fail(std::ostream& err, const std::string& message) {
    err << kMessagePrefix << message << '\n';
    return kExitFailure;
}

} // namespace

int ListDefinitions(const std::string& fileName, std::ostream& out) {
    // One look at the file serves the whole command.
    const TIniSnapshot file = TIniFile(fileName).Snapshot();
    const std::vector<std::string> codeBases = CodeBaseList(file);
    const std::vector<std::string> sections = file.ReadSectionNames();
    // Entry 0 of both lists is "None", the list's own entry.
    for (std::size_t i = 1; i < codeBases.size(); ++i) {
        out << codeBases[i] << '\n';
        const std::vector<std::string> groups = VectorGroupList(sections, codeBases[i]);
        for (std::size_t k = 1; k < groups.size(); ++k) {
            out << kIndent << groups[k] << '\n';
        }
    }
    return kExitSuccess;
}

int DecodeNumber(const std::string& fileName, std::string_view group, std::string_view number,
                 std::ostream& out, std::ostream& err) {
    // One look at the file serves the whole command.
    const TIniSnapshot file = TIniFile(fileName).Snapshot();
    const TGroupLookup lookup = FindGroup(file, fileName, group);
    if (!lookup.word) {
        return Fail(err, lookup.error);
    }
    const int width = lookup.word->Width();
    const TNumberReading value = ReadNumberLiteral(number, width, true);
    if (!value.Ok()) {
        return Fail(err, DescribeNumberFault(number, value.fault, width));
    }
    out << lookup.word->Format(value.value) << '\n';
    return kExitSuccess;
}

int EncodeExpression(const std::string& fileName, std::string_view group,
                     std::string_view expression, std::ostream& out, std::ostream& err) {
    // One look at the file serves the whole command.
    const TIniSnapshot file = TIniFile(fileName).Snapshot();
    const TGroupLookup lookup = FindGroup(file, fileName, group);
    if (!lookup.word) {
        return Fail(err, lookup.error);
    }
    const TExpressionReading reading = lookup.word->Read(expression);
    if (!reading.Understood()) {
        // Written at once: a long paste gives a bounded message, not a line per term.
        std::string message;
        const std::string lines = DescribeBadTerms(reading);
        for (std::size_t start = 0; start < lines.size();) {
            const std::size_t end = std::min(lines.find('\n', start), lines.size());
            message.append(kMessagePrefix).append(lines, start, end - start).append("\n");
            start = end + 1;
        }
        err << message << std::flush;
        return kExitFailure;
    }
    const auto word = static_cast<std::int64_t>(reading.word);
    if (lookup.word->Width() > kBitCount) {
        out << std::to_string(reading.word) << '\n'
            << "$" << FormatHex(word, 16) << '\n'
            << Int64ToBinText(word) << '\n';
        return kExitSuccess;
    }
    out << FormatDecimal(word) << '\n'
        << "$" << FormatHex(word, 1) << '\n'
        << Word32ToBinText(word) << '\n';
    return kExitSuccess;
}

} // namespace flagmill
