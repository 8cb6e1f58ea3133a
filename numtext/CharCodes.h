#pragma once
// Character codes that the input rules treat on their own.

namespace flagmill::charcode {

inline constexpr char32_t kNull = 0;
inline constexpr char32_t kCtrlC = 3;
inline constexpr char32_t kBackspace = 8;
inline constexpr char32_t kEnter = 13;
inline constexpr char32_t kCtrlV = 22;
inline constexpr char32_t kCtrlX = 24;
inline constexpr char32_t kEscape = 27;
inline constexpr char32_t kFirstPrintable = 32;
inline constexpr char32_t kDelete = 127;

constexpr bool IsControl(char32_t c) noexcept {
    return c < kFirstPrintable || c == kDelete;
}

} // namespace flagmill::charcode
