#pragma once
// A regular file's bytes mapped into memory rather than copied: a command on
// one register of a large SVD file searches them and parses a small part, and
// a copy of the whole would cost more than all the rest.
//
// A mapped file that another program shortens while it is read would kill
// the reader with SIGBUS. Here the pages past the new end read as zeros
// instead (a handler maps a zero page in their place) and Intact() then says
// false, so that the caller throws the result away and reads the file as
// usual. One file is mapped at a time in the process; a second Map while one
// is held gives nothing.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "definitions/IniFileStamp.h"

namespace flagmill {

class TMappedFile final {
public:
    // Nothing when the file cannot be opened, is no regular file, is empty
    // or larger than maxBytes, or another file is mapped.
    static std::unique_ptr<TMappedFile> Map(const std::string& fileName, std::size_t maxBytes);
    ~TMappedFile();
    TMappedFile(const TMappedFile&) = delete;
    TMappedFile& operator=(const TMappedFile&) = delete;

    std::string_view Bytes() const { return {data_, size_}; }
    // Whether the bytes read are the file's as it was mapped: it was not
    // shortened, and its stamp is the same now.
    bool Intact() const;

private:
    TMappedFile() = default;
    int fd_ = -1;
    const char* data_ = nullptr;
    std::size_t size_ = 0;
    TFileStamp stamp_;
};

} // namespace flagmill
