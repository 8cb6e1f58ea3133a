// What the Names panel reads of a group: its fields counted from bit 0, the
// value of a field in a word and a value written in, and the combinations a
// word sets, for 32-bit groups and for the 64-bit word of an Upper pair.
#include "app/NamesPanelModel.h"

#include <gtest/gtest.h>

namespace flagmill::test {
namespace {

TFlagGroup OpenFlags() {
    // Captions are indexed by box number, from 1: captions[7] names bit 6, $40.
    TFlagGroup group = FlagGroupOfCaptions(UnnamedGroup());
    group.captions[1] = "O_WRONLY";
    group.captions[2] = "O_RDWR";
    group.captions[7] = "O_CREAT";
    group.fields.push_back(
        {0x3, "O_ACCMODE", {{0, {"O_RDONLY"}}, {1, {"O_WRONLY"}}, {2, {"O_RDWR"}}}});
    // A field without named values, in bits 8 to 11; its value can be given only as a number.
    group.fields.push_back({0xF00, "NIBBLE", {}});
    // Overlaps O_ACCMODE: left out, as the expression leaves it out.
    group.fields.push_back({0x6, "OVERLAP", {}});
    // Bits 12 and 20 under two names; the first is the one shown.
    group.combinations.push_back({0x101000, {"O_SYNC", "O_FSYNC"}});
    group.combinations.push_back({0x300, {"OVER_FIELD"}});
    return group;
}

TEST(NamesPanelModel, fields_are_counted_from_bit_0_and_overlapping_ones_left_out) {
    const TNamesPanelModel model(OpenFlags());
    // Three fields go in and two come out: $6 shares bit 1 with $3, which comes earlier and keeps
    // it.
    ASSERT_EQ(model.Fields().size(), 2U);
    const TPanelField& mode = model.Fields()[0];
    EXPECT_EQ(mode.lsb, 0);
    EXPECT_EQ(mode.msb, 1);
    EXPECT_EQ(mode.name, "O_ACCMODE");
    ASSERT_EQ(mode.values.size(), 3U);
    EXPECT_EQ(mode.values[2].name, "O_RDWR");
    const TPanelField& nibble = model.Fields()[1];
    EXPECT_EQ(nibble.lsb, 8);
    EXPECT_EQ(nibble.msb, 11);
    EXPECT_EQ(model.Width(), 32);
}

TEST(NamesPanelModel, a_field_value_is_read_from_and_written_into_the_word) {
    const TNamesPanelModel model(OpenFlags());
    const TPanelField& mode = model.Fields()[0];
    const TPanelField& nibble = model.Fields()[1];
    // $42 is 1000010 in binary; its two lowest bits are 10, so the field holds 2 and O_CREAT's bit
    // 6 plays no part. In $43 they hold 3, which has no name and gives an empty text.
    EXPECT_EQ(TNamesPanelModel::FieldValue(mode, 0x42), 2U);
    EXPECT_EQ(TNamesPanelModel::FieldValueName(mode, 0x42), "O_RDWR");
    EXPECT_EQ(TNamesPanelModel::FieldValueName(mode, 0x43), "");
    EXPECT_EQ(TNamesPanelModel::FieldValue(nibble, 0xA42), 10U);
    // The field's old bits are cleared before the new ones go in: $FFFFFFFF becomes $FFFFF0FF,
    // then 5 shifted by 8 adds $500. The value 16 needs five bits and is refused, not cut to 0.
    EXPECT_EQ(TNamesPanelModel::WithFieldValue(nibble, 0xFFFFFFFF, 5), 0xFFFFF5FFU);
    EXPECT_EQ(TNamesPanelModel::WithFieldValue(nibble, 0, 16), std::nullopt);
}

TEST(NamesPanelModel, a_value_written_is_a_value_name_or_a_number_that_fits) {
    const TNamesPanelModel model(OpenFlags());
    const TPanelField& mode = model.Fields()[0];
    const TPanelField& nibble = model.Fields()[1];
    struct Row {
        const TPanelField* field;
        const char* text;
        std::optional<std::uint64_t> value;
    };
    // Blanks around a name are dropped, but its case counts. O_CREAT names a bit of the group, not
    // a value of this field, so it is refused. A number needs no name, only room: 3 fits two bits
    // and 4 does not. Text that is only partly a number, as "1e3", is refused whole, and an empty
    // one is not 0.
    const std::vector<Row> rows = {{&mode, "O_RDWR", 2},
                                   {&mode, " O_WRONLY ", 1},
                                   {&mode, "3", 3},
                                   {&mode, "4", std::nullopt},
                                   {&mode, "o_rdwr", std::nullopt},
                                   {&mode, "O_CREAT", std::nullopt},
                                   {&nibble, "$F", 15},
                                   {&nibble, "0xa", 10},
                                   {&nibble, "15", 15},
                                   {&nibble, "16", std::nullopt},
                                   {&nibble, "-1", std::nullopt},
                                   {&nibble, "", std::nullopt},
                                   {&nibble, "1e3", std::nullopt}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(TNamesPanelModel::ReadFieldValue(*row.field, row.text), row.value);
    }
}

TEST(NamesPanelModel, only_combinations_whose_bits_are_all_set_are_listed) {
    const TNamesPanelModel model(OpenFlags());
    // Bit 20 alone is half of O_SYNC. The next word adds bit 12, which completes it, and bit 0,
    // which does not disturb it.
    EXPECT_TRUE(model.SetCombinations(0x100000).empty());
    const std::vector<TPanelCombination> set = model.SetCombinations(0x101001);
    ASSERT_EQ(set.size(), 1U);
    EXPECT_EQ(set[0].name, "O_SYNC");
    EXPECT_EQ(set[0].mask, 0x101000U);
    // A combination over a field's bits is never one.
    EXPECT_TRUE(model.SetCombinations(0x300).empty());
}

TEST(NamesPanelModel, an_upper_groups_fields_and_combinations_lie_in_bits_32_to_63) {
    TFlagGroup low = FlagGroupOfCaptions(UnnamedGroup());
    low.captions[1] = "CAP_CHOWN";
    TFlagGroup upper = OpenFlags();
    const TNamesPanelModel model(low, &upper);
    EXPECT_EQ(model.Width(), 64);
    EXPECT_EQ(model.WordMask(), ~std::uint64_t{0});
    ASSERT_EQ(model.Fields().size(), 2U);
    EXPECT_EQ(model.Fields()[0].lsb, 32);
    EXPECT_EQ(model.Fields()[0].msb, 33);
    // The value 2 is looked up as the upper group wrote it, counted from the field's own lowest
    // bit, although it lies at bit 33 of the word.
    EXPECT_EQ(TNamesPanelModel::FieldValueName(model.Fields()[0], std::uint64_t{2} << 32),
              "O_RDWR");
    EXPECT_EQ(model.SetCombinations(std::uint64_t{0x101000} << 32).size(), 1U);
    // The low half, 1, is named by the low group. The upper half, $42, splits into field value 2
    // and bit 6, and its names follow the low ones.
    EXPECT_EQ(model.Expression((std::uint64_t{0x42} << 32) | 1), "CAP_CHOWN | O_RDWR | O_CREAT");
}

} // namespace
} // namespace flagmill::test
