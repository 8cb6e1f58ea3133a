#pragma once
// The field's text and selection held one element per character, so that
// every position costs the same wherever it lies. The rules run on it; a
// paste keeps one from its first character to its last, together with what
// the decimal rule has already learnt about the text.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "numtext/FieldState.h"
#include "numtext/IntegerScan.h"

namespace flagmill {

class TEditBuffer final {
public:
    // Takes the selection as it is; the editing steps bring it inside the text.
    explicit TEditBuffer(const TFieldState& state);
    // Gives back the same bytes it was made from, wherever it was left alone,
    // also where they are not valid UTF-8.
    TFieldState State() const;

    std::int32_t Length() const noexcept { return static_cast<std::int32_t>(chars_.size()); }
    std::int32_t SelStart() const noexcept { return selStart_; }
    std::int32_t SelLength() const noexcept { return selLength_; }
    // One element per character. A character whose bytes would not come back
    // the same from its code point is an element above every code point.
    std::u32string_view Chars() const noexcept { return chars_; }

    // Brings a selection from outside back inside the text.
    void ClampSelection() noexcept {
        // Inline: every character of a paste asks, and the answer is nearly always yes.
        if (selStart_ < 0 || selStart_ > Length() || selLength_ < 0 ||
            selLength_ > Length() - selStart_) {
            Select(selStart_, selLength_);
        }
    }
    // length characters selected from start, both clamped to the text.
    void Select(std::int32_t start, std::int32_t length) noexcept;
    // Caret at position, nothing selected; a position past the end goes to the end.
    void PlaceCaret(std::int32_t position) noexcept { Select(position, 0); }
    void SelectAll() noexcept { Select(0, Length()); }
    // Replaces the whole text with elements of this buffer, keeping its
    // storage; the selection stays for Select to set.
    void Assign(std::u32string_view chars);
    // Lets a rule rewrite the whole text in place (rewrite(std::u32string&)),
    // keeping the buffer's storage; the selection stays for Select to set.
    template <typename Rewrite> void RewriteText(Rewrite rewrite) {
        rewrite(chars_);
        minuses_ = CountMinuses(chars_);
        Forget();
    }
    // c in front of the text, or the first character gone; the selection
    // moves with the text. Apart from Assign because what was learnt about
    // the text mostly still holds: a run of sign toggles costs little each.
    void InsertFront(char32_t c);
    void EraseFront();
    // How many "-" the text holds, which the decimal sign toggle asks at every "-".
    std::int32_t Minuses() const noexcept { return minuses_; }

    std::string SelectedText() const;
    // The selection goes; the caret stays where it began.
    void RemoveSelection();
    // The character replaces the selection, or is inserted at the caret; the caret follows it.
    void InsertAtCaret(char32_t c);
    // Backspace: the selection, or else the character before the caret.
    void DeleteBackward();
    // Delete: the selection, or else the character after the caret.
    void DeleteForward();

    // Whether the characters before the selection, then c, then at most
    // maxFollowing of those after the selection convert with ParseInt64. What
    // was learnt about the text around the selection is kept until it changes,
    // so that typing at the caret costs the same however long the text is.
    bool ConvertsWith(char32_t c, std::int32_t maxFollowing);

private:
    std::string Encode(std::u32string_view chars) const;
    std::u32string_view Following(std::int32_t maxChars) const noexcept;
    void Forget() noexcept;
    void ForgetBefore() noexcept;
    void ForgetFollowing() noexcept;
    std::int32_t CountMinuses(std::u32string_view chars) const noexcept;
    std::array<std::uint8_t, 10>& Answers() noexcept {
        return digitAnswers_[before_->Negative() ? 1 : 0];
    }

    std::u32string chars_;
    std::vector<std::string> odd_; // the bytes of the elements above every code point
    std::int32_t selStart_ = 0;
    std::int32_t selLength_ = 0;
    std::int32_t minuses_ = 0;

    // The scan of the characters before the selection, and of those after it.
    std::optional<TIntegerScan> before_;
    std::optional<TIntegerScan::TRun> following_;
    std::int32_t followingLimit_ = 0;
    // ConvertsWith's answers for the ten digits while both scans hold, but
    // for the sign in front: a paste of refused digits, or of signs and
    // refused digits, asks the same again and again. By sign, then digit; 0
    // unknown, 1 no, 2 yes.
    std::array<std::array<std::uint8_t, 10>, 2> digitAnswers_{};
};

} // namespace flagmill
