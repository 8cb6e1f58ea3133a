/*
 * Carries out the commands that read a definitions file, INI or SVD, and returns each one's exit
 * code. Results go to out and messages to err, except that the two completion commands have no err
 * and report nothing but their exit code. Commands on one group pass through ReadGroupWord, which
 * turns the file and the group's name into a flag word and has already written the reason when it
 * fails. Listing and completion walk a TGroupDirectory instead, as does the name search in an INI
 * file. Nothing is kept between calls, so every command looks at the file anew.
 */
#include "cli/DefinitionsCommands.h"

#include <algorithm>
#include <optional>
#include <set>
#include <vector>

#include "definitions/BitNames.h"
#include "definitions/DefinitionsFile.h"
#include "definitions/FlagGroup.h"
#include "definitions/IniFile.h"
#include "definitions/IniFlagGroup.h"
#include "definitions/NameFinder.h"
#include "definitions/SvdDevice.h"
#include "definitions/SvdNameFinder.h"
#include "definitions/TermText.h"

#include "cli/DefinitionsFileCheck.h"
#include "cli/FieldListing.h"
#include "cli/GroupWord.h"
#include "cli/ListLimits.h"
#include "cli/ReadableText.h"
#include "cli/ShellWord.h"
#include "cli/WordCommands.h"

