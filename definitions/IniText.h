#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace flagmill {

// What a definitions file's bytes were written in. Files from the platform
// the format comes from are in its 8-bit code page; editors here write UTF-8.
enum class TIniEncoding : std::uint8_t {
    Utf8,        // the bytes were valid UTF-8 (after an optional byte-order mark)
    Windows1252, // anything else; every byte is one character
};

// Well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsUtf8(std::string_view bytes);

// Turns a file's bytes into the UTF-8 text the rest of the program works on,
// in place: a UTF-8 byte-order mark at the start is dropped in either case,
// text that is then valid UTF-8 stays as it is, and anything else is taken as
// Windows-1252 and converted (its five unassigned bytes become the control
// characters of the same number, so every byte gives a character).
TIniEncoding DecodeIniText(std::string& bytes);

// Whether DecodeIniText would turn bytes into exactly text with encoding,
// found without building the converted copy.
bool DecodesTo(std::string_view bytes, std::string_view text, TIniEncoding encoding);

} // namespace flagmill
