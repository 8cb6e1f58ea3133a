/*
 * Answers the same questions about a definitions file whichever of two parsed forms backs it. The
 * static makers set the format tag together with the one member that belongs to it, and the
 * queries then branch on that tag: SVD is answered from the shared device, while other formats go
 * to the INI readers or get an empty answer. The queries change nothing, so they can be called in
 * any order.
 */
#include "definitions/Definitions.h"

#include <utility>

#include "definitions/BitNames.h"
#include "definitions/IniFlagGroup.h"
#include "definitions/SvdDevice.h"
#include "definitions/SvdElement.h"

namespace flagmill {

namespace {

// Builds the title under which an INI file holds a group: "Linux" and "open" give "Linux:open".
std::string Section(std::string_view codeBase, std::string_view group) {
    std::string section(codeBase);
    section += ':';
    section += group;
    return section;
}

} // namespace

TDefinitions TDefinitions::OfIni(TIniSnapshot snapshot) {
    TDefinitions definitions;
    definitions.format_ = TFormat::Ini;
    definitions.ini_ = std::move(snapshot);
    return definitions;
}

// The device must not be null: once the tag is Svd, the queries dereference it without a test.
TDefinitions TDefinitions::OfSvd(std::shared_ptr<const TSvdDevice> device) {
    TDefinitions definitions;
    definitions.format_ = TFormat::Svd;
    definitions.svd_ = std::move(device);
    return definitions;
}

TDefinitions TDefinitions::OfBytes(std::string bytes) {
    // The content has to be tested before the bytes are moved into the INI reader, which leaves
    // nothing to look at.
    if (LooksLikeXml(bytes)) {
        return OfSvd(std::make_shared<const TSvdDevice>(TSvdDevice::Read(bytes)));
    }
    return OfIni(TIniSnapshot::OfBytes(std::move(bytes)));
}

std::vector<std::string> TDefinitions::CodeBaseList() const {
    // Testing for "not Svd" sends a default-made object this way too, with its empty snapshot,
    // rather than on to a null device.
    if (format_ != TFormat::Svd) {
        return flagmill::CodeBaseList(ini_);
    }
    std::vector<std::string> names;
    names.reserve(svd_->Peripherals().size() + 1);
    for (const TSvdPeripheral& peripheral : svd_->Peripherals()) {
        names.push_back(peripheral.name);
    }
    // Sorting comes before the insertion, so that "None" stays in front instead of landing among
    // the names with N.
    SortWithoutCase(names);
    names.insert(names.begin(), std::string(kNoneEntry));
    return names;
}

std::vector<std::string> TDefinitions::GroupList(std::string_view codeBase) const {
    if (format_ != TFormat::Svd) {
        return VectorGroupList(ini_.ReadSectionNames(), codeBase);
    }
    std::vector<std::string> names{std::string(kNoneEntry)};
    // An unknown code base is no error: it leaves "None" as the only entry.
    if (const TSvdPeripheral* peripheral = svd_->FindPeripheral(codeBase)) {
        names.reserve(peripheral->registers.size() + 1);
        for (const TSvdRegister& reg : peripheral->registers) {
            names.push_back(reg.name);
        }
    }
    return names;
}

TFlagGroup TDefinitions::Group(std::string_view codeBase, std::string_view group) const {
    if (format_ != TFormat::Svd) {
        return ReadFlagGroup(ini_, Section(codeBase, group));
    }
    if (const TSvdRegister* reg = svd_->FindRegister(codeBase, group)) {
        return SvdRegisterGroup(*reg);
    }
    return FlagGroupOfCaptions(UnnamedGroup());
}

bool TDefinitions::HasGroup(std::string_view codeBase, std::string_view group) const {
    if (format_ != TFormat::Svd) {
        const std::string section = Section(codeBase, group);
        // The match is exact, letter case included, unlike the order of the lists, which
        // disregards case.
        for (const std::string& name : ini_.ReadSectionNames()) {
            if (name == section) {
                return true;
            }
        }
        return false;
    }
    return svd_->FindRegister(codeBase, group) != nullptr;
}

std::optional<TDefinitions::TGroupName> TDefinitions::RegisterAt(std::uint64_t address) const {
    if (format_ != TFormat::Svd) {
        return std::nullopt;
    }
    const std::optional<TSvdDevice::TPlace> place = svd_->RegisterAt(address);
    if (!place) {
        return std::nullopt;
    }
    return TGroupName{place->peripheral->name, place->reg->name};
}

std::vector<TDefinitionProblem> TDefinitions::Problems() const {
    if (format_ != TFormat::Svd) {
        return {};
    }
    std::vector<TDefinitionProblem> problems;
    // A fault of the whole file goes first, then the parts skipped, then one entry that counts
    // those left out of the list.
    if (!svd_->Fault().empty()) {
        problems.push_back({"file", svd_->Fault()});
    }
    problems.insert(problems.end(), svd_->Problems().begin(), svd_->Problems().end());
    if (svd_->MoreProblems() != 0) {
        problems.push_back(
            {"file", std::to_string(svd_->MoreProblems()) + " more problems are not listed"});
    }
    return problems;
}

} // namespace flagmill
