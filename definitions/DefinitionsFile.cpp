/*
 * Turns a file name into a TDefinitions, and takes SVD bytes only if the file held still while
 * they were read. The first bytes decide the format: INI is passed on to TIniFile, SVD is read or
 * mapped here. Look keeps its last device in cache_ between calls, whereas the static
 * LookForCodeBase tries a kept index or a search of the mapped file first and parses from a full
 * read when that gives no clean result. File stamps taken before and after a read tie the bytes to
 * one version.
 */
#include "definitions/DefinitionsFile.h"

#include <ctime>
#include <fcntl.h>
#include <functional>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "definitions/MappedFile.h"
#include "definitions/SvdDevice.h"
#include "definitions/SvdElement.h"
#include "definitions/SvdQuickLocate.h"

namespace flagmill {

namespace {

// How often a read is tried again when the file changes under it, before the caller is told that
// it failed.
constexpr int kReadAttempts = 3;
// Enough to see the first character past blanks.
constexpr std::size_t kHeadBytes = 4096;

// Owns one descriptor and closes it at the end of the scope, which covers every early return
// below. A negative value from a failed open is accepted and never closed, so callers test Get()
// themselves.
class TFd final {
public:
    explicit TFd(int fd) : fd_(fd) {}
    ~TFd() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    // A copy would close the same descriptor a second time, by when the number might belong to
    // another file.
    TFd(const TFd&) = delete;
    TFd& operator=(const TFd&) = delete;
    int Get() const { return fd_; }

private:
    int fd_;
};

// Up to limit bytes from the start of an open file, whose size is likely
// expected (so that its bytes take that much memory, not a doubled buffer);
// false on a read error.
bool ReadUpTo(int fd, std::size_t limit, std::string& bytes, std::size_t expected = 0) {
    bytes.clear();
    // One more than expected, to see the end without growing.
    const std::size_t size = std::min(limit, std::max<std::size_t>(expected + 1, 1 << 12));
    // With 10000 bytes expected, the buffer gets 10001: the first read can fill 10000, and the
    // next, with one byte of room, returns 0 and ends the loop. With nothing expected it starts at
    // 4096, or at limit if that is less.
    bytes.resize(size);
    std::size_t length = 0;
    for (;;) {
        if (length == bytes.size()) {
            // A file longer than limit is cut here and still counts as read; the caller gets no
            // sign of the cut.
            if (length == limit) {
                break;
            }
            bytes.resize(std::min(limit, bytes.size() * 2));
        }
        // The offset is passed explicitly, so a short read simply continues at length on the next
        // round.
        const ssize_t got =
            ::pread(fd, bytes.data() + length, bytes.size() - length, static_cast<off_t>(length));
        if (got < 0) {
            return false;
        }
        if (got == 0) {
            break;
        }
        length += static_cast<std::size_t>(got);
    }
    bytes.resize(length);
    return true;
}

// The file's first bytes, enough to tell SVD from INI.
bool HeadLooksLikeXml(const std::string& fileName) {
    // O_NONBLOCK keeps the open from waiting for a writer when the name is that of a FIFO.
    const TFd fd(::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    std::string head;
    return fd.Get() >= 0 && ReadUpTo(fd.Get(), kHeadBytes, head) && LooksLikeXml(head);
}

} // namespace

bool ReadSvdFileBytes(const std::string& fileName, std::string& bytes, TFileStamp& stamp) {
    for (int attempt = 0; attempt < kReadAttempts; ++attempt) {
        const TFd fd(::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
        struct stat before {};
        // Failing to open, or finding something other than a regular file, ends the attempts at
        // once; only a changed stamp leads to another one.
        if (fd.Get() < 0 || ::fstat(fd.Get(), &before) != 0 || !S_ISREG(before.st_mode)) {
            return false;
        }
        if (!ReadUpTo(fd.Get(), kSvdFileMaxBytes, bytes,
                      static_cast<std::size_t>(std::max<off_t>(before.st_size, 0)))) {
            return false;
        }
        struct stat after {};
        if (::fstat(fd.Get(), &after) != 0) {
            return false;
        }
        // Stored before the comparison, so that after a failure through constant change the caller
        // still learns which file it was; Look relies on this.
        stamp = TFileStamp::Of(after);
        if (TFileStamp::Of(before) == stamp) {
            return true;
        }
    }
    return false;
}

TDefinitionsFile::TDefinitionsFile(std::string fileName)
    : fileName_(fileName), ini_(std::move(fileName)) {}

// Tries the cheapest answer first: the cached kind for an unchanged stamp, then the head of the
// file, then a full read, and a new parse only for different content. It changes cache_ although
// it is const.
TDefinitions TDefinitionsFile::Look() const {
    struct stat info {};
    if (::stat(fileName_.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        cache_ = {};
        return TDefinitions::OfIni(ini_.Snapshot());
    }
    const TFileStamp current = TFileStamp::Of(info);
    if (cache_.settled && current == cache_.stamp) {
        return cache_.isSvd ? TDefinitions::OfSvd(cache_.device)
                            : TDefinitions::OfIni(ini_.Snapshot());
    }
    // Taken before any byte is read, so that a write during the read cannot make the stamp count
    // as settled.
    timespec startedAt{};
    ::clock_gettime(CLOCK_REALTIME, &startedAt);
    if (!HeadLooksLikeXml(fileName_)) {
        // For INI only the verdict on the format is remembered here, which saves reading the head
        // next time; the content comes from ini_ on every look.
        cache_.device.reset();
        cache_.isSvd = false;
        cache_.stamp = current;
        cache_.settled = current.SettledBefore(startedAt);
        return TDefinitions::OfIni(ini_.Snapshot());
    }
    std::string bytes;
    TFileStamp stamp;
    if (!ReadSvdFileBytes(fileName_, bytes, stamp)) {
        // Kept changing: the last whole version of the same file, if any.
        if (cache_.device && cache_.isSvd && stamp.IsSameFileAs(cache_.stamp)) {
            // Forces the next look to read again instead of trusting this older device.
            cache_.settled = false;
            return TDefinitions::OfSvd(cache_.device);
        }
        cache_ = {};
        return TDefinitions{};
    }
    // The hash must be computed before the bytes are moved into the device. It lets a file that
    // was touched but not altered keep its parsed device.
    const std::size_t hash = std::hash<std::string_view>{}(bytes);
    if (!cache_.device || !cache_.isSvd || hash != cache_.hash) {
        // Dropping the old device first allows its memory to be freed before the new one is built,
        // unless an earlier result still shares it.
        cache_.device.reset();
        cache_.device = std::make_shared<const TSvdDevice>(TSvdDevice::ReadOwned(std::move(bytes)));
        cache_.hash = hash;
    }
    cache_.isSvd = true;
    cache_.stamp = stamp;
    cache_.settled = stamp.SettledBefore(startedAt);
    return TDefinitions::OfSvd(cache_.device);
}

namespace {

// The text form of a stamp, the first line of an index file. The closing newline matters for the
// prefix comparison: without it, a stamp ending in 12 would also match one ending in 123.
std::string StampText(const TFileStamp& stamp) {
    return std::to_string(stamp.device) + " " + std::to_string(stamp.inode) + " " +
           std::to_string(stamp.size) + " " + std::to_string(stamp.modifiedSeconds) + "." +
           std::to_string(stamp.modifiedNanoseconds) + " " + std::to_string(stamp.changedSeconds) +
           "." + std::to_string(stamp.changedNanoseconds) + "\n";
}

// Device 2049 and inode 77 give "svd-2049-77.index". Size and times are left out of the name, so a
// newer version of the file replaces its old index instead of adding another.
std::string IndexPath(const std::string& indexDir, const TFileStamp& stamp) {
    return indexDir + "/svd-" + std::to_string(stamp.device) + "-" + std::to_string(stamp.inode) +
           ".index";
}

// The kept index of the file whose stamp is given, if there is one for it.
bool ReadKeptIndex(const std::string& path, const TFileStamp& stamp, TSvdIndex& index) {
    const TFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    std::string text;
    constexpr std::size_t kMaxIndexBytes = std::size_t{16} << 20;
    if (fd.Get() < 0 || !ReadUpTo(fd.Get(), kMaxIndexBytes, text)) {
        return false;
    }
    const std::string head = StampText(stamp);
    // The comparison also fails for a text shorter than head, so substr is reached only when its
    // start lies within the text.
    return text.compare(0, head.size(), head) == 0 &&
           TSvdIndex::Parse(std::string_view(text).substr(head.size()), index);
}

// Written whole under a temporary name and renamed, so that a reader sees
// the old index or the new one.
void KeepIndex(const std::string& path, const TFileStamp& stamp, const TSvdIndex& index) {
    const std::string text = StampText(stamp) + index.ToText();
    // The process number keeps two commands running at once from writing into the same temporary
    // file.
    const std::string temporary = path + ".tmp" + std::to_string(::getpid());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        return;
    }
    std::size_t written = 0;
    while (written < text.size()) {
        // One write may take only part of the text, so the loop goes on from where the last one
        // stopped.
        const ssize_t put = ::write(fd, text.data() + written, text.size() - written);
        if (put <= 0) {
            break;
        }
        written += static_cast<std::size_t>(put);
    }
    const bool whole = written == text.size() && ::close(fd) == 0;
    if (!whole || ::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
    }
}

} // namespace

TDefinitions TDefinitionsFile::LookForCodeBase(const std::string& fileName,
                                               std::string_view codeBase,
                                               const std::string& indexDir) {
    if (!HeadLooksLikeXml(fileName)) {
        return TDefinitions::OfIni(TIniFile(fileName).Snapshot());
    }
    struct stat info {};
    if (!indexDir.empty() && ::stat(fileName.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
        const TFileStamp stamp = TFileStamp::Of(info);
        TSvdIndex index;
        const TFd fd(::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
        struct stat opened {};
        // The index was matched to the stamp of the path; the open descriptor must show that stamp
        // too, or its offsets could be applied to a file swapped in between.
        if (ReadKeptIndex(IndexPath(indexDir, stamp), stamp, index) && fd.Get() >= 0 &&
            ::fstat(fd.Get(), &opened) == 0 && TFileStamp::Of(opened) == stamp) {
            // Only the bytes of the parts needed are read.
            const TSvdByteSource append = [&fd](std::size_t begin, std::size_t end,
                                                std::string& text) {
                const std::size_t from = text.size();
                text.resize(from + (end - begin));
                while (begin < end) {
                    // The target is counted back from the end of text. With 100 bytes present and
                    // the range 1000 to 1300, text grows to 400 and reading starts at 100; after
                    // 120 bytes, 180 remain and it goes on at 220.
                    const ssize_t got = ::pread(fd.Get(), text.data() + text.size() - (end - begin),
                                                end - begin, static_cast<off_t>(begin));
                    if (got <= 0) {
                        return false;
                    }
                    begin += static_cast<std::size_t>(got);
                }
                return true;
            };
            TSvdDevice device = TSvdDevice::ReadPeripheral(
                append, static_cast<std::size_t>(stamp.size), codeBase, index);
            struct stat after {};
            // The stamp is checked once more after the parts are read. Any failure in this branch
            // falls through to the full read below, which can also write a new index.
            if (device.Fault().empty() && ::fstat(fd.Get(), &after) == 0 &&
                TFileStamp::Of(after) == stamp) {
                return TDefinitions::OfSvd(std::make_shared<const TSvdDevice>(std::move(device)));
            }
        }
    }
    if (indexDir.empty()) {
        // The peripheral's bytes, found by a search of the mapped file, are
        // parsed alone when they give the peripheral cleanly and the file
        // stayed as it was.
        if (const std::unique_ptr<TMappedFile> mapped =
                TMappedFile::Map(fileName, kSvdFileMaxBytes)) {
            TSvdIndex located;
            if (LocateSvdPeripheral(mapped->Bytes(), codeBase, located)) {
                TSvdDevice device = TSvdDevice::ReadPeripheral(mapped->Bytes(), codeBase, &located);
                // Intact is asked last because the parse reads straight from the mapping, so only
                // a check after it covers those reads. Even one reported problem sends the file to
                // the full read.
                if (device.Fault().empty() && device.Problems().empty() &&
                    device.FindPeripheral(codeBase) != nullptr && mapped->Intact()) {
                    return TDefinitions::OfSvd(
                        std::make_shared<const TSvdDevice>(std::move(device)));
                }
            }
        }
    }
    timespec startedAt{};
    ::clock_gettime(CLOCK_REALTIME, &startedAt);
    std::string bytes;
    TFileStamp stamp;
    if (!ReadSvdFileBytes(fileName, bytes, stamp)) {
        return TDefinitions{};
    }
    // Only a settled file's index is kept: a change in the tick of the
    // stamp could otherwise leave the stamp as it was.
    if (!indexDir.empty() && stamp.SettledBefore(startedAt)) {
        // Indexing works on the bytes just read, so the offsets belong to the version that stamp
        // describes.
        const TSvdIndex index = IndexSvdPeripherals(bytes);
        if (index.Ok()) {
            KeepIndex(IndexPath(indexDir, stamp), stamp, index);
        }
    }
    return TDefinitions::OfSvd(
        std::make_shared<const TSvdDevice>(TSvdDevice::ReadPeripheral(bytes, codeBase)));
}

} // namespace flagmill
