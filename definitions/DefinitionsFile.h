#pragma once
// A definitions file by name, INI or SVD, looked at once per user action
// (Look), as TIniFile is.
//
// INI files are read through TIniFile, with its cache and limits. An SVD
// file is parsed once per version of the file: the parsed device is kept with
// the file's stamp (identity, size, modification and change times), and a
// look whose stat shows the same stamp, both times lying two seconds or more
// before the moment the copy was read, reuses it without reading; otherwise
// the file is read again and parsed only if its bytes differ. A read is taken
// only when the open file's stamp is the same after it as before. Only the
// first kSvdFileMaxBytes of a larger file are read, which then reads as
// malformed. Nothing is ever written.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "definitions/Definitions.h"
#include "definitions/IniFile.h"
#include "definitions/IniFileStamp.h"

namespace flagmill {

inline constexpr std::size_t kSvdFileMaxBytes = std::size_t{256} << 20;

class TSvdDevice;

class TDefinitionsFile final {
public:
    explicit TDefinitionsFile(std::string fileName);

    // The file as it is now; absent, it gives empty lists.
    TDefinitions Look() const;

    // A look for a command on one code base: an SVD file's other peripherals
    // are passed over (TSvdDevice::ReadPeripheral), so that reading one
    // register of a large file costs little more than that part of it. Not
    // kept: a command runs once.
    //
    // With indexDir, an SVD file's index (where each peripheral lies,
    // TSvdIndex) is kept in that folder, one small file per definitions
    // file, named after the file's device and inode and holding its stamp:
    // a later look whose stat shows the same stamp reads only the bytes of
    // the peripherals it needs. Only the index of a file that has not changed
    // for two seconds is kept, as a change in the same tick may leave the
    // stamp as it was. A stale, torn or foreign index file is
    // rebuilt; one that cannot be written costs only the saving. Without
    // indexDir nothing is written.
    static TDefinitions LookForCodeBase(const std::string& fileName, std::string_view codeBase,
                                        const std::string& indexDir = {});

private:
    std::string fileName_;
    TIniFile ini_;
    struct TSvdCache final {
        TFileStamp stamp;
        bool settled = false;
        bool isSvd = false; // what the last look found the file to be
        std::size_t hash = 0;
        std::shared_ptr<const TSvdDevice> device;
    };
    mutable TSvdCache cache_;
};

// The bytes of one whole version of an SVD file (at most kSvdFileMaxBytes),
// or false when it cannot be read or keeps changing.
bool ReadSvdFileBytes(const std::string& fileName, std::string& bytes, TFileStamp& stamp);

} // namespace flagmill
