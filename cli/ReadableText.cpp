/*
 * Makes user text printable in one pass: DecodeChar steps through the UTF-8, printable characters
 * are copied as their bytes, and the others become one \xNN per byte.
 */
#include "cli/ReadableText.h"

#include "numtext/Utf8Chars.h"

namespace flagmill {

namespace {

constexpr char kHexDigits[] = "0123456789abcdef";
constexpr std::string_view kEllipsis = "…";

void AppendEscaped(std::string& text, unsigned char byte) {
    text += "\\x";
    text += kHexDigits[byte >> 4];
    text += kHexDigits[byte & 0xFU];
}

} // namespace

std::string ReadableText(std::string_view text) {
    std::string readable;
    std::size_t chars = 0;
    for (std::size_t offset = 0; offset < text.size(); ++chars) {
        // Tested only while text remains, so exactly 80 characters end without an ellipsis and an
        // 81st brings it.
        if (chars == kQuotedChars) {
            readable += kEllipsis;
            break;
        }
        const std::size_t start = offset;
        const char32_t c = DecodeChar(text, offset);
        const std::string_view bytes = text.substr(start, offset - start);
        // A genuine U+FFFD decodes to the same value as a broken sequence; its bytes EF BF BD tell
        // it apart.
        const bool invalid = c == kReplacementChar && bytes != "\xEF\xBF\xBD";
        if (invalid || c < 0x20U || c == 0x7FU) {
            for (const char byte : bytes) {
                AppendEscaped(readable, static_cast<unsigned char>(byte));
            }
        } else {
            readable += bytes;
        }
    }
    return readable;
}

std::string QuotedText(std::string_view text) {
    return "\"" + ReadableText(text) + "\"";
}

} // namespace flagmill
