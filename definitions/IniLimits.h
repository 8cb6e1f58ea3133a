#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "definitions/IniText.h"

namespace flagmill {

// The Windows reader hands results over in fixed buffers, and callers of this
// format rely on the sizes: a value comes in 2,048 bytes (so at most 2,047
// characters) and a name list in 16,384 bytes.
//
// Those buffers hold the file's own characters. A UTF-8 file's text is
// counted in bytes; a Windows-1252 file's text, converted to UTF-8 for the
// program, is counted in characters, one for each byte of the file, so such a
// file is cut exactly where that reader cuts it.
inline constexpr std::size_t kIniValueMax = 2047;
inline constexpr std::size_t kIniNameListBytes = 16384;
// Only this much of a definitions file is read; the rest is ignored, so a
// huge file costs bounded time and memory.
inline constexpr std::size_t kIniFileMaxBytes = 16 * 1024 * 1024;

// The longest prefix of text of at most limit bytes that does not end inside
// a UTF-8 sequence (text that is not UTF-8 is cut at the limit).
std::string_view CutAtBoundary(std::string_view text, std::size_t limit);

// The room text of a file in encoding takes in a buffer, and the longest
// prefix of text that fits in limit of it (never a partial character).
std::size_t BufferLength(std::string_view text, TIniEncoding encoding);
std::string_view CutToBuffer(std::string_view text, std::size_t limit, TIniEncoding encoding);

// Collects names as the reader's list buffer holds them: each name followed by
// a zero byte, one more zero byte after the last. A name that no longer fits
// whole is cut so that its zero byte and the list's end fill the buffer, and
// the list ends there. A reader of such a buffer stops at the first empty
// name, so an empty name ends the list as well.
//
// A builder made to count only keeps no names; either way it tells what the
// list left out (TListReach).
enum class TListEnd : std::uint8_t {
    Complete,  // every name is in the list, whole
    Full,      // the buffer filled up
    EmptyName, // an empty name ended the list
};

struct TListReach final {
    std::size_t whole = 0;   // names the list holds whole
    bool lastCut = false;    // the list's last name is the start of a longer one
    std::size_t offered = 0; // names offered, those past the end included
    TListEnd end = TListEnd::Complete;

    // Names that the list does not hold whole: the cut one and those past it.
    std::size_t Missing() const { return offered - whole; }
};

class TNameListBuilder final {
public:
    explicit TNameListBuilder(TIniEncoding encoding = TIniEncoding::Utf8, bool keepNames = true)
        : encoding_(encoding), keepNames_(keepNames) {}

    // Appends name; false once the list has ended (name dropped or cut).
    bool Add(std::string_view name);
    std::vector<std::string> Take() { return std::move(names_); }
    const TListReach& Reach() const { return reach_; }

private:
    std::vector<std::string> names_;
    TIniEncoding encoding_;
    bool keepNames_ = true;
    std::size_t used_ = 0; // buffer taken so far, zero bytes included
    bool ended_ = false;
    TListReach reach_;
};

} // namespace flagmill
