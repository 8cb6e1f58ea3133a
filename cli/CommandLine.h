#pragma once
// The program's command line, toolkit-free. --help, --version, usage errors
// and the definitions commands end the program here, without a window or a
// display; otherwise it says which definitions file the window reads and
// which of Qt's options it passes on, once a display is known to be there.

#include <ostream>
#include <string>
#include <vector>

#include "cli/DisplayCheck.h"
#include "cli/LineInput.h"

namespace flagmill {

inline constexpr const char* kProgramName = "flagmill";
inline constexpr const char* kProgramVersion = "0.2b";

struct TLaunch final {
    bool openWindow = false;
    int exitCode = 0; // when the window does not open
    std::string definitionsFile;
    TDisplayChoice display; // -platform's and -display's values
    // Qt's options as Qt reads them ("-platform", "offscreen", "-reverse", …).
    std::vector<std::string> qtArguments;
};

// arguments are those after the program name, as bytes. Qt's own options
// (-platform, -style, …) are accepted and passed on to the window. in is what
// "--decode -" and "--encode -" read.
TLaunch RunCommandLine(const std::vector<std::string>& arguments, const TEnvironment& environment,
                       const TChunkReader& in, std::ostream& out, std::ostream& err);
// The same without standard input.
TLaunch RunCommandLine(const std::vector<std::string>& arguments, const TEnvironment& environment,
                       std::ostream& out, std::ostream& err);

} // namespace flagmill
