// The SVD reader on a small device of our own that uses every construct it
// follows: names and addresses of registers, widths, inherited properties,
// derivedFrom, dim, clusters, and the expressions of the registers' words.
#include "definitions/SvdDevice.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "definitions/FlagWord.h"
#include "definitions/SvdElement.h"
#include "tests/definitions/SvdFiles.h"

namespace flagmill {
namespace {

// The tests read constructs.svd once for the whole suite and look at the shared device from
// several sides: register names, addresses, inherited properties, expressions and problems.
// Register finds a register by peripheral and name, and Word turns it into a flag word that
// formats and reads expressions. Later tests read single peripherals from the same bytes, with or
// without an index, and compare them with the shared device. A test must not change that device,
// since the others rely on it. The last test uses a short text of its own to check line numbers.
class SvdConstructs : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // GoogleTest calls this once before the suite's first test, so the file is parsed one time
        // and not for each test.
        device_ = new TSvdDevice(TSvdDevice::Read(FileBytes(OwnSvdFile("constructs.svd"))));
    }
    static void TearDownTestSuite() {
        delete device_;
        device_ = nullptr;
    }
    // Lets a test use the result without a null check: a missing register is reported as a failure
    // and an empty one is returned in its place.
    static const TSvdRegister& Register(const std::string& peripheral, const std::string& name) {
        const TSvdRegister* reg = device_->FindRegister(peripheral, name);
        if (reg == nullptr) {
            ADD_FAILURE() << "no register " << peripheral << ":" << name;
            // Static, because the caller gets a reference that has to outlive this call.
            static const TSvdRegister none;
            return none;
        }
        return *reg;
    }
    // Builds the word by way of the full group, captions included. The shorter way,
    // SvdRegisterWord, is compared with it in the expression test.
    static TFlagWord Word(const std::string& peripheral, const std::string& name) {
        return TFlagWord(SvdRegisterGroup(Register(peripheral, name)));
    }
    static TSvdDevice* device_;
};

TSvdDevice* SvdConstructs::device_ = nullptr;

std::vector<std::string> RegisterNames(const TSvdPeripheral& peripheral) {
    std::vector<std::string> names;
    for (const TSvdRegister& reg : peripheral.registers) {
        names.push_back(reg.name);
    }
    return names;
}

TEST_F(SvdConstructs, names_registers_by_dim_and_cluster_path_in_file_order) {
    ASSERT_EQ(device_->Fault(), "");
    EXPECT_EQ(device_->Name(), "TOYDEV");
    ASSERT_EQ(device_->Peripherals().size(), 4U);
    // Array names follow their pattern: DEVICEADDR has its index in brackets, while CHA, CHB and
    // STAT4 to STAT7 have it joined to the name.
    EXPECT_EQ(RegisterNames(*device_->FindPeripheral("RCC")),
              (std::vector<std::string>{"CR", "DEVICEADDR[0]", "DEVICEADDR[1]", "CHA", "CHB",
                                        "STAT4", "STAT5", "STAT6", "STAT7", "CR2", "HALF", "BYTE",
                                        "WIDE", "PINS"}));
    // Cluster names are joined with dots, and each copy of CH is listed in full before the next.
    // CTRL comes before SUB.DATA although its address is higher, so the order is that of the file
    // and not of the addresses.
    EXPECT_EQ(RegisterNames(*device_->FindPeripheral("FICR")),
              (std::vector<std::string>{"INFO.PART", "INFO.VARIANT", "CH[0].CTRL", "CH[0].SUB.DATA",
                                        "CH[1].CTRL", "CH[1].SUB.DATA"}));
    // A derived peripheral keeps its base's registers, overrides one by name
    // and adds its own.
    EXPECT_EQ(RegisterNames(*device_->FindPeripheral("GPIOB")),
              (std::vector<std::string>{"MODER", "ODR", "EXTRA"}));
}

struct TAddressCase final {
    const char* peripheral;
    const char* reg;
    std::uint64_t address;
};

