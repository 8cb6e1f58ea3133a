#pragma once
// One look at a definitions file, whichever format it has: an INI file
// (Nibwick.ini) or an SVD file, told apart by content: a file that starts as
// XML does ("<") is read as SVD, and one whose root element is not "device"
// gives a problem that says so; anything else is read as INI, as ever. The window and
// the command line ask it for their lists and groups and need not know the
// format.
//
//   code base list   INI: the keys of [CodeBases], sorted, "None" first
//                    (CodeBaseList); SVD: the peripherals' names, sorted the
//                    same way, "None" first
//   group list       INI: VectorGroupList of the code base; SVD: the
//                    peripheral's registers in the file's order, dim expanded
//                    and clusters joined by "." ("INFO.PART"), "None" first
//   Group            INI: ReadFlagGroup of "<code base>:<group>" (Upper is
//                    the caller's to pair); SVD: the register's model
//                    (SvdRegisterGroup)
//   RegisterAt       SVD: the register whose first byte is at the address;
//                    INI: none
//   Problems         SVD: why the file gave no device, or what was skipped
//                    in it; INI: none here (each group's own are in Group)
//
// Values are cheap to copy: they share the one parsed version of the file.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "definitions/FlagGroup.h"
#include "definitions/IniSnapshot.h"

namespace flagmill {

class TSvdDevice;

class TDefinitions final {
public:
    enum class TFormat : std::uint8_t { Absent, Ini, Svd };

    // No file: "None" alone in both lists.
    TDefinitions() = default;
    static TDefinitions OfIni(TIniSnapshot snapshot);
    static TDefinitions OfSvd(std::shared_ptr<const TSvdDevice> device);
    // A file's bytes, parsed in memory, by their content.
    static TDefinitions OfBytes(std::string bytes);

    TFormat Format() const { return format_; }

    std::vector<std::string> CodeBaseList() const;
    std::vector<std::string> GroupList(std::string_view codeBase) const;
    // The group's model; an absent one gives the default captions only.
    TFlagGroup Group(std::string_view codeBase, std::string_view group) const;
    // Whether the group exists (INI: its section; SVD: the register).
    bool HasGroup(std::string_view codeBase, std::string_view group) const;

    struct TGroupName final {
        std::string codeBase;
        std::string group;
    };
    std::optional<TGroupName> RegisterAt(std::uint64_t address) const;

    std::vector<TDefinitionProblem> Problems() const;

    // The format's own reader, for what only it knows.
    const TIniSnapshot& Ini() const { return ini_; }
    const TSvdDevice* Svd() const { return svd_.get(); }

private:
    TFormat format_ = TFormat::Absent;
    TIniSnapshot ini_;
    std::shared_ptr<const TSvdDevice> svd_;
};

} // namespace flagmill
