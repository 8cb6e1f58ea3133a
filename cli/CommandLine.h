#pragma once
// The program's command line. Run before the toolkit starts: --help,
// --version, usage errors and the definitions commands end the program here,
// without a window or a display; otherwise it says which definitions file the
// window reads, once a display is known to be there.

#include <ostream>
#include <string>

#include <QStringList>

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
};

// arguments include the program name first, as QCoreApplication::arguments()
// has them; Qt's own options (-platform, -style, …) are accepted and left to
// the toolkit. in is what "--decode -" and "--encode -" read.
TLaunch RunCommandLine(const QStringList& arguments, const TEnvironment& environment,
                       const TChunkReader& in, std::ostream& out, std::ostream& err);
// The same without standard input.
TLaunch RunCommandLine(const QStringList& arguments, const TEnvironment& environment,
                       std::ostream& out, std::ostream& err);

// The same on main's arguments, the process environment, stdin, stdout and
// stderr. When the window opens, -platform's and -display's values are also
// put into QT_QPA_PLATFORM and DISPLAY, so that Qt uses what was checked
// whichever way the option was spelt.
TLaunch RunCommandLine(int argc, char** argv);

} // namespace flagmill