TEST_F(SvdConstructs, places_registers_at_base_cluster_offsets_and_dim_steps) {
    const TAddressCase cases[] = {
        {"RCC", "CR", 0x40023800},          {"RCC", "DEVICEADDR[1]", 0x40023814},
        {"RCC", "CHB", 0x40023824},         {"RCC", "STAT6", 0x40023838},
        {"FICR", "INFO.PART", 0x10000100},  {"FICR", "INFO.VARIANT", 0x10000104},
        {"FICR", "CH[1].CTRL", 0x10000218}, {"FICR", "CH[1].SUB.DATA", 0x10000214},
        {"GPIOB", "MODER", 0x40020400},     {"GPIOB", "ODR", 0x40020418},
        {"GPIOB", "EXTRA", 0x40020430},
    };
    for (const TAddressCase& c : cases) {
        SCOPED_TRACE(std::string(c.peripheral) + ":" + c.reg);
        EXPECT_EQ(Register(c.peripheral, c.reg).address, c.address);
        // Looks the register up backwards from its address, which must lead to the same peripheral
        // and name.
        const auto place = device_->RegisterAt(c.address);
        ASSERT_TRUE(place.has_value());
        EXPECT_EQ(place->peripheral->name, c.peripheral);
        EXPECT_EQ(place->reg->name, c.reg);
    }
    // One byte into RCC:CR, which starts at 0x40023800: only a register's exact start address
    // finds it.
    EXPECT_FALSE(device_->RegisterAt(0x40023801).has_value());
}

TEST_F(SvdConstructs, passes_size_and_reset_value_down_and_copies_derived_registers) {
    EXPECT_EQ(Register("RCC", "HALF").width, 16);
    EXPECT_EQ(Register("RCC", "BYTE").width, 8);
    EXPECT_EQ(Register("RCC", "WIDE").width, 64);
    EXPECT_EQ(Register("RCC", "CHA").width, 32);           // the device's size
    EXPECT_EQ(Register("FICR", "INFO.VARIANT").width, 16); // the peripheral's
    EXPECT_EQ(Register("FICR", "INFO.PART").width, 32);    // its own
    EXPECT_EQ(Register("RCC", "CR").resetValue, 0x83U);
    // CR2 shows the reset value of CR, and the comparison of formatted text further down shows
    // that the fields came along too.
    EXPECT_EQ(Register("RCC", "CR2").resetValue, 0x83U);
    EXPECT_EQ(Register("RCC", "CR").access, "read-write");
    // 0x1001 is HSION at bit 0 plus PLLSRC=HSE at bit 12, so a one-bit name and a named value are
    // both compared.
    EXPECT_EQ(Word("RCC", "CR2").Format(0x1001), Word("RCC", "CR").Format(0x1001));
}

struct TExpressionCase final {
    const char* reg;
    std::uint64_t word;
    const char* text;
};

TEST_F(SvdConstructs, writes_fields_as_field_equals_value_and_reads_them_back) {
    // In 0x00351FFB, bits 0 and 1 are HSION and HSIRDY, bits 7 to 3 give HSITRIM=$1F, bits 10 to 8
    // MODE=7, bit 12 PLLSRC=HSE, bit 16 CSSON=On and bits 21 and 20 MODE2=3. Bits 11 and 18 belong
    // to no field and form $40800. MODE=6 stays a number because Turbo reads back as 4, so writing
    // the name would change the word.
    const TExpressionCase cases[] = {
        // Named zeros are written; one-bit fields without values are bit names.
        {"CR", 0, "MODE=Off | PLLSRC=HSI | CSSON=Off | MODE2=Off | SPEED=Off"},
        {"CR", 0x3, "HSION | HSIRDY | MODE=Off | PLLSRC=HSI | CSSON=Off | MODE2=Off | SPEED=Off"},
        // An unnamed value is a number; bits no field covers go into the literal.
        {"CR", 0x00351FFB,
         "HSION | HSIRDY | HSITRIM=$1F | MODE=7 | PLLSRC=HSE | CSSON=On | MODE2=3 | SPEED=Off | "
         "$40800"},
        // A value that a don't-care or isDefault name shares is a number.
        {"CR", 0x3600, "MODE=6 | PLLSRC=3 | CSSON=Off | MODE2=Off | SPEED=Off"},
        {"CR", 0x0200, "MODE=Fast | PLLSRC=HSI | CSSON=Off | MODE2=Off | SPEED=Off"},
        {"CHA", 1, "EN"},
        {"CHA", 0, "0"},
        {"CHA", 0x80000000, "$80000000"},
        {"PINS", 0x39, "PIN0=1 | PIN1=2 | PIN2=3"},
        {"HALF", 0x80FF, "LOW=$FF | $8000"},
        {"WIDE", std::uint64_t{1} << 40, "UPPERBIT"},
        {"WIDE", std::uint64_t{0xF} << 60, "TOP=$F"},
        {"BYTE", 0xA5, "$A5"},
    };
    for (const TExpressionCase& c : cases) {
        SCOPED_TRACE(c.reg);
        const TFlagWord word = Word("RCC", c.reg);
        EXPECT_EQ(word.Format(c.word), c.text);
        const TExpressionReading reading = word.Read(c.text);
        EXPECT_TRUE(reading.Understood()) << DescribeBadTerms(reading);
        // Text and word must convert both ways without loss, including the bits outside the
        // fields.
        EXPECT_EQ(reading.word, c.word);
        // The word built without captions writes and reads alike, and adds
        // its text after what the line holds already.
        const TFlagWord bare = SvdRegisterWord(Register("RCC", c.reg));
        // Text already in the line must survive, so AppendFormat may only add at the end.
        std::string line = "0x40021000\tRCC:CR\t";
        bare.AppendFormat(line, c.word);
        EXPECT_EQ(line, "0x40021000\tRCC:CR\t" + std::string(c.text));
        EXPECT_EQ(bare.Read(c.text).word, c.word);
    }
    EXPECT_EQ(Word("FICR", "INFO.PART").Format(0x52840), "PART=N52840");
}

