#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "definitions/IniFileCache.h"
#include "definitions/IniSnapshot.h"

namespace flagmill {

// Reads a definitions file in the Windows initialisation-file format, with the
// results that the Windows reader gives (the format's rules are listed in
// IniDocument.h):
// - a value is cut to its first 2,047 characters, and so is the default
//   (which also loses its trailing blanks, as that reader does); UTF-8 text
//   is counted in bytes and a cut never splits a character, so it may stop a
//   few bytes short; a Windows-1252 file's text is counted in its characters;
// - a name list holds at most 16,384 bytes, counting each name plus one byte
//   after it and one byte that ends the list; the name crossing that limit is
//   cut short and later names are dropped; an empty name (a "[]" section, a
//   "=value" entry) ends the list, as it does in that reader's buffer;
// - section lists show every section, duplicates included; key lists and
//   lookups use the first section of a name, lookups the first entry of a key.
//
// The reader holds the file's name only as given, and resolves it at every
// look, so "./Nibwick.ini" follows the working directory. Snapshot() looks at
// the file once (one stat, at most one read, more only while the file changes
// under the read) and serves any number of reads from that one version: a
// user action takes one. A read that overlaps a rewrite of the file is never
// taken for a version of it (see ReadWholeVersion): the file is read again,
// and if it keeps changing, the action gets the last whole version read at
// that name, or none when none was ever read. A file replaced by rename reads
// even while the name is replaced over and over. Each single read below
// takes a snapshot of its own, so it sees the file's content of that moment.
// Behind both, a parsed copy is kept and renewed when the file changes (see
// TIniFileCache), so that once the file has stayed unchanged for a few
// seconds a look costs one stat. A missing file, anything but a regular file,
// or an unreadable one reads as absent: empty lists and defaults. Only the
// first 16 MiB of a larger file are read. Nothing is ever written.
//
// Copies share the parsed copy they hold and renew it on their own; looks
// are for one thread at a time.
class TIniFile final {
public:
    explicit TIniFile(std::string fileName);

    TIniSnapshot Snapshot() const;

    std::vector<std::string> ReadSectionNames() const;
    std::vector<std::string> ReadKeyNames(std::string_view section) const;
    std::string ReadValue(std::string_view section, std::string_view key,
                          std::string_view def) const;

private:
    std::string fileName_;
    mutable TIniFileCache cache_;
};

} // namespace flagmill
