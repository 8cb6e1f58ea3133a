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

// The sign toggle when T is W without the "-": no selection, at most
// kMaxFollowingChars after the caret, and no "-" but one at the front. The
// sign then comes or goes at the front, and the caret moves with the text.
bool ToggleSignAtFront(TEditBuffer& field) {
    const std::int32_t s = field.SelStart();
    if (field.SelLength() != 0 || field.Length() - s > kMaxFollowingChars) {
        return false;
    }
    const std::u32string_view t = field.Chars();
    if (field.Minuses() == 0 && !t.empty()) {
        field.InsertFront(U'-');
        return true;
    }
    if (field.Minuses() == 1 && t.front() == U'-' && t.size() > 1 && t.substr(1) != U"0") {
        field.EraseFront();
        return true;
    }
    return false;
}

// "-" in a decimal field adds the sign, or takes it away, wherever the caret
// is. The text becomes W without any "-", with a sign in front unless T had
// one and W is more than "0".
TFilterVerdict ToggleSign(TEditBuffer& field) {
    if (!ToggleSignAtFront(field)) {
        const auto s = static_cast<std::size_t>(field.SelStart());
        const auto l = static_cast<std::size_t>(field.SelLength());
        const bool hasSign = field.Minuses() > 0;
        bool signed_ = false;
        // In place: a pasted run of signs toggles without allocating.
        field.RewriteText([&](std::u32string& w) {
            w.erase(s, l);
            if (w.size() - s > static_cast<std::size_t>(kMaxFollowingChars)) {
                w.resize(s + static_cast<std::size_t>(kMaxFollowingChars));
            }
            w.erase(std::remove(w.begin(), w.end(), U'-'), w.end());
            if (w.empty()) {
                w.push_back(U'0');
            }
            signed_ = !hasSign || w == U"0";
            if (signed_) {
                w.insert(w.begin(), U'-');
            }
        });
        const auto start = static_cast<std::int32_t>(s);
        field.PlaceCaret(signed_ ? start + 1 : std::max(start - 1, 0));
    }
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