struct TReadingCase final {
    const char* text;
    std::uint64_t word; // when understood
    bool understood;
    // Looked at only when the text is not understood; the rows that are understood leave it at its
    // default.
    TTermFault fault;
};

TEST_F(SvdConstructs, reads_value_names_numbers_and_one_bit_field_names) {
    // A field's value is shifted to its place: MODE starts at bit 8, so MODE=5 gives 0x500. MODE=8
    // needs four bits where the field has three and so counts as beyond the word.
    const TReadingCase cases[] = {
        {"PLLSRC=HSE", 0x1000, true, {}},
        {"PLLSRC = HSE | HSION", 0x1001, true, {}},
        {"MODE=5", 0x500, true, {}},
        {"MODE=0b11", 0x300, true, {}},
        {"MODE=$7", 0x700, true, {}},
        {"MODE=Turbo", 0x400, true, {}},     // the don't-care bit 0
        {"CSSON=Start", 0x10000, true, {}},  // a value written only
        {"CSSON", 0x10000, true, {}},        // a one-bit field alone
        {"SPEED=Fast", 0x2000000, true, {}}, // values derived from another set
        {"MODE2=Slow", 0x100000, true, {}},  // a field derived from another
        {"MODE=8", 0, false, TTermFault::BeyondWord},
        {"PLLSRC=Other", 0, false, TTermFault::Ambiguous},
        {"HSE", 0, false, TTermFault::Unknown}, // value names are local to their field
        {"MODE=Nope", 0, false, TTermFault::Unknown},
        {"MODE=", 0, false, TTermFault::Unknown},
        {"NOFIELD=1", 0, false, TTermFault::Unknown},
    };
    const TFlagWord word = Word("RCC", "CR");
    for (const TReadingCase& c : cases) {
        SCOPED_TRACE(c.text);
        const TExpressionReading reading = word.Read(c.text);
        // An assertion, because the outcome decides which member is read next: the word, or the
        // first bad term.
        ASSERT_EQ(reading.Understood(), c.understood) << DescribeBadTerms(reading);
        if (c.understood) {
            EXPECT_EQ(reading.word, c.word);
        } else {
            EXPECT_EQ(reading.badTerms.front().fault, c.fault);
        }
    }
}

TEST_F(SvdConstructs, a_number_wider_than_the_register_names_its_width) {
    // $100 is 256 and needs nine bits, one more than the register has.
    const TExpressionReading reading = Word("RCC", "BYTE").Read("$100");
    ASSERT_FALSE(reading.Understood());
    EXPECT_EQ(reading.badTerms.front().fault, TTermFault::BeyondWord);
    EXPECT_NE(DescribeBadTerms(reading).find("8-bit"), std::string::npos)
        << DescribeBadTerms(reading);
    EXPECT_EQ(Word("RCC", "BYTE").Width(), 8);
    EXPECT_EQ(Word("RCC", "HALF").Width(), 16);
    EXPECT_EQ(Word("RCC", "WIDE").Width(), 64);
}

