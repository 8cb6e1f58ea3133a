#pragma once
// The parts of an SVD file that describe registers, as the XML holds them:
// the device, its peripherals, clusters, registers, fields, enumerated value
// sets and values, each with the simple elements it carries (name, size,
// bitRange, ...) as text, and its derivedFrom. Everything else of the file
// (the CPU, interrupts, address blocks, vendor extensions) is passed over.
//
// Descriptions are kept as one line, their runs of blanks and line ends
// made one space. Reading is bounded: a text is kept up to a length
// (descriptions longer, names shorter), nesting deeper than real files go is refused, and the XML
// reader loads no DTD or external entity and refuses entity declarations, so
// that no entity ever expands.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace flagmill {

enum class TSvdKind : std::uint8_t {
    Device,
    Peripheral,
    Cluster,
    Register,
    Field,
    EnumeratedValues,
    EnumeratedValue
};

// The simple elements the model reads.
enum class TSvdProperty : std::uint8_t {
    Name,
    Description,
    BaseAddress,
    AddressOffset,
    Size,
    Access,
    ResetValue,
    Dim,
    DimIncrement,
    DimIndex,
    BitOffset,
    BitWidth,
    Lsb,
    Msb,
    BitRange,
    Value,
    IsDefault,
    Usage,
    Count
};

struct TSvdElement final {
    TSvdKind kind = TSvdKind::Device;
    std::string derivedFrom;
    std::uint32_t line = 0; // where its start tag is, from 1
    std::vector<std::pair<TSvdProperty, std::string>> properties;
    std::vector<std::shared_ptr<const TSvdElement>> children; // in the file's order

    // The property's text without blanks at its ends, or null when absent.
    const std::string* Find(TSvdProperty property) const;
    std::string_view Text(TSvdProperty property) const;
};

// What an XML text gave: the device element, or why there is none.
struct TSvdTree final {
    std::shared_ptr<const TSvdElement> device; // null when the text is not SVD
    std::string fault;                         // set when device is null
    bool isXml = false;                        // the text was well-formed XML up to the fault
};

// How much of a text is kept.
inline constexpr std::size_t kKeptDescriptionBytes = 2048;
inline constexpr std::size_t kKeptValueBytes = 256;

// Whether bytes look like XML whose root element is "device": a cheap test on
// the start of the file.
bool LooksLikeSvd(std::string_view bytes);
// Whether bytes start as XML does (past a byte order mark and blanks, "<"),
// as an INI file never does: such a file is read as SVD, so that XML of
// another kind is told so rather than read as an empty INI file.
bool LooksLikeXml(std::string_view bytes);

// Parses an SVD text. With onlyPeripherals, peripherals whose name is not in
// the list keep only their name, derivedFrom and line, which saves building
// what a one-register command does not need.
TSvdTree ParseSvdTree(std::string_view bytes,
                      const std::vector<std::string>* onlyPeripherals = nullptr);

// Where each peripheral lies in a file's bytes, from a pass that builds
// nothing else: lets a command on one register parse that peripheral (and
// the ones it derives from) alone. Valid for the bytes it was made from only.
struct TSvdPeripheralSpan final {
    std::string name;
    std::string derivedFrom;
    std::size_t begin = 0; // the "<" of its start tag
    std::size_t end = 0;   // past the ">" of its end tag
    std::uint32_t line = 0;
};

struct TSvdIndex final {
    std::string fault; // set when the bytes are not an SVD file
    std::vector<TSvdPeripheralSpan> peripherals;
    std::size_t headEnd = 0;   // where the first peripheral begins
    std::size_t tailBegin = 0; // where the last one ends
    std::uint32_t tailLine = 1;

    bool Ok() const { return fault.empty(); }
    // One line per peripheral, for keeping the index in a file; Parse gives
    // false for any text ToText did not write.
    std::string ToText() const;
    static bool Parse(std::string_view text, TSvdIndex& index);
};

TSvdIndex IndexSvdPeripherals(std::string_view bytes);

// Parses the file's device with only the peripherals of index named (the
// others are left out), lines counted as in the whole file. A fault when the
// index does not fit the bytes.
TSvdTree ParseSvdSpans(std::string_view bytes, const TSvdIndex& index,
                       const std::vector<std::string>& peripherals);
// The same with the bytes fetched by range: append adds bytes [begin, end)
// of the file to text, or gives false when they cannot be read.
using TSvdByteSource = std::function<bool(std::size_t begin, std::size_t end, std::string& text)>;
TSvdTree ParseSvdSpans(const TSvdByteSource& append, std::size_t size, const TSvdIndex& index,
                       const std::vector<std::string>& peripherals);

// "line 12" style place of an element.
std::string SvdPlace(const TSvdElement& element);

} // namespace flagmill
