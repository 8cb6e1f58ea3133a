// The built program on the vendors' SVD files beside the checkout
// (../shared/svd), as a user runs it: every sampled register's words decode
// and encode back to themselves, a gdb dump decodes, and a command on one
// register, which reads its peripheral alone, sees what a read of the whole
// file sees. A user's clone has no such files, and these tests skip there.
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include <QProcess>

#include "definitions/DefinitionsFile.h"
#include "definitions/SvdDevice.h"
#include "tests/definitions/SvdFiles.h"

namespace flagmill {
namespace {

// Starts the built program as a child process on each vendor file and holds its answers against
// what the library reads from the same file in the test's own process. SetUp puts the file's path
// in path_ or skips the test. Two tests then turn names and addresses from that read into
// arguments for RunProgram and judge the Outcome it returns; the third starts no program and
// compares two library reads with each other.
struct Outcome {
    // -1 stands for a program that did not start or did not exit normally, so a check for exit
    // code 0 fails on either.
    int exitCode = -1;
    std::string out;
    std::string err;
};

Outcome RunProgram(const QStringList& arguments, const QByteArray& input = {}) {
    QProcess process;
    process.start(QStringLiteral(FLAGMILL_PROGRAM), arguments);
    Outcome outcome;
    if (!process.waitForStarted()) {
        return outcome;
    }
    process.write(input);
    // Closing the channel gives the program its end of input; without it, a command that reads
    // standard input, as --dump - does, would go on waiting for more.
    process.closeWriteChannel();
    process.waitForFinished(60000);
    outcome.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    outcome.out = process.readAllStandardOutput().toStdString();
    outcome.err = process.readAllStandardError().toStdString();
    return outcome;
}

// Cuts line ends from the end only. The decoded line goes back as the argument of --encode, where
// a line end would become part of the expression.
std::string Trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
        text.pop_back();
    }
    return text;
}

// Sets the lowest width bits: 8 gives 0x100 - 1 = 0xFF. 64 has its own case because shifting a
// 64-bit value by 64 is undefined in C++.
std::uint64_t WidthMask(int width) {
    return width >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << width) - 1;
}

class RealSvdFileTest : public testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        const auto dir = RealSvdDir();
        if (!dir) {
            // GTEST_SKIP returns from SetUp and GoogleTest then leaves out the test body, so a
            // body can rely on path_ naming a file that exists.
            GTEST_SKIP() << "no ../shared/svd beside the checkout: the vendors' files are "
                            "not part of a clone";
        }
        path_ = (*dir / GetParam()).string();
        if (!std::filesystem::exists(path_)) {
            GTEST_SKIP() << path_ << " is absent";
        }
    }
    std::string path_;
};

TEST_P(RealSvdFileTest, sampled_registers_decode_and_encode_back_to_their_words) {
    const TDefinitions definitions = TDefinitionsFile(path_).Look();
    ASSERT_NE(definitions.Svd(), nullptr);
    std::vector<const TSvdRegister*> registers;
    std::vector<std::string> names;
    for (const TSvdPeripheral& peripheral : definitions.Svd()->Peripherals()) {
        for (const TSvdRegister& reg : peripheral.registers) {
            // The pointers lead into the device that definitions holds, so definitions must
            // outlive them; names runs in step under the same index.
            registers.push_back(&reg);
            names.push_back(peripheral.name + ":" + reg.name);
        }
    }
    ASSERT_FALSE(registers.empty());
    // 100 registers give step 8 and 13 samples, indexes 0 to 96. Below 12 registers the division
    // gives 0, with which the loop would never advance, hence the 1.
    const std::size_t step = std::max<std::size_t>(1, registers.size() / 12);
    for (std::size_t i = 0; i < registers.size(); i += step) {
        const TSvdRegister& reg = *registers[i];
        for (const std::uint64_t word :
             {reg.resetValue, std::uint64_t{0xA5A5A5A5A5A5A5A5u}, ~std::uint64_t{0}}) {
            const std::uint64_t value = word & WidthMask(reg.width);
            const QString hex = QStringLiteral("0x") + QString::number(value, 16);
            const QString group = QString::fromStdString(names[i]);
            const Outcome decoded = RunProgram(
                {"-d", QString::fromStdString(path_), "--group", group, "--decode", hex});
            ASSERT_EQ(decoded.exitCode, 0) << names[i] << " " << hex.toStdString() << decoded.err;
            const Outcome encoded =
                RunProgram({"-d", QString::fromStdString(path_), "--group", group, "--encode",
                            QString::fromStdString(Trimmed(decoded.out)), "--format", "c"});
            // This must stop the test on failure: std::stoull below throws on text that holds no
            // number. Base 16 lets it accept the 0x that --format c writes.
            ASSERT_EQ(encoded.exitCode, 0) << names[i] << " " << decoded.out << encoded.err;
            EXPECT_EQ(std::stoull(Trimmed(encoded.out), nullptr, 16), value)
                << names[i] << ": " << decoded.out;
        }
    }
}

