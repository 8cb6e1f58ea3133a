/*
 * Turns a parsed SVD element tree into a device's peripherals, registers and fields, with the
 * copies that derivedFrom and dim stand for written out. TSvdDeviceBuilder walks the tree from the
 * top down: an element is merged with its base, takes size, access and reset value from what
 * encloses it, and is expanded into its copies. Faults go to the problem list and the walk goes
 * on. Reading one peripheral parses in rounds until its bases are there too. Index has to follow a
 * change to the list of peripherals, as address lookups use the positions it records.
 */
#include "definitions/SvdDevice.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "definitions/SvdElement.h"
#include "definitions/SvdNumber.h"
#include "definitions/TermText.h"

#include "numtext/NumText.h"

namespace flagmill {

namespace {

using TElementPtr = std::shared_ptr<const TSvdElement>;
using P = TSvdProperty;

const char* KindName(TSvdKind kind) {
    switch (kind) {
    case TSvdKind::Device:
        return "device";
    case TSvdKind::Peripheral:
        return "peripheral";
    case TSvdKind::Cluster:
        return "cluster";
    case TSvdKind::Register:
        return "register";
    case TSvdKind::Field:
        return "field";
    case TSvdKind::EnumeratedValues:
        return "enumeratedValues";
    case TSvdKind::EnumeratedValue:
        return "enumeratedValue";
    }
    return "element";
}

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text.substr(0, 80)) + "\"";
}

std::string Hex(std::uint64_t value) {
    return "0x" + FormatHex(static_cast<std::int64_t>(value), 1);
}

// The properties a register takes from the elements it lies in.
struct TInherited final {
    // Kept as the file's text and read as numbers only at a register, so an unreadable size is
    // reported for the registers that use it and not for the element that set it.
    std::string size;
    std::string access;
    std::string resetValue;

    // Returns a changed copy, because the outer values are needed again for the next sibling. With
    // size 32 on the device and 16 on one peripheral, a register there that gives no size gets 16,
    // and the next peripheral starts from 32 again.
    TInherited Under(const TSvdElement& element) const {
        TInherited inner = *this;
        if (const std::string* size = element.Find(P::Size)) {
            inner.size = *size;
        }
        if (const std::string* access = element.Find(P::Access)) {
            inner.access = *access;
        }
        if (const std::string* reset = element.Find(P::ResetValue)) {
            inner.resetValue = *reset;
        }
        return inner;
    }
};

// One name of an array: the element's name with %s replaced, and its step.
struct TDimEntry final {
    std::string name;
    // Added to a base address or offset, or to a field's lowest bit, so for fields it counts bits
    // and not bytes.
    std::uint64_t step = 0;
};

} // namespace

// Serves a single Build: its tables, its count of copies and its record of reported faults belong
// to one tree. It fills the device it was given directly and holds only a reference, so the device
// has to outlive it.
class TSvdDeviceBuilder final {
public:
    explicit TSvdDeviceBuilder(TSvdDevice& device) : device_(device) {}

    // With a tree of its own (letGo), each peripheral that no derivedFrom
    // can name is let go of once built, so that the tree and the device
    // are not both whole in memory.
    void Build(const std::shared_ptr<TSvdElement>& root, bool letGo) {
        root_ = root;
        device_.name_ = std::string(root->Text(P::Name));
        const TInherited inherited = TInherited{}.Under(*root);
        std::set<std::string, std::less<>> named;
        // Has to run before the loop below, since it follows every child pointer and the loop
        // leaves nulls behind.
        if (letGo) {
            NamesDerivedFrom(*root, named);
        }
        for (TElementPtr& child : root->children) {
            if (child->kind != TSvdKind::Peripheral) {
                continue;
            }
            const std::vector<const TSvdElement*> scope{root.get()};
            TElementPtr peripheral = Resolve(child, scope);
            if (peripheral) {
                AddPeripheral(*peripheral, inherited);
            }
            // The names come from the whole tree, so a peripheral that a later one derives from
            // stays in its place. For the others both pointers go, as peripheral may be the same
            // object as child or a merged copy that shares its children.
            if (letGo && named.count(child->Text(P::Name)) == 0) {
                peripheral.reset();
                child.reset();
            }
        }
        device_.Index();
    }

    // The first part of every derivedFrom: the names a peripheral may be
    // found by later.
    static void NamesDerivedFrom(const TSvdElement& element,
                                 std::set<std::string, std::less<>>& names) {
        // "GPIOA.MODER" gives GPIOA, and a path without a dot gives itself whole, because find
        // then returns npos. A relative path can add a name that is no peripheral's, which does no
        // more than keep a peripheral of that name if there is one.
        if (!element.derivedFrom.empty()) {
            names.insert(element.derivedFrom.substr(0, element.derivedFrom.find('.')));
        }
        for (const TElementPtr& child : element.children) {
            NamesDerivedFrom(*child, names);
        }
    }

private:
    std::string Element(const TSvdElement& element, std::string_view name) const {
        std::string text = std::string(KindName(element.kind)) + " ";
        text += name.empty() ? std::string("(unnamed)") : Quoted(name);
        return text + " at " + SvdPlace(element);
    }

