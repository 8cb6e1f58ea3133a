// --decode - and --encode - on lines of any length: a long line reads as the
// same text would whole, costs bounded memory, and a message quotes at most
// 80 characters of what it names; an input that fails ends the run with a
// message and exit code 1.
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>

#include "definitions/BitNames.h"
#include "definitions/FlagGroup.h"

#include "cli/ExitCodes.h"
#include "cli/WordCommands.h"

namespace flagmill {
namespace {

// Runs DecodeLines and EncodeLines on text held in memory, against a small word whose first two
// bits are named ONE and TWO. Reader hands the text out in the chunk sizes asked for, and Decode
// and Encode collect exit code, output and messages in a TRun. The tests mostly compare a long
// line with a short one of the same meaning, or check what a bad line leaves in the output and in
// the messages.
TFlagWord Word() {
    TGroupNames captions = UnnamedGroup();
    // Captions are indexed by bit number from 1, so index 1 is the value 1 and index 2 the value
    // 2; 3 decodes to "ONE | TWO".
    captions[1] = "ONE";
    captions[2] = "TWO";
    return TFlagWord(FlagGroupOfCaptions(captions));
}

struct TRun {
    int code = -1;
    std::string out;
    std::string err;
};

TChunkReader Reader(std::string text, bool failAtEnd = false) {
    // The position is shared through a pointer because the lambda is not mutable and may be
    // copied; every copy then goes on from the same place instead of starting over.
    auto next = std::make_shared<std::size_t>(0);
    return
        [text = std::move(text), next, failAtEnd](char* buffer, std::size_t size) -> std::size_t {
            const std::size_t count = std::min(size, text.size() - *next);
            // The failure comes only after all the text has been handed out, so the lines before
            // it reach the reader first. Without failAtEnd, a count of 0 marks the end of input.
            if (count == 0 && failAtEnd) {
                throw EInputError("cannot read standard input: input/output error");
            }
            std::copy_n(text.data() + *next, count, buffer);
            *next += count;
            return count;
        };
}

TRun Decode(const std::string& input, TUnprefixedBase unprefixed = TUnprefixedBase::C,
            bool failAtEnd = false) {
    std::ostringstream out;
    std::ostringstream err;
    TRun run;
    run.code = DecodeLines(Word(), Reader(input, failAtEnd), out, err, unprefixed);
    run.out = out.str();
    run.err = err.str();
    return run;
}

TRun Encode(const std::string& input, TUnprefixedBase unprefixed = TUnprefixedBase::C) {
    std::ostringstream out;
    std::ostringstream err;
    TRun run;
    run.code = EncodeLines(Word(), Reader(input), out, err, unprefixed);
    run.out = out.str();
    run.err = err.str();
    return run;
}

// Blanks alone already exceed kWholeLineBytes, so a line holding this text cannot be kept whole,
// whatever else is in it.
const std::string kLong(kWholeLineBytes + 10, ' ');

TEST(WordStream, a_long_line_reads_as_the_same_text_would_in_a_short_one) {
    struct Row {
        std::string shortLine;
        std::string longLine;
    };
    // With 200 zeros the number itself is longer than the 80 characters a message shows, yet its
    // value stays small.
    const std::string zeros(200, '0');
    const std::vector<Row> decodeRows = {
        {"0x3", kLong + "0x3" + kLong},
        {"0x" + zeros + "3", kLong + "0x" + zeros + "3"},
        {"", kLong},
        {"bad", "bad" + kLong},
        {"0000000000010000", kLong + "0000000000010000"},
    };
    for (const Row& row : decodeRows) {
        // The second line shows that reading finds the start of the next line again after a long
        // one.
        const TRun whole = Decode(row.shortLine + "\n1\n");
        const TRun pieces = Decode(row.longLine + "\n1\n");
        EXPECT_EQ(pieces.code, whole.code) << row.shortLine;
        EXPECT_EQ(pieces.out, whole.out) << row.shortLine;
        EXPECT_EQ(pieces.err, whole.err) << row.shortLine;
    }
    // The blanks stand before, between and after the terms. The fourth row has three faults, an
    // empty term, an unknown name and 09, which is no octal number; its messages must match those
    // of the short line too.
    const std::vector<Row> encodeRows = {
        {"ONE | TWO", "ONE" + kLong + "|" + kLong + "TWO"},
        {"0x" + zeros + "4 | ONE", kLong + "0x" + zeros + "4" + kLong + "| ONE"},
        {"", kLong},
        {"ONE || nine | 09", "ONE |" + kLong + "| nine | 09" + kLong},
        {"ONE | Bit 3", "ONE | Bit 3" + kLong},
    };
    for (const Row& row : encodeRows) {
        const TRun whole = Encode(row.shortLine + "\nONE\n");
        const TRun pieces = Encode(row.longLine + "\nONE\n");
        EXPECT_EQ(pieces.code, whole.code) << row.shortLine;
        EXPECT_EQ(pieces.out, whole.out) << row.shortLine;
        EXPECT_EQ(pieces.err, whole.err) << row.shortLine;
    }
}

TEST(WordStream, an_expression_of_any_length_is_read_term_by_term) {
    std::string line;
    while (line.size() < 4 * kWholeLineBytes) {
        line += "ONE | TWO | ";
    }
    line += "0x4";
    const TRun run = Encode(line + "\n");
    EXPECT_EQ(run.code, kExitSuccess) << run.err;
    // The line repeats ONE and TWO thousands of times, but terms are combined by OR, so the result
    // is 1 | 2 | 4 = 7, written in decimal, hexadecimal and binary.
    EXPECT_EQ(run.out, "7\t$7\t111\n");
}

TEST(WordStream, a_number_or_term_longer_than_a_line_may_hold_is_a_short_message) {
    const std::string digits(3 * kWholeLineBytes, '7');
    const TRun decode = Decode(digits + "\n1\n");
    EXPECT_EQ(decode.code, kExitFailure);
    // A line that fails still gives an empty output line, so output and input lines stay paired,
    // and the next line is decoded as usual.
    EXPECT_EQ(decode.out, "\nONE\n");
    // 79 digits and the ellipsis make the 80 characters a message may quote.
    EXPECT_EQ(decode.err, "flagmill: line 1: \"" + std::string(79, '7') +
                              "…\" is longer than 65536 bytes, more than a number of a stream "
                              "may hold\n");
    const TRun encode = Encode("ONE | " + digits + " | TWO\n");
    EXPECT_EQ(encode.code, kExitFailure);
    // One term that is too long empties the whole line, although ONE and TWO are valid.
    EXPECT_EQ(encode.out, "\n");
    EXPECT_EQ(encode.err, "flagmill: line 1: \"" + std::string(79, '7') +
                              "…\" is longer than 65536 bytes, more than a term of a stream "
                              "may hold\n");
}

TEST(WordStream, every_message_quotes_at_most_80_characters_of_a_line) {
    // Lines of every length around what a message shows and a line holds,
    // each bad in another way: every message line stays short.
    for (const std::size_t length : {std::size_t{81}, std::size_t{5000}, kWholeLineBytes - 1,
                                     kWholeLineBytes + 1, 2 * kWholeLineBytes}) {
        for (const std::string& line :
             {std::string(length, 'f'), "0" + std::string(length, '9'),
              "0x" + std::string(length, 'g'), std::string(length, '\0'),
              "-" + std::string(length, '1'), "A" + std::string(length, '\x80'),
              "0" + std::string(length, '\x80')}) {
            const TRun decode = Decode(line + "\n");
            const TRun encode = Encode(line + " | " + line + "\n");
            for (const std::string& err : {decode.err, encode.err}) {
                EXPECT_FALSE(err.empty()) << length;
                std::istringstream lines(err);
                for (std::string message; std::getline(lines, message);) {
                    // The size is in bytes: room for two quotes of 80 characters at up to 4 bytes
                    // each, the longest in UTF-8, and 200 bytes for the words around them.
                    EXPECT_LT(message.size(), 2 * 4 * 80 + 200) << message.substr(0, 200);
                }
            }
        }
    }
}

TEST(WordStream, numbers_without_a_prefix_read_in_the_base_asked_for) {
    EXPECT_EQ(Decode("0000000000000003\n", TUnprefixedBase::Hex).out, "ONE | TWO\n");
    EXPECT_EQ(Decode("3\n", TUnprefixedBase::Octal).out, "ONE | TWO\n");
    EXPECT_EQ(Encode("ONE | 2\n", TUnprefixedBase::Hex).out, "3\t$3\t11\n");
    EXPECT_EQ(Encode("ONE | f\n", TUnprefixedBase::Hex).out, "15\t$F\t1111\n");
    // 00000003 is 3 in octal and in hexadecimal alike. 0000000000000030 would be 24 in octal and
    // 48 in hexadecimal, so it is refused and its output line stays empty.
    const TRun mask = Decode("00000003\n0000000000000030\n");
    EXPECT_EQ(mask.out, "ONE | TWO\n\n");
    EXPECT_EQ(mask.err, "flagmill: line 2: \"0000000000000030\" is ambiguous: /proc writes masks "
                        "in hexadecimal, and C reads a leading 0 as octal; write "
                        "0x0000000000000030 or 0o0000000000000030, or use --hex\n");
}

TEST(WordStream, an_input_that_fails_ends_the_run_with_a_message_and_exit_1) {
    const TRun run = Decode("1\n2\n", TUnprefixedBase::C, true);
    EXPECT_EQ(run.code, kExitFailure);
    // Both lines were complete before the input failed, so their results are kept. The message
    // names no line, because the fault lies in the input as a whole.
    EXPECT_EQ(run.out, "ONE\nTWO\n");
    EXPECT_EQ(run.err, "flagmill: cannot read standard input: input/output error\n");
}

} // namespace
} // namespace flagmill
