/*
 * Turns each read into a cache refresh followed by a lookup in the resulting snapshot.
 */
#include "definitions/IniFile.h"

#include <utility>

namespace flagmill {

TIniFile::TIniFile(std::string fileName) : fileName_(std::move(fileName)) {}

TIniSnapshot TIniFile::Snapshot() const {
    // Refresh gives null for an absent file, and the snapshot is built from that too.
    return TIniSnapshot(cache_.Refresh(fileName_));
}

std::vector<std::string> TIniFile::ReadSectionNames() const {
    return Snapshot().ReadSectionNames();
}

std::vector<std::string> TIniFile::ReadKeyNames(std::string_view section) const {
    return Snapshot().ReadKeyNames(section);
}

std::string TIniFile::ReadValue(std::string_view section, std::string_view key,
                                std::string_view def) const {
    // The returned string owns its text, so it outlives this temporary snapshot.
    return Snapshot().ReadValue(section, key, def);
}

} // namespace flagmill
