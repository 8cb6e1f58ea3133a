/*
 * Runs RunCommandLine from memory instead of a real process: arguments, a map of variables and a
 * string for standard input go in, and the launch decision comes back with both output texts in
 * one RunResult. SetUp writes kDefinitions to a file in a temporary directory owned by the fixture
 * object, so a test may overwrite that file without touching another test's. RunOnFile puts the
 * file in front of the arguments and hands on to the static RunWith, which uses no fixture state
 * and so also serves runs on another file or on none.
 */
#pragma once
// Runs the command line in-process on a definitions file of the test's own,
// with a fake environment, a given standard input and captured output.

#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <QTemporaryDir>

#include "cli/CommandLine.h"

namespace flagmill::test {

using Environment = std::map<std::string, std::string>;

inline TEnvironment FakeEnvironment(const Environment& variables) {
    // The map is captured by copy, so the returned function stays usable after the caller's map is
    // gone, such as the temporary made from {}.
    return [variables](const char* name) -> std::optional<std::string> {
        const auto found = variables.find(name);
        if (found == variables.end()) {
            // nullopt keeps an absent variable apart from one that is set to an empty text.
            return std::nullopt;
        }
        return found->second;
    };
}

// A display that no server answers.
inline const Environment kNoDisplay = {{"DISPLAY", ":987654"}};

// Two code bases; "Caps low" and "Caps high" make one 64-bit word; "Open
// flags" has a field with a zero value, an alias and a combination.
inline const char* const kDefinitions = "[CodeBases]\n"
                                        "Kernel=\n"
                                        "Network=\n"
                                        "[Kernel:Process flags]\n"
                                        "Bit1=Running\n"
                                        "Bit2=Sleeping\n"
                                        "Bit32=Zombie\n"
                                        "[Kernel:Memory flags]\n"
                                        "Bit1=Dirty\n"
                                        "Bit2=Dirty\n"
                                        "[Kernel:Caps low]\n"
                                        "Bit1=CAP_CHOWN\n"
                                        "Bit32=CAP_SETFCAP\n"
                                        "Upper=Caps high\n"
                                        "[Kernel:Caps high]\n"
                                        "Bit1=CAP_MAC_OVERRIDE\n"
                                        "Bit9=CAP_CHECKPOINT_RESTORE\n"
                                        "[Kernel:Open flags]\n"
                                        "Field1=$3 O_ACCMODE\n"
                                        "Field1.0=O_RDONLY\n"
                                        "Field1.1=O_WRONLY\n"
                                        "Field1.2=O_RDWR\n"
                                        "Bit7=O_CREAT\n"
                                        "Bit13=O_DSYNC\n"
                                        "Bit14=O_ASYNC\n"
                                        "Alias14=FASYNC\n"
                                        "Bit21=__O_SYNC\n"
                                        "Combination1=$101000 O_SYNC\n"
                                        "[Network:Link state]\n"
                                        "Bit1=<b>Up</b>\n";

struct RunResult {
    TLaunch launch;
    std::string out;
    std::string err;
};

class CommandLineTest : public testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running without a directory.
        ASSERT_TRUE(dir_.isValid());
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before a test reads it.
        std::ofstream(File()) << kDefinitions;
    }

    std::string File() const { return Path("defs.ini"); }
    // The name's bytes as they are, in the test's own directory.
    std::string Path(const std::string& name) const {
        return dir_.path().toStdString() + "/" + name;
    }

    static RunResult RunWith(const std::vector<std::string>& arguments,
                             const Environment& environment = kNoDisplay,
                             const std::string& input = {}) {
        std::istringstream in(input);
        std::ostringstream out;
        std::ostringstream err;
        RunResult run;
        run.launch =
            RunCommandLine(arguments, FakeEnvironment(environment), ChunksOf(in), out, err);
        run.out = out.str();
        run.err = err.str();
        return run;
    }

    RunResult RunOnFile(std::vector<std::string> arguments, const std::string& input = {}) const {
        // Inserted at the front, so that a "--" among the arguments cannot turn -d into an
        // operand: {"--decode", "--", "-1"} becomes -d FILE --decode -- -1.
        arguments.insert(arguments.begin(), {"-d", File()});
        return RunWith(arguments, kNoDisplay, input);
    }

private:
    QTemporaryDir dir_;
};

} // namespace flagmill::test