    void Problem(const TSvdElement& element, std::string_view name, std::string message) {
        // Once the list is full, further faults are only counted, neither stored nor compared with
        // earlier ones, so the list stays bounded however many faults a file has.
        if (device_.problems_.size() >= kKeptSvdProblems) {
            ++device_.moreProblems_;
            return;
        }
        std::string key = Element(element, name);
        // An element copied by derivedFrom or dim shows its fault once.
        if (!reported_.insert(key + '\n' + message).second) {
            return;
        }
        device_.problems_.push_back({std::move(key), std::move(message)});
    }

    // --- derivedFrom -------------------------------------------------------

    // The element a derivedFrom names: a dotted path from the device
    // ("GPIOA.MODER"), else a path from the nearest enclosing element that
    // holds it, else (for enumerated value sets) any set of that name in the
    // same peripheral.
    const TElementPtr* FindNamed(const TSvdElement& from, std::string_view path,
                                 const std::vector<const TSvdElement*>& scope) const {
        // Splits at the dots: "GPIOA.MODER" gives GPIOA and MODER. At the last part dot is set to
        // the path's size, so start becomes size + 1 and the loop ends. Even an empty path gives
        // one part, so parts.back() below has something to return.
        std::vector<std::string_view> parts;
        std::size_t start = 0;
        while (start <= path.size()) {
            std::size_t dot = path.find('.', start);
            if (dot == std::string_view::npos) {
                dot = path.size();
            }
            parts.push_back(path.substr(start, dot - start));
            start = dot + 1;
        }
        // Goes from the innermost enclosing element out to the device, which is scope[0], so a
        // name close by wins over the same path further out.
        for (auto it = scope.rbegin(); it != scope.rend(); ++it) {
            if (const TElementPtr* found = Descend(**it, parts, from.kind, &from)) {
                return found;
            }
        }
        // scope[1] is the peripheral, as the scope of anything inside one starts with the device
        // and the peripheral. Only the last part of the path counts here: for "MODER.Mode" the
        // whole peripheral is searched for a set named Mode.
        if (from.kind == TSvdKind::EnumeratedValues && scope.size() >= 2) {
            return FindDeep(*scope[1], parts.back(), from.kind, &from);
        }
        return nullptr;
    }