namespace flagmill {

namespace {

constexpr std::string_view kIndent = "  ";
constexpr char kGroupSeparator = ':';
constexpr char kTab = '\t';
constexpr char kTermSeparator = '|';

// Empty text leaves the stream untouched, so callers may pass whatever they gathered without
// testing it. The flush after each text keeps the order between out and err when both end up in
// one place.
void Write(std::ostream& stream, const std::string& text) {
    if (!text.empty()) {
        stream.write(text.data(), static_cast<std::streamsize>(text.size()));
        stream.flush();
    }
}

// Returns the failure code so that a command can write its message and end in one return
// statement.
int Fail(std::ostream& err, std::string_view message) {
    std::string text;
    AppendMessage(text, {}, message);
    Write(err, text);
    return kExitFailure;
}

// One look at the file serves the whole command; a file without code bases
// ends it with the reason.
std::optional<TDefinitions> CheckedDefinitions(const std::string& fileName, TDefinitions found,
                                               std::ostream& err) {
    // An empty result means that the reason is already on err; callers must only end the command
    // and not write a second message.
    if (const std::optional<std::string> why = WhyNoDefinitions(fileName, found)) {
        Fail(err, "no definitions in " + ReadableText(fileName) + ": " + *why);
        return std::nullopt;
    }
    return found;
}

std::optional<TDefinitions> ReadDefinitions(const std::string& fileName, std::ostream& err) {
    return CheckedDefinitions(fileName, TDefinitionsFile(fileName).Look(), err);
}

// The peripheral a full name "<peripheral>:<register>" starts with, which
// is all of an SVD file that the command needs to read.
std::string_view CodeBaseOf(std::string_view group) {
    // The first colon counts: "UART0:CR" gives "UART0", and "A:B:CR" gives "A" even if the
    // peripheral is really called "A:B". ReadGroupWord makes up for that case.
    const std::size_t separator = group.find(kGroupSeparator);
    // An empty result tells the caller that no single code base can be picked out and that the
    // whole file has to be looked at.
    if (group.empty() || group.front() == '@' || separator == std::string_view::npos) {
        return {};
    }
    return group.substr(0, separator);
}

// The group's word, or the message that names what was not found where.
// What was skipped in making the word is named on err first.
TGroupWord ReadGroupWord(const std::string& fileName, std::string_view group, std::ostream& err) {
    const std::string_view codeBase = CodeBaseOf(group);
    // The view codeBase points into group, so the text behind group has to stay alive for the
    // whole function.
    TDefinitions look = codeBase.empty() ? TDefinitionsFile(fileName).Look()
                                         : TDefinitionsFile::LookForCodeBase(fileName, codeBase);
    // Fault() is tested first, so a file that could not be read properly keeps its fault for
    // CheckedDefinitions to report, instead of being taken for one that merely lacks the
    // peripheral.
    if (look.Format() == TDefinitions::TFormat::Svd && look.Svd()->Fault().empty() &&
        look.Svd()->FindPeripheral(codeBase) == nullptr) {
        // No such peripheral: the whole file says what there is.
        look = TDefinitionsFile(fileName).Look();
    }
    // look is moved from here on; the code below works on definitions only.
    std::optional<TDefinitions> definitions = CheckedDefinitions(fileName, std::move(look), err);
    if (!definitions) {
        return {};
    }
    TGroupWord found = FindGroupWord(*definitions, group);
    // For "A:B:CR" the narrow look was at "A". If a peripheral "A" exists, the retry above did not
    // happen, and the register of "A:B" can only be found by this second look at the whole file.
    if (!found.word && !codeBase.empty() && definitions->Format() == TDefinitions::TFormat::Svd) {
        // A look at one peripheral knows neither the others' names (a
        // peripheral's name may hold the colon) nor the candidates to offer.
        definitions = ReadDefinitions(fileName, err);
        if (!definitions) {
            return {};
        }
        found = FindGroupWord(*definitions, group);
    }
    // The hint, when there is one, goes on a line of its own under the error. The result returned
    // has no word, which is what callers test.
    if (!found.word) {
        Fail(err, ReadableText(fileName) + ": " + found.error +
                      (found.hint.empty() ? std::string() : "\n" + found.hint));
        return {};
    }
    // Warnings are gathered and written at once, and only when a word was found, so they come
    // before the command's own result or error.
    std::string warnings;
    for (const std::string& warning : found.warnings) {
        AppendMessage(warnings, {}, warning);
    }
    Write(err, warnings);
    return found;
}

std::vector<TGroupName> GroupNames(const TGroupDirectory& directory) {
    std::vector<TGroupName> names;
    names.reserve(directory.Groups().size());
    for (const TListedGroup& group : directory.Groups()) {
        // Names are added in the directory's order, so an index into Groups() is also an index
        // into names. The loop below relies on this, and filtering or sorting here would break it.
        names.push_back({group.codeBase, group.group, {}});
    }
    // An upper half's names are found by their value in the whole word too.
    for (std::size_t i = 0; i < names.size(); ++i) {
        // If group 0 has group 1 as its upper half, names[1].lowHalf becomes the name of group 0.
        // Groups that are nobody's upper half keep an empty lowHalf.
        if (const auto upper = directory.Pairing(i).upper) {
            names[*upper].lowHalf = names[i].group;
        }
    }
    return names;
}

void AppendFileLimits(std::string& problems, const std::string& fileName,
                      const TGroupDirectory& directory) {
    for (const std::string& sentence : DescribeFileLimits(directory)) {
        AppendMessage(problems, ReadableText(fileName) + ": ", sentence);
    }
}

// The problems of one listed group: its skipped entries, the keys past its
// key list, its Upper pair.
void AppendGroupProblems(std::string& problems, const TGroupDirectory& directory,
                         std::size_t index) {
    // Called for INI files only, since it needs the directory's INI snapshot. index must be a
    // valid position in directory.Groups().
    const TListedGroup& listed = directory.Groups()[index];
    const TIniSnapshot& file = directory.File();
    const TFlagGroup group = directory.Group(index);
    for (const TDefinitionProblem& problem : group.problems) {
        AppendMessage(problems, listed.section + ": " + problem.key + ": ", problem.message);
    }
    // An empty description means there is nothing to say about the key list.
    const std::string keys = DescribeKeyLimit(file.KeyListReach(listed.section));
    if (!keys.empty()) {
        AppendMessage(problems, listed.section + ": ", keys);
    }
    const TGroupDirectory::TPairing& pairing = directory.Pairing(index);
    if (!pairing.problem.empty()) {
        AppendMessage(problems, listed.section + ": Upper: ", pairing.problem);
    }
    if (pairing.upper) {
        // Only pairs are read twice: the upper half is a group of its own too.
        const std::string& upperSection = directory.Groups()[*pairing.upper].section;
        for (const std::string& sentence :
             NamesOfBothHalves(group, ReadFlagGroup(file, upperSection), upperSection)) {
            AppendMessage(problems, listed.section + ": Upper: ", sentence);
        }
    }
}

// Each line gets its own line end, and an empty list writes nothing at all, not even a blank line.
void WriteLines(std::ostream& out, const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text.append(line) += '\n';
    }
    Write(out, text);
}

// What the SVD reader skipped, with the element it names.
void AppendSvdProblems(std::string& problems, const std::string& fileName,
                       const TDefinitions& definitions) {
    for (const TDefinitionProblem& problem : definitions.Problems()) {
        AppendMessage(problems, ReadableText(fileName) + ": " + problem.key + ": ",
                      problem.message);
    }
}

} // namespace

