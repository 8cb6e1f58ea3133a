/*
 * Turns reads of arbitrary size into numbered lines. A TChunkReader fills a buffer that
 * ForEachLine cuts at each newline: a whole line goes to one handler, while one over
 * kWholeLineBytes goes out in pieces followed by its end. Handlers run between reads, so the next
 * read starts only after the lines before it are dealt with. TTrimmedPieces stands apart from the
 * readers and builds one trimmed, length-limited text from pieces.
 */
#include "cli/LineInput.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <poll.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace flagmill {

namespace {

constexpr std::size_t kChunkSize = 64 * 1024;

std::string InputName(int fd) {
    return fd == STDIN_FILENO ? "standard input" : "input descriptor " + std::to_string(fd);
}

// strerror's text as a message writes it: lower case.
std::string Reason(int error) {
    std::string reason = std::strerror(error);
    // Only a capital with no second capital after it is lowered: "Bad file descriptor" becomes
    // "bad file descriptor", but a text that opens with two capitals stays as it is.
    if (!reason.empty() && reason[0] >= 'A' && reason[0] <= 'Z' &&
        (reason.size() < 2 || !(reason[1] >= 'A' && reason[1] <= 'Z'))) {
        reason[0] = static_cast<char>(reason[0] - 'A' + 'a');
    }
    return reason;
}

[[noreturn]] void Fail(int fd, int error) {
    throw EInputError("cannot read " + InputName(fd) + ": " + Reason(error));
}

// Waits until fd has bytes, its end or an error to give.
void WaitForInput(int fd) {
    pollfd watch{fd, POLLIN, 0};
    // The timeout of -1 waits without limit. revents is not looked at, because a hang-up or an
    // error also wakes poll and the next read reports it.
    while (::poll(&watch, 1, -1) < 0) {
        if (errno != EINTR) {
            Fail(fd, errno);
        }
    }
}

} // namespace

TChunkReader ChunksOf(std::istream& in) {
    // The stream is held by reference, so it must outlive the reader.
    return [&in](char* buffer, std::size_t size) -> std::size_t {
        in.read(buffer, static_cast<std::streamsize>(size));
        // Reaching the end in mid-read sets failbit and eofbit but not badbit, so the last short
        // chunk is still returned through gcount and the call after it gives 0.
        if (in.bad()) {
            throw EInputError("cannot read the input");
        }
        return static_cast<std::size_t>(in.gcount());
    };
}

TChunkReader ChunksOfDescriptor(int fd) {
    return [fd](char* buffer, std::size_t size) -> std::size_t {
        for (;;) {
            const ssize_t got = ::read(fd, buffer, size);
            if (got >= 0) {
                return static_cast<std::size_t>(got);
            }
            if (errno == EAGAIN || errno == EWOULDBLOCK) {
                WaitForInput(fd);
            } else if (errno != EINTR) {
                Fail(fd, errno);
            }
        }
    };
}

TChunkReader NoChunks() {
    return [](char*, std::size_t) -> std::size_t { return 0; };
}

void ForEachLine(const TChunkReader& read, const TLineHandlers& handlers) {
    std::vector<char> chunk(kChunkSize);
    // The start of a line that the chunks read so far have not ended, while
    // it fits kWholeLineBytes; a longer line goes on in pieces.
    std::string partial;
    // True from a long line's first piece until its longLineEnd; partial stays empty all that
    // time.
    bool longLine = false;
    std::size_t number = 0;
    // The number is taken here, at the start of the long line, so longLineEnd later passes it
    // without counting again.
    auto startLongLine = [&](std::string_view more) {
        longLine = true;
        ++number;
        handlers.longLinePiece(partial);
        handlers.longLinePiece(more);
        partial.clear();
    };
    for (;;) {
        const std::size_t got = read(chunk.data(), chunk.size());
        if (got == 0) {
            break;
        }
        std::string_view rest(chunk.data(), got);
        for (std::size_t end = rest.find('\n'); end != std::string_view::npos;
             end = rest.find('\n')) {
            const std::string_view piece = rest.substr(0, end);
            // With 40000 bytes in partial and a piece of 30000, the sum of 70000 is over 65536 and
            // the line turns long, though neither part is.
            if (!longLine && partial.size() + piece.size() > kWholeLineBytes) {
                startLongLine(piece);
            } else if (longLine) {
                handlers.longLinePiece(piece);
            }
            if (longLine) {
                handlers.longLineEnd(number);
                longLine = false;
            } else if (partial.empty()) {
                // This view points into chunk, which the next read overwrites, so a handler that
                // needs the bytes later must copy them.
                handlers.line(piece, ++number);
            } else {
                partial.append(piece);
                handlers.line(partial, ++number);
                partial.clear();
            }
            rest.remove_prefix(end + 1);
        }
        if (longLine) {
            handlers.longLinePiece(rest);
        } else if (partial.size() + rest.size() > kWholeLineBytes) {
            startLongLine(rest);
        } else {
            partial.append(rest);
        }
        handlers.chunkDone();
    }
    // A last line without a newline is ended here. Input that ends in a newline leaves partial
    // empty, so no extra empty line is reported.
    if (longLine) {
        handlers.longLineEnd(number);
        handlers.chunkDone();
    } else if (!partial.empty()) {
        handlers.line(partial, ++number);
        handlers.chunkDone();
    }
}

TTrimmedPieces::TTrimmedPieces(std::size_t limit, bool (*isBlank)(char))
    : limit_(limit), isBlank_(isBlank) {}

void TTrimmedPieces::Feed(std::string_view piece) {
    // Past the limit nothing more is kept, and the rest costs no look.
    while (!piece.empty() && !tooLong_) {
        std::size_t blanks = 0;
        while (blanks < piece.size() && isBlank_(piece[blanks])) {
            ++blanks;
        }
        if (!text_.empty()) {
            // Blanks after the text are inside it if more text follows; more
            // of them than the limit leaves room for make any such text too long.
            const std::size_t room = limit_ + 1 - std::min(limit_ + 1, text_.size());
            // With limit 4 and text "ab", room is 3, so of ten blanks three are kept. If "c"
            // follows, two of them fill the text and the third sets tooLong_.
            const std::size_t kept = std::min(blanks, room - std::min(room, pendingBlanks_.size()));
            pendingBlanks_.append(piece.substr(0, kept));
        }
        piece.remove_prefix(blanks);
        std::size_t word = 0;
        while (word < piece.size() && !isBlank_(piece[word])) {
            ++word;
        }
        if (word > 0) {
            // A word split between pieces has no pending blanks, so "ab" and then "c" join as
            // "abc".
            Keep(pendingBlanks_);
            pendingBlanks_.clear();
            Keep(piece.substr(0, word));
            piece.remove_prefix(word);
        }
    }
}

void TTrimmedPieces::Keep(std::string_view bytes) {
    if (tooLong_ || bytes.empty()) {
        return;
    }
    // A text of exactly limit_ bytes is not too long; the first byte beyond sets tooLong_, which
    // stays set until Clear.
    const std::size_t room = limit_ - std::min(limit_, text_.size());
    text_.append(bytes.substr(0, room));
    tooLong_ = bytes.size() > room;
}

void TTrimmedPieces::Clear() {
    text_.clear();
    pendingBlanks_.clear();
    tooLong_ = false;
}

} // namespace flagmill