    // Peripherals already built may have been let go of: their places hold null.
    static const TElementPtr* Descend(const TSvdElement& start,
                                      const std::vector<std::string_view>& parts, TSvdKind kind,
                                      const TSvdElement* self) {
        // Follows the parts one level at a time and takes the first child that fits, without going
        // back to try a second. Parts before the last may be of any kind, but the last has to be
        // of the kind asked for, so a register derives only from a register. The element itself is
        // passed over, so it cannot be found as its own base.
        const TSvdElement* at = &start;
        const TElementPtr* found = nullptr;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            const bool last = i + 1 == parts.size();
            found = nullptr;
            for (const TElementPtr& child : at->children) {
                if (child && child->Text(P::Name) == parts[i] && child.get() != self &&
                    (!last || child->kind == kind)) {
                    found = &child;
                    break;
                }
            }
            if (found == nullptr) {
                return nullptr;
            }
            at = found->get();
        }
        return found;
    }

    // Searches depth first: a child is tested before its own children, and the first hit is
    // returned. Like Descend it gives the address of a pointer inside the tree, which holds only
    // while that list of children is left alone.
    static const TElementPtr* FindDeep(const TSvdElement& at, std::string_view name, TSvdKind kind,
                                       const TSvdElement* self) {
        for (const TElementPtr& child : at.children) {
            if (!child) {
                continue;
            }
            if (child->kind == kind && child.get() != self && child->Text(P::Name) == name) {
                return &child;
            }
            if (const TElementPtr* found = FindDeep(*child, name, kind, self)) {
                return found;
            }
        }
        return nullptr;
    }

    // The element with its derivedFrom applied: the base's copy, whose
    // properties the element's own override and whose children the
    // element's own replace by name or join. Null, with a problem, when
    // the name finds nothing or the chain comes back to itself.
    TElementPtr Resolve(const TElementPtr& element, const std::vector<const TSvdElement*>& scope) {
        if (element->derivedFrom.empty()) {
            return element;
        }
        // Null results are remembered too, so a derivedFrom that failed is not searched for again
        // when the element is met once more, as in the copies of a cluster.
        const auto known = resolved_.find(element.get());
        if (known != resolved_.end()) {
            return known->second;
        }
        const std::string_view name = element->Text(P::Name);
        // An element still in progress is met again only when its chain leads back to it. If A
        // derives from B and B from A, resolving A resolves B, which asks for A again: the problem
        // is noted there, and both end up as null.
        if (!inProgress_.insert(element.get()).second) {
            Problem(*element, name,
                    "derivedFrom " + Quoted(element->derivedFrom) + " forms a cycle");
            return nullptr;
        }
        TElementPtr result;
        const TElementPtr* base = FindNamed(*element, element->derivedFrom, scope);
        if (base == nullptr) {
            Problem(*element, name,
                    "derivedFrom " + Quoted(element->derivedFrom) + " names no " +
                        KindName(element->kind));
        } else {
            // Copied: resolving may let go of the place it was found at.
            const TElementPtr baseElement = *base;
            // The base may derive from another element itself, so it is resolved first and the
            // merge starts from its full form.
            const TElementPtr resolvedBase = Resolve(baseElement, scope);
            if (resolvedBase) {
                result = Merged(*resolvedBase, *element);
            }
        }
        inProgress_.erase(element.get());
        resolved_[element.get()] = result;
        return result;
    }

    static TElementPtr Merged(const TSvdElement& base, const TSvdElement& derived) {
        // Copies the element but not its children: both lists point to the same child objects,
        // which is why a child is replaced in the list below and not changed.
        auto merged = std::make_shared<TSvdElement>(base);
        // Cleared because the base is now applied; left in, Resolve would take the merged element
        // for one still to be derived.
        merged->derivedFrom.clear();
        merged->line = derived.line;
        for (const auto& [property, text] : derived.properties) {
            auto found =
                std::find_if(merged->properties.begin(), merged->properties.end(),
                             [p = property](const auto& entry) { return entry.first == p; });
            if (found != merged->properties.end()) {
                found->second = text;
            } else {
                merged->properties.emplace_back(property, text);
            }
        }
        // Sets of enumerated values may have no name, and the match by name below passes over
        // unnamed elements. Without this step a field's own set would join the base's set, and
        // both would name the same values.
        const bool ownValues =
            std::any_of(derived.children.begin(), derived.children.end(), [](const auto& child) {
                return child->kind == TSvdKind::EnumeratedValues;
            });
        if (ownValues) {
            merged->children.erase(std::remove_if(merged->children.begin(), merged->children.end(),
                                                  [](const auto& child) {
                                                      return child->kind ==
                                                             TSvdKind::EnumeratedValues;
                                                  }),
                                   merged->children.end());
        }
        for (const TElementPtr& child : derived.children) {
            const std::string_view name = child->Text(P::Name);
            // A child of the same kind and name takes the base child's position and replaces it
            // whole, without a merge of the two. If it has a derivedFrom of its own, that is
            // resolved later, when the walk comes to it.
            auto same = std::find_if(merged->children.begin(), merged->children.end(),
                                     [&](const TElementPtr& other) {
                                         return !name.empty() && other->kind == child->kind &&
                                                other->Text(P::Name) == name;
                                     });
            if (same != merged->children.end()) {
                *same = child;
            } else {
                merged->children.push_back(child);
            }
        }
        return merged;
    }

    // --- dim ---------------------------------------------------------------

    // The names and steps of an element's copies: one without dim, else one
    // per index. Empty, with a problem, when the dim cannot be read.
    std::vector<TDimEntry> DimEntries(const TSvdElement& element,
                                      std::uint64_t maxDim = kMaxSvdDim) {
        const std::string name(element.Text(P::Name));
        const std::string* dimText = element.Find(P::Dim);
        // Without dim there is one entry with step 0, so callers handle single elements and arrays
        // in the same loop.
        if (dimText == nullptr) {
            if (name.find("%s") != std::string::npos) {
                Problem(element, name, "the name holds %s, but there is no dim");
                return {};
            }
            return {{name, 0}};
        }
        const std::optional<std::uint64_t> dim = ReadSvdNumber(*dimText);
        if (!dim || *dim == 0) {
            Problem(element, name, "dim " + Quoted(*dimText) + " is not a count of copies");
            return {};
        }
        // Checked before any name is made, so a huge dim costs no memory. Fields pass kMaxWordBits
        // as the bound, since a word has no room for more of them.
        if (*dim > maxDim) {
            Problem(element, name,
                    "dim " + std::to_string(*dim) + " is more than the " + std::to_string(maxDim) +
                        " copies read");
            return {};
        }
        const std::string* incrementText = element.Find(P::DimIncrement);
        const std::optional<std::uint64_t> increment =
            incrementText == nullptr ? std::nullopt : ReadSvdNumber(*incrementText);
        if (!increment) {
            Problem(element, name,
                    incrementText == nullptr
                        ? "dim without dimIncrement"
                        : "dimIncrement " + Quoted(*incrementText) + " is not a number");
            return {};
        }
        std::vector<std::string> indexes;
        if (const std::string* indexText = element.Find(P::DimIndex)) {
            if (!DimIndexes(*indexText, *dim, indexes)) {
                Problem(element, name,
                        "dimIndex " + Quoted(*indexText) + " gives not " + std::to_string(*dim) +
                            " names");
                return {};
            }
        } else {
            for (std::uint64_t i = 0; i < *dim; ++i) {
                indexes.push_back(std::to_string(i));
            }
        }
        const std::size_t at = name.find("%s");
        if (at == std::string::npos) {
            Problem(element, name, "dim is given, but the name holds no %s");
            return {};
        }
        std::vector<TDimEntry> entries;
        entries.reserve(indexes.size());
        for (std::size_t i = 0; i < indexes.size(); ++i) {
            std::string copy = name;
            // Replaces the two characters of the first %s. With the name CH%s, dim 3, dimIncrement
            // 0x10 and no dimIndex, the entries are CH0 at step 0, CH1 at 0x10 and CH2 at 0x20.
            copy.replace(at, 2, indexes[i]);
            entries.push_back({std::move(copy), *increment * i});
        }
        return entries;
    }

    // "A,B,C" or "0-7" (or "A-D"): exactly dim names, or false.
    static bool DimIndexes(std::string_view text, std::uint64_t dim,
                           std::vector<std::string>& indexes) {
        text = TrimmedTerm(text);
        const std::size_t dash = text.find('-');
        if (text.find(',') == std::string_view::npos && dash != std::string_view::npos &&
            dash > 0) {
            const std::string_view first = TrimmedTerm(text.substr(0, dash));
            const std::string_view last = TrimmedTerm(text.substr(dash + 1));
            const std::optional<std::uint64_t> from = ReadSvdNumber(first);
            const std::optional<std::uint64_t> to = ReadSvdNumber(last);
            if (from && to) {
                // Both ends count: 0-7 gives 7 - 0 + 1 = 8 names and so needs dim 8. The order is
                // tested first because the unsigned difference of a falling range would wrap
                // around.
                if (*to < *from || *to - *from + 1 != dim) {
                    return false;
                }
                for (std::uint64_t i = *from; i <= *to; ++i) {
                    indexes.push_back(std::to_string(i));
                }
                return true;
            }
            // Single letters work the same way: A-D gives 'D' - 'A' + 1 = 4 names. Ends that are
            // neither two numbers nor two such letters fall through to the list, where a text
            // without a comma is a single name.
            if (first.size() == 1 && last.size() == 1 && std::isalpha(first[0]) != 0 &&
                last[0] >= first[0]) {
                if (static_cast<std::uint64_t>(last[0] - first[0]) + 1 != dim) {
                    return false;
                }
                for (char c = first[0]; c <= last[0]; ++c) {
                    indexes.emplace_back(1, c);
                }
                return true;
            }
        }
        std::size_t start = 0;
        while (start <= text.size()) {
            std::size_t comma = text.find(',', start);
            if (comma == std::string_view::npos) {
                comma = text.size();
            }
            indexes.emplace_back(TrimmedTerm(text.substr(start, comma - start)));
            // Stops at the first name too many, so a long list is not read to its end. The names
            // gathered so far stay in indexes, which the caller leaves unused on false.
            if (indexes.size() > dim) {
                return false;
            }
            start = comma + 1;
        }
        return indexes.size() == dim;
    }

    // --- peripherals, clusters, registers ----------------------------------

    std::uint64_t Number(const TSvdElement& element, P property, std::uint64_t fallback) {
        const std::string* text = element.Find(property);
        // A missing property gives the fallback silently, an unreadable one gives it with a
        // problem; the element is kept in either case.
        if (text == nullptr) {
            return fallback;
        }
        const std::optional<std::uint64_t> value = ReadSvdNumber(*text);
        if (!value) {
            Problem(element, element.Text(P::Name), Quoted(*text) + " is not a number");
            return fallback;
        }
        return *value;
    }

    // Adds one peripheral for each dim copy and walks the children anew for each, as the addresses
    // differ. The element has to be resolved already, since its derivedFrom is not looked at here.
    void AddPeripheral(const TSvdElement& peripheral, const TInherited& outer) {
        const TInherited inherited = outer.Under(peripheral);
        const std::uint64_t base = Number(peripheral, P::BaseAddress, 0);
        for (const TDimEntry& entry : DimEntries(peripheral)) {
            if (Exhausted(peripheral)) {
                return;
            }
            ++expanded_;
            TSvdPeripheral added;
            added.name = entry.name;
            added.description = std::string(peripheral.Text(P::Description));
            added.baseAddress = base + entry.step;
            const std::vector<const TSvdElement*> scope{root_.get(), &peripheral};
            AddChildren(peripheral, "", added.baseAddress, inherited, scope, added);
            device_.peripherals_.push_back(std::move(added));
        }
    }

    void AddChildren(const TSvdElement& container, const std::string& prefix, std::uint64_t address,
                     const TInherited& inherited, const std::vector<const TSvdElement*>& scope,
                     TSvdPeripheral& peripheral) {
        // Registers are added in file order, clusters by calling this method again with a longer
        // prefix and a higher address. In a peripheral at 0x40000000, a register SR at offset 4 in
        // the second copy of a cluster CH%s at offset 0x100 with step 0x20 becomes CH1.SR at
        // 0x40000124.
        for (const TElementPtr& child : container.children) {
            if (child->kind != TSvdKind::Register && child->kind != TSvdKind::Cluster) {
                continue;
            }
            if (Exhausted(*child)) {
                return;
            }
            const TElementPtr element = Resolve(child, scope);
            if (!element) {
                continue;
            }
            const TInherited inner = inherited.Under(*element);
            const std::uint64_t offset = Number(*element, P::AddressOffset, 0);
            const std::vector<TDimEntry> entries = DimEntries(*element);
            if (element->kind == TSvdKind::Cluster) {
                // Each level gets its own copy of the scope, so the element added here is gone
                // again for the next sibling. The scope holds plain pointers, and element keeps
                // this one alive until the inner calls return.
                std::vector<const TSvdElement*> innerScope = scope;
                innerScope.push_back(element.get());
                for (const TDimEntry& entry : entries) {
                    if (Exhausted(*element)) {
                        return;
                    }
                    // Cluster copies count towards the bound themselves, so nested arrays of
                    // clusters that hold no registers come to an end too.
                    ++expanded_;
                    AddChildren(*element, prefix + entry.name + ".", address + offset + entry.step,
                                inner, innerScope, peripheral);
                }
                continue;
            }
            // DimEntries gives nothing after it has reported a fault, and entries[0] below needs
            // at least one entry.
            if (entries.empty()) {
                continue;
            }
            TSvdRegister reg;
            reg.width = Width(*element, inner, peripheral.name);
            reg.access = inner.access;
            reg.description = std::string(element->Text(P::Description));
            if (!inner.resetValue.empty()) {
                reg.resetValue = ReadSvdNumber(inner.resetValue).value_or(0);
            }
            // A register in an array of clusters is read once for all copies.
            auto& fields = fieldsOf_[{element.get(), reg.width}];
            if (!fields) {
                std::vector<const TSvdElement*> fieldScope = scope;
                fieldScope.push_back(element.get());
                fields = std::make_shared<const std::vector<TFlagField>>(
                    Fields(*element, reg.width, peripheral.name + ":" + prefix + entries[0].name,
                           fieldScope));
            }
            reg.fields = fields;
            for (const TDimEntry& entry : entries) {
                if (Exhausted(*element)) {
                    return;
                }
                ++expanded_;
                TSvdRegister copy = reg;
                copy.name = prefix + entry.name;
                copy.address = address + offset + entry.step;
                peripheral.registers.push_back(std::move(copy));
            }
        }
    }

    // Whether the device has as many registers and cluster copies as are
    // read; said once, at the element that reached the bound.
    bool Exhausted(const TSvdElement& element) {
        // Peripherals, cluster copies and registers share this one count, so the callers ask
        // before each one they add.
        if (expanded_ < kMaxSvdRegisters) {
            return false;
        }
        if (!exhaustedSaid_) {
            exhaustedSaid_ = true;
            Problem(element, element.Text(P::Name),
                    "the file has more than the " + std::to_string(kMaxSvdRegisters) +
                        " registers and cluster copies read; the rest is left out");
        }
        return true;
    }

    int Width(const TSvdElement& reg, const TInherited& inherited, const std::string& peripheral) {
        // No size in the register or around it means 32 bits, and an unusable one is reported and
        // read as 32. The result is therefore one of 8, 16, 32 and 64.
        if (inherited.size.empty()) {
            return 32;
        }
        const std::optional<std::uint64_t> size = ReadSvdNumber(inherited.size);
        if (size && (*size == 8 || *size == 16 || *size == 32 || *size == 64)) {
            return static_cast<int>(*size);
        }
        Problem(reg, peripheral + ":" + std::string(reg.Text(P::Name)),
                "size " + Quoted(inherited.size) + " is not 8, 16, 32 or 64 bits; read as 32");
        return 32;
    }

    // --- fields ------------------------------------------------------------

    // A field's lowest bit and width, or false.
    bool FieldBits(const TSvdElement& field, int& lsb, int& bits) {
        const std::string_view name = field.Text(P::Name);
        // The three forms are tried in this order and the first one present decides: a bitRange
        // that cannot be read is a fault even when lsb and msb are given as well.
        if (const std::string* range = field.Find(P::BitRange)) {
            const std::string_view text = TrimmedTerm(*range);
            const std::size_t colon = text.find(':');
            // The shortest range, [0:0], has five characters. For [7:4] the colon is at 2, so the
            // parts are "7" and "4", which gives lowest bit 4 and 7 - 4 + 1 = 4 bits.
            if (text.size() >= 5 && text.front() == '[' && text.back() == ']' &&
                colon != std::string_view::npos) {
                const auto msb = ReadSvdNumber(text.substr(1, colon - 1));
                const auto low = ReadSvdNumber(text.substr(colon + 1, text.size() - colon - 2));
                if (msb && low && *msb >= *low && *msb < kMaxWordBits) {
                    lsb = static_cast<int>(*low);
                    bits = static_cast<int>(*msb - *low + 1);
                    return true;
                }
            }
            Problem(field, name, "bitRange " + Quoted(*range) + " is not [msb:lsb]");
            return false;
        }
        // One of the two is enough to choose this form, so a field with lsb alone is reported and
        // its bitOffset is not tried.
        if (field.Find(P::Lsb) != nullptr || field.Find(P::Msb) != nullptr) {
            const auto low = ReadSvdNumber(field.Text(P::Lsb));
            const auto msb = ReadSvdNumber(field.Text(P::Msb));
            if (low && msb && *msb >= *low && *msb < kMaxWordBits) {
                lsb = static_cast<int>(*low);
                bits = static_cast<int>(*msb - *low + 1);
                return true;
            }
            Problem(field, name, "lsb and msb do not give a bit range");
            return false;
        }
        const auto offset = ReadSvdNumber(field.Text(P::BitOffset));
        // A missing bitWidth means one bit, while one that is there but unreadable is a fault.
        const std::optional<std::uint64_t> width = field.Find(P::BitWidth) == nullptr
                                                       ? std::optional<std::uint64_t>(1)
                                                       : ReadSvdNumber(field.Text(P::BitWidth));
        // Offset and width are bounded one by one here; their sum is compared with the register's
        // width in Fields.
        if (offset && width && *width >= 1 && *offset < kMaxWordBits && *width <= kMaxWordBits) {
            lsb = static_cast<int>(*offset);
            bits = static_cast<int>(*width);
            return true;
        }
        Problem(field, name, "the field has no bitRange, lsb and msb, or bitOffset");
        return false;
    }

    std::vector<TFlagField> Fields(const TSvdElement& reg, int width, const std::string& regName,
                                   const std::vector<const TSvdElement*>& scope) {
        std::vector<TFlagField> fields;
        // Collects the bits given out so far. A field that touches one of them is skipped, so of
        // two that overlap the one earlier in the file stays. The masks kept share no bits, which
        // makes sorting them by value at the end the same as sorting by lowest bit.
        std::uint64_t taken = 0;
        for (const TElementPtr& child : reg.children) {
            if (child->kind != TSvdKind::Field) {
                continue;
            }
            const TElementPtr field = Resolve(child, scope);
            if (!field) {
                continue;
            }
            int lsb = 0;
            int bits = 0;
            if (!FieldBits(*field, lsb, bits)) {
                continue;
            }
            std::vector<const TSvdElement*> valueScope = scope;
            valueScope.push_back(field.get());
            for (const TDimEntry& entry :
                 DimEntries(*field, static_cast<std::uint64_t>(kMaxWordBits))) {
                const std::uint64_t low = static_cast<std::uint64_t>(lsb) + entry.step;
                // A field of 4 bits at bit 30 of a 32-bit register would end at 34, so it is
                // reported as bits [33:30] and skipped. Only this copy is lost; the others of the
                // array are still tried.
                if (low + static_cast<std::uint64_t>(bits) > static_cast<std::uint64_t>(width)) {
                    Problem(*field, entry.name,
                            "bits [" + std::to_string(low + static_cast<std::uint64_t>(bits) - 1) +
                                ":" + std::to_string(low) + "] reach past the " +
                                std::to_string(width) + " bits of register " + Quoted(regName) +
                                "; skipped");
                    continue;
                }
                // Shifting a 64-bit value by 64 is undefined in C++, so the full width is a case
                // of its own. For 4 bits at bit 4, ones is 0xF and mask is 0xF0.
                const std::uint64_t ones =
                    bits == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << bits) - 1;
                const std::uint64_t mask = ones << low;
                if ((mask & taken) != 0) {
                    Problem(*field, entry.name,
                            "bits [" + std::to_string(low + static_cast<std::uint64_t>(bits) - 1) +
                                ":" + std::to_string(low) + "] overlap another field of register " +
                                Quoted(regName) + "; skipped");
                    continue;
                }
                taken |= mask;
                TFlagField kept;
                kept.mask = mask;
                kept.name = entry.name;
                kept.description = std::string(field->Text(P::Description));
                AddValues(*field, static_cast<int>(low), ones, valueScope, kept);
                fields.push_back(std::move(kept));
            }
        }
        // Listed from the lowest bit up, as expressions write them.
        std::sort(fields.begin(), fields.end(),
                  [](const TFlagField& a, const TFlagField& b) { return a.mask < b.mask; });
        return fields;
    }

    // Sorts the named values of all the field's sets into readable ones, write-only ones and the
    // one default name. ones is the field's mask moved down to bit 0, as the file counts values
    // from there, and lsb is where they go back to.
    void AddValues(const TSvdElement& field, int lsb, std::uint64_t ones,
                   const std::vector<const TSvdElement*>& scope, TFlagField& kept) {
        for (const TElementPtr& child : field.children) {
            if (child->kind != TSvdKind::EnumeratedValues) {
                continue;
            }
            const TElementPtr set = Resolve(child, scope);
            if (!set) {
                continue;
            }
            const std::string_view usage = set->Text(P::Usage);
            const bool writeOnly = usage == "write";
            for (const TElementPtr& value : set->children) {
                if (value->kind != TSvdKind::EnumeratedValue) {
                    continue;
                }
                const std::string name(value->Text(P::Name));
                if (name.empty()) {
                    continue;
                }
                const std::string_view isDefault = value->Text(P::IsDefault);
                if (isDefault == "true" || isDefault == "1") {
                    // The first default name is kept and later ones are dropped, as is the default
                    // of a write-only set.
                    if (!writeOnly && kept.otherValues.empty()) {
                        kept.otherValues = name;
                    }
                    continue;
                }
                const std::optional<TSvdEnumNumber> number =
                    ReadSvdEnumNumber(value->Text(P::Value));
                // The don't-care bits have to lie in the field as well. With ones 0xF, the value 3
                // fits and 0x10 does not, since 0x10 & ~0xF leaves a bit.
                if (!number || ((number->value | number->dontCare) & ~ones) != 0) {
                    Problem(*value, name,
                            "value " + Quoted(value->Text(P::Value)) + " does not fit field " +
                                Quoted(kept.name) + " of " + std::to_string(LowestBitCount(ones)) +
                                " bits");
                    continue;
                }
                TFieldValue named;
                // Stored as the register's word holds it: 3 in a field at bit 4 becomes 0x30.
                named.value = number->value << lsb;
                named.dontCare = number->dontCare << lsb;
                named.names = {name};
                named.description = std::string(value->Text(P::Description));
                (writeOnly ? kept.writeOnlyValues : kept.values).push_back(std::move(named));
            }
        }
        // Stable, so entries with equal values stay in file order. The write-only values are not
        // sorted and keep the order of the file.
        std::stable_sort(
            kept.values.begin(), kept.values.end(),
            [](const TFieldValue& a, const TFieldValue& b) { return a.value < b.value; });
    }

    // Counts the shifts that empty the mask, which is its width because ones has no gaps: 0xF
    // gives 4.
    static int LowestBitCount(std::uint64_t ones) {
        int bits = 0;
        while (ones != 0) {
            ones >>= 1;
            ++bits;
        }
        return bits;
    }

    TSvdDevice& device_;
    TElementPtr root_;
    std::map<const TSvdElement*, TElementPtr> resolved_;
    // The elements on the current chain of Resolve calls; it is empty again when the outermost
    // call returns.
    std::set<const TSvdElement*> inProgress_;
    std::size_t expanded_ = 0;
    bool exhaustedSaid_ = false;
    // The width is part of the key because Fields leaves out what reaches past it, so one element
    // read at two widths can have two different lists.
    std::map<std::pair<const TSvdElement*, int>, std::shared_ptr<const std::vector<TFlagField>>>
        fieldsOf_;
    std::set<std::string> reported_;
};

