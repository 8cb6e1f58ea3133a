#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "definitions/IniFileCache.h"

namespace flagmill {

// Reads a definitions file in the Windows initialisation-file format, with the
// results that the Windows reader gives (the format's rules are listed in
// IniDocument.h):
// - a value is cut to its first 2,047 bytes, and so is the default (which
//   also loses its trailing blanks, as that reader does); a cut never splits a
//   UTF-8 character, so it may stop a few bytes short;
// - a name list holds at most 16,384 bytes, counting each name plus one byte
//   after it and one byte that ends the list; the name crossing that limit is
//   cut short and later names are dropped; an empty name (a "[]" section, a
//   "=value" entry) ends the list, as it does in that reader's buffer;
// - section lists show every section, duplicates included; key lists and
//   lookups use the first section of a name, lookups the first entry of a key.
//
// The reader holds the file's name only as given, and resolves it at every
// read, so "./Nibwick.ini" follows the working directory. Every read sees the
// file's content of that moment; behind that, a parsed copy is kept and
// renewed when the file changes (see TIniFileCache), so that once the file has
// stayed unchanged for a few seconds a read costs one stat. A missing file,
// anything but a regular file, or an unreadable one reads as absent: empty
// lists and defaults. Only the first 16 MiB of a larger file are read. Nothing
// is ever written.
//
// Copies carry their own parsed copy; reads are for one thread at a time.
class TIniFile final {
public:
    explicit TIniFile(std::string fileName);

    std::vector<std::string> ReadSectionNames() const;
    std::vector<std::string> ReadKeyNames(std::string_view section) const;
    std::string ReadValue(std::string_view section, std::string_view key,
                          std::string_view def) const;

private:
    std::string fileName_;
    mutable TIniFileCache cache_;
};

} // namespace flagmill
