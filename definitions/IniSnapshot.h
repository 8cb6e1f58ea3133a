#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "definitions/IniDocument.h"
#include "definitions/IniLimits.h"

namespace flagmill {

// One look at a definitions file: the three reads of TIniFile, all served
// from the one version of the file that was there when the snapshot was
// taken, with no further file access. A user action takes one and reads
// everything it needs from it, so that a file rewritten meanwhile cannot give
// it half of one version and half of the next.
//
// Reads give exactly what TIniFile's reads give for that content (the limits
// are in IniLimits.h). Snapshots are cheap to copy: they share the parsed
// document, which stays alive as long as one of them holds it. Each copy
// remembers the section it read a value of last, so that reading all names
// of one vector group finds the section once; reads are for one thread at a
// time.
class TIniSnapshot final {
public:
    // No file: empty lists and defaults.
    TIniSnapshot() = default;
    explicit TIniSnapshot(std::shared_ptr<const TIniDocument> document);
    // A file's bytes, parsed in memory.
    static TIniSnapshot OfBytes(std::string bytes);

    std::vector<std::string> ReadSectionNames() const;
    std::vector<std::string> ReadKeyNames(std::string_view section) const;
    std::string ReadValue(std::string_view section, std::string_view key,
                          std::string_view def) const;

    // What the lists above leave out, for callers that report the limits:
    // the reads themselves give what the format defines. Each looks at every
    // name of the file's sections (or of the first section of that name).
    TListReach SectionListReach() const;
    TListReach KeyListReach(std::string_view section) const;
    // Whether ReadValue cuts the value of that key short.
    bool ValueIsCut(std::string_view section, std::string_view key) const;
    // Whether the file holds a section of that name, listed or not.
    bool HasSection(std::string_view section) const;

    // Whether both snapshots were served from one parse of the file (two
    // absent files count as one).
    bool SharesVersionWith(const TIniSnapshot& other) const { return document_ == other.document_; }

private:
    // The section of the last ReadValue, as asked for and as found.
    struct TLastSection final {
        bool known = false;
        std::string asked;
        std::size_t section = TIniDocument::npos;
        // Found from the second value of the section on.
        std::optional<TIniDocument::TScannedKeys> keys;
    };

    std::shared_ptr<const TIniDocument> document_;
    mutable TLastSection last_;
};

} // namespace flagmill
