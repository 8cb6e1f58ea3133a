// A paste gives what typing each pasted character in turn gives: the same
// text, selection and beeps, for any field settings, field text and
// selection, and any clipboard text. The paste keeps one edit buffer from the
// first character to the last; typing starts afresh at every character.
//
// Input: byte 0 the base and read-only flag, bytes 1 and 2 the binary and hex
// lengths, byte 3 the field text's length, byte 4 and 5 the selection; then
// the field text (each byte picks a character the rules care about) and the
// rest is the pasted text, as is.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "numtext/EditBase.h"
#include "numtext/PasteRule.h"
#include "numtext/TypedCharacter.h"
#include "numtext/Utf8Chars.h"

namespace {

using flagmill::TFieldState;
using flagmill::TInputSettings;

constexpr std::size_t kHeaderBytes = 6;
// Characters the field's rules treat apart, and one they refuse.
constexpr std::string_view kFieldAlphabet = "0123456789abcdefABCDEF$-+xX \xC3\xA9";

// The paste rule spelled out: the selection goes, then each character is typed.
std::uint64_t TypeOneByOne(TFieldState& state, const TInputSettings& settings,
                           std::string_view pasted) {
    if (!settings.readOnly) {
        flagmill::RemoveSelection(state);
    }
    std::uint64_t beeps = 0;
    for (std::size_t offset = 0; offset < pasted.size();) {
        const char32_t c = flagmill::DecodeChar(pasted, offset);
        beeps += flagmill::TypeCharacter(state, settings, c, flagmill::TCharOrigin::Pasted, {}).beep
                     ? 1
                     : 0;
    }
    return beeps;
}

std::string FieldText(std::string_view picks) {
    std::string text;
    for (const char pick : picks) {
        const std::size_t index = static_cast<unsigned char>(pick) % (kFieldAlphabet.size() - 1);
        // The last two bytes are one character.
        text += index == kFieldAlphabet.size() - 2 ? kFieldAlphabet.substr(index, 2)
                                                   : kFieldAlphabet.substr(index, 1);
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < kHeaderBytes) {
        return 0;
    }
    TInputSettings settings;
    settings.base = static_cast<flagmill::TBaseFormat>(data[0] % 3);
    settings.readOnly = (data[0] & 0x80U) != 0;
    // Around the usual 32 bits and 8 digits, zero and negative included.
    settings.binLength = static_cast<std::int32_t>(data[1] % 70) - 2;
    settings.hexLength = static_cast<std::int32_t>(data[2] % 22) - 2;
    const std::string_view rest(reinterpret_cast<const char*>(data) + kHeaderBytes,
                                size - kHeaderBytes);
    const std::size_t fieldBytes = std::min<std::size_t>(data[3], rest.size());

    TFieldState before;
    before.text = FieldText(rest.substr(0, fieldBytes));
    const std::int32_t length = flagmill::CharCount(before.text);
    before.selStart = data[4] % (length + 1);
    before.selLength = data[5] % (length - before.selStart + 1);
    const std::string_view pasted = rest.substr(fieldBytes);

    TFieldState typed = before;
    const std::uint64_t typedBeeps = TypeOneByOne(typed, settings, pasted);
    TFieldState pastedState = before;
    const std::uint64_t pastedBeeps = flagmill::PasteText(pastedState, settings, pasted, {});
    if (pastedState != typed || pastedBeeps != typedBeeps) {
        std::fprintf(stderr,
                     "paste gave \"%s\" [%d, %d] with %llu beeps, typing \"%s\" [%d, %d] "
                     "with %llu\n",
                     pastedState.text.c_str(), pastedState.selStart, pastedState.selLength,
                     static_cast<unsigned long long>(pastedBeeps), typed.text.c_str(),
                     typed.selStart, typed.selLength, static_cast<unsigned long long>(typedBeeps));
        std::abort();
    }
    return 0;
}