int ListDefinitions(const std::string& fileName, std::ostream& out, std::ostream& err) {
    std::optional<TDefinitions> file = ReadDefinitions(fileName, err);
    if (!file) {
        return kExitFailure;
    }
    // The definitions move into the directory, so file must not be used afterwards; the SVD
    // problems further down are read back through directory.Definitions().
    const TGroupDirectory directory(std::move(*file));
    const bool svd = directory.IsSvd();
    const std::vector<TListedGroup>& groups = directory.Groups();
    std::string listing;
    // Problems are collected apart from the listing and written after it, so they never break into
    // the list. They do not change the exit code: a listing with problems still succeeds.
    std::string problems;
    // The directory holds each code base's groups together, in list order.
    std::size_t next = 0;
    for (const std::string& codeBase : directory.CodeBases()) {
        listing.append(codeBase) += '\n';
        // next is not reset between code bases, so the groups are walked once. With code bases A
        // and B and groups A:x, A:y, B:z, it stops at 2 after A and goes on from there for B. A
        // code base without groups prints just its own name. If the two orders differed, groups
        // would be left out of the list.
        for (; next < groups.size() && groups[next].codeBase == codeBase; ++next) {
            listing.append(kIndent).append(groups[next].group) += '\n';
            // SVD problems are kept for the file as a whole, so they are added once after the loop
            // and not group by group.
            if (!svd) {
                AppendGroupProblems(problems, directory, next);
            }
        }
    }
    if (svd) {
        AppendSvdProblems(problems, fileName, directory.Definitions());
    } else {
        AppendFileLimits(problems, fileName, directory);
    }
    Write(out, listing);
    Write(err, problems);
    return kExitSuccess;
}

int DecodeNumber(const std::string& fileName, std::string_view group, std::string_view number,
                 std::ostream& out, std::ostream& err, TUnprefixedBase unprefixed,
                 TOutputFormat format) {
    // Only the word is needed here; a failure has already been explained on err by ReadGroupWord.
    const std::optional<TFlagWord> word = ReadGroupWord(fileName, group, err).word;
    if (!word) {
        return kExitFailure;
    }
    std::string result;
    std::string error;
    if (!DecodeItem(*word, number, result, error, unprefixed, format)) {
        return Fail(err, error);
    }
    // The line end is added to the result before writing, so the line goes out in a single write.
    Write(out, result += '\n');
    return kExitSuccess;
}

int ListFields(const std::string& fileName, std::string_view group, std::string_view number,
               std::ostream& out, std::ostream& err, TUnprefixedBase unprefixed) {
    // The whole result is kept, not just its word, because the field lines are made from its
    // halves.
    const TGroupWord found = ReadGroupWord(fileName, group, err);
    if (!found.word) {
        return kExitFailure;
    }
    const int width = found.word->Width();
    // The trimmed text is both what is read and what the fault message quotes, so blanks around
    // the number do not show up in the message.
    const std::string_view text = TrimmedTerm(number);
    // The width comes from the group's word, so the number is read against the size of that word,
    // and the fault is described with the same width and base rule.
    const TNumberReading reading = ReadNumberLiteral(text, width, true, unprefixed);
    if (!reading.Ok()) {
        return Fail(err, DescribeNumberFault(text, reading.fault, width, unprefixed));
    }
    Write(out, FieldLines(found.halves, width, reading.value));
    return kExitSuccess;
}

int EncodeExpression(const std::string& fileName, std::string_view group,
                     std::string_view expression, std::ostream& out, std::ostream& err,
                     TUnprefixedBase unprefixed, TOutputFormat format) {
    const std::optional<TFlagWord> word = ReadGroupWord(fileName, group, err).word;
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
    // The group is settled before any input is taken: with an unknown group, nothing is read from
    // in. After that the exit code is the one DecodeLines returns.
    const std::optional<TFlagWord> word = ReadGroupWord(fileName, group, err).word;
    return word ? DecodeLines(*word, in, out, err, unprefixed, format) : kExitFailure;
}

