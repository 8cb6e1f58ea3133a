/*
 * Supplies input as chunks and cuts them into numbered lines. The reader functions hide where
 * bytes come from, and ForEachLine pulls from one until it returns 0, carrying an unfinished line
 * over to the next chunk.
 */
#include "cli/LineInput.h"

#include <cerrno>
#include <string>
#include <unistd.h>
#include <vector>

namespace flagmill {

namespace {

constexpr std::size_t kChunkSize = 64 * 1024;

} // namespace

TChunkReader ChunksOf(std::istream& in) {
    // Holds a reference, so the stream must outlive the returned reader.
    return [&in](char* buffer, std::size_t size) -> std::size_t {
        in.read(buffer, static_cast<std::streamsize>(size));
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
            // A read interrupted by a signal is repeated; returning 0 for it would end the input
            // early.
            if (errno != EINTR) {
                return 0; // an input that fails ends like one that ends
            }
        }
    };
}

TChunkReader NoChunks() {
    return [](char*, std::size_t) -> std::size_t { return 0; };
}

void ForEachLine(const TChunkReader& read,
                 const std::function<void(std::string_view line, std::size_t number)>& onLine,
                 const std::function<void()>& onChunkDone) {
    std::vector<char> chunk(kChunkSize);
    // The start of a line that the chunk read so far has not ended.
    std::string partial;
    std::size_t number = 0;
    for (;;) {
        const std::size_t got = read(chunk.data(), chunk.size());
        if (got == 0) {
            break;
        }
        std::string_view rest(chunk.data(), got);
        for (std::size_t end = rest.find('\n'); end != std::string_view::npos;
             end = rest.find('\n')) {
            if (partial.empty()) {
                // Passed straight from the chunk without a copy, so the view is valid only during
                // the call.
                onLine(rest.substr(0, end), ++number);
            } else {
                // A line split across chunks, "ab" then "c\n", is put together here as "abc".
                partial.append(rest.substr(0, end));
                onLine(partial, ++number);
                partial.clear();
            }
            rest.remove_prefix(end + 1);
        }
        partial.append(rest);
        onChunkDone();
    }
    if (!partial.empty()) {
        onLine(partial, ++number);
        onChunkDone();
    }
}

} // namespace flagmill
