#pragma once
// Standard input as the stream commands read it: in chunks of whatever has
// arrived, split into lines, so that a pipe of a million lines costs a few
// hundred reads and a line typed at a terminal is answered at once. A line
// costs bounded memory however long it is: a longer one than kWholeLineBytes
// is handed on in pieces.

#include <cstddef>
#include <functional>
#include <istream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace flagmill {

// The longest line handed on whole.
inline constexpr std::size_t kWholeLineBytes = 64 * 1024;

// A read of the input that failed; what() says why, as a message's text.
class EInputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads up to size bytes into buffer, waiting only until some have arrived;
// 0 at the end of the input. Throws EInputError when the input cannot be read.
using TChunkReader = std::function<std::size_t(char* buffer, std::size_t size)>;

// The bytes of a stream, in chunks.
TChunkReader ChunksOf(std::istream& in);
// The bytes of a file descriptor as read(2) gives them. A non-blocking
// descriptor is waited on (poll) whenever it has nothing yet, so that it too
// is read to its end; any error but an interruption ends the input with
// EInputError (a directory, a closed descriptor, an I/O error).
TChunkReader ChunksOfDescriptor(int fd);
// No input at all.
TChunkReader NoChunks();

// What is done with the lines. Every line is numbered from 1 and comes
// without its "\n" (a last line without one counts too).
struct TLineHandlers final {
    // A line of at most kWholeLineBytes.
    std::function<void(std::string_view line, std::size_t number)> line;
    // A longer line: its bytes in pieces, in order, as they arrive, then its end.
    std::function<void(std::string_view piece)> longLinePiece;
    std::function<void(std::size_t number)> longLineEnd;
    // After the lines that each chunk completed, so that their results can
    // be written before waiting for more.
    std::function<void()> chunkDone;
};

// Reads the input to its end. An EInputError of read ends the reading and is
// passed on, after the lines that were whole before it.
void ForEachLine(const TChunkReader& read, const TLineHandlers& handlers);

// The text of a line or term fed in pieces, without the blanks around it,
// kept as long as it has at most limit bytes; a longer one is kept cut to
// its first limit bytes, and says so. Blanks inside it count only once a
// character that is not blank follows them.
class TTrimmedPieces final {
public:
    TTrimmedPieces(std::size_t limit, bool (*isBlank)(char));

    void Feed(std::string_view piece);
    // The text fed since the last Clear, without the blanks around it (the
    // kept part when it was too long).
    std::string_view Text() const { return text_; }
    bool TooLong() const { return tooLong_; }
    void Clear();

private:
    void Keep(std::string_view bytes);

    std::size_t limit_;
    bool (*isBlank_)(char);
    std::string text_;
    std::string pendingBlanks_; // blanks after the text, kept while they may be inside it
    bool tooLong_ = false;
};

} // namespace flagmill