TSvdDevice TSvdDevice::Read(std::string_view bytes) {
    return Build(ParseSvdTree(bytes));
}

TSvdDevice TSvdDevice::ReadOwned(std::string bytes) {
    // This relies on the tree owning its texts: views into bytes would dangle once the buffer is
    // freed, before Build reads the tree.
    TSvdTree tree = ParseSvdTree(bytes);
    // The bytes are not needed once parsed.
    std::string().swap(bytes);
    return Build(std::move(tree));
}

TSvdDevice TSvdDevice::Build(TSvdTree tree) {
    TSvdDevice device;
    if (!tree.device) {
        device.fault_ = tree.fault;
        return device;
    }
    // The tree is this reading's alone: const only towards its readers.
    TSvdDeviceBuilder(device).Build(std::const_pointer_cast<TSvdElement>(tree.device), true);
    return device;
}

namespace {

// The peripherals that an element's derivedFrom paths start from
// ("GPIOA.MODER" names GPIOA), in it and below it.
void PeripheralsNamedBelow(const TSvdElement& element, std::vector<std::string>& names) {
    if (!element.derivedFrom.empty()) {
        names.push_back(element.derivedFrom.substr(0, element.derivedFrom.find('.')));
    }
    for (const auto& child : element.children) {
        PeripheralsNamedBelow(*child, names);
    }
}

} // namespace

