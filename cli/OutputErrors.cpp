/*
 * An unbuffered stream buffer over a descriptor, and the exit code that follows from its errors.
 * Block and single-byte writes both end in WriteAll, which keeps the first errno for
 * ExitCodeAfterWrites to judge.
 */
#include "cli/OutputErrors.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <unistd.h>

#include "cli/ExitCodes.h"

namespace flagmill {

bool TDescriptorOutput::WriteAll(const char* data, std::size_t size) {
    // After one failure nothing more is written, so the output never resumes behind a gap.
    if (error_ != 0) {
        return false;
    }
    while (size > 0) {
        const ssize_t written = ::write(fd_, data, size);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            error_ = errno;
            return false;
        }
        // write may take only part: after 60 of 100 bytes the loop goes on with the other 40.
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

std::streamsize TDescriptorOutput::xsputn(const char* data, std::streamsize size) {
    return WriteAll(data, static_cast<std::size_t>(size)) ? size : 0;
}

TDescriptorOutput::int_type TDescriptorOutput::overflow(int_type c) {
    // An eof argument carries no byte to write, and not_eof reports success.
    if (traits_type::eq_int_type(c, traits_type::eof())) {
        return traits_type::not_eof(c);
    }
    const char byte = traits_type::to_char_type(c);
    return WriteAll(&byte, 1) ? c : traits_type::eof();
}

int ExitCodeAfterWrites(int exitCode, const TDescriptorOutput& out, TDescriptorOutput& err) {
    if (out.Error() != 0 && out.Error() != EPIPE && err.Error() == 0) {
        const std::string line = std::string("flagmill: cannot write standard output: ") +
                                 std::strerror(out.Error()) + '\n';
        err.sputn(line.data(), static_cast<std::streamsize>(line.size()));
    }
    return out.Error() != 0 || err.Error() != 0 ? kExitFailure : exitCode;
}

} // namespace flagmill
