// Which bytes count as UTF-8, and the letters every other file's bytes stand for.
#include "definitions/IniText.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <iconv.h>
#include <ostream>
#include <string>

namespace flagmill {
namespace {

using namespace std::string_literals;

struct Utf8Row {
    const char* name;
    // A std::string because a row may hold a NUL byte: the NulBytes row is three bytes long, and a
    // plain C string would end after the first.
    std::string bytes;
    bool valid;
};

void PrintTo(const Utf8Row& row, std::ostream* out) {
    *out << row.name;
}

class IsUtf8Test : public ::testing::TestWithParam<Utf8Row> {};

TEST_P(IsUtf8Test, TellsWellFormedUtf8) {
    EXPECT_EQ(IsUtf8(GetParam().bytes), GetParam().valid);
}

// Rows whose bad byte lies past the first eight test the word-at-a-time scan.
INSTANTIATE_TEST_SUITE_P(
    Bytes, IsUtf8Test,
    ::testing::Values(Utf8Row{"Empty", "", true}, Utf8Row{"Ascii", "[CodeBases]\nK=\n", true},
                      Utf8Row{"NulBytes", "a\0b"s, true},
                      Utf8Row{"TwoByteLetter", "Gr\xC3\xBCn", true},
                      Utf8Row{"ThreeByteEuro", "\xE2\x82\xAC", true},
                      Utf8Row{"FourByteCharacter", "\xF0\x9F\x98\x80", true},
                      Utf8Row{"HighestCodePoint", "\xF4\x8F\xBF\xBF", true},
                      Utf8Row{"LatinOneLetter", "Gr\xFCn", false},
                      Utf8Row{"LatinOneLetterAfterLongAsciiRun", "0123456789abcdefGr\xFCn", false},
                      Utf8Row{"SequenceCutByTheEnd", "abc\xE2\x82", false},
                      Utf8Row{"SequenceCutByAscii", "\xE2\x82x", false},
                      Utf8Row{"LoneContinuationByte", "a\x80", false},
                      Utf8Row{"OverlongTwoByteForm", "\xC0\xAF", false},
                      Utf8Row{"OverlongThreeByteForm", "\xE0\x80\xAF", false},
                      Utf8Row{"OverlongFourByteForm", "\xF0\x80\x80\xAF", false},
                      Utf8Row{"Surrogate", "\xED\xA0\x80", false},
                      Utf8Row{"AboveHighestCodePoint", "\xF4\x90\x80\x80", false},
                      Utf8Row{"LeadByteF5", "\xF5\x80\x80\x80", false},
                      Utf8Row{"ByteFF", "\xFF", false}),
    [](const ::testing::TestParamInfo<Utf8Row>& info) { return info.param.name; });

// The C library's own table of the code page, for the bytes it assigns.
std::string SystemWindows1252ToUtf8(unsigned char byte) {
    // iconv_open names the target first and the source second, and reports failure as -1 cast to
    // its handle type, not as null.
    iconv_t converter = ::iconv_open("UTF-8", "CP1252");
    EXPECT_NE(converter, reinterpret_cast<iconv_t>(-1));
    // iconv wants a pointer to non-const input and moves both pointers on as it converts, so the
    // byte is copied and inPtr and outPtr are kept apart from the arrays.
    char in[1] = {static_cast<char>(byte)};
    // Room to spare: a letter of this code page takes at most three bytes in UTF-8, as the euro
    // sign does with E2 82 AC.
    char out[8] = {};
    char* inPtr = in;
    char* outPtr = out;
    std::size_t inLeft = 1;
    std::size_t outLeft = sizeof out;
    const std::size_t result = ::iconv(converter, &inPtr, &inLeft, &outPtr, &outLeft);
    ::iconv_close(converter);
    // A byte the table does not assign makes iconv fail; the result is then empty.
    if (result == static_cast<std::size_t>(-1)) {
        return {};
    }
    // The output is not terminated by a NUL. Its length is how far iconv moved outPtr.
    return std::string(out, static_cast<std::size_t>(outPtr - out));
}

// DecodeIniText changes its argument in place, so the bytes are taken by value and the converted
// copy is returned, while the caller's row stays as it was.
std::string Decoded(std::string bytes, TIniEncoding expectedEncoding) {
    EXPECT_EQ(DecodeIniText(bytes), expectedEncoding);
    return bytes;
}

TEST(DecodeIniText, EveryByteOutsideAsciiStandsForItsWindows1252Letter) {
    // A single byte from 0x80 on is never UTF-8, so it is converted alone.
    constexpr std::array<unsigned char, 5> kUnassigned = {0x81, 0x8D, 0x8F, 0x90, 0x9D};
    // The counter is wider than a byte on purpose: an unsigned char is never above 0xFF, so the
    // loop would not end.
    for (unsigned byte = 0x80; byte <= 0xFF; ++byte) {
        const auto b = static_cast<unsigned char>(byte);
        const std::string decoded =
            Decoded(std::string(1, static_cast<char>(b)), TIniEncoding::Windows1252);
        const bool unassigned =
            std::find(kUnassigned.begin(), kUnassigned.end(), b) != kUnassigned.end();
        if (unassigned) {
            // The control character of the same number.
            const std::string control = {static_cast<char>(0xC2), static_cast<char>(b)};
            // Code points 80 to BF are written in UTF-8 as C2 followed by the byte of the same
            // number, so 0x81 gives C2 81. All five unassigned bytes lie in that range.
            EXPECT_EQ(decoded, control) << "byte " << byte;
        } else {
            EXPECT_EQ(decoded, SystemWindows1252ToUtf8(b)) << "byte " << byte;
        }
    }
}

struct DecodeRow {
    const char* name;
    std::string bytes;
    // The UTF-8 text expected after decoding, without a byte order mark.
    std::string text;
    TIniEncoding encoding;
};

void PrintTo(const DecodeRow& row, std::ostream* out) {
    *out << row.name;
}

class DecodeIniTextTest : public ::testing::TestWithParam<DecodeRow> {};

TEST_P(DecodeIniTextTest, GivesTheTextAndTheEncoding) {
    EXPECT_EQ(Decoded(GetParam().bytes, GetParam().encoding), GetParam().text);
}

TEST_P(DecodeIniTextTest, DecodesToAgreesWithoutConverting) {
    const DecodeRow& row = GetParam();
    EXPECT_TRUE(DecodesTo(row.bytes, row.text, row.encoding));
    // One letter too many at the end must be noticed, so a match of the whole file against the
    // start of the text is not enough.
    EXPECT_FALSE(DecodesTo(row.bytes, row.text + "x", row.encoding));
    // substr(1) throws on an empty string, and the row with only a byte order mark has an empty
    // text.
    if (!row.text.empty()) {
        EXPECT_FALSE(DecodesTo(row.bytes, row.text.substr(1), row.encoding));
    }
}

// The literals are split before "bertragung" because a hex escape takes in every hex digit that
// follows, and b and e are such digits. In the last row the lone FC is not UTF-8, so the valid
// pair C3 BC is converted byte by byte too, into C3 83 and C2 BC.
INSTANTIATE_TEST_SUITE_P(
    Files, DecodeIniTextTest,
    ::testing::Values(
        DecodeRow{"AsciiStaysAsItIs", "[S]\nk=v\n", "[S]\nk=v\n", TIniEncoding::Utf8},
        DecodeRow{"Utf8StaysAsItIs", "[\xC3\x9C]\n", "[\xC3\x9C]\n", TIniEncoding::Utf8},
        DecodeRow{"ByteOrderMarkIsDropped", "\xEF\xBB\xBF[S]", "[S]", TIniEncoding::Utf8},
        DecodeRow{"OnlyAByteOrderMark", "\xEF\xBB\xBF", "", TIniEncoding::Utf8},
        DecodeRow{"LatinOneLettersAreConverted",
                  "[\xDC"
                  "bertragung]\nBit1=Gr\xFCn\n",
                  "[\xC3\x9C"
                  "bertragung]\nBit1=Gr\xC3\xBCn\n",
                  TIniEncoding::Windows1252},
        DecodeRow{"Windows1252PunctuationIsConverted", "\x80\x85\x99",
                  "\xE2\x82\xAC\xE2\x80\xA6\xE2\x84\xA2", TIniEncoding::Windows1252},
        DecodeRow{"ByteOrderMarkIsDroppedBeforeEightBitText", "\xEF\xBB\xBF\xE9", "\xC3\xA9",
                  TIniEncoding::Windows1252},
        DecodeRow{"OneBadByteMakesTheWholeFileEightBit", "\xC3\xBC and \xFC",
                  "\xC3\x83\xC2\xBC and \xC3\xBC", TIniEncoding::Windows1252}),
    [](const ::testing::TestParamInfo<DecodeRow>& info) { return info.param.name; });

TEST(DecodesTo, TellsAUtf8FileFromAnEightBitOneWithTheSameLetters) {
    // "é" written both ways reads as the same text, counted differently.
    EXPECT_TRUE(DecodesTo("\xE9", "\xC3\xA9", TIniEncoding::Windows1252));
    // The bytes equal the text here, yet the answer is no: they are valid UTF-8, so the file would
    // not be decoded as Windows-1252.
    EXPECT_FALSE(DecodesTo("\xC3\xA9", "\xC3\xA9", TIniEncoding::Windows1252));
    EXPECT_FALSE(DecodesTo("\xE9", "\xC3\xA9", TIniEncoding::Utf8));
}

} // namespace
} // namespace flagmill