// With a usable index the work goes to the overload that reads by spans. A missing or faulty index
// is no error here: the text is then parsed with the list of wanted peripherals instead.
TSvdDevice TSvdDevice::ReadPeripheral(std::string_view bytes, std::string_view peripheral,
                                      const TSvdIndex* index) {
    if (index != nullptr && index->Ok()) {
        const TSvdByteSource append = [bytes](std::size_t begin, std::size_t end,
                                              std::string& text) {
            text.append(bytes.substr(begin, end - begin));
            return true;
        };
        return ReadPeripheral(append, bytes.size(), peripheral, *index);
    }
    return ReadPeripheralOf(
        [bytes](const std::vector<std::string>& wanted) { return ParseSvdTree(bytes, &wanted); },
        peripheral, nullptr, {std::string(peripheral)});
}

TSvdDevice TSvdDevice::ReadPeripheral(const TSvdByteSource& append, std::size_t size,
                                      std::string_view peripheral, const TSvdIndex& index) {
    // There is no whole text to fall back on in this overload, so a faulty index ends the read
    // with its fault.
    if (!index.Ok()) {
        TSvdDevice device;
        device.fault_ = index.fault;
        return device;
    }
    // The chain of peripherals it derives from, as the index knows it, is
    // read in the first round.
    std::vector<std::string> chain{std::string(peripheral)};
    // Goes by position because the list grows while it is walked: if A derives from B and B from
    // C, it becomes A, B, C. A name already in it is not added again, so a chain that closes on
    // itself ends the walk.
    for (std::size_t at = 0; at < chain.size(); ++at) {
        for (const TSvdPeripheralSpan& span : index.peripherals) {
            if (span.name == chain[at] && !span.derivedFrom.empty() &&
                std::find(chain.begin(), chain.end(), span.derivedFrom) == chain.end()) {
                chain.push_back(span.derivedFrom);
                break;
            }
        }
    }
    return ReadPeripheralOf(
        [&](const std::vector<std::string>& wanted) {
            return ParseSvdSpans(append, size, index, wanted);
        },
        peripheral, &index, std::move(chain));
}