int EncodeStream(const std::string& fileName, std::string_view group, const TChunkReader& in,
                 std::ostream& out, std::ostream& err, TUnprefixedBase unprefixed,
                 TOutputFormat format) {
    // As in DecodeStream, a failed group lookup ends the command before in is read.
    const std::optional<TFlagWord> word = ReadGroupWord(fileName, group, err).word;
    return word ? EncodeLines(*word, in, out, err, unprefixed, format) : kExitFailure;
}

int FindName(const std::string& fileName, std::string_view text, std::ostream& out,
             std::ostream& err) {
    std::optional<TDefinitions> definitions = ReadDefinitions(fileName, err);
    if (!definitions) {
        return kExitFailure;
    }
    if (definitions->Format() == TDefinitions::TFormat::Svd) {
        // An SVD file is searched without a directory, and the key list limits below concern INI
        // files only.
        return WriteMatches(fileName, text, FindSvdNames(*definitions->Svd(), text), out, err);
    }
    // file points into definitions, which therefore has to stay in place, neither moved nor reset,
    // until the search at the end is done.
    const TIniSnapshot* file = &definitions->Ini();
    const TGroupDirectory directory(*file);
    std::string problems;
    AppendFileLimits(problems, fileName, directory);
    std::size_t cutKeys = 0;
    std::size_t cutGroups = 0;
    for (const TListedGroup& group : directory.Groups()) {
        // Only groups with something missing are counted. Three groups with 3, 0 and 2 missing
        // keys give 5 keys of 2 groups.
        if (const std::size_t missing = file->KeyListReach(group.section).Missing()) {
            cutKeys += missing;
            ++cutGroups;
        }
    }
    if (cutKeys > 0) {
        const bool oneKey = cutKeys == 1;
        const bool oneGroup = cutGroups == 1;
        AppendMessage(problems, fileName + ": ",
                      std::to_string(cutKeys) + (oneKey ? " key" : " keys") + " of " +
                          std::to_string(cutGroups) + (oneGroup ? " group" : " groups") +
                          (oneKey ? " lies" : " lie") + " past " +
                          (oneGroup ? "its key list" : "their key lists") +
                          ", and the names there are not searched (--list names the groups)");
    }
    // Written before the search result, so that a reader who is then told that nothing was found
    // already knows which names were not searched.
    Write(err, problems);
    return WriteMatches(fileName, text, FindNames(*file, text, GroupNames(directory)), out, err);
}

int WriteMatches(const std::string& fileName, std::string_view text,
                 const std::vector<TNameMatch>& matches, std::ostream& out, std::ostream& err) {
    // No match counts as a failure, so a script can tell it from the exit code without reading the
    // message.
    if (matches.empty()) {
        return Fail(err, "nothing in " + ReadableText(fileName) + " is named " + QuotedInput(text) +
                             ", holds it in its name or has it as its value");
    }
    std::string lines;
    for (const TNameMatch& match : matches) {
        // One match is one line of three columns separated by tabs: code base and group joined by
        // a colon, then the place, then the name.
        lines.append(match.codeBase).append(1, kGroupSeparator).append(match.group) += kTab;
        lines.append(match.place) += kTab;
        lines.append(match.name) += '\n';
    }
    Write(out, lines);
    return kExitSuccess;
}

int ListGroupCompletions(const std::string& fileName, std::string_view word, std::ostream& out) {
    const TTypedWord typed = ReadTypedWord(word);
    const std::string& prefix = typed.text;
    const TGroupDirectory directory(TDefinitionsFile(fileName).Look());
    std::vector<std::string> lines;
    for (const TListedGroup& group : directory.Groups()) {
        // A section shorter than the prefix cannot match, while an empty prefix matches every
        // section.
        if (group.section.compare(0, prefix.size(), prefix) == 0) {
            lines.push_back(CompletionReply(typed, group.section));
        }
    }
    // Bare group names are a fallback, offered only if no section starts with what was typed. The
    // set lists a name once even if several code bases have a group called that, and puts the
    // names in order.
    if (lines.empty()) {
        std::set<std::string> bare;
        for (const TListedGroup& group : directory.Groups()) {
            if (group.group.compare(0, prefix.size(), prefix) == 0) {
                bare.insert(group.group);
            }
        }
        for (const std::string& name : bare) {
            lines.push_back(CompletionReply(typed, name));
        }
    }
    WriteLines(out, lines);
    return lines.empty() ? kExitFailure : kExitSuccess;
}

