#pragma once
// An SVD file (CMSIS-SVD, schema 1.3) as definitions: each peripheral a code
// base under its name, each register a group under its name with dim
// expanded ("DEVICEADDR[0]", "CHA") and, inside clusters, the cluster path
// joined by "." ("INFO.PART", "CH[0].CTRL").
//
// Reading resolves derivedFrom (peripherals, clusters, registers, fields,
// enumerated value sets: a copy that may add or override; a name that finds
// nothing or a cycle is a problem reported with the element), expands dim,
// dimIncrement and dimIndex (lists A,B,C and ranges 0-7, names with %s or
// [%s]), passes size, access and resetValue down from device to peripheral to
// cluster to register, and reads fields from bitOffset/bitWidth, lsb/msb or
// bitRange [msb:lsb]. Enumerated values may be decimal, 0x hex or 0b/#
// binary with x for a bit that does not matter; isDefault names every value
// the others leave; a set used for writing only is accepted in expressions
// but never written, as a decoding names what is read.
//
// A bad part is skipped and reported (Problems), the rest kept: a field that
// overlaps another or reaches past its register, a dim without dimIncrement
// or with a dimIndex of another length, a dim beyond kMaxSvdDim. A file that
// is not SVD, or malformed XML, gives no device and a Fault naming the line
// and column.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "definitions/FlagGroup.h"
#include "definitions/FlagWord.h"

namespace flagmill {

// Bounds that keep a hostile file's cost in proportion to its size.
inline constexpr std::uint64_t kMaxSvdDim = 65536;
// Registers, cluster copies and peripheral copies, all together.
inline constexpr std::size_t kMaxSvdRegisters = std::size_t{1} << 18;
inline constexpr std::size_t kKeptSvdProblems = 1000;

struct TSvdRegister final {
    std::string name; // the group name
    std::uint64_t address = 0;
    int width = 32; // 8, 16, 32 or 64
    std::uint64_t resetValue = 0;
    std::string access; // as the file writes it, may be empty
    std::string description;
    // Shared by the copies of an array of registers.
    std::shared_ptr<const std::vector<TFlagField>> fields;
};

struct TSvdPeripheral final {
    std::string name; // the code base name
    std::string description;
    std::uint64_t baseAddress = 0;
    std::vector<TSvdRegister> registers; // in the file's order
};

struct TSvdIndex;
struct TSvdTree;

class TSvdDevice final {
public:
    // No file: no peripherals.
    TSvdDevice() = default;

    // The whole file.
    static TSvdDevice Read(std::string_view bytes);
    // The same, letting go of the bytes once they are parsed, so that they
    // and the device are never both in memory.
    static TSvdDevice ReadOwned(std::string bytes);
    // Only the peripheral named, and what it derives from: what a command
    // on one register needs. The others are left out, and reading stops
    // after the last one needed. Problems are those of what was read. With
    // the index of these bytes (IndexSvdPeripherals, kept from an earlier
    // run), only those peripherals' bytes are parsed.
    static TSvdDevice ReadPeripheral(std::string_view bytes, std::string_view peripheral,
                                     const TSvdIndex* index = nullptr);
    // The same with the file's bytes fetched by range (TSvdByteSource of
    // SvdElement.h), so that only the parts needed are read.
    static TSvdDevice
    ReadPeripheral(const std::function<bool(std::size_t, std::size_t, std::string&)>& append,
                   std::size_t size, std::string_view peripheral, const TSvdIndex& index);

    // Set when the file gave no device: malformed XML ("malformed XML at
    // line 3, column 7: ..."), or XML that is not SVD.
    const std::string& Fault() const { return fault_; }
    const std::string& Name() const { return name_; }
    const std::vector<TSvdPeripheral>& Peripherals() const { return peripherals_; }
    const std::vector<TDefinitionProblem>& Problems() const { return problems_; }
    // Problems found past those kept.
    std::size_t MoreProblems() const { return moreProblems_; }

    const TSvdPeripheral* FindPeripheral(std::string_view name) const;
    const TSvdRegister* FindRegister(std::string_view peripheral, std::string_view group) const;

    struct TPlace final {
        const TSvdPeripheral* peripheral = nullptr;
        const TSvdRegister* reg = nullptr;
    };
    // The register whose first byte is at address (the first in the file's
    // order when several share it), or none.
    std::optional<TPlace> RegisterAt(std::uint64_t address) const;

private:
    friend class TSvdDeviceBuilder;
    static TSvdDevice Build(TSvdTree tree);
    // The rounds of ReadPeripheral over a parse of the peripherals wanted,
    // from a first list that holds the one asked for.
    static TSvdDevice
    ReadPeripheralOf(const std::function<TSvdTree(const std::vector<std::string>&)>& parse,
                     std::string_view peripheral, const TSvdIndex* index,
                     std::vector<std::string> wanted);
    void Index();

    std::string fault_;
    std::string name_;
    std::vector<TSvdPeripheral> peripherals_;
    std::vector<TDefinitionProblem> problems_;
    std::size_t moreProblems_ = 0;
    // (address, peripheral, register) ascending by address.
    struct TAddressEntry final {
        std::uint64_t address = 0;
        std::uint32_t peripheral = 0;
        std::uint32_t reg = 0;
    };
    std::vector<TAddressEntry> byAddress_;
};

// The model of a register's word: its width, its fields (FIELD=VALUE), and
// captions for the boxes: a one-bit field's name, or the field's name and the
// bit's place in it ("PLLN[3]") for a bit of a wider field.
TFlagGroup SvdRegisterGroup(const TSvdRegister& reg);

// The word of SvdRegisterGroup(reg), built without the captions, which a
// word never reads: for decoding many registers once each.
TFlagWord SvdRegisterWord(const TSvdRegister& reg);

} // namespace flagmill
