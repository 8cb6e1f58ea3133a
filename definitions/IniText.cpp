#include "definitions/IniText.h"

#include <array>
#include <cstring>

namespace flagmill {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Code points of the bytes 0x80 to 0x9F; 0xA0 to 0xFF are their own code
// points. The unassigned 0x81, 0x8D, 0x8F, 0x90 and 0x9D keep their number.
constexpr std::array<char16_t, 32> kWindows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The UTF-8 form of one byte from 0x80 up, as Windows-1252 reads it.
struct TEncodedByte final {
    std::array<char, 3> bytes{};
    std::uint8_t length = 0;
};

constexpr TEncodedByte EncodeHighByte(unsigned char byte) {
    const char32_t code = byte < 0xA0 ? kWindows1252High[byte - 0x80U] : char32_t{byte};
    TEncodedByte encoded;
    if (code < 0x800) {
        encoded.bytes[0] = static_cast<char>(0xC0 | (code >> 6));
        encoded.bytes[1] = static_cast<char>(0x80 | (code & 0x3F));
        encoded.length = 2;
    } else {
        encoded.bytes[0] = static_cast<char>(0xE0 | (code >> 12));
        encoded.bytes[1] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        encoded.bytes[2] = static_cast<char>(0x80 | (code & 0x3F));
        encoded.length = 3;
    }
    return encoded;
}

// Worked out once rather than for every byte of every file read.
constexpr std::array<TEncodedByte, 128> MakeEncodedHighBytes() {
    std::array<TEncodedByte, 128> table{};
    for (unsigned byte = 0x80; byte <= 0xFF; ++byte) {
        table[byte - 0x80] = EncodeHighByte(static_cast<unsigned char>(byte));
    }
    return table;
}

constexpr std::array<TEncodedByte, 128> kEncodedHighBytes = MakeEncodedHighBytes();

bool StartsWithByteOrderMark(std::string_view bytes) {
    return bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark;
}

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0U) == 0x80U;
}

// Eight bytes at a time while they are all ASCII, which most files are.
std::size_t AsciiPrefix(const unsigned char* data, std::size_t size) {
    constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
    std::size_t pos = 0;
    while (pos + sizeof(std::uint64_t) <= size) {
        std::uint64_t word = 0;
        std::memcpy(&word, data + pos, sizeof word);
        if ((word & kHighBits) != 0) {
            break;
        }
        pos += sizeof word;
    }
    while (pos < size && data[pos] < 0x80) {
        ++pos;
    }
    return pos;
}

// Walks bytes read as Windows-1252 as runs of ASCII, which stay as they are,
// and single higher bytes, so that callers copy or compare a run at once.
// Stops, returning false, when a visitor does.
template <typename AsciiRun, typename HighByte>
bool ForEachWindows1252Piece(std::string_view bytes, AsciiRun asciiRun, HighByte highByte) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t size = bytes.size();
    std::size_t pos = 0;
    while (pos < size) {
        const std::size_t ascii = AsciiPrefix(data + pos, size - pos);
        if (ascii != 0 && !asciiRun(std::string_view(bytes.data() + pos, ascii))) {
            return false;
        }
        pos += ascii;
        // Text in an 8-bit code page often holds runs of accented letters.
        for (; pos < size && data[pos] >= 0x80; ++pos) {
            if (!highByte(kEncodedHighBytes[data[pos] - 0x80U])) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

bool IsUtf8(std::string_view bytes) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t size = bytes.size();
    std::size_t pos = 0;
    while (pos < size) {
        pos += AsciiPrefix(data + pos, size - pos);
        if (pos == size) {
            break;
        }
        const unsigned char lead = data[pos];
        std::size_t length = 0;
        // The second byte's range rules out overlong forms, surrogates and
        // code points above U+10FFFF.
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            return false;
        }
        if (size - pos < length || data[pos + 1] < low || data[pos + 1] > high) {
            return false;
        }
        for (std::size_t i = 2; i < length; ++i) {
            if (!IsContinuation(data[pos + i])) {
                return false;
            }
        }
        pos += length;
    }
    return true;
}

TIniEncoding DecodeIniText(std::string& bytes) {
    if (StartsWithByteOrderMark(bytes)) {
        bytes.erase(0, kByteOrderMark.size());
    }
    if (IsUtf8(bytes)) {
        return TIniEncoding::Utf8;
    }
    // Sized exactly first, so that a file near the read cap is not copied twice.
    std::size_t length = 0;
    ForEachWindows1252Piece(
        bytes,
        [&](std::string_view ascii) {
            length += ascii.size();
            return true;
        },
        [&](const TEncodedByte& encoded) {
            length += encoded.length;
            return true;
        });
    std::string text(length, '\0');
    char* out = text.data();
    ForEachWindows1252Piece(
        bytes,
        [&](std::string_view ascii) {
            std::memcpy(out, ascii.data(), ascii.size());
            out += ascii.size();
            return true;
        },
        [&](const TEncodedByte& encoded) {
            // Every encoded byte takes two or three.
            out[0] = encoded.bytes[0];
            out[1] = encoded.bytes[1];
            if (encoded.length == 3) {
                out[2] = encoded.bytes[2];
            }
            out += encoded.length;
            return true;
        });
    bytes = std::move(text);
    return TIniEncoding::Windows1252;
}

bool DecodesTo(std::string_view bytes, std::string_view text, TIniEncoding encoding) {
    if (StartsWithByteOrderMark(bytes)) {
        bytes.remove_prefix(kByteOrderMark.size());
    }
    if (encoding == TIniEncoding::Utf8) {
        // The text is valid UTF-8, so equal bytes are too.
        return bytes == text;
    }
    // A run of ASCII is compared at once; the comparison hooks of sanitizers
    // and fuzzers make one call per byte cost dearly.
    std::size_t pos = 0;
    const bool same = ForEachWindows1252Piece(
        bytes,
        [&](std::string_view ascii) {
            if (text.size() - pos < ascii.size() ||
                std::memcmp(text.data() + pos, ascii.data(), ascii.size()) != 0) {
                return false;
            }
            pos += ascii.size();
            return true;
        },
        [&](const TEncodedByte& encoded) {
            if (text.size() - pos < encoded.length || text[pos] != encoded.bytes[0] ||
                text[pos + 1] != encoded.bytes[1] ||
                (encoded.length == 3 && text[pos + 2] != encoded.bytes[2])) {
                return false;
            }
            pos += encoded.length;
            return true;
        });
    return same && pos == text.size() && !IsUtf8(bytes);
}

} // namespace flagmill