TSvdDevice
TSvdDevice::ReadPeripheralOf(const std::function<TSvdTree(const std::vector<std::string>&)>& parse,
                             std::string_view peripheral, const TSvdIndex* index,
                             std::vector<std::string> wanted) {
    // Each round reads the peripherals asked for in full; one that derives
    // from another not yet read brings it into the next round.
    for (;;) {
        // Each round starts over with a new tree. wanted grows only by names that the index or the
        // tree knows and that it does not hold yet, so the rounds come to an end.
        const TSvdTree tree = parse(wanted);
        TSvdDevice device;
        if (!tree.device) {
            device.fault_ = tree.fault;
            return device;
        }
        bool more = false;
        std::vector<std::shared_ptr<const TSvdElement>> kept;
        for (const auto& child : tree.device->children) {
            const std::string name(child->Text(P::Name));
            // A name with %s is kept without being asked for, as the peripheral wanted may be one
            // of its copies: GPIO%s can stand for GPIOA.
            if (std::find(wanted.begin(), wanted.end(), name) == wanted.end() &&
                name.find("%s") == std::string::npos) {
                continue;
            }
            kept.push_back(child);
            std::vector<std::string> bases;
            PeripheralsNamedBelow(*child, bases);
            for (const std::string& base : bases) {
                // With an index, the peripherals not yet asked for are not parsed.
                const bool known =
                    index != nullptr
                        ? std::any_of(index->peripherals.begin(), index->peripherals.end(),
                                      [&](const auto& span) { return span.name == base; })
                        : std::any_of(
                              tree.device->children.begin(), tree.device->children.end(),
                              [&](const auto& other) { return other->Text(P::Name) == base; });
                // Names that no peripheral has are passed over here. They may be relative paths
                // inside this one, or faults that the builder reports later.
                if (known && std::find(wanted.begin(), wanted.end(), base) == wanted.end()) {
                    wanted.push_back(base);
                    more = true;
                }
            }
        }
        if (!more) {
            // The copy keeps the device's own properties, so size, access and reset value are
            // still inherited, while its children are cut down to those kept.
            auto deviceElement = std::make_shared<TSvdElement>(*tree.device);
            deviceElement->children = std::move(kept);
            // The bases are built along with the one asked for, so problems found in them are
            // listed too, although their peripherals are removed afterwards.
            TSvdDeviceBuilder(device).Build(deviceElement, false);
            // Only the one asked for is listed.
            device.peripherals_.erase(
                std::remove_if(device.peripherals_.begin(), device.peripherals_.end(),
                               [&](const TSvdPeripheral& p) { return p.name != peripheral; }),
                device.peripherals_.end());
            // Build has already made an index, but the removal above can shift the positions it
            // holds.
            device.Index();
            return device;
        }
    }
}

