// The expression of a register's word, on groups built directly: names that
// cannot be read back (shared, number-like, with a bar or "=") fall back to
// numbers or the literal, so that every word still round-trips.
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

#include "definitions/FlagWord.h"

namespace flagmill {
namespace {

// The mask and the values stand in place in the word, not shifted down: the field at bits 5 and 6
// is 0x30, and its value 2 is 0x20. Without values the field has a name but no named contents.
TFlagField Field(std::uint64_t mask, std::string name, std::vector<TFieldValue> values = {}) {
    TFlagField field;
    field.mask = mask;
    field.name = std::move(name);
    field.values = std::move(values);
    return field;
}

// Bits set in dontCare are given in the same place as the value itself, so a caller that draws
// them from bit 0 has to shift both alike.
TFieldValue Value(std::uint64_t value, std::string name, std::uint64_t dontCare = 0) {
    TFieldValue named;
    named.value = value;
    named.names = {std::move(name)};
    named.dontCare = dontCare;
    return named;
}

TFlagGroup Register(int width, std::vector<TFlagField> fields) {
    TFlagGroup group;
    group.width = width;
    group.registerFields = true;
    group.captions = UnnamedGroup();
    group.fields = std::move(fields);
    return group;
}

struct TCase final {
    const char* what;
    TFlagGroup group;
    std::uint64_t word;
    const char* text;
};

TEST(RegisterExpression, falls_back_to_numbers_where_names_would_not_read_back) {
    // In the first case both fields are called F and hold 1 and 2, so neither term could be told
    // from the other and the whole word becomes $21. In the case of SRC, 0x1000 is set but only 0
    // has a name there, so that field writes SRC=1; the bit whose own name is "SRC=1" must then
    // give way and goes into the literal as $1.
    const TCase cases[] = {
        {"two fields of one name go into the literal",
         Register(32, {Field(0x3, "F"), Field(0x30, "F")}), 0x21, "$21"},
        {"a field named like a number goes into the literal",
         Register(32, {Field(0xF0, "0x1"), Field(0x1, "EN")}), 0x31, "EN | $30"},
        {"a value named like a number is written as its number",
         Register(32, {Field(0x3, "M", {Value(1, "2"), Value(2, "One")})}), 0x1, "M=1"},
        {"a value name with a bar is written as its number",
         Register(32, {Field(0x3, "M", {Value(1, "A|B")})}), 0x1, "M=1"},
        {"a value name two values share is written as numbers",
         Register(32, {Field(0x3, "M", {Value(1, "X"), Value(2, "X")})}), 0x2, "M=2"},
        {"a field name with = goes into the literal", Register(32, {Field(0xC, "A=B")}), 0x4, "$4"},
        {"a one-bit field named as another field's term goes into the literal",
         Register(32, {Field(0x1, "SRC=1"), Field(0x1000, "SRC", {Value(0, "HSI")})}), 0x1001,
         "SRC=1 | $1"},
        {"a wide field that shares a bit name goes into the literal, the bit keeps it",
         Register(32, {Field(0x1, "X"), Field(0x6, "X")}), 0x7, "X | $6"},
        {"a value a one-bit field names, set and clear",
         Register(8, {Field(0x80, "RDY", {Value(0, "No"), Value(0x80, "Yes")})}), 0x80, "RDY=Yes"},
        {"a 16-bit register's top bit", Register(16, {Field(0x8000, "TOP")}), 0x8000, "TOP"},
    };
    for (const TCase& c : cases) {
        // The trace adds the case's description to a failure message, since all cases share the
        // same assertions.
        SCOPED_TRACE(c.what);
        const TFlagWord word(c.group);
        EXPECT_EQ(word.Format(c.word), c.text);
        const TExpressionReading reading = word.Read(word.Format(c.word));
        // A failed ASSERT leaves the whole test, so the cases after it are not run; a wrong text
        // or word lets the loop go on.
        ASSERT_TRUE(reading.Understood()) << DescribeBadTerms(reading);
        EXPECT_EQ(reading.word, c.word);
    }
}

// Registers made of random fields whose names come from a pool that holds
// every kind of troublesome name: every word reads back as itself.
TEST(RegisterExpression, every_word_of_random_registers_round_trips) {
    // Names are drawn with repeats, so a register often has fields or values that share one.
    const std::vector<std::string> pool = {"A",   "B",   "EN", "Bit 3", "0",    "12",    "$F",
                                           "x|y", " P ", "Q=", "=",     "A=B",  "On",    "Off",
                                           "",    "é",   "-1", "0b1",   "MODE", "Bit 40"};
    // The fixed seed gives the same registers on each run of a build, so a failure can be
    // repeated.
    std::mt19937_64 random(7);
    for (int round = 0; round < 400; ++round) {
        const int widths[] = {8, 16, 32, 64};
        const int width = widths[random() % 4];
        std::vector<TFlagField> fields;
        int bit = 0;
        while (bit < width) {
            const int bits = 1 + static_cast<int>(random() % 4);
            // A skipped stretch leaves bits that no field covers, which the literal has to carry.
            // A field that would pass the top is dropped too: at bit 6 of 8 with 4 bits, bit
            // becomes 10 and the loop ends.
            if (bit + bits > width || random() % 3 == 0) {
                bit += bits;
                continue;
            }
            // Three bits give 0x7, and at bit 4 the mask becomes 0x70.
            const std::uint64_t ones = (std::uint64_t{1} << bits) - 1;
            TFlagField field = Field(ones << bit, pool[random() % pool.size()]);
            const int valueCount = static_cast<int>(random() % 4);
            for (int v = 0; v < valueCount; ++v) {
                const std::uint64_t dontCare = random() % 4 == 0 ? (random() & ones) : 0;
                // The value never has a bit that its dontCare covers: with ones 0x7 and dontCare
                // 0x2 it is 0, 1, 4 or 5. Both are shifted into place only afterwards.
                field.values.push_back(Value((random() & ones & ~dontCare) << bit,
                                             pool[random() % pool.size()], dontCare << bit));
            }
            // Values are drawn in no order and passed on by rising value; two draws may be equal,
            // and those stay in either order.
            std::sort(field.values.begin(), field.values.end(),
                      [](const TFieldValue& a, const TFieldValue& b) { return a.value < b.value; });
            if (random() % 5 == 0) {
                field.otherValues = pool[random() % pool.size()];
            }
            fields.push_back(std::move(field));
            bit += bits;
        }
        const TFlagWord word(Register(width, std::move(fields)));
        // Shifting a 64-bit one by 64 is undefined, so the full width needs its own branch; width
        // 8 gives 0xFF.
        const std::uint64_t all = width == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << width) - 1;
        for (int i = 0; i < 50; ++i) {
            const std::uint64_t value = random() & all;
            const std::string text = word.Format(value);
            const TExpressionReading reading = word.Read(text);
            ASSERT_TRUE(reading.Understood()) << text << ": " << DescribeBadTerms(reading);
            ASSERT_EQ(reading.word, value) << text;
        }
    }
}

} // namespace
} // namespace flagmill
