#pragma once

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace flagmill {

inline constexpr const char* kDefinitionsName = "./Nibwick.ini";

// Runs each test in a fresh temporary directory as the working directory,
// and puts the old working directory back afterwards.
class TempDirTest : public ::testing::Test {
public:
    // Writes bytes to name (relative to the working directory) in place.
    static void WriteFile(const std::string& name, std::string_view bytes);
    static void WriteDefinitions(std::string_view bytes) { WriteFile(kDefinitionsName, bytes); }
    // Waits until both times of name lie further back than the reader's
    // settle time (two seconds) by this machine's clock, as a file untouched
    // for a while does; false when they still do not after a generous wait
    // (a file system whose clock runs ahead of this machine's).
    static bool WaitUntilSettled(const char* name);

protected:
    void SetUp() override;
    void TearDown() override;

private:
    std::filesystem::path oldCwd_;
    std::filesystem::path dir_;
};

} // namespace flagmill
