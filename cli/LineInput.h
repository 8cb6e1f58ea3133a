#pragma once
// Standard input as the stream commands read it: in chunks of whatever has
// arrived, split into lines, so that a pipe of a million lines costs a few
// hundred reads and a line typed at a terminal is answered at once.

#include <cstddef>
#include <functional>
#include <istream>
#include <string_view>

namespace flagmill {

// Reads up to size bytes into buffer, waiting only until some have arrived;
// 0 at the end of the input.
using TChunkReader = std::function<std::size_t(char* buffer, std::size_t size)>;

// The bytes of a stream, in chunks.
TChunkReader ChunksOf(std::istream& in);
// The bytes of a file descriptor as read(2) gives them.
TChunkReader ChunksOfDescriptor(int fd);
// No input at all.
TChunkReader NoChunks();

// Calls onLine for every line, numbered from 1, without its "\n" (a last line
// without one counts too), and onChunkDone after the lines that each chunk
// completed, so that their results can be written before waiting for more.
void ForEachLine(const TChunkReader& read,
                 const std::function<void(std::string_view line, std::size_t number)>& onLine,
                 const std::function<void()>& onChunkDone);

} // namespace flagmill
