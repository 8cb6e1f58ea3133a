// Any text as an SVD file: the reader never crashes, hangs or grows without
// bound, and every register it gives round-trips its words through its
// expression; reading one peripheral alone gives the registers the whole
// file gives for it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "definitions/FlagWord.h"
#include "definitions/SvdDevice.h"

namespace {

using flagmill::TFlagWord;
using flagmill::TSvdDevice;

// Enough registers to meet every shape a small input makes, few enough to
// keep a run short when dim multiplies them.
constexpr std::size_t kRegistersChecked = 64;

void RequireRoundTrip(const TFlagWord& word, std::uint64_t value) {
    const int width = word.Width();
    if (width < 64) {
        value &= (std::uint64_t{1} << width) - 1;
    }
    const auto reading = word.Read(word.Format(value));
    if (!reading.Understood() || reading.word != value) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const TSvdDevice device = TSvdDevice::Read(text);
    std::size_t checked = 0;
    for (const flagmill::TSvdPeripheral& peripheral : device.Peripherals()) {
        for (const flagmill::TSvdRegister& reg : peripheral.registers) {
            if (checked++ == kRegistersChecked) {
                return 0;
            }
            const flagmill::TFlagGroup group = flagmill::SvdRegisterGroup(reg);
            const TFlagWord word(group);
            RequireRoundTrip(word, 0);
            RequireRoundTrip(word, ~std::uint64_t{0});
            RequireRoundTrip(word, reg.resetValue);
            for (const flagmill::TFlagField& field : group.fields) {
                RequireRoundTrip(word, field.mask);
                for (const flagmill::TFieldValue& value : field.values) {
                    RequireRoundTrip(word, value.value);
                    RequireRoundTrip(word, value.value | value.dontCare);
                    RequireRoundTrip(word, value.value | ~field.mask);
                }
            }
            if (!device.RegisterAt(reg.address)) {
                std::abort();
            }
        }
        const TSvdDevice one = TSvdDevice::ReadPeripheral(text, peripheral.name);
        const flagmill::TSvdPeripheral* same = one.FindPeripheral(peripheral.name);
        // A later peripheral of the same name is not the one a lookup finds.
        if (same == nullptr || (device.FindPeripheral(peripheral.name) == &peripheral &&
                                same->registers.size() != peripheral.registers.size())) {
            std::abort();
        }
    }
    return 0;
}
