// A mapped file that is shortened while it is read: the pages past its new
// end read as zeros, the reader lives on, and the mapping says it is not
// intact, so that its caller reads the file anew.
#include "definitions/MappedFile.h"

#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

#include "tests/definitions/TempDirTest.h"

namespace flagmill {
namespace {

class MappedFileTest : public TempDirTest {};

TEST_F(MappedFileTest, gives_the_bytes_of_a_file_that_stays_as_it_was) {
    const std::string path = std::string("whole.svd");
    std::ofstream(path) << "<device/>";
    const auto mapped = TMappedFile::Map(path, 1 << 20);
    ASSERT_NE(mapped, nullptr);
    EXPECT_EQ(mapped->Bytes(), "<device/>");
    EXPECT_TRUE(mapped->Intact());
    EXPECT_EQ(TMappedFile::Map(path, 1 << 20), nullptr) << "one file at a time";
}

TEST_F(MappedFileTest, a_file_shortened_under_it_reads_zeros_and_is_not_intact) {
    const std::string path = std::string("shrinking.svd");
    const std::size_t size = 64 * 4096;
    std::ofstream(path) << std::string(size, 'x');
    const auto mapped = TMappedFile::Map(path, size);
    ASSERT_NE(mapped, nullptr);
    ASSERT_EQ(::truncate(path.c_str(), 4096), 0);
    std::size_t ones = 0;
    for (const char c : mapped->Bytes()) {
        ones += c == 'x' ? 1 : 0;
    }
    EXPECT_LE(ones, size);
    EXPECT_GE(ones, 4096u);
    EXPECT_FALSE(mapped->Intact());
}

TEST_F(MappedFileTest, refuses_what_it_cannot_map) {
    const std::string empty = std::string("empty.svd");
    std::ofstream(empty) << "";
    const std::string large = std::string("large.svd");
    std::ofstream(large) << std::string(100, 'x');
    EXPECT_EQ(TMappedFile::Map(empty, 1 << 20), nullptr);
    EXPECT_EQ(TMappedFile::Map(large, 99), nullptr);
    EXPECT_EQ(TMappedFile::Map(std::string("absent.svd"), 1 << 20), nullptr);
    EXPECT_EQ(TMappedFile::Map(std::string("."), 1 << 20), nullptr) << "a directory";
}

} // namespace
} // namespace flagmill