// Records positions in the two lists and not pointers, so the index stays right in a copy of the
// device as well.
void TSvdDevice::Index() {
    byAddress_.clear();
    for (std::size_t p = 0; p < peripherals_.size(); ++p) {
        for (std::size_t r = 0; r < peripherals_[p].registers.size(); ++r) {
            byAddress_.push_back({peripherals_[p].registers[r].address,
                                  static_cast<std::uint32_t>(p), static_cast<std::uint32_t>(r)});
        }
    }
    // Stable, so of several registers at one address the one listed first stays first, and
    // RegisterAt returns that one.
    std::stable_sort(
        byAddress_.begin(), byAddress_.end(),
        [](const TAddressEntry& a, const TAddressEntry& b) { return a.address < b.address; });
}

const TSvdPeripheral* TSvdDevice::FindPeripheral(std::string_view name) const {
    for (const TSvdPeripheral& peripheral : peripherals_) {
        if (peripheral.name == name) {
            return &peripheral;
        }
    }
    return nullptr;
}

const TSvdRegister* TSvdDevice::FindRegister(std::string_view peripheral,
                                             std::string_view group) const {
    const TSvdPeripheral* found = FindPeripheral(peripheral);
    if (found == nullptr) {
        return nullptr;
    }
    // The name compared is the full one AddChildren put together, with the clusters and their
    // dots, such as CH1.SR.
    for (const TSvdRegister& reg : found->registers) {
        if (reg.name == group) {
            return &reg;
        }
    }
    return nullptr;
}

