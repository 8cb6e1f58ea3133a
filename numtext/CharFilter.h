#pragma once
// The character filter: decides for one typed character whether the field
// takes it, rewrites itself instead, or refuses it.

#include <cstdint>

#include "numtext/CharCodes.h"
#include "numtext/EditBuffer.h"
#include "numtext/FieldState.h"
#include "numtext/InputSettings.h"

namespace flagmill {

// A pasted character never performs an editing command: Ctrl+C, Backspace,
// Ctrl+V and Ctrl+X inside pasted text are refused, so a paste cannot copy,
// cut, delete or start another paste.
enum class TCharOrigin : std::uint8_t { Typed, Pasted };

enum class TCharVerdict : std::uint8_t {
    Refused,   // beep; the edit base never sees the character
    Rewritten, // the filter replaced text and selection itself; no beep
    PassedOn,  // the edit base does its ordinary work with character
};

struct TFilterVerdict {
    TCharVerdict verdict;
    char32_t character; // as passed on: "a" to "f" become upper case in a hex field
};

// Enter and Escape are refused before the key-press handler is raised.
constexpr bool IsRefusedBeforeKeyPress(char32_t c) noexcept {
    return c == charcode::kEnter || c == charcode::kEscape;
}

// The steps after the key-press handler. A rewrite changes the field in
// place; other verdicts leave it as it was, its selection brought inside the
// text.
TFilterVerdict FilterCharacter(TEditBuffer& field, const TInputSettings& settings, char32_t c,
                               TCharOrigin origin);
TFilterVerdict FilterCharacter(TFieldState& state, const TInputSettings& settings, char32_t c,
                               TCharOrigin origin);

} // namespace flagmill
