#pragma once
// The bit names of the chosen code base: the entries of the code base and
// vector group lists, and the table BitNames that holds the names of every
// listed vector group, read from the definitions file when a code base is
// chosen so that choosing a vector group needs no file access.
//
// Everything here reads a snapshot, the one look at the file that a user
// action takes, so that the lists and the table of one action come from one
// version of the file. TBitNames also fills from a look at a definitions
// file of either format (Definitions.h): an SVD file's rows are registers.

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "definitions/Definitions.h"
#include "definitions/FlagGroup.h"
#include "definitions/IniFlagGroup.h"
#include "definitions/IniSnapshot.h"

namespace flagmill {

class TIniFile;

// The text of entry 0 of both lists; choosing it restores the default captions.
inline constexpr std::string_view kNoneEntry = "None";

// Relative on purpose: looked for in the working directory, unless the user
// names another file.
inline constexpr std::string_view kDefaultDefinitionsFile = "./Nibwick.ini";

// The captions of the boxes for the group of section "<code base>:<group>":
// each BitN, or the default caption where it is absent.
TGroupNames ReadGroupCaptions(const TIniSnapshot& file, std::string_view section);

// The code base list: the key names of [CodeBases] in sorted order, "None" first.
std::vector<std::string> CodeBaseList(const TIniSnapshot& file);
// The same from one snapshot of file.
std::vector<std::string> CodeBaseList(const TIniFile& file);

// The vector group list of codeBase: the names after "<codeBase>:" of the
// sections that start so, in sorted order, "None" first. The first section
// of the file is never a vector group.
std::vector<std::string> VectorGroupList(const std::vector<std::string>& sectionNames,
                                         std::string_view codeBase);
// The vector group list of every one of codeBases, in their order, from one
// pass over the section names: entry k is VectorGroupList of codeBases[k].
std::vector<std::vector<std::string>> VectorGroupLists(const std::vector<std::string>& sectionNames,
                                                       const std::vector<std::string>& codeBases);

// Ascending without regard to ASCII letter case; equal names keep their order.
void SortWithoutCase(std::vector<std::string>& names);

class TBitNames final {
public:
    // One row per entry of groupList; row 0 ("None") stays empty and rows 1
    // and on hold the 32 names of the group "<codeBase>:<entry>" in the
    // version of the file that the snapshot holds. A row is looked up there
    // when first asked for: a code base change then costs its group list
    // alone, however many groups it lists, and every name still comes from
    // the file as it was at that change.
    void Fill(const TIniSnapshot& file, std::string_view codeBase,
              std::vector<std::string> groupList);
    // The same from one snapshot of file.
    void Fill(const TIniFile& file, std::string_view codeBase, std::vector<std::string> groupList);
    // The same from one look at a definitions file of either format.
    void Fill(const TDefinitions& definitions, std::string_view codeBase,
              std::vector<std::string> groupList);

    std::size_t RowCount() const { return rows_.size(); }
    // Bit 1 to 32 of a row below RowCount().
    const std::string& Name(std::size_t row, int bit) const;
    // Everything the row's section says about its word (FlagGroup.h), read
    // when first asked for from the same version of the file as the names.
    // Row 0 ("None") is the group of the default captions.
    const TFlagGroup& Group(std::size_t row) const;

private:
    const TGroupNames& Row(std::size_t row) const;
    std::string Section(std::size_t row) const;

    TDefinitions file_;
    std::string codeBase_;
    std::vector<std::string> groups_;
    // Empty until read; entry 0 of a row stays empty, so that entry n holds bit n.
    mutable std::vector<std::optional<TGroupNames>> rows_;
    mutable std::vector<std::shared_ptr<const TFlagGroup>> flagGroups_;
};

} // namespace flagmill
