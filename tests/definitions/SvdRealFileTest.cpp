// The vendors' SVD files beside the checkout, read as a user's files: every
// register of every file round-trips every single-bit word, every word of
// each field value, and random words. Skipped where the files are absent.
#include <gtest/gtest.h>
#include <iostream>
#include <random>
#include <string>

#include "definitions/FlagWord.h"
#include "definitions/SvdDevice.h"
#include "definitions/SvdElement.h"
#include "tests/definitions/SvdFiles.h"

namespace flagmill {
namespace {

class SvdRealFile : public ::testing::TestWithParam<std::string> {};

// Compares the text Format writes with what Read makes of it: a reading that is not understood
// fails even if its word is right. Each failure is counted, but only the first ten are reported,
// so one fault shared by many registers does not flood the log. The caller must therefore check
// the count at the end.
void ExpectRoundTrip(const TFlagWord& word, std::uint64_t value, const std::string& where,
                     int& failures) {
    const std::string text = word.Format(value);
    const TExpressionReading reading = word.Read(text);
    if ((!reading.Understood() || reading.word != value) && ++failures <= 10) {
        ADD_FAILURE() << where << ": " << value << " wrote \"" << text << "\", read back "
                      << reading.word << " " << DescribeBadTerms(reading);
    }
}

TEST_P(SvdRealFile, round_trips_every_register_word) {
    const auto dir = RealSvdDir();
    // The test for an empty dir comes first, since *dir needs a value. The folder may also hold
    // only some of the files, so each parameter is skipped on its own.
    if (!dir || !std::filesystem::exists(*dir / GetParam())) {
        GTEST_SKIP() << "the vendors' SVD files (../shared/svd) are not beside this checkout";
    }
    const TSvdDevice device = TSvdDevice::Read(FileBytes(*dir / GetParam()));
    ASSERT_EQ(device.Fault(), "");
    // A fixed seed gives the same words on each run, so a failure can be repeated.
    std::mt19937_64 random(20240607);
    std::size_t registers = 0;
    std::size_t fields = 0;
    std::size_t values = 0;
    int failures = 0;
    for (const TSvdPeripheral& peripheral : device.Peripherals()) {
        for (const TSvdRegister& reg : peripheral.registers) {
            ++registers;
            const TFlagGroup group = SvdRegisterGroup(reg);
            const TFlagWord word(group);
            ASSERT_EQ(word.Width(), reg.width);
            const std::string where = peripheral.name + ":" + reg.name;
            // The largest word the register holds: width 8 gives (1 << 8) - 1 = 0xFF. Width 64 is
            // handled apart because shifting a 64-bit value by 64 is undefined.
            const std::uint64_t all =
                reg.width == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << reg.width) - 1;
            ExpectRoundTrip(word, 0, where, failures);
            // Masked, so that reset bits beyond the register's width are not tested as part of its
            // word.
            ExpectRoundTrip(word, reg.resetValue & all, where, failures);
            for (int bit = 0; bit < reg.width; ++bit) {
                ExpectRoundTrip(word, std::uint64_t{1} << bit, where, failures);
            }
            for (const TFlagField& field : group.fields) {
                ++fields;
                ExpectRoundTrip(word, field.mask, where, failures);
                for (const TFieldValue& value : field.values) {
                    ++values;
                    // Values are already in their field's bit position. With width 8, mask 0x0C
                    // and value 0x04, the words are 0x04 and 0x04 | 0xF3 = 0xF7: the same named
                    // value with all bits around it clear, then set.
                    ExpectRoundTrip(word, value.value, where, failures);
                    ExpectRoundTrip(word, value.value | (all & ~field.mask), where, failures);
                }
            }
            for (int i = 0; i < 16; ++i) {
                ExpectRoundTrip(word, random() & all, where, failures);
            }
        }
    }
    EXPECT_EQ(failures, 0);
    // Without this, a file that yielded no registers would pass with nothing checked.
    EXPECT_GT(registers, 0U);
    std::cout << GetParam() << ": " << device.Peripherals().size() << " peripherals, " << registers
              << " registers, " << fields << " fields, " << values << " named values, "
              << device.Problems().size() << " problems\n";
    // Problems are printed for the reader of the log and do not fail the test.
    for (const TDefinitionProblem& problem : device.Problems()) {
        std::cout << "  " << problem.key << ": " << problem.message << "\n";
    }
}

TEST_P(SvdRealFile, one_peripheral_read_alone_matches_the_whole_file) {
    const auto dir = RealSvdDir();
    if (!dir || !std::filesystem::exists(*dir / GetParam())) {
        GTEST_SKIP() << "the vendors' SVD files (../shared/svd) are not beside this checkout";
    }
    const std::string bytes = FileBytes(*dir / GetParam());
    const TSvdDevice whole = TSvdDevice::Read(bytes);
    ASSERT_FALSE(whole.Peripherals().empty());
    const TSvdIndex index = IndexSvdPeripherals(bytes);
    ASSERT_TRUE(index.Ok()) << index.fault;
    // Every peripheral, each second one through the index.
    std::size_t i = 0;
    for (const TSvdPeripheral& peripheral : whole.Peripherals()) {
        // Peripherals 0, 2, 4 and so on are read with the index, the others with null, so both
        // ways of calling are held to the same result.
        const TSvdDevice one =
            TSvdDevice::ReadPeripheral(bytes, peripheral.name, i++ % 2 == 0 ? &index : nullptr);
        ASSERT_EQ(one.Peripherals().size(), 1U) << peripheral.name;
        // Equal counts must be asserted before the loop, which uses one subscript for both
        // register lists.
        ASSERT_EQ(one.Peripherals()[0].registers.size(), peripheral.registers.size())
            << peripheral.name;
        for (std::size_t r = 0; r < peripheral.registers.size(); ++r) {
            const TSvdRegister& a = peripheral.registers[r];
            const TSvdRegister& b = one.Peripherals()[0].registers[r];
            ASSERT_EQ(a.name, b.name);
            ASSERT_EQ(a.address, b.address);
            // Comparing the text of one word with mixed set and clear bits stands in for comparing
            // the two groups field by field.
            ASSERT_EQ(TFlagWord(SvdRegisterGroup(a)).Format(0xA5A5A5A5),
                      TFlagWord(SvdRegisterGroup(b)).Format(0xA5A5A5A5))
                << peripheral.name << ":" << a.name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Vendors, SvdRealFile, ::testing::ValuesIn(RealSvdNames()),
                         [](const auto& info) {
                             // GoogleTest allows no dot in a parameter's name, so "rp2040.svd"
                             // becomes "rp2040". The parts before the dot must differ between
                             // files, as test names must be unique.
                             return info.param.substr(0, info.param.find('.'));
                         });

} // namespace
} // namespace flagmill
