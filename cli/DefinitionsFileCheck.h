#pragma once
// Why a definitions file named on the command line gives nothing to work
// with. The window reads such a file as empty and carries on; a command
// reports it instead, so that a mistyped -d never passes as "no groups".

#include <optional>
#include <string>

#include "definitions/Definitions.h"
#include "definitions/IniSnapshot.h"

namespace flagmill {

// Nothing when file (the snapshot read from fileName) lists a code base;
// otherwise the reason, without a full stop: the system's word for a file
// that cannot be opened ("No such file or directory"), "it is a directory",
// "it is not a regular file", "the file is empty" or "it lists no code bases".
std::optional<std::string> WhyNoDefinitions(const std::string& fileName, const TIniSnapshot& file);
// The same for either format: an SVD file that gave no device says why
// (malformed XML with its line and column, XML that is not SVD), one without
// peripherals says "it lists no peripherals".
std::optional<std::string> WhyNoDefinitions(const std::string& fileName,
                                            const TDefinitions& definitions);

} // namespace flagmill