TEST_F(SvdConstructs, keeps_descriptions_and_names_values_for_a_field_listing) {
    const TFlagGroup group = SvdRegisterGroup(Register("RCC", "CR"));
    EXPECT_EQ(group.description, "Clock control register");
    // Wrapped over lines in the file, a description is one line.
    EXPECT_EQ(SvdRegisterGroup(Register("RCC", "CR2")).description, "Clock control register 2");
    ASSERT_EQ(group.fields.size(), 8U);
    EXPECT_EQ(group.fields[0].name, "HSION");
    EXPECT_EQ(group.fields[0].description, "Internal high-speed clock enable");
    // MODE is the fourth field, after HSION, HSIRDY and HSITRIM. The name is asserted because the
    // checks that follow depend on having this field.
    const TFlagField& mode = group.fields[3];
    ASSERT_EQ(mode.name, "MODE");
    EXPECT_EQ(mode.mask, 0x700U);
    EXPECT_EQ(mode.values.front().description, "Switched off");
    // The bits are passed in their place in the register: 0x600 is the value 6 and 0x400 the value
    // 4, both covered by Turbo, while 7 has no name.
    EXPECT_EQ(FieldValueName(mode, 0x600), "Turbo");
    EXPECT_EQ(FieldValueName(mode, 0x400), "Turbo");
    EXPECT_EQ(FieldValueName(mode, 0x700), "");
    // A value named exactly wins over a don't-care name that matches it too.
    TFlagField both = mode;
    // Added at the end of the list, so it wins by being exact and not by coming first.
    both.values.push_back({0x600, {"Six"}});
    EXPECT_EQ(FieldValueName(both, 0x600), "Six");
    EXPECT_EQ(FieldValueName(both, 0x400), "Turbo");
    // The listing does name a value covered by the default entry, whereas Format writes the same
    // value as PLLSRC=3, because reading "Other" back would be ambiguous.
    EXPECT_EQ(FieldValueName(group.fields[4], 0x3000), "Other");
    // Captions: a one-bit field's name, a wider field's name and bit place.
    EXPECT_EQ(group.Caption(1), "HSION");
    EXPECT_EQ(group.Caption(3), "Bit 3");
    // Caption counts bits from 1, but the index in brackets counts from 0 within the field: bit 4
    // is mask 0x8, the lowest of HSITRIM's five bits.
    EXPECT_EQ(group.Caption(4), "HSITRIM[0]");
    EXPECT_EQ(group.Caption(8), "HSITRIM[4]");
    EXPECT_EQ(SvdRegisterGroup(Register("RCC", "WIDE")).Caption(41), "UPPERBIT");
    EXPECT_EQ(SvdRegisterGroup(Register("RCC", "WIDE")).Caption(64), "TOP[3]");
}

TEST_F(SvdConstructs, reports_a_value_that_does_not_fit_its_field_once) {
    // Exactly one, although CR2 carries the fields of CR as well: copying a register does not
    // report its problem again.
    ASSERT_EQ(device_->Problems().size(), 1U);
    EXPECT_NE(device_->Problems()[0].key.find("Turbo"), std::string::npos);
    EXPECT_NE(device_->Problems()[0].message.find("SPEED"), std::string::npos);
}

TEST_F(SvdConstructs, reading_one_peripheral_gives_what_the_whole_file_gives) {
    const std::string bytes = FileBytes(OwnSvdFile("constructs.svd"));
    for (const char* name : {"RCC", "FICR", "GPIOB"}) {
        SCOPED_TRACE(name);
        // GPIOB derives from GPIOA, yet only the peripheral asked for is returned, with its
        // inherited registers already filled in.
        const TSvdDevice one = TSvdDevice::ReadPeripheral(bytes, name);
        ASSERT_EQ(one.Peripherals().size(), 1U);
        const TSvdPeripheral& whole = *device_->FindPeripheral(name);
        EXPECT_EQ(RegisterNames(one.Peripherals()[0]), RegisterNames(whole));
        for (const TSvdRegister& reg : whole.registers) {
            const TSvdRegister* same = one.FindRegister(name, reg.name);
            ASSERT_NE(same, nullptr);
            EXPECT_EQ(same->address, reg.address);
            // Formatting one word through both registers compares their fields, value names and
            // bit places in one step.
            EXPECT_EQ(TFlagWord(SvdRegisterGroup(*same)).Format(0x12345678),
                      TFlagWord(SvdRegisterGroup(reg)).Format(0x12345678));
        }
    }
    // An unknown name gives an empty list.
    EXPECT_TRUE(TSvdDevice::ReadPeripheral(bytes, "NOPE").Peripherals().empty());
}

