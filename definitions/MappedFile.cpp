/*
 * Maps one regular file read-only at a time and keeps a SIGBUS handler that puts a zero page where
 * the file no longer reaches. Map claims the single slot gHeld and publishes the mapping's range
 * in gBegin and gEnd, and the destructor gives them back. The handler knows the mapping only
 * through these globals and reports through gShortened, which Intact reads together with the
 * file's stamp.
 */
#include "definitions/MappedFile.h"

#include <atomic>
#include <csignal>
#include <cstdint>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace flagmill {

namespace {

// The one mapping the handler answers for.
std::atomic<std::uintptr_t> gBegin{0};
std::atomic<std::uintptr_t> gEnd{0};
std::atomic<bool> gShortened{false};
std::atomic<bool> gHeld{false};
struct sigaction gPrevious {};

// A fault inside the mapping: the file was shortened under it. Its page
// becomes a zero page and the reading goes on; any other fault is passed to
// the handler that was there before (the default ends the program).
void OnBusError(int signal, siginfo_t* info, void* context) {
    const auto address = reinterpret_cast<std::uintptr_t>(info->si_addr);
    if (address >= gBegin.load() && address < gEnd.load()) {
        const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
        // Rounds down to the start of the page: with pages of 4096 bytes, 0x12345 gives 0x12000.
        // MAP_FIXED then replaces just that page, and the read that faulted is tried again on
        // return.
        void* start = reinterpret_cast<void*>(address & ~(page - 1));
        if (::mmap(start, page, PROT_READ, MAP_FIXED | MAP_PRIVATE | MAP_ANONYMOUS, -1, 0) !=
            MAP_FAILED) {
            gShortened.store(true);
            return;
        }
    }
    if ((gPrevious.sa_flags & SA_SIGINFO) != 0 && gPrevious.sa_sigaction != nullptr) {
        gPrevious.sa_sigaction(signal, info, context);
        return;
    }
    ::signal(signal, gPrevious.sa_handler == SIG_IGN ? SIG_DFL : gPrevious.sa_handler);
}

void InstallHandlerOnce() {
    // A static's initializer runs once, so gPrevious cannot come to hold OnBusError itself, which
    // would then pass faults on to itself.
    static const bool installed = [] {
        struct sigaction action {};
        action.sa_sigaction = OnBusError;
        action.sa_flags = SA_SIGINFO | SA_NODEFER;
        sigemptyset(&action.sa_mask);
        return ::sigaction(SIGBUS, &action, &gPrevious) == 0;
    }();
    (void)installed;
}

} // namespace

std::unique_ptr<TMappedFile> TMappedFile::Map(const std::string& fileName, std::size_t maxBytes) {
    bool expected = false;
    if (!gHeld.compare_exchange_strong(expected, true)) {
        return nullptr;
    }
    // From here the object owns the slot: each early return below destroys it, and its destructor
    // clears gHeld.
    std::unique_ptr<TMappedFile> file(new TMappedFile());
    // O_NONBLOCK keeps the open from waiting on a FIFO without a writer, so that the S_ISREG test
    // can turn it down.
    file->fd_ = ::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat info {};
    if (file->fd_ < 0 || ::fstat(file->fd_, &info) != 0 || !S_ISREG(info.st_mode) ||
        info.st_size <= 0 || static_cast<std::uint64_t>(info.st_size) > maxBytes) {
        return nullptr;
    }
    InstallHandlerOnce();
    const auto size = static_cast<std::size_t>(info.st_size);
    void* data = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, file->fd_, 0);
    if (data == MAP_FAILED) {
        return nullptr;
    }
    file->data_ = static_cast<const char*>(data);
    file->size_ = size;
    file->stamp_ = TFileStamp::Of(info);
    gShortened.store(false);
    gBegin.store(reinterpret_cast<std::uintptr_t>(data));
    gEnd.store(reinterpret_cast<std::uintptr_t>(data) + size);
    return file;
}

TMappedFile::~TMappedFile() {
    if (data_ != nullptr) {
        gBegin.store(0);
        gEnd.store(0);
        ::munmap(const_cast<char*>(data_), size_);
    }
    if (fd_ >= 0) {
        ::close(fd_);
    }
    gHeld.store(false);
}

bool TMappedFile::Intact() const {
    struct stat info {};
    return !gShortened.load() && ::fstat(fd_, &info) == 0 && TFileStamp::Of(info) == stamp_;
}

} // namespace flagmill
