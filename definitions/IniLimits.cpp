/*
 * Measures and cuts UTF-8 text to fixed buffer sizes, and builds name lists under those sizes. The
 * unit follows the file's encoding: bytes for UTF-8, characters for Windows-1252. The list builder
 * measures each name, then keeps it whole or cut; the first empty or oversized name ends the list,
 * though later names still count as offered.
 */
#include "definitions/IniLimits.h"

namespace flagmill {
namespace {

constexpr std::size_t kMaxContinuationBytes = 3;

bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0U) == 0x80U;
}

bool IsLeadOfSequence(char c) {
    return (static_cast<unsigned char>(c) & 0xC0U) == 0xC0U;
}

} // namespace

std::string_view CutAtBoundary(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) {
        return text;
    }
    // text[limit] is the first byte dropped; if it continues a character,
    // drop that character's earlier bytes too.
    std::size_t start = limit;
    // With a limit of 3, the bytes 61 E2 82 AC step back from AC to the lead byte E2 at 1, so only
    // 61 is kept.
    while (start > 0 && limit - start < kMaxContinuationBytes && IsContinuation(text[start])) {
        --start;
    }
    if (start < limit && IsLeadOfSequence(text[start])) {
        return text.substr(0, start);
    }
    return text.substr(0, limit);
}

std::size_t BufferLength(std::string_view text, TIniEncoding encoding) {
    if (encoding == TIniEncoding::Utf8) {
        return text.size();
    }
    std::size_t characters = 0;
    for (const char c : text) {
        characters += IsContinuation(c) ? 0 : 1;
    }
    return characters;
}

std::string_view CutToBuffer(std::string_view text, std::size_t limit, TIniEncoding encoding) {
    if (encoding == TIniEncoding::Utf8) {
        return CutAtBoundary(text, limit);
    }
    if (text.size() <= limit) {
        return text; // no more characters than bytes
    }
    std::size_t characters = 0;
    for (std::size_t pos = 0; pos < text.size(); ++pos) {
        // Counted from 0, character number limit is the first that does not fit, so the cut falls
        // just before its first byte.
        if (!IsContinuation(text[pos]) && characters++ == limit) {
            return text.substr(0, pos);
        }
    }
    return text;
}

bool TNameListBuilder::Add(std::string_view name) {
    ++reach_.offered;
    if (ended_ || name.empty()) {
        if (!ended_) {
            reach_.end = TListEnd::EmptyName;
        }
        ended_ = true;
        return false;
    }
    // The list's last byte is reserved for its end mark.
    const std::size_t room = kIniNameListBytes - 1 - used_;
    const std::size_t length = BufferLength(name, encoding_);
    // An empty list has room for 16,383, so a name of 16,382 and its zero byte just fit.
    if (length + 1 <= room) {
        if (keepNames_) {
            names_.emplace_back(name);
        }
        used_ += length + 1;
        ++reach_.whole;
        return true;
    }
    ended_ = true;
    reach_.end = TListEnd::Full;
    // A room of 1 would hold a zero byte and no character.
    if (room > 1) {
        const std::string_view cut = CutToBuffer(name, room - 1, encoding_);
        if (!cut.empty()) {
            if (keepNames_) {
                names_.emplace_back(cut);
            }
            reach_.lastCut = true;
        }
    }
    return false;
}

} // namespace flagmill
