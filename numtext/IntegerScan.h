#pragma once
// ParseInt64's integer syntax read one character at a time, so that a rule
// that asks again and again whether a growing text still converts pays for
// the new characters only, not for the whole text each time.

#include <cstdint>
#include <string_view>

namespace flagmill {

class TIntegerScan final {
public:
    // What feeding a fixed run of characters needs to know about it, gathered
    // once: the run can then be fed again and again in constant time.
    struct TRun {
        std::int32_t length = 0;
        std::int32_t leadingZeros = 0;
        bool decimal = true; // every character is "0" to "9"
        bool hex = true;     // every character is a hex digit of either case
        // The decimal value, when every character is a decimal digit and at
        // most 19 of them follow the leading zeros.
        std::uint64_t value = 0;

        static TRun Of(std::u32string_view chars) noexcept;
    };

    // Inline for the digits of a decimal number, which a paste feeds most.
    void Feed(char32_t c) noexcept {
        if (phase_ == TPhase::Decimal) {
            FeedDecimal(c);
        } else {
            FeedOther(c);
        }
    }
    void Feed(std::u32string_view chars) noexcept;
    // The same as Feed(chars), where run is TRun::Of(chars); constant time
    // once the digits have begun.
    void Feed(std::u32string_view chars, const TRun& run) noexcept;

    // Whether the characters fed so far convert with ParseInt64.
    bool Converts() const noexcept;
    // Whether a "-" came before the number.
    bool Negative() const noexcept { return negative_; }

    // Turns this scan of text into the scan of c followed by text, or (from
    // the scan of first followed by text) into the scan of text alone, told
    // from the text's first characters. False, and this scan unchanged,
    // where it cannot tell.
    bool PutFirst(char32_t c, std::u32string_view text) noexcept;
    bool TakeFirst(char32_t first, std::u32string_view text) noexcept;

private:
    enum class TPhase : std::uint8_t {
        Blanks,  // nothing but blanks so far
        Sign,    // a sign after them
        Zero,    // a "0" that may start "0x"
        Decimal, // decimal digits
        Hex,     // after "$", "0x" or "0X"
        Failed,  // the text can no longer convert
    };

    static constexpr std::int32_t kMaxDecimalDigits = 19; // always fit in 64 unsigned bits

    void FeedOther(char32_t c) noexcept;
    void StartNumber(char32_t c) noexcept;
    void FeedDecimal(char32_t c) noexcept {
        if (c < U'0' || c > U'9') {
            phase_ = TPhase::Failed;
            return;
        }
        const auto digit = static_cast<std::uint64_t>(c - U'0');
        if (significant_ > 0 || digit > 0) {
            if (++significant_ > kMaxDecimalDigits) {
                phase_ = TPhase::Failed;
                return;
            }
            magnitude_ = magnitude_ * 10 + digit;
        }
    }
    void FeedHex(char32_t c) noexcept;
    void FeedRun(const TRun& run) noexcept;

    TPhase phase_ = TPhase::Blanks;
    bool negative_ = false;
    bool hexDigit_ = false;        // a hex digit followed the prefix
    std::int32_t significant_ = 0; // digits from the first non-zero one on
    std::uint64_t magnitude_ = 0;  // decimal only
};

} // namespace flagmill
