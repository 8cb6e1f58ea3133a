#include "numtext/QuotedInput.h"

namespace flagmill {

namespace {

constexpr std::string_view kEllipsis = "…";

bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0U) == 0x80U;
}

// A UTF-8 character has at most three bytes after its first.
constexpr int kMaxContinuationBytes = 3;

// Where the kept part of a longer text ends, or npos when text is kept whole.
// A byte that continues no character counts as one, so that bytes that are
// not UTF-8 are bounded too.
std::size_t CutOffset(std::string_view text) {
    std::size_t chars = 0;
    std::size_t cut = std::string_view::npos;
    int continuing = -1; // continuation bytes since a character's first byte; -1: none began
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsContinuationByte(text[i]) && continuing >= 0 && continuing < kMaxContinuationBytes) {
            ++continuing;
            continue;
        }
        continuing = IsContinuationByte(text[i]) ? -1 : 0;
        if (chars == kQuotedInputChars - 1) {
            cut = i;
        }
        if (++chars > kQuotedInputChars) {
            return cut;
        }
    }
    return std::string_view::npos;
}

} // namespace

std::string KeptInput(std::string_view text) {
    const std::size_t cut = CutOffset(text);
    if (cut == std::string_view::npos) {
        return std::string(text);
    }
    return std::string(text.substr(0, cut)).append(kEllipsis);
}

std::string QuotedInput(std::string_view text) {
    return "\"" + KeptInput(text) + "\"";
}

bool IsKeptWhole(std::string_view text) {
    return CutOffset(text) == std::string_view::npos;
}

} // namespace flagmill
