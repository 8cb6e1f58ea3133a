/*
 * Recognises an integer as a small state machine: blanks, an optional sign, then decimal digits or
 * a hex prefix with its digits. Characters go in singly, or as a run summed up beforehand, which
 * FeedRun joins to the digits already read by arithmetic alone. Failure is final for further
 * feeding, and Converts can be asked at any point without changing the scan. The decimal range is
 * judged there, while feeding just limits the number of digits so that the magnitude cannot wrap.
 */
#include "numtext/IntegerScan.h"

#include <limits>

namespace flagmill {

namespace {

constexpr std::int32_t kMaxHexDigits = 16;
constexpr std::uint64_t kMaxPositive = std::numeric_limits<std::int64_t>::max();

constexpr int DecimalDigitValue(char32_t c) noexcept {
    return c >= U'0' && c <= U'9' ? static_cast<int>(c - U'0') : -1;
}

constexpr int HexDigitValue(char32_t c) noexcept {
    if (c >= U'0' && c <= U'9') {
        return static_cast<int>(c - U'0');
    }
    if (c >= U'A' && c <= U'F') {
        return static_cast<int>(c - U'A') + 10;
    }
    if (c >= U'a' && c <= U'f') {
        return static_cast<int>(c - U'a') + 10;
    }
    return -1;
}

// A text that begins so is read the same after a sign as without one.
constexpr bool StartsNumber(std::u32string_view text) noexcept {
    return !text.empty() && (text.front() == U'$' || DecimalDigitValue(text.front()) >= 0);
}

// FeedRun calls this with at most 18, since a significant digit is already there and the total is
// at most 19, so the power fits.
constexpr std::uint64_t PowerOfTen(std::int32_t exponent) noexcept {
    std::uint64_t power = 1;
    for (std::int32_t i = 0; i < exponent; ++i) {
        power *= 10;
    }
    return power;
}

} // namespace

// For "0045" this gives length 4, two leading zeros and the value 45; for "12AB" the run is hex
// but not decimal and the value is 0.
TIntegerScan::TRun TIntegerScan::TRun::Of(std::u32string_view chars) noexcept {
    TRun run;
    run.length = static_cast<std::int32_t>(chars.size());
    while (run.leadingZeros < run.length && chars[run.leadingZeros] == U'0') {
        ++run.leadingZeros;
    }
    // More than 19 significant digits could wrap the value, so none is built; FeedRun refuses such
    // a decimal run by its length.
    const bool fits = run.length - run.leadingZeros <= kMaxDecimalDigits;
    std::size_t i = static_cast<std::size_t>(run.leadingZeros);
    for (; i < chars.size() && DecimalDigitValue(chars[i]) >= 0; ++i) {
        if (fits) {
            run.value = run.value * 10 + static_cast<std::uint64_t>(DecimalDigitValue(chars[i]));
        }
    }
    run.decimal = i == chars.size();
    // Goes on from where the decimal digits stopped, since those are hex digits as well.
    while (i < chars.size() && HexDigitValue(chars[i]) >= 0) {
        ++i;
    }
    run.hex = i == chars.size();
    if (!run.decimal) {
        run.value = 0;
    }
    return run;
}

void TIntegerScan::StartNumber(char32_t c) noexcept {
    if (c == U'$') {
        phase_ = TPhase::Hex;
    } else if (c == U'0') {
        phase_ = TPhase::Zero;
    } else if (DecimalDigitValue(c) > 0) {
        phase_ = TPhase::Decimal;
        FeedDecimal(c);
    } else {
        phase_ = TPhase::Failed;
    }
}

void TIntegerScan::FeedHex(char32_t c) noexcept {
    const int digit = HexDigitValue(c);
    if (digit < 0) {
        phase_ = TPhase::Failed;
        return;
    }
    hexDigit_ = true;
    // Leading zeros are not counted, so "$" followed by twenty zeros and a 1 still stands; the
    // seventeenth counted digit fails.
    if ((significant_ > 0 || digit > 0) && ++significant_ > kMaxHexDigits) {
        phase_ = TPhase::Failed;
    }
}

void TIntegerScan::FeedOther(char32_t c) noexcept {
    switch (phase_) {
    case TPhase::Blanks:
        if (c == U' ') {
            return;
        }
        if (c == U'+' || c == U'-') {
            negative_ = c == U'-';
            phase_ = TPhase::Sign;
            return;
        }
        StartNumber(c);
        return;
    // Blanks are no longer skipped here: "- 5" fails at the blank.
    case TPhase::Sign:
        StartNumber(c);
        return;
    case TPhase::Zero:
        if (c == U'x' || c == U'X') {
            phase_ = TPhase::Hex;
            return;
        }
        // The "0" was a leading zero of a decimal number.
        phase_ = TPhase::Decimal;
        FeedDecimal(c);
        return;
    case TPhase::Decimal:
        FeedDecimal(c);
        return;
    case TPhase::Hex:
        FeedHex(c);
        return;
    case TPhase::Failed:
        return;
    }
}

void TIntegerScan::Feed(std::u32string_view chars) noexcept {
    std::size_t i = 0;
    while (i < chars.size() && phase_ != TPhase::Decimal && phase_ != TPhase::Hex) {
        Feed(chars[i++]);
    }
    // Once the digits have begun, the rest is one run.
    if (i < chars.size()) {
        FeedRun(TRun::Of(chars.substr(i)));
    }
}

void TIntegerScan::Feed(std::u32string_view chars, const TRun& run) noexcept {
    // An empty run must not reach FeedRun, which would mark a bare "$" as having a hex digit.
    if (chars.empty()) {
        return;
    }
    if (phase_ == TPhase::Zero && chars.front() != U'x' && chars.front() != U'X') {
        // The "0" is a leading zero, whatever follows.
        phase_ = TPhase::Decimal;
    }
    if (phase_ == TPhase::Decimal || phase_ == TPhase::Hex) {
        FeedRun(run);
    } else {
        Feed(chars);
    }
}

void TIntegerScan::FeedRun(const TRun& run) noexcept {
    const bool decimal = phase_ == TPhase::Decimal;
    if (!(decimal ? run.decimal : run.hex)) {
        phase_ = TPhase::Failed;
        return;
    }
    // Once a non-zero digit has come, zeros in the run count too: "12" then "003" makes 5 digits
    // and 12 * 1000 + 3 = 12003.
    const std::int64_t significant = significant_ > 0 ? std::int64_t{significant_} + run.length
                                                      : std::int64_t{run.length} - run.leadingZeros;
    if (significant > (decimal ? kMaxDecimalDigits : kMaxHexDigits)) {
        phase_ = TPhase::Failed;
        return;
    }
    if (decimal) {
        // Both parts fit: the whole has at most 19 digits.
        magnitude_ = (significant_ > 0 ? magnitude_ * PowerOfTen(run.length) : 0) + run.value;
    } else {
        hexDigit_ = true;
    }
    significant_ = static_cast<std::int32_t>(significant);
}

bool TIntegerScan::PutFirst(char32_t c, std::u32string_view text) noexcept {
    if (c != U'+' && c != U'-') {
        return false;
    }
    if (text.empty()) {
        *this = TIntegerScan{};
        Feed(c);
        return true;
    }
    // With a blank or another sign next, the new sign would change more than negative_: "-5"
    // converts, "--5" does not.
    if (!StartsNumber(text)) {
        return false;
    }
    negative_ = c == U'-';
    return true;
}

bool TIntegerScan::TakeFirst(char32_t first, std::u32string_view text) noexcept {
    if (first != U'+' && first != U'-') {
        return false;
    }
    if (text.empty()) {
        *this = TIntegerScan{};
        return true;
    }
    if (!StartsNumber(text)) {
        return false;
    }
    negative_ = false;
    return true;
}

bool TIntegerScan::Converts() const noexcept {
    switch (phase_) {
    case TPhase::Zero:
        return true;
    case TPhase::Decimal:
        // A minus allows one more: 9223372036854775808 converts after "-" but not without it.
        return magnitude_ <= (negative_ ? kMaxPositive + 1 : kMaxPositive);
    case TPhase::Hex:
        // A prefix alone is not a number, and the sign plays no part in this answer.
        return hexDigit_;
    case TPhase::Blanks:
    case TPhase::Sign:
    case TPhase::Failed:
        break;
    }
    return false;
}

} // namespace flagmill
