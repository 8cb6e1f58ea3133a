/*
 * Wraps the three standard descriptors as streams and a chunk reader, hands them with the
 * arguments to RunCommandLine, then either starts the window or keeps the exit code that came
 * back.
 */
#include "cli/ProgramMain.h"

#include <string>
#include <unistd.h>
#include <vector>

#include "cli/CommandLine.h"
#include "cli/OutputErrors.h"
#include "cli/WindowStart.h"

namespace flagmill {

int RunProgram(int argc, char** argv) {
    // Leaves out argv[0]; argc must be at least 1 for the range to be valid.
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    TDescriptorOutput outBuffer(STDOUT_FILENO);
    TDescriptorOutput errBuffer(STDERR_FILENO);
    std::ostream out(&outBuffer);
    std::ostream err(&errBuffer);
    // Once the output fails, a stream reads no more input.
    const TChunkReader standardInput = ChunksOfDescriptor(STDIN_FILENO);
    const TChunkReader in = [&](char* buffer, std::size_t size) -> std::size_t {
        return outBuffer.Error() != 0 ? 0 : standardInput(buffer, size);
    };
    const TLaunch launch = RunCommandLine(arguments, ProcessEnvironment(), in, out, err);
    const int exitCode = launch.openWindow ? StartWindow(launch, err) : launch.exitCode;
    return ExitCodeAfterWrites(exitCode, outBuffer, errBuffer);
}

} // namespace flagmill