int ListNameCompletions(const std::string& fileName, std::string_view group, std::string_view word,
                        std::ostream& out) {
    const TTypedWord typed = ReadTypedWord(word);
    // The group's name comes from the command line being typed as well, so it is read in the same
    // way as the word to complete.
    const std::string groupName = ReadTypedWord(group).text;
    // The last term, without the blanks before it, is what is completed.
    const std::size_t bar = typed.text.rfind(kTermSeparator);
    std::size_t termStart = bar == std::string::npos ? 0 : bar + 1;
    // When only blanks follow the bar, the search finds nothing and the minimum puts termStart at
    // the end of the text, which makes the prefix empty. For "A | B" the bar is at 2, termStart
    // goes from 3 to 4, the head is "A | " and the prefix is "B".
    termStart = std::min(typed.text.find_first_not_of(" \t", termStart), typed.text.size());
    const std::string head = typed.text.substr(0, termStart);
    // A view into typed.text, so typed has to outlive its last use in offer.
    const std::string_view prefix = std::string_view(typed.text).substr(termStart);

    const TGroupDirectory directory(TDefinitionsFile(fileName).Look());
    std::vector<std::size_t> searched;
    if (groupName.empty()) {
        for (std::size_t i = 0; i < directory.Groups().size(); ++i) {
            searched.push_back(i);
        }
    } else if (const TGroupChoice choice = directory.Resolve(groupName); choice.group) {
        searched.push_back(*choice.group);
        // The upper half is searched too, so names from both halves of a paired word are offered.
        if (const auto upper = directory.Pairing(*choice.group).upper) {
            searched.push_back(*upper);
        }
    }
    // The set drops names that turn up in several groups or places and gives the offers a fixed
    // order.
    std::set<std::string> names;
    const auto offer = [&](const std::string& name) {
        if (name.compare(0, prefix.size(), prefix) == 0) {
            names.insert(name);
        }
    };
    for (const std::size_t index : searched) {
        const TFlagGroup flags = directory.Group(index);
        // Captions and aliases are indexed by bit number counted from 1, so index 0 is not read
        // here.
        for (int bit = 1; bit <= kBitCount; ++bit) {
            const std::string& caption = flags.captions[static_cast<std::size_t>(bit)];
            // A caption equal to the default one for its bit is left out, so only names that the
            // definitions give are offered.
            if (!caption.empty() && caption != DefaultBitCaption(bit)) {
                offer(caption);
            }
            for (const std::string& alias : flags.aliases[static_cast<std::size_t>(bit)]) {
                offer(alias);
            }
        }
        for (const TFlagField& field : flags.fields) {
            for (const TFieldValue& value : field.values) {
                if (flags.registerFields) {
                    // A register's value names are terms only after their field.
                    for (const std::string& name : value.names) {
                        // The prefix is compared with the joined text: for a field MODE with a
                        // value OUT, "MO" and "MODE=O" both lead to "MODE=OUT", but "OU" does not.
                        offer(field.name + "=" + name);
                    }
                } else {
                    std::for_each(value.names.begin(), value.names.end(), offer);
                }
            }
        }
        for (const TCombination& combination : flags.combinations) {
            std::for_each(combination.names.begin(), combination.names.end(), offer);
        }
        std::for_each(flags.zeroNames.begin(), flags.zeroNames.end(), offer);
        // Places and plain field names are offered only when no group was named.
        if (groupName.empty()) {
            std::for_each(flags.places.begin(), flags.places.end(), offer);
            for (const TFlagField& field : flags.fields) {
                if (!field.name.empty()) {
                    offer(field.name);
                }
            }
        }
    }
    std::vector<std::string> lines;
    lines.reserve(names.size());
    for (const std::string& name : names) {
        // The head goes back in front, so a reply covers all that was typed: "A | B" with the name
        // BUSY becomes "A | BUSY". Without it the earlier terms would be missing from the reply.
        lines.push_back(CompletionReply(typed, head + name));
    }
    WriteLines(out, lines);
    return lines.empty() ? kExitFailure : kExitSuccess;
}

} // namespace flagmill