TEST_F(SvdConstructs, an_index_kept_as_text_reads_one_peripheral_from_its_bytes_alone) {
    const std::string bytes = FileBytes(OwnSvdFile("constructs.svd"));
    const TSvdIndex index = IndexSvdPeripherals(bytes);
    ASSERT_TRUE(index.Ok());
    ASSERT_EQ(index.peripherals.size(), 4U);
    EXPECT_EQ(index.peripherals[3].name, "GPIOB");
    EXPECT_EQ(index.peripherals[3].derivedFrom, "GPIOA");
    TSvdIndex kept;
    ASSERT_TRUE(TSvdIndex::Parse(index.ToText(), kept));
    // Parsing and writing again must give the same text, so nothing is lost when an index is
    // stored and loaded.
    EXPECT_EQ(kept.ToText(), index.ToText());
    for (const char* name : {"RCC", "FICR", "GPIOB"}) {
        SCOPED_TRACE(name);
        // The index passed here is the one that went through text, so the stored form alone must
        // be enough to find a derived peripheral and its base.
        const TSvdDevice one = TSvdDevice::ReadPeripheral(bytes, name, &kept);
        ASSERT_EQ(one.Peripherals().size(), 1U);
        EXPECT_EQ(RegisterNames(one.Peripherals()[0]),
                  RegisterNames(*device_->FindPeripheral(name)));
    }
    // Lines are those of the whole file.
    const TSvdDevice rcc = TSvdDevice::ReadPeripheral(bytes, "RCC", &kept);
    ASSERT_EQ(rcc.Problems().size(), 1U);
    // The key includes the line number, so equal keys show that lines are not counted from the
    // start of the peripheral.
    EXPECT_EQ(rcc.Problems()[0].key, device_->Problems()[0].key);
    // Refused are an empty text, first lines that differ from the expected form, and a peripheral
    // line that has "x" where a number belongs.
    for (const char* bad : {"", "svd-index 1\t1\t2\n", "svd-index 2\t0\t0\t1\n",
                            "svd-index 1\t0\t0\t1\nx\t1\t2\tP\t\n"}) {
        EXPECT_FALSE(TSvdIndex::Parse(bad, kept)) << bad;
    }
    // An index of other bytes is refused, not trusted.
    TSvdIndex wrong = index;
    // Moves the start of the first peripheral by one byte, so the index no longer matches the
    // place where the element begins.
    wrong.peripherals[0].begin += 1;
    EXPECT_NE(TSvdDevice::ReadPeripheral(bytes, "RCC", &wrong).Fault(), "");
}

TEST(SvdIndex, counts_lines_as_the_whole_file_does_in_a_later_peripheral) {
    const std::string bytes =
        "<device>\n<name>D</name>\n<peripherals>\n"
        "<peripheral><name>A</name><registers>\n<register><name>R</name></register>\n"
        "</registers></peripheral>\n"
        "<peripheral><name>B</name><registers>\n<register><name>S</name><fields>\n"
        "<field><name>F</name><bitRange>[3:0]</bitRange></field>\n"
        "<field><name>G</name><bitRange>[1:1]</bitRange></field>\n"
        "</fields></register></registers></peripheral>\n</peripherals>\n</device>\n";
    const TSvdIndex index = IndexSvdPeripherals(bytes);
    const TSvdDevice whole = TSvdDevice::Read(bytes);
    const TSvdDevice one = TSvdDevice::ReadPeripheral(bytes, "B", &index);
    ASSERT_EQ(whole.Problems().size(), 1U);
    ASSERT_EQ(one.Problems().size(), 1U);
    // Reading through the index must give the same key as reading everything; the next check then
    // pins the actual line, so both cannot be wrong in the same way.
    EXPECT_EQ(one.Problems()[0].key, whole.Problems()[0].key);
    EXPECT_NE(whole.Problems()[0].key.find("line 10"), std::string::npos)
        << whole.Problems()[0].key;
}

} // namespace
} // namespace flagmill
