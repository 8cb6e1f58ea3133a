// Standard input as the stream commands read it: lines split alike however
// the bytes arrive, a long line handed on in pieces, the end of the input as
// the only clean end, and a non-blocking input read to its end.
#include "cli/LineInput.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace flagmill {
namespace {

// What ForEachLine handed on: each line whole, or "[long N bytes]" for one
// that came in pieces, and the pieces put together.
struct TSeen {
    std::vector<std::string> lines;
    std::vector<std::string> longLines;
    std::vector<std::size_t> numbers;
};

TSeen Lines(const TChunkReader& read) {
    TSeen seen;
    std::string longLine;
    TLineHandlers handlers;
    handlers.line = [&](std::string_view line, std::size_t number) {
        seen.lines.emplace_back(line);
        seen.numbers.push_back(number);
    };
    handlers.longLinePiece = [&](std::string_view piece) { longLine.append(piece); };
    handlers.longLineEnd = [&](std::size_t number) {
        seen.lines.push_back("[long]");
        seen.longLines.push_back(std::move(longLine));
        longLine.clear();
        seen.numbers.push_back(number);
    };
    handlers.chunkDone = [] {};
    ForEachLine(read, handlers);
    return seen;
}

// The bytes of text in chunks of at most step bytes.
TChunkReader InSteps(const std::string& text, std::size_t step) {
    auto next = std::make_shared<std::size_t>(0);
    return [text, step, next](char* buffer, std::size_t size) -> std::size_t {
        const std::size_t count = std::min({step, size, text.size() - *next});
        std::copy_n(text.data() + *next, count, buffer);
        *next += count;
        return count;
    };
}

TEST(LineInput, hands_on_lines_alike_however_they_arrive_and_a_long_one_in_pieces) {
    const std::string longLine(kWholeLineBytes + 1, 'x');
    const std::string justWhole(kWholeLineBytes, 'y');
    const std::string text = "a\n\n" + justWhole + "\n" + longLine + "\nb\n" + longLine;
    for (const std::size_t step : {std::size_t{1}, std::size_t{7}, std::size_t{4096},
                                   kWholeLineBytes, std::size_t{1} << 20}) {
        const TSeen seen = Lines(InSteps(text, step));
        EXPECT_EQ(seen.lines,
                  (std::vector<std::string>{"a", "", justWhole, "[long]", "b", "[long]"}))
            << step;
        EXPECT_EQ(seen.longLines, (std::vector<std::string>{longLine, longLine})) << step;
        EXPECT_EQ(seen.numbers, (std::vector<std::size_t>{1, 2, 3, 4, 5, 6})) << step;
    }
}

TEST(LineInput, a_read_error_ends_the_input_after_the_lines_before_it) {
    std::size_t calls = 0;
    const TChunkReader failing = [&](char* buffer, std::size_t) -> std::size_t {
        if (calls++ == 0) {
            std::copy_n("1\n2", 3, buffer);
            return 3;
        }
        throw EInputError("cannot read standard input: input/output error");
    };
    std::vector<std::string> lines;
    TLineHandlers handlers;
    handlers.line = [&](std::string_view line, std::size_t) { lines.emplace_back(line); };
    handlers.longLinePiece = [](std::string_view) {};
    handlers.longLineEnd = [](std::size_t) {};
    handlers.chunkDone = [] {};
    EXPECT_THROW(ForEachLine(failing, handlers), EInputError);
    // The unfinished "2" may have been cut by the failure: it is not a line.
    EXPECT_EQ(lines, std::vector<std::string>{"1"});
}

struct TPipe {
    int read = -1;
    int write = -1;
    TPipe() {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) == 0) {
            read = fds[0];
            write = fds[1];
        }
    }
    ~TPipe() {
        CloseWrite();
        if (read >= 0) {
            ::close(read);
        }
    }
    void CloseWrite() {
        if (write >= 0) {
            ::close(write);
            write = -1;
        }
    }
};

TEST(LineInput, a_non_blocking_descriptor_is_read_to_its_end) {
    TPipe pipe;
    ASSERT_GE(pipe.read, 0);
    ASSERT_EQ(::fcntl(pipe.read, F_SETFL, ::fcntl(pipe.read, F_GETFL) | O_NONBLOCK), 0);
    // The lines arrive one by one, so that the reader finds the pipe empty
    // between them; the pauses only make that likely, the result holds either way.
    std::thread writer([&] {
        for (const char* line : {"1\n", "2\n", "3\n", "4\n", "5\n"}) {
            if (::write(pipe.write, line, 2) != 2) {
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        pipe.CloseWrite();
    });
    const TSeen seen = Lines(ChunksOfDescriptor(pipe.read));
    writer.join();
    EXPECT_EQ(seen.lines, (std::vector<std::string>{"1", "2", "3", "4", "5"}));
}

std::string ErrorOf(int fd) {
    try {
        Lines(ChunksOfDescriptor(fd));
    } catch (const EInputError& e) {
        return e.what();
    }
    return "no error";
}

TEST(LineInput, an_input_that_cannot_be_read_is_an_error_not_an_end) {
    const int directory = ::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(directory, 0);
    EXPECT_EQ(ErrorOf(directory),
              "cannot read input descriptor " + std::to_string(directory) + ": is a directory");
    ::close(directory);
    // A descriptor that is closed: one just closed, so that no other file has it.
    const int closed = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(closed, 0);
    ::close(closed);
    EXPECT_EQ(ErrorOf(closed),
              "cannot read input descriptor " + std::to_string(closed) + ": bad file descriptor");
}

TEST(TrimmedPieces, keeps_a_text_without_its_blanks_up_to_its_limit_in_any_pieces) {
    struct Row {
        std::vector<std::string> pieces;
        std::string text;
        bool tooLong;
    };
    bool (*blank)(char) = [](char c) { return c == ' ' || c == '\t'; };
    const std::vector<Row> rows = {
        {{"  ab", " c  "}, "ab c", false},
        {{" ", "", "\t"}, "", false},
        {{"0123456789"}, "0123456789", false},
        {{"01234", "56789", "     "}, "0123456789", false},
        {{"0123456789a"}, "0123456789", true},
        {{"01234", "  ", "   ", "  ", "x"}, "01234     ", true},
        {{"a", std::string(1000, ' '), "b"}, "a         ", true},
        {{"a", std::string(1000, ' ')}, "a", false},
    };
    for (const Row& row : rows) {
        TTrimmedPieces pieces(10, blank);
        for (const std::string& piece : row.pieces) {
            pieces.Feed(piece);
        }
        EXPECT_EQ(pieces.Text(), row.text) << row.text;
        EXPECT_EQ(pieces.TooLong(), row.tooLong) << row.text;
        pieces.Clear();
        EXPECT_EQ(pieces.Text(), "");
        EXPECT_FALSE(pieces.TooLong());
    }
}

} // namespace
} // namespace flagmill
