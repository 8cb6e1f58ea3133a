/*
 * Turns UTF-8 text into one element per character, edits it in that form and encodes it back.
 * Editing steps bring the selection inside the text, then change the text together with its count
 * of "-". ConvertsWith builds one scan of the text before the selection and one of the text after
 * it, and joins them around a candidate character. A step that changes either side has to update
 * or drop that side's scan, or later answers would describe the old text.
 */
#include "numtext/EditBuffer.h"

#include <algorithm>

#include "numtext/Utf8Chars.h"

namespace flagmill {

namespace {

// Above every value DecodeChar returns: the elements that stand for odd bytes.
constexpr char32_t kOddChar = 0x200000;

} // namespace

TEditBuffer::TEditBuffer(const TFieldState& state)
    : selStart_(state.selStart), selLength_(state.selLength) {
    const std::string_view text = state.text;
    chars_.reserve(text.size());
    std::string encoded;
    for (std::size_t offset = 0; offset < text.size();) {
        const std::size_t begin = offset;
        const char32_t c = DecodeChar(text, offset);
        const std::string_view bytes = text.substr(begin, offset - begin);
        if (bytes.size() > 1 || c >= 0x80U) {
            // Invalid bytes, overlong forms and values beyond Unicode decode to
            // a character that encodes differently; they keep their bytes.
            encoded.clear();
            AppendChar(encoded, c);
            if (encoded != bytes) {
                // The element carries the index into odd_: the third odd sequence becomes
                // 0x200002, and Encode subtracts kOddChar to find its bytes again.
                chars_ += kOddChar + static_cast<char32_t>(odd_.size());
                odd_.emplace_back(bytes);
                continue;
            }
        }
        chars_ += c;
    }
    minuses_ = CountMinuses(chars_);
}

std::int32_t TEditBuffer::CountMinuses(std::u32string_view chars) const noexcept {
    std::int32_t count = 0;
    for (const char32_t c : chars) {
        count += c == U'-' ? 1 : 0;
    }
    return count;
}

std::string TEditBuffer::Encode(std::u32string_view chars) const {
    std::string text;
    text.reserve(chars.size());
    for (const char32_t c : chars) {
        if (c < 0x80U) {
            text += static_cast<char>(c);
        } else if (c >= kOddChar) {
            text += odd_[c - kOddChar];
        } else {
            AppendChar(text, c);
        }
    }
    return text;
}

TFieldState TEditBuffer::State() const {
    return {Encode(chars_), selStart_, selLength_};
}

void TEditBuffer::Forget() noexcept {
    before_.reset();
    following_.reset();
    digitAnswers_ = {};
}

// An answer rests on both scans, so dropping either one drops the answers too.
void TEditBuffer::ForgetBefore() noexcept {
    before_.reset();
    digitAnswers_ = {};
}

void TEditBuffer::ForgetFollowing() noexcept {
    following_.reset();
    digitAnswers_ = {};
}

void TEditBuffer::Select(std::int32_t start, std::int32_t length) noexcept {
    const std::int32_t oldStart = selStart_;
    // In 64 bits, because a selection from outside may add up to more than 32 bits hold.
    const std::int64_t oldEnd = std::int64_t{selStart_} + selLength_;
    selStart_ = std::clamp(start, 0, Length());
    // The start is clamped first, so the upper bound here is never negative. With 5 characters,
    // Select(3, 10) gives start 3 and length 2.
    selLength_ = std::clamp(length, 0, Length() - selStart_);
    // Each scan depends on one border of the selection and survives while that border stays.
    if (selStart_ != oldStart) {
        ForgetBefore();
    }
    if (selStart_ + selLength_ != oldEnd) {
        ForgetFollowing();
    }
}

void TEditBuffer::Assign(std::u32string_view chars) {
    chars_.assign(chars);
    minuses_ = CountMinuses(chars_);
    Forget();
}

void TEditBuffer::InsertFront(char32_t c) {
    ClampSelection();
    // By hand: the general insert costs more than moving a short text.
    chars_.push_back(c);
    std::copy_backward(chars_.begin(), chars_.end() - 1, chars_.end());
    chars_.front() = c;
    minuses_ += c == U'-' ? 1 : 0;
    // The characters before the selection gained c in front; those after it
    // stayed as they were.
    const std::u32string_view before = Chars().substr(1, static_cast<std::size_t>(selStart_));
    ++selStart_;
    if (!before_) {
        return;
    }
    // A sign in front of a number changes just the scan's sign; where PutFirst cannot tell, the
    // scan is rebuilt at the next ConvertsWith.
    if (!before_->PutFirst(c, before)) {
        ForgetBefore();
    } else if (before.empty()) {
        digitAnswers_ = {};
    }
    // Otherwise only the sign changed, and the answers for each sign hold.
}

void TEditBuffer::EraseFront() {
    ClampSelection();
    if (chars_.empty()) {
        return;
    }
    const char32_t first = chars_.front();
    std::copy(chars_.begin() + 1, chars_.end(), chars_.begin());
    chars_.pop_back();
    minuses_ -= first == U'-' ? 1 : 0;
    if (selStart_ == 0) {
        if (selLength_ > 0) {
            // The first selected character went, so the text on both sides of the selection is
            // unchanged.
            --selLength_;
        } else {
            // The erased character stood right after the caret, so the scan of what follows is out
            // of date.
            ForgetFollowing();
        }
        return;
    }
    // The characters before the selection lost their first one.
    --selStart_;
    if (!before_) {
        return;
    }
    const std::u32string_view before = Chars().substr(0, static_cast<std::size_t>(selStart_));
    if (!before_->TakeFirst(first, before)) {
        ForgetBefore();
    } else if (before.empty()) {
        digitAnswers_ = {};
    }
    // Otherwise only the sign changed, and the answers for each sign hold.
}

std::string TEditBuffer::SelectedText() const {
    const std::int32_t start = std::clamp(selStart_, 0, Length());
    const std::int32_t length = std::clamp(selLength_, 0, Length() - start);
    return Encode(
        Chars().substr(static_cast<std::size_t>(start), static_cast<std::size_t>(length)));
}

void TEditBuffer::RemoveSelection() {
    ClampSelection();
    // What lies before and after the selection stays as it was.
    minuses_ -= CountMinuses(
        Chars().substr(static_cast<std::size_t>(selStart_), static_cast<std::size_t>(selLength_)));
    chars_.erase(static_cast<std::size_t>(selStart_), static_cast<std::size_t>(selLength_));
    selLength_ = 0;
}

void TEditBuffer::InsertAtCaret(char32_t c) {
    ClampSelection();
    const auto start = static_cast<std::size_t>(selStart_);
    minuses_ += c == U'-' ? 1 : 0;
    if (selLength_ > 0) {
        // c takes the first selected place, the rest of the selection goes.
        const auto length = static_cast<std::size_t>(selLength_);
        // Counted before the overwrite: replacing "-5" with "-" adds one and takes one away.
        minuses_ -= CountMinuses(Chars().substr(start, length));
        chars_[start] = c;
        if (length > 1) {
            chars_.erase(start + 1, length - 1);
        }
    } else if (start == chars_.size()) {
        // Most pasted characters go in at the end.
        chars_.push_back(c);
    } else {
        chars_.insert(chars_.begin() + selStart_, c);
    }
    if (before_) {
        // The scan grows by c instead of starting over, while the text after the selection, and so
        // its scan, stays the same.
        before_->Feed(c);
        digitAnswers_ = {};
    }
    ++selStart_;
    selLength_ = 0;
}

void TEditBuffer::DeleteBackward() {
    ClampSelection();
    if (selLength_ == 0 && selStart_ > 0) {
        // Selecting the one character moves the start but not the end, so the scan of the
        // following text survives.
        Select(selStart_ - 1, 1);
    }
    RemoveSelection();
}

void TEditBuffer::DeleteForward() {
    ClampSelection();
    if (selLength_ == 0) {
        // At the end of the text Select clamps the length to 0 and nothing is removed.
        Select(selStart_, 1);
    }
    RemoveSelection();
}

std::u32string_view TEditBuffer::Following(std::int32_t maxChars) const noexcept {
    const std::int32_t end = selStart_ + selLength_;
    // A negative limit counts as 0, which keeps the bounds of the clamp in order.
    const std::int32_t count = std::clamp(Length() - end, 0, std::max(maxChars, 0));
    return Chars().substr(static_cast<std::size_t>(end), static_cast<std::size_t>(count));
}

bool TEditBuffer::ConvertsWith(char32_t c, std::int32_t maxFollowing) {
    ClampSelection();
    const bool digit = c >= U'0' && c <= U'9';
    // before_ is tested ahead of Answers(), which reads the sign from it.
    if (digit && before_ && following_ && followingLimit_ == maxFollowing &&
        Answers()[c - U'0'] != 0) {
        return Answers()[c - U'0'] == 2;
    }
    if (!before_) {
        before_.emplace();
        before_->Feed(Chars().substr(0, static_cast<std::size_t>(selStart_)));
        digitAnswers_ = {};
    }
    const std::u32string_view following = Following(maxFollowing);
    if (!following_ || followingLimit_ != maxFollowing) {
        following_ = TIntegerScan::TRun::Of(following);
        followingLimit_ = maxFollowing;
        digitAnswers_ = {};
    }
    // A copy takes c and the rest, so before_ keeps describing only the text before the selection.
    // With "12" before, "3" typed and "45" after, the copy's value goes 12, 123, 12345.
    TIntegerScan scan = *before_;
    scan.Feed(c);
    scan.Feed(following, *following_);
    const bool converts = scan.Converts();
    if (digit) {
        Answers()[c - U'0'] = converts ? 2 : 1;
    }
    return converts;
}

} // namespace flagmill
