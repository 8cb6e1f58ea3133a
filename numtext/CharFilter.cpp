#include "numtext/CharFilter.h"

#include <algorithm>
#include <string_view>

#include "numtext/CharCodes.h"
#include "numtext/EditBase.h"
#include "numtext/NumText.h"
#include "numtext/Utf8Chars.h"

namespace flagmill {

namespace {

// The would-be text keeps at most this many characters after the selection.
constexpr std::int32_t kMaxFollowingChars = 999;
// Leading zeros are welcome ("007"), but not without bound: every keystroke and
// pasted character costs in proportion to the text, and a pasted megabyte of
// zeros would otherwise freeze the field.
constexpr std::int64_t kMaxDecimalChars = 255;

// The text as it would be with c in place of the selection: the characters
// before the selection, c, then what follows the selection.
class TWouldBeText final {
public:
    explicit TWouldBeText(const TFieldState& state, char32_t c) : c_(c), selStart_(state.selStart) {
        const std::string_view text = state.text;
        const std::size_t prefixEnd = ByteOffsetOfChar(text, state.selStart);
        const std::size_t followStart =
            prefixEnd + ByteOffsetOfChar(text.substr(prefixEnd), state.selLength);
        const std::size_t followEnd =
            followStart + ByteOffsetOfChar(text.substr(followStart), kMaxFollowingChars);
        prefix_ = text.substr(0, prefixEnd);
        following_ = text.substr(followStart, followEnd - followStart);
    }

    std::int64_t Length() const { return std::int64_t{selStart_} + 1 + CharCount(following_); }

    std::string Text() const {
        std::string w(prefix_);
        AppendChar(w, c_);
        w += following_;
        return w;
    }

private:
    char32_t c_;
    std::int32_t selStart_;
    std::string_view prefix_;
    std::string_view following_;
};

constexpr bool IsDecimalDigit(char32_t c) noexcept {
    return c >= U'0' && c <= U'9';
}

constexpr bool IsUpperHexDigit(char32_t c) noexcept {
    return IsDecimalDigit(c) || (c >= U'A' && c <= U'F');
}

// ParseInt64Or with two defaults that no single value equals tells every
// failure apart from a text that converts to either default.
bool Converts(std::string_view text) noexcept {
    return !(ParseInt64Or(text, -1) == -1 && ParseInt64Or(text, 1) == 1);
}

TFilterVerdict Refuse(char32_t c) {
    return {TCharVerdict::Refused, c};
}

TFilterVerdict PassOn(char32_t c) {
    return {TCharVerdict::PassedOn, c};
}

TFilterVerdict Rewrite(TFieldState& state, std::string text, std::int32_t start,
                       std::int32_t length, char32_t c) {
    state.text = std::move(text);
    Select(state, start, length);
    return {TCharVerdict::Rewritten, c};
}

// "-" in a decimal field adds the sign, or takes it away, wherever the caret is.
TFilterVerdict ToggleSign(TFieldState& state, const TWouldBeText& wouldBe) {
    std::string unsigned_ = wouldBe.Text();
    unsigned_.erase(std::remove(unsigned_.begin(), unsigned_.end(), '-'), unsigned_.end());
    if (unsigned_.empty()) {
        unsigned_ = "0";
    }
    const std::int32_t s = state.selStart;
    const bool hasSign = state.text.find('-') != std::string::npos;
    if (hasSign && unsigned_ != "0") {
        return Rewrite(state, std::move(unsigned_), std::max(s - 1, 0), 0, U'-');
    }
    state.text = "-" + unsigned_;
    PlaceCaret(state, s + 1);
    if (state.text == "-0") {
        // Selects the "0" when the caret stands before it, nothing at the end.
        Select(state, state.selStart, 1);
    }
    return {TCharVerdict::Rewritten, U'-'};
}

TFilterVerdict FilterHex(TFieldState& state, const TInputSettings& settings, char32_t c,
                         const TWouldBeText& wouldBe) {
    if (c >= U'a' && c <= U'f') {
        c = c - U'a' + U'A';
    }
    if (c == U'$') {
        return Rewrite(state, "$0", 1, 1, c);
    }
    // The limit counts every character, the "$" included; a text that lost its
    // "$" gets it back at the next key release.
    if (IsUpperHexDigit(c) && wouldBe.Length() <= std::int64_t{settings.hexLength} + 1) {
        return PassOn(c);
    }
    return Refuse(c);
}

TFilterVerdict FilterBinary(const TInputSettings& settings, char32_t c,
                            const TWouldBeText& wouldBe) {
    if ((c == U'0' || c == U'1') && wouldBe.Length() <= settings.binLength) {
        return PassOn(c);
    }
    return Refuse(c);
}

TFilterVerdict FilterDecimal(TFieldState& state, char32_t c, const TWouldBeText& wouldBe) {
    if (c == U'-') {
        return ToggleSign(state, wouldBe);
    }
    if (IsDecimalDigit(c) && wouldBe.Length() <= kMaxDecimalChars && Converts(wouldBe.Text())) {
        return PassOn(c);
    }
    return Refuse(c);
}

} // namespace

bool IsRefusedBeforeKeyPress(char32_t c) noexcept {
    return c == charcode::kEnter || c == charcode::kEscape;
}

TFilterVerdict FilterCharacter(TFieldState& state, const TInputSettings& settings, char32_t c,
                               TCharOrigin origin) {
    const bool typed = origin == TCharOrigin::Typed;
    if (c == charcode::kCtrlC) {
        return typed ? PassOn(c) : Refuse(c);
    }
    if (settings.readOnly) {
        return Refuse(c);
    }
    ClampSelection(state);
    const TWouldBeText wouldBe(state, c);
    if (c == charcode::kBackspace || c == charcode::kCtrlV || c == charcode::kCtrlX) {
        return typed ? PassOn(c) : Refuse(c);
    }
    switch (settings.base) {
    case TBaseFormat::Binary:
        return FilterBinary(settings, c, wouldBe);
    case TBaseFormat::Number:
        return FilterDecimal(state, c, wouldBe);
    case TBaseFormat::HexaDecimal:
        break;
    }
    return FilterHex(state, settings, c, wouldBe);
}

} // namespace flagmill
