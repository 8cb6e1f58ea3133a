#pragma once
// Standard output and standard error as the command line writes them: each
// write goes straight to its descriptor, and the first error is kept, so that
// a full disk or an I/O error ends the command with exit code 1 and one line,
// and a closed pipe ends it quietly.

#include <ostream>
#include <streambuf>

namespace flagmill {

class TDescriptorOutput final : public std::streambuf {
public:
    explicit TDescriptorOutput(int fd) : fd_(fd) {}

    // errno of the first write that failed, 0 while none did.
    int Error() const { return error_; }

protected:
    std::streamsize xsputn(const char* data, std::streamsize size) override;
    int_type overflow(int_type c) override;

private:
    bool WriteAll(const char* data, std::size_t size);

    int fd_;
    int error_ = 0;
};

// The exit code of a command that ended with exitCode, after its writes to
// out and err: 1 when one failed. A failed standard output is told on err
// in one line, unless it was a closed pipe or err failed too.
int ExitCodeAfterWrites(int exitCode, const TDescriptorOutput& out, TDescriptorOutput& err);

} // namespace flagmill
