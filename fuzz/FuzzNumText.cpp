// Every input parses without undefined behaviour, and whatever converts
// formats back to a text that reads as the same value.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "numtext/NumText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    using namespace flagmill;

    const std::int64_t a = ParseInt64Or(text, -1);
    const std::int64_t b = ParseInt64Or(text, 1);
    bool threw = false;
    std::int64_t parsed = 0;
    try {
        parsed = ParseInt64(text);
    } catch (const EConvertError&) {
        threw = true;
    }
    if (threw != (a != b)) {
        std::abort(); // the two entry points disagree on whether the text converts
    }
    if (!threw) {
        if (parsed != a || ParseInt64(FormatDecimal(parsed)) != parsed ||
            ParseInt64("$" + FormatHex(parsed, static_cast<std::int32_t>(size) - 4)) != parsed) {
            std::abort();
        }
    }

    const std::int64_t bin = BinTextToInt64(text);
    if (BinTextToInt64(Int64ToBinText(bin)) != bin ||
        BinTextToInt64(Word32ToBinText(bin)) != (bin & 0xFFFFFFFF)) {
        std::abort();
    }
    return 0;
}
