#include "numtext/CharFilter.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "numtext/CharCodes.h"

namespace flagmill {

namespace {

// The would-be text keeps at most this many characters after the selection.
constexpr std::int32_t kMaxFollowingChars = 999;
// Leading zeros are welcome ("007"), but not without bound: a pasted megabyte
// of zeros would otherwise grow the text to a megabyte.
constexpr std::int64_t kMaxDecimalChars = 255;

// The would-be text W: the characters before the selection, c, then those
// after the selection, at most kMaxFollowingChars of them.
std::int64_t WouldBeLength(const TEditBuffer& field) {
    const std::int32_t following = field.Length() - field.SelStart() - field.SelLength();
    return std::int64_t{field.SelStart()} + 1 + std::min(following, kMaxFollowingChars);
}

std::u32string WouldBeText(const TEditBuffer& field, char32_t c) {
    const std::u32string_view chars = field.Chars();
    const auto start = static_cast<std::size_t>(field.SelStart());
    std::u32string w(chars.substr(0, start));
    w += c;
    w += chars.substr(start + static_cast<std::size_t>(field.SelLength()),
                      static_cast<std::size_t>(kMaxFollowingChars));
    return w;
}

constexpr bool IsDecimalDigit(char32_t c) noexcept {
    return c >= U'0' && c <= U'9';
}

constexpr bool IsUpperHexDigit(char32_t c) noexcept {
    return IsDecimalDigit(c) || (c >= U'A' && c <= U'F');
}

TFilterVerdict Refuse(char32_t c) {
    return {TCharVerdict::Refused, c};
}

TFilterVerdict PassOn(char32_t c) {
    return {TCharVerdict::PassedOn, c};
}

// "-" in a decimal field adds the sign, or takes it away, wherever the caret is.
TFilterVerdict ToggleSign(TEditBuffer& field) {
    std::u32string unsigned_ = WouldBeText(field, U'-');
    unsigned_.erase(std::remove(unsigned_.begin(), unsigned_.end(), U'-'), unsigned_.end());
    if (unsigned_.empty()) {
        unsigned_.push_back(U'0');
    }
    const std::int32_t s = field.SelStart();
    const bool hasSign = field.Chars().find(U'-') != std::u32string_view::npos;
    if (hasSign && unsigned_ != U"0") {
        field.Assign(std::move(unsigned_));
        field.PlaceCaret(std::max(s - 1, 0));
        return {TCharVerdict::Rewritten, U'-'};
    }
    unsigned_.insert(unsigned_.begin(), U'-');
    field.Assign(std::move(unsigned_));
    field.PlaceCaret(s + 1);
    if (field.Chars() == U"-0") {
        // Selects the "0" when the caret stands before it, nothing at the end.
        field.Select(field.SelStart(), 1);
    }
    return {TCharVerdict::Rewritten, U'-'};
}

TFilterVerdict FilterHex(TEditBuffer& field, const TInputSettings& settings, char32_t c) {
    if (c >= U'a' && c <= U'f') {
        c = c - U'a' + U'A';
    }
    if (c == U'$') {
        field.Assign(U"$0");
        field.Select(1, 1);
        return {TCharVerdict::Rewritten, c};
    }
    // The limit counts every character, the "$" included; a text that lost its
    // "$" gets it back at the next key release.
    if (IsUpperHexDigit(c) && WouldBeLength(field) <= std::int64_t{settings.hexLength} + 1) {
        return PassOn(c);
    }
    return Refuse(c);
}

TFilterVerdict FilterBinary(const TEditBuffer& field, const TInputSettings& settings, char32_t c) {
    if ((c == U'0' || c == U'1') && WouldBeLength(field) <= settings.binLength) {
        return PassOn(c);
    }
    return Refuse(c);
}

// A digit is taken while W converts (ParseInt64Or with the defaults -1 and 1
// would tell the same). The field answers that from what it has learnt about
// its text, so a long paste does not parse the whole text at every digit.
TFilterVerdict FilterDecimal(TEditBuffer& field, char32_t c) {
    if (c == U'-') {
        return ToggleSign(field);
    }
    if (IsDecimalDigit(c) && WouldBeLength(field) <= kMaxDecimalChars &&
        field.ConvertsWith(c, kMaxFollowingChars)) {
        return PassOn(c);
    }
    return Refuse(c);
}

} // namespace

bool IsRefusedBeforeKeyPress(char32_t c) noexcept {
    return c == charcode::kEnter || c == charcode::kEscape;
}

TFilterVerdict FilterCharacter(TEditBuffer& field, const TInputSettings& settings, char32_t c,
                               TCharOrigin origin) {
    const bool typed = origin == TCharOrigin::Typed;
    if (c == charcode::kCtrlC) {
        return typed ? PassOn(c) : Refuse(c);
    }
    if (settings.readOnly) {
        return Refuse(c);
    }
    field.ClampSelection();
    if (c == charcode::kBackspace || c == charcode::kCtrlV || c == charcode::kCtrlX) {
        return typed ? PassOn(c) : Refuse(c);
    }
    switch (settings.base) {
    case TBaseFormat::Binary:
        return FilterBinary(field, settings, c);
    case TBaseFormat::Number:
        return FilterDecimal(field, c);
    case TBaseFormat::HexaDecimal:
        break;
    }
    return FilterHex(field, settings, c);
}

TFilterVerdict FilterCharacter(TFieldState& state, const TInputSettings& settings, char32_t c,
                               TCharOrigin origin) {
    TEditBuffer field(state);
    const TFilterVerdict verdict = FilterCharacter(field, settings, c, origin);
    state = field.State();
    return verdict;
}

} // namespace flagmill