std::optional<TSvdDevice::TPlace> TSvdDevice::RegisterAt(std::uint64_t address) const {
    const auto found = std::lower_bound(
        byAddress_.begin(), byAddress_.end(), address,
        [](const TAddressEntry& entry, std::uint64_t wanted) { return entry.address < wanted; });
    // Only a register's start address counts: with a 32-bit register at 0x40, the address 0x42
    // finds nothing unless another register starts there.
    if (found == byAddress_.end() || found->address != address) {
        return std::nullopt;
    }
    const TSvdPeripheral& peripheral = peripherals_[found->peripheral];
    return TPlace{&peripheral, &peripheral.registers[found->reg]};
}

TFlagWord SvdRegisterWord(const TSvdRegister& reg) {
    static const std::vector<TFlagField> kNoFields;
    return TFlagWord::OfRegister(reg.width, reg.fields ? *reg.fields : kNoFields);
}

// Gives the register the shape of a flag group: its address as the place, its fields as they are,
// and a caption for each bit that a named field covers. Bits 0 to 31 go to captions and bits 32 to
// 63 to upperCaptions, both counted from 1.
TFlagGroup SvdRegisterGroup(const TSvdRegister& reg) {
    TFlagGroup group;
    group.width = reg.width;
    group.registerFields = true;
    group.captions = UnnamedGroup();
    group.upperCaptions = UnnamedGroup();
    for (int bit = 1; bit <= kBitCount; ++bit) {
        // The upper boxes get the default captions of 33 to 64, so a bit without a field still
        // shows its place in the whole word.
        group.upperCaptions[static_cast<std::size_t>(bit)] = DefaultBitCaption(bit + kBitCount);
    }
    group.description = reg.description;
    group.places.push_back(Hex(reg.address));
    if (reg.fields) {
        group.fields = *reg.fields;
    }
    for (const TFlagField& field : group.fields) {
        const int low = LowestBitOf(field.mask);
        const int high = HighestBitOf(field.mask);
        for (int bit = low; bit <= high; ++bit) {
            // A field of several bits numbers them from its own lowest: MODE on bits 4 to 7 gives
            // MODE[0] at bit 4, which is captions[5], up to MODE[3] at bit 7. A single bit has the
            // plain name.
            std::string caption =
                low == high ? field.name : field.name + "[" + std::to_string(bit - low) + "]";
            if (field.name.empty()) {
                continue;
            }
            if (bit < kBitCount) {
                group.captions[static_cast<std::size_t>(bit + 1)] = std::move(caption);
            } else {
                // Bit 35 goes to entry 35 + 1 - 32 = 4.
                group.upperCaptions[static_cast<std::size_t>(bit + 1 - kBitCount)] =
                    std::move(caption);
            }
        }
    }
    return group;
}

} // namespace flagmill
