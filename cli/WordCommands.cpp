#include "cli/WordCommands.h"

#include "cli/ExitCodes.h"
#include "numtext/NumberLiteral.h"

namespace flagmill {

namespace {

constexpr std::string_view kBlanks = " \t\r\n\v\f";
constexpr std::string_view kMessagePrefix = "flagmill: ";

std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// The number as C reads it, where --hex or --octal chose the base of a
// number written without a prefix.
std::string WithBasePrefix(std::string_view text, TUnprefixedBase base) {
    const bool hexPrefixed =
        text.size() > 1 &&
        (text[0] == '$' || ((text[0] == '0') && (text[1] == 'x' || text[1] == 'X')));
    const bool otherPrefixed =
        text.size() > 1 && text[0] == '0' &&
        (text[1] == 'o' || text[1] == 'O' || text[1] == 'b' || text[1] == 'B');
    if (base == TUnprefixedBase::Hex && !hexPrefixed && !text.empty()) {
        return "0x" + std::string(text);
    }
    if (base == TUnprefixedBase::Octal && !hexPrefixed && !otherPrefixed && !text.empty()) {
        return "0o" + std::string(text);
    }
    return std::string(text);
}

std::string LinePrefix(std::size_t number) {
    return "line " + std::to_string(number) + ": ";
}

// Writes what the lines of one chunk gave, and keeps the buffers' room.
void Flush(std::string& text, std::ostream& stream) {
    if (!text.empty()) {
        stream.write(text.data(), static_cast<std::streamsize>(text.size()));
        stream.flush();
        text.clear();
    }
}

template <typename Item>
int ForEachItem(const TChunkReader& in, std::ostream& out, std::ostream& err, const Item& item) {
    std::string results;
    std::string messages;
    std::string error;
    bool failed = false;
    ForEachLine(
        in,
        [&](std::string_view line, std::size_t number) {
            if (!item(line, results, error)) {
                failed = true;
                AppendMessage(messages, LinePrefix(number), error);
                error.clear();
            }
            results += '\n';
        },
        [&] {
            // Messages first: a reader of both sees a line's reason before
            // the empty line that stands for it.
            Flush(messages, err);
            Flush(results, out);
        });
    return failed ? kExitFailure : kExitSuccess;
}

} // namespace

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
    const TNumberReading reading =
        ReadNumberLiteral(WithBasePrefix(text, unprefixed), word.Width(), true);
    if (!reading.Ok()) {
        error += DescribeNumberFault(text, reading.fault, word.Width());
        return false;
    }
    result += DecodedText(word, reading.value, format);
    return true;
}

bool EncodeItem(const TFlagWord& word, std::string_view expression, char separator,
                std::string& result, std::string& error, TUnprefixedBase /*unprefixed*/,
                TOutputFormat format) {
    const TExpressionReading reading = word.Read(expression);
    if (!reading.Understood()) {
        error += DescribeBadTerms(reading);
        return false;
    }
    result += EncodedText(reading.word, word.Width(), format, separator);
    return true;
}

int DecodeLines(const TFlagWord& word, const TChunkReader& in, std::ostream& out, std::ostream& err,
                TUnprefixedBase unprefixed, TOutputFormat format) {
    return ForEachItem(in, out, err,
                       [&](std::string_view line, std::string& result, std::string& error) {
                           return DecodeItem(word, line, result, error, unprefixed, format);
                       });
}

int EncodeLines(const TFlagWord& word, const TChunkReader& in, std::ostream& out, std::ostream& err,
                TUnprefixedBase unprefixed, TOutputFormat format) {
    return ForEachItem(
        in, out, err, [&](std::string_view line, std::string& result, std::string& error) {
            return EncodeItem(word, line, kFormsOnOneLine, result, error, unprefixed, format);
        });
}

} // namespace flagmill
