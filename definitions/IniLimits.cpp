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
    while (start > 0 && limit - start < kMaxContinuationBytes && IsContinuation(text[start])) {
        --start;
    }
    if (start < limit && IsLeadOfSequence(text[start])) {
        return text.substr(0, start);
    }
    return text.substr(0, limit);
}

bool TNameListBuilder::Add(std::string_view name) {
    if (ended_ || name.empty()) {
        ended_ = true;
        return false;
    }
    // The list's last byte is reserved for its end mark.
    const std::size_t room = kIniNameListBytes - 1 - used_;
    if (name.size() + 1 <= room) {
        names_.emplace_back(name);
        used_ += name.size() + 1;
        return true;
    }
    ended_ = true;
    if (room > 1) {
        const std::string_view cut = CutAtBoundary(name, room - 1);
        if (!cut.empty()) {
            names_.emplace_back(cut);
        }
    }
    return false;
}

} // namespace flagmill