TEST_P(RealSvdFileTest, a_gdb_dump_decodes_every_word_on_a_register) {
    const TDefinitions definitions = TDefinitionsFile(path_).Look();
    ASSERT_NE(definitions.Svd(), nullptr);
    const TSvdPeripheral* peripheral = nullptr;
    for (const TSvdPeripheral& candidate : definitions.Svd()->Peripherals()) {
        // A dump is read in 32-bit words, so a first register of 32 bits takes exactly the first
        // word of the line below.
        if (!candidate.registers.empty() && candidate.registers.front().width == 32) {
            peripheral = &candidate;
            break;
        }
    }
    ASSERT_NE(peripheral, nullptr);
    const TSvdRegister& first = peripheral->registers.front();
    const QString address = QStringLiteral("0x") + QString::number(first.address, 16);
    const QByteArray dump =
        (address + QStringLiteral(" <") + QString::fromStdString(peripheral->name) +
         QStringLiteral(">:\t0x00000001\t0x00000000\n"))
            .toUtf8();
    const Outcome run = RunProgram({"-d", QString::fromStdString(path_), "--dump", "-"}, dump);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const std::string expected =
        address.toStdString() + "\t" + peripheral->name + ":" + first.name + "\t";
    // Only the start is compared, because the text after the second tab depends on the register's
    // fields, and the second word may or may not meet a register.
    EXPECT_EQ(run.out.compare(0, expected.size(), expected), 0) << run.out;
}

TEST_P(RealSvdFileTest, a_look_at_one_peripheral_sees_it_as_the_whole_file_does) {
    const TDefinitions whole = TDefinitionsFile(path_).Look();
    ASSERT_NE(whole.Svd(), nullptr);
    for (const TSvdPeripheral& peripheral : whole.Svd()->Peripherals()) {
        const TDefinitions one = TDefinitionsFile::LookForCodeBase(path_, peripheral.name);
        ASSERT_NE(one.Svd(), nullptr);
        const TSvdPeripheral* found = one.Svd()->FindPeripheral(peripheral.name);
        ASSERT_NE(found, nullptr) << peripheral.name;
        EXPECT_EQ(found->baseAddress, peripheral.baseAddress) << peripheral.name;
        // The loop indexes both lists by the same i, so unequal sizes must end the test here.
        ASSERT_EQ(found->registers.size(), peripheral.registers.size()) << peripheral.name;
        for (std::size_t i = 0; i < peripheral.registers.size(); ++i) {
            const TSvdRegister& a = found->registers[i];
            const TSvdRegister& b = peripheral.registers[i];
            EXPECT_EQ(a.name, b.name);
            EXPECT_EQ(a.address, b.address) << b.name;
            EXPECT_EQ(a.width, b.width) << b.name;
            EXPECT_EQ(a.resetValue, b.resetValue) << b.name;
            // A register may have no field list at all; that counts as 0 fields and equals an
            // empty list.
            EXPECT_EQ(a.fields ? a.fields->size() : 0, b.fields ? b.fields->size() : 0) << b.name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Vendors, RealSvdFileTest, testing::ValuesIn(RealSvdNames()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             // GoogleTest allows only letters, digits and underscores in a test
                             // name, so the dot before a file's extension has to go.
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), '.', '_');
                             return name;
                         });

} // namespace
} // namespace flagmill
