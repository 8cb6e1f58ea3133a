#pragma once
// The command line's options as written: the program's own (long ones with
// two dashes or one, "--name value" or "--name=value"; "-d FILE" and "-dFILE",
// "-h", "-v"), Qt's options, which only the window reads, and "--", which
// ends the options. A parse of argv's strings as bytes, before any toolkit.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace flagmill {

enum class TOption : std::uint8_t {
    Definitions,
    List,
    Group,
    Decode,
    Encode,
    Find,
    Fields,        // with --decode: one line per field
    Dump,          // "-": decode a memory dump's words on an SVD file's registers
    CompleteGroup, // for the shell's completion: the groups that start with a text
    CompleteName,  // for the shell's completion: the names of --group's group (of
                   // every group without one) that start with a text
    Format,
    Hex,
    Octal,
    Help,
    Version,
    Count
};

// The long name of an option, without dashes ("definitions").
const char* OptionName(TOption option);

struct TOptions final {
    // Each option's values in the order given; a flag has an empty one per use.
    std::array<std::vector<std::string>, static_cast<std::size_t>(TOption::Count)> values;
    // Qt's options as Qt reads them, each "-name" followed by its value if it
    // takes one, in the order given.
    std::vector<std::string> qtArguments;
    // The last -platform and -display, as Qt takes them.
    std::optional<std::string> platform;
    std::optional<std::string> display;
    // Arguments that are no option.
    std::vector<std::string> operands;

    bool IsSet(TOption option) const { return !Values(option).empty(); }
    const std::vector<std::string>& Values(TOption option) const {
        return values[static_cast<std::size_t>(option)];
    }
};

// The options of arguments (those after the program name); nothing when they
// parse, else the usage error as one line without "flagmill: ". A value
// option followed by "--" takes the argument after it ("--decode -- -1").
std::optional<std::string> ParseOptions(const std::vector<std::string>& arguments,
                                        TOptions& options);

} // namespace flagmill
