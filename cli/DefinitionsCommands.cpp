#include "cli/DefinitionsCommands.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include "definitions/BitExpression.h"
#include "definitions/BitNames.h"
#include "definitions/IniFile.h"

#include "numtext/NumText.h"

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
    std::optional<TGroupNames> names;
    std::string error;
};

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
            return {UnnamedGroup(), {}};
        }
        for (std::size_t row = 1; row < groups.size(); ++row) {
            if (groups[row] == groupName) {
                TBitNames bitNames;
                bitNames.Fill(file, codeBase, groups);
                TGroupNames names;
                for (int bit = 1; bit <= kBitCount; ++bit) {
                    names[static_cast<std::size_t>(bit)] = bitNames.Name(row, bit);
                }
                return {names, {}};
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
    if (!lookup.names) {
        return Fail(err, lookup.error);
    }
    const std::optional<std::int64_t> value = ParseNumberText(number);
    if (!value) {
        return Fail(err, Quoted(number) + " is not a valid number");
    }
    out << FormatBitExpression(static_cast<std::uint32_t>(*value), *lookup.names) << '\n';
    return kExitSuccess;
}

int EncodeExpression(const std::string& fileName, std::string_view group,
                     std::string_view expression, std::ostream& out, std::ostream& err) {
    // One look at the file serves the whole command.
    const TIniSnapshot file = TIniFile(fileName).Snapshot();
    const TGroupLookup lookup = FindGroup(file, fileName, group);
    if (!lookup.names) {
        return Fail(err, lookup.error);
    }
    const TExpressionReading reading = ReadBitExpression(expression, *lookup.names);
    if (!reading.Understood()) {
        for (const TBadTerm& bad : reading.badTerms) {
            err << kMessagePrefix << DescribeBadTerms({bad}) << '\n';
        }
        return kExitFailure;
    }
    const std::int64_t word = reading.word;
    out << FormatDecimal(word) << '\n'
        << "$" << FormatHex(word, 1) << '\n'
        << Word32ToBinText(word) << '\n';
    return kExitSuccess;
}

} // namespace flagmill
