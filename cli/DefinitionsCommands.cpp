#include "cli/DefinitionsCommands.h"

#include <optional>
#include <vector>

#include "definitions/BitNames.h"
#include "definitions/FlagGroup.h"
#include "definitions/IniFile.h"
#include "definitions/NameFinder.h"

#include "cli/DefinitionsFileCheck.h"
#include "cli/GroupWord.h"
#include "cli/ReadableText.h"
#include "cli/WordCommands.h"

namespace flagmill {

namespace {

constexpr std::string_view kIndent = "  ";
constexpr char kGroupSeparator = ':';
constexpr char kTab = '\t';

void Write(std::ostream& stream, const std::string& text) {
    if (!text.empty()) {
        stream.write(text.data(), static_cast<std::streamsize>(text.size()));
        stream.flush();
    }
}

int Fail(std::ostream& err, std::string_view message) {
    std::string text;
    AppendMessage(text, {}, message);
    Write(err, text);
    return kExitFailure;
}

// One look at the file serves the whole command; a file without code bases
// ends it with the reason.
std::optional<TIniSnapshot> ReadDefinitions(const std::string& fileName, std::ostream& err) {
    TIniSnapshot file = TIniFile(fileName).Snapshot();
    if (const std::optional<std::string> why = WhyNoDefinitions(fileName, file)) {
        Fail(err, "no definitions in " + ReadableText(fileName) + ": " + *why);
        return std::nullopt;
    }
    return file;
}

// The group's word, or the message that names what was not found where.
std::optional<TFlagWord> ReadGroupWord(const std::string& fileName, std::string_view group,
                                       std::ostream& err) {
    const std::optional<TIniSnapshot> file = ReadDefinitions(fileName, err);
    if (!file) {
        return std::nullopt;
    }
    TGroupWord found = FindGroupWord(*file, group);
    if (!found.word) {
        Fail(err, found.error + " in " + ReadableText(fileName));
    }
    return std::move(found.word);
}

std::string Section(const std::string& codeBase, const std::string& group) {
    return codeBase + kGroupSeparator + group;
}

} // namespace

int ListDefinitions(const std::string& fileName, std::ostream& out, std::ostream& err) {
    const std::optional<TIniSnapshot> file = ReadDefinitions(fileName, err);
    if (!file) {
        return kExitFailure;
    }
    const std::vector<std::string> codeBases = CodeBaseList(*file);
    const std::vector<std::string> sections = file->ReadSectionNames();
    std::string listing;
    std::string problems;
    // Entry 0 of both lists is "None", the list's own entry.
    for (std::size_t i = 1; i < codeBases.size(); ++i) {
        listing.append(codeBases[i]) += '\n';
        const std::vector<std::string> groups = VectorGroupList(sections, codeBases[i]);
        for (std::size_t k = 1; k < groups.size(); ++k) {
            listing.append(kIndent).append(groups[k]) += '\n';
            const std::string section = Section(codeBases[i], groups[k]);
            for (const TDefinitionProblem& problem : ReadFlagGroup(*file, section).problems) {
                AppendMessage(problems, section + ": " + problem.key + ": ", problem.message);
            }
            TGroupWord word = FindGroupWord(*file, section);
            if (!word.word) {
                AppendMessage(problems, {}, word.error);
            }
        }
    }
    Write(out, listing);
    Write(err, problems);
    return kExitSuccess;
}

int DecodeNumber(const std::string& fileName, std::string_view group, std::string_view number,
                 std::ostream& out, std::ostream& err, TUnprefixedBase unprefixed,
                 TOutputFormat format) {
    const std::optional<TFlagWord> word = ReadGroupWord(fileName, group, err);
    if (!word) {
        return kExitFailure;
    }
    std::string result;
    std::string error;
    if (!DecodeItem(*word, number, result, error, unprefixed, format)) {
        return Fail(err, error);
    }
    Write(out, result += '\n');
    return kExitSuccess;
}

int EncodeExpression(const std::string& fileName, std::string_view group,
                     std::string_view expression, std::ostream& out, std::ostream& err,
                     TUnprefixedBase unprefixed, TOutputFormat format) {
    const std::optional<TFlagWord> word = ReadGroupWord(fileName, group, err);
    if (!word) {
        return kExitFailure;
    }
    std::string result;
    std::string error;
    if (!EncodeItem(*word, expression, kFormsOnLines, result, error, unprefixed, format)) {
        return Fail(err, error);
    }
    Write(out, result += '\n');
    return kExitSuccess;
}

int DecodeStream(const std::string& fileName, std::string_view group, const TChunkReader& in,
                 std::ostream& out, std::ostream& err, TUnprefixedBase unprefixed,
                 TOutputFormat format) {
    const std::optional<TFlagWord> word = ReadGroupWord(fileName, group, err);
    return word ? DecodeLines(*word, in, out, err, unprefixed, format) : kExitFailure;
}

int EncodeStream(const std::string& fileName, std::string_view group, const TChunkReader& in,
                 std::ostream& out, std::ostream& err, TUnprefixedBase unprefixed,
                 TOutputFormat format) {
    const std::optional<TFlagWord> word = ReadGroupWord(fileName, group, err);
    return word ? EncodeLines(*word, in, out, err, unprefixed, format) : kExitFailure;
}

int FindName(const std::string& fileName, std::string_view text, std::ostream& out,
             std::ostream& err) {
    const std::optional<TIniSnapshot> file = ReadDefinitions(fileName, err);
    if (!file) {
        return kExitFailure;
    }
    const std::vector<TNameMatch> matches = FindNames(*file, text);
    if (matches.empty()) {
        return Fail(err, "no name in " + ReadableText(fileName) + " contains " + QuotedText(text));
    }
    std::string lines;
    for (const TNameMatch& match : matches) {
        lines.append(match.codeBase).append(1, kGroupSeparator).append(match.group) += kTab;
        lines.append(match.place) += kTab;
        lines.append(match.name) += '\n';
    }
    Write(out, lines);
    return kExitSuccess;
}

int ListGroupCompletions(const std::string& fileName, std::string_view prefix, std::ostream& out) {
    const TIniSnapshot file = TIniFile(fileName).Snapshot();
    const std::vector<std::string> codeBases = CodeBaseList(file);
    const std::vector<std::string> sections = file.ReadSectionNames();
    std::string lines;
    for (std::size_t i = 1; i < codeBases.size(); ++i) {
        const std::vector<std::string> groups = VectorGroupList(sections, codeBases[i]);
        for (std::size_t k = 1; k < groups.size(); ++k) {
            const std::string candidate = Section(codeBases[i], groups[k]);
            if (candidate.compare(0, prefix.size(), prefix) == 0) {
                lines.append(candidate) += '\n';
            }
        }
    }
    Write(out, lines);
    return lines.empty() ? kExitFailure : kExitSuccess;
}

} // namespace flagmill
