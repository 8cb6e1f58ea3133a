/*
 * Turns the text of an SVD file into a tree of TSvdElement, keeping only the tags it knows and
 * passing over the rest. Parse feeds the text to expat in pieces, and expat's callbacks drive one
 * TTreeBuilder, which keeps a stack of the open elements and hangs each finished value or child on
 * the one at its top. The same pass can read a few peripherals in full, stopping after the last,
 * or record where each peripheral lies. ParseSvdSpans uses such a record to join the needed byte
 * ranges into a smaller document, parses that, and maps its lines back to the whole file.
 */
#include "definitions/SvdElement.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <expat.h>

#include "definitions/TermText.h"

namespace flagmill {

namespace {

// Clusters nest; real files go a few levels deep.
constexpr std::size_t kMaxDepth = 64;
// Expat takes the text in pieces of at most this many bytes, so that a
// stopped parse stops soon.
constexpr std::size_t kChunkBytes = std::size_t{1} << 20;

struct TPropertyName final {
    std::string_view tag;
    TSvdProperty property;
};

// The array's length is tied to TSvdProperty::Count, so an entry too many does not compile. An
// entry too few does compile: it leaves an empty tag at the end, which no XML element can match,
// and the forgotten property is then passed over wherever it occurs.
constexpr std::array<TPropertyName, static_cast<std::size_t>(TSvdProperty::Count)> kProperties{{
    {"name", TSvdProperty::Name},
    {"description", TSvdProperty::Description},
    {"baseAddress", TSvdProperty::BaseAddress},
    {"addressOffset", TSvdProperty::AddressOffset},
    {"size", TSvdProperty::Size},
    {"access", TSvdProperty::Access},
    {"resetValue", TSvdProperty::ResetValue},
    {"dim", TSvdProperty::Dim},
    {"dimIncrement", TSvdProperty::DimIncrement},
    {"dimIndex", TSvdProperty::DimIndex},
    {"bitOffset", TSvdProperty::BitOffset},
    {"bitWidth", TSvdProperty::BitWidth},
    {"lsb", TSvdProperty::Lsb},
    {"msb", TSvdProperty::Msb},
    {"bitRange", TSvdProperty::BitRange},
    {"value", TSvdProperty::Value},
    {"isDefault", TSvdProperty::IsDefault},
    {"usage", TSvdProperty::Usage},
}};

// Leaves property as it was when the tag is not known, so callers look at it only after true.
bool PropertyOf(std::string_view tag, TSvdProperty& property) {
    for (const TPropertyName& known : kProperties) {
        if (known.tag == tag) {
            property = known.property;
            return true;
        }
    }
    return false;
}

// Which properties an element of a kind takes; the others are passed over.
bool Takes(TSvdKind kind, TSvdProperty property) {
    using P = TSvdProperty;
    switch (kind) {
    case TSvdKind::Device:
        return property == P::Name || property == P::Description || property == P::Size ||
               property == P::Access || property == P::ResetValue;
    case TSvdKind::Peripheral:
        return property == P::Name || property == P::Description || property == P::BaseAddress ||
               property == P::Size || property == P::Access || property == P::ResetValue ||
               property == P::Dim || property == P::DimIncrement || property == P::DimIndex;
    case TSvdKind::Cluster:
    case TSvdKind::Register:
        return property == P::Name || property == P::Description || property == P::AddressOffset ||
               property == P::Size || property == P::Access || property == P::ResetValue ||
               property == P::Dim || property == P::DimIncrement || property == P::DimIndex;
    case TSvdKind::Field:
        return property == P::Name || property == P::Description || property == P::BitOffset ||
               property == P::BitWidth || property == P::Lsb || property == P::Msb ||
               property == P::BitRange || property == P::Access || property == P::Dim ||
               property == P::DimIncrement || property == P::DimIndex;
    case TSvdKind::EnumeratedValues:
        return property == P::Name || property == P::Usage;
    case TSvdKind::EnumeratedValue:
        return property == P::Name || property == P::Description || property == P::Value ||
               property == P::IsDefault;
    }
    return false;
}

// The element a tag opens inside an element of a kind, through the list
// elements (peripherals, registers, fields) that only group them.
bool ChildKind(TSvdKind parent, std::string_view tag, TSvdKind& kind) {
    // kind is written only on true. A register inside a register, or anything inside an enumerated
    // value, gives false, and the caller then skips the whole element with all it holds.
    switch (parent) {
    case TSvdKind::Device:
        if (tag == "peripheral") {
            kind = TSvdKind::Peripheral;
            return true;
        }
        return false;
    case TSvdKind::Peripheral:
    case TSvdKind::Cluster:
        if (tag == "register") {
            kind = TSvdKind::Register;
            return true;
        }
        if (tag == "cluster") {
            kind = TSvdKind::Cluster;
            return true;
        }
        return false;
    case TSvdKind::Register:
        if (tag == "field") {
            kind = TSvdKind::Field;
            return true;
        }
        return false;
    case TSvdKind::Field:
        if (tag == "enumeratedValues") {
            kind = TSvdKind::EnumeratedValues;
            return true;
        }
        return false;
    case TSvdKind::EnumeratedValues:
        if (tag == "enumeratedValue") {
            kind = TSvdKind::EnumeratedValue;
            return true;
        }
        return false;
    case TSvdKind::EnumeratedValue:
        return false;
    }
    return false;
}

// Clusters have no entry, as they hold registers and clusters without a list around them. Start
// handles them apart.
bool IsListOf(TSvdKind parent, std::string_view tag) {
    return (parent == TSvdKind::Device && tag == "peripherals") ||
           (parent == TSvdKind::Peripheral && tag == "registers") ||
           (parent == TSvdKind::Register && tag == "fields");
}

// Cuts a kept text at a character boundary.
void AppendBounded(std::string& text, const char* data, std::size_t size, std::size_t limit) {
    if (text.size() >= limit) {
        return;
    }
    std::size_t take = std::min(size, limit - text.size());
    // data[take] is the first byte left out. While it is a UTF-8 continuation byte (10xxxxxx) the
    // cut lies inside a character, so it moves back. With a limit of 10, 8 bytes held and "aé" (3
    // bytes) arriving, take starts at 2, data[2] is the second byte of "é", and take drops to 1:
    // only "a" is added.
    if (take < size) {
        while (take > 0 && (static_cast<unsigned char>(data[take]) & 0xC0U) == 0x80U) {
            --take;
        }
    }
    text.append(data, take);
}

// A description as one line: files wrap them over several, indented.
std::string OneLine(std::string_view text) {
    text = TrimmedTerm(text);
    // Most are one line already: one pass tells.
    bool wrapped = false;
    for (std::size_t i = 0; i < text.size() && !wrapped; ++i) {
        const char c = text[i];
        wrapped = c == '\t' || c == '\r' || c == '\n' || (c == ' ' && i > 0 && text[i - 1] == ' ');
    }
    if (!wrapped) {
        return std::string(text);
    }
    std::string line;
    line.reserve(text.size());
    // A run of blanks is only remembered here and written as one space ahead of the next other
    // character, so the line can never end in a space.
    bool blank = false;
    for (const char c : text) {
        if (IsTermBlank(c)) {
            blank = true;
            continue;
        }
        if (blank) {
            line += ' ';
            blank = false;
        }
        line += c;
    }
    return line;
}

// Builds the tree from expat's start, end and text events. The frames of stack_ are the open
// elements, and a list such as <registers> has a frame of its own that points at the element
// owning it, so that its children land there. At any tag one of three states holds: inside
// something skipped (skipDepth_ above 0), inside a simple value (inText_), or between elements.
class TTreeBuilder final {
public:
    // With only null every peripheral is read in full. With a list, the peripherals it does not
    // name keep little more than their names; an empty list does that to all of them but arrays,
    // and never stops the parse early.
    TTreeBuilder(XML_Parser parser, const std::vector<std::string>* only)
        : parser_(parser), only_(only) {}

    // Records where each peripheral lies.
    void KeepSpans(TSvdIndex* index) { index_ = index; }
    // From each byte offset on, lines are counted this much further.
    void ShiftLines(std::vector<std::pair<std::size_t, std::int64_t>> shifts) {
        shifts_ = std::move(shifts);
    }

    // The order of the tests matters. Skipping comes first, as nothing inside a skipped element
    // may be looked at; then the root, then lists, then simple values, and only then child
    // elements. What no test accepts is skipped at the end.
    void Start(const char* tag, const char** attributes) {
        const std::string_view name = tag;
        // skipDepth_ counts the open tags from the skipped one down: it starts at 1, each start
        // tag inside adds one and each end tag takes one away. For <a><b/></a> it goes 1, 2, 1, 0,
        // and reading resumes after </a>.
        if (skipDepth_ > 0) {
            ++skipDepth_;
            return;
        }
        if (stack_.empty()) {
            if (seenRoot_ || name != "device") {
                Fail("the root element is <" + std::string(name.substr(0, 80)) +
                     ">, not <device>: this is not an SVD file");
                return;
            }
            seenRoot_ = true;
            Open(TSvdKind::Device, attributes);
            return;
        }
        TFrame& top = stack_.back();
        if (top.list) {
            // Only the elements of the list's kind are read from a list.
            TSvdKind kind{};
            if (ChildKind(top.element->kind, name, kind)) {
                OpenChild(kind, attributes);
            } else {
                skipDepth_ = 1;
            }
            return;
        }
        TSvdProperty property{};
        if (PropertyOf(name, property) && Takes(top.element->kind, property) && !top.lite) {
            text_.clear();
            property_ = property;
            inText_ = true;
            ++textDepth_;
            return;
        }
        if (inText_) {
            skipDepth_ = 1; // markup inside a simple element
            return;
        }
        // The list's frame shares the parent's element and copies its lite flag, so OpenChild can
        // turn registers away without looking further down the stack.
        if (IsListOf(top.element->kind, name)) {
            stack_.push_back({top.element, true, top.lite, false});
            return;
        }
        // Devices, peripherals and registers reach their children through a list alone: a
        // <register> straight under a <peripheral> falls through to the skip below.
        TSvdKind kind{};
        // A cluster holds registers and clusters directly.
        if (top.element->kind == TSvdKind::Cluster || top.element->kind == TSvdKind::Field ||
            top.element->kind == TSvdKind::EnumeratedValues) {
            if (ChildKind(top.element->kind, name, kind) && !top.lite) {
                OpenChild(kind, attributes);
                return;
            }
        }
        // The general test above refuses every property of a lite peripheral; its name alone is
        // still let through here.
        if (PropertyOf(name, property) && top.lite && property == TSvdProperty::Name &&
            top.element->kind == TSvdKind::Peripheral) {
            text_.clear();
            property_ = property;
            inText_ = true;
            ++textDepth_;
            return;
        }
        skipDepth_ = 1;
    }

    void End() {
        // Mirrors the count in Start. The end tag of the skipped element itself brings it to 0 and
        // must return here too, since no frame was pushed for it.
        if (skipDepth_ > 0) {
            --skipDepth_;
            return;
        }
        // An end tag while inText_ is set closes the simple value, which has no frame, so the
        // stack stays as it is and its top is the element owning the value.
        if (inText_) {
            inText_ = false;
            --textDepth_;
            TFrame& top = stack_.back();
            std::string kept = property_ == TSvdProperty::Description
                                   ? OneLine(text_)
                                   : std::string(TrimmedTerm(text_));
            // Whether a peripheral is wanted is known only once its name ends, so whatever stands
            // before the name is read in full in any case. The stack check keeps this to a
            // peripheral directly under the device: device, list and peripheral make 3 frames,
            // which is 2 + ListFrames().
            if (property_ == TSvdProperty::Name && top.element->kind == TSvdKind::Peripheral &&
                only_ != nullptr && stack_.size() == 2 + ListFrames()) {
                // An array of peripherals ("UART%s") may hold the one asked for.
                top.asked = std::find(only_->begin(), only_->end(), kept) != only_->end();
                top.lite = !top.asked && kept.find("%s") == std::string::npos;
            }
            // The first of a repeated element counts.
            if (top.element->Find(property_) == nullptr) {
                top.element->properties.emplace_back(property_, std::move(kept));
            }
            return;
        }
        if (stack_.empty()) {
            return;
        }
        // Copied before the pop, because the checks below need both the closed frame and the stack
        // without it.
        TFrame frame = stack_.back();
        stack_.pop_back();
        if (frame.list) {
            return;
        }
        // After the pop only the device and its list are left. The span runs from the "<" of the
        // start tag, noted in NewElement, to just past the ">" of the end tag, hence the byte
        // count added to the index.
        if (frame.element->kind == TSvdKind::Peripheral && index_ != nullptr &&
            stack_.size() == 1 + ListFrames()) {
            TSvdPeripheralSpan span;
            span.name = std::string(frame.element->Text(TSvdProperty::Name));
            span.derivedFrom = frame.element->derivedFrom;
            span.begin = spanBegin_;
            span.line = frame.element->line;
            span.end = static_cast<std::size_t>(XML_GetCurrentByteIndex(parser_)) +
                       static_cast<std::size_t>(XML_GetCurrentByteCount(parser_));
            // The first peripheral fixes where the head ends, while tailBegin and tailLine are
            // overwritten by each one, so that they end up describing the last.
            if (index_->peripherals.empty()) {
                index_->headEnd = span.begin;
            }
            index_->tailBegin = span.end;
            index_->tailLine = static_cast<std::uint32_t>(XML_GetCurrentLineNumber(parser_));
            index_->peripherals.push_back(std::move(span));
        }
        // A name in the list that the file does not have keeps wantedSeen_ below the list's size,
        // and the parse then runs to the end of the file.
        if (frame.element->kind == TSvdKind::Peripheral && only_ != nullptr && frame.asked) {
            ++wantedSeen_;
            if (wantedSeen_ >= only_->size()) {
                // Everything a one-register read needs lies before this point.
                XML_StopParser(parser_, XML_FALSE);
                // A stopped parser makes XML_Parse return an error like any other. This flag is
                // how Parse tells a wanted stop from a failure.
                stoppedEarly_ = true;
            }
        }
    }

    // Expat may hand over one value in several calls, for example around a line end or at the edge
    // of a piece, so the text is gathered here and only trimmed in End. Text inside skipped markup
    // is left out.
    void Text(const char* data, int size) {
        if (inText_ && skipDepth_ == 0) {
            const std::size_t limit =
                property_ == TSvdProperty::Description ? kKeptDescriptionBytes : kKeptValueBytes;
            AppendBounded(text_, data, static_cast<std::size_t>(size), limit);
        }
    }

    // The first message wins, as a callback that still arrives after the stop could report
    // something that merely follows from it.
    void Fail(std::string message) {
        if (fault_.empty()) {
            fault_ = std::move(message);
        }
        XML_StopParser(parser_, XML_FALSE);
    }

    std::shared_ptr<TSvdElement> Root() const { return root_; }
    const std::string& Fault() const { return fault_; }
    bool StoppedEarly() const { return stoppedEarly_; }
    bool SeenRoot() const { return seenRoot_; }

private:
    struct TFrame final {
        std::shared_ptr<TSvdElement> element;
        bool list = false;
        bool lite = false;  // a peripheral not asked for: its name only
        bool asked = false; // a peripheral asked for by name
    };

    // 1 when the frame above the device is a list, so that depth checks can be written without
    // assuming that list.
    std::size_t ListFrames() const { return stack_.size() >= 2 && stack_[1].list ? 1 : 0; }

    std::uint32_t Line() const {
        std::int64_t line = static_cast<std::int64_t>(XML_GetCurrentLineNumber(parser_));
        if (!shifts_.empty()) {
            const auto byte = static_cast<std::size_t>(XML_GetCurrentByteIndex(parser_));
            const auto after = std::upper_bound(
                shifts_.begin(), shifts_.end(), byte,
                [](std::size_t wanted, const auto& shift) { return wanted < shift.first; });
            if (after != shifts_.begin()) {
                line += std::prev(after)->second;
            }
        }
        return static_cast<std::uint32_t>(line);
    }

    std::shared_ptr<TSvdElement> NewElement(TSvdKind kind, const char** attributes) {
        auto element = std::make_shared<TSvdElement>();
        element->kind = kind;
        // About as many as a real file gives each kind, so that few grow.
        element->properties.reserve(kind == TSvdKind::EnumeratedValue ? 3 : 6);
        element->line = Line();
        // One variable is enough, because peripherals do not nest: the value still belongs to the
        // peripheral that closes next.
        if (kind == TSvdKind::Peripheral) {
            spanBegin_ = static_cast<std::size_t>(XML_GetCurrentByteIndex(parser_));
        }
        // Expat gives attributes as name, value, name, value and a null at the end, hence the step
        // of two.
        for (const char** a = attributes; a[0] != nullptr; a += 2) {
            if (std::strcmp(a[0], "derivedFrom") == 0) {
                element->derivedFrom = std::string(TrimmedTerm(a[1]).substr(0, kKeptValueBytes));
            }
        }
        return element;
    }

    void Open(TSvdKind kind, const char** attributes) {
        root_ = NewElement(kind, attributes);
        stack_.push_back({root_, false, false, false});
    }

    void OpenChild(TSvdKind kind, const char** attributes) {
        // List frames count toward the limit too, so the levels of real elements allowed are fewer
        // than kMaxDepth.
        if (stack_.size() >= kMaxDepth) {
            Fail("elements nest deeper than " + std::to_string(kMaxDepth) + " levels at line " +
                 std::to_string(XML_GetCurrentLineNumber(parser_)));
            return;
        }
        // This reference into stack_ must not be used after the push_back below, which may move
        // the frames.
        TFrame& parent = stack_.back();
        if (parent.lite) {
            skipDepth_ = 1;
            return;
        }
        std::shared_ptr<TSvdElement> element = NewElement(kind, attributes);
        parent.element->children.push_back(element);
        stack_.push_back({element, false, false, false});
    }

    XML_Parser parser_;
    // Not owned, and read until the parse ends: the caller's list has to outlive the builder.
    const std::vector<std::string>* only_;
    std::shared_ptr<TSvdElement> root_;
    std::vector<TFrame> stack_;
    std::size_t skipDepth_ = 0;
    bool inText_ = false;
    int textDepth_ = 0;
    TSvdProperty property_ = TSvdProperty::Name;
    std::string text_;
    std::string fault_;
    bool seenRoot_ = false;
    bool stoppedEarly_ = false;
    std::size_t wantedSeen_ = 0;
    TSvdIndex* index_ = nullptr;
    std::size_t spanBegin_ = 0;
    // Ascending by byte offset, as the binary search in Line needs. Empty when the text is the
    // whole file.
    std::vector<std::pair<std::size_t, std::int64_t>> shifts_;
};

// Expat knows only C functions and a void pointer; data is the builder that Parse set with
// XML_SetUserData.
void XMLCALL OnStart(void* data, const XML_Char* tag, const XML_Char** attributes) {
    static_cast<TTreeBuilder*>(data)->Start(tag, attributes);
}

void XMLCALL OnEnd(void* data, const XML_Char* /*tag*/) {
    static_cast<TTreeBuilder*>(data)->End();
}

void XMLCALL OnText(void* data, const XML_Char* text, int size) {
    static_cast<TTreeBuilder*>(data)->Text(text, size);
}

// No entity is ever declared in an SVD file; refusing them all keeps any
// expansion, internal or external, out.
void XMLCALL OnEntityDeclaration(void* data, const XML_Char* /*name*/, int /*parameter*/,
                                 const XML_Char* /*value*/, int /*length*/,
                                 const XML_Char* /*base*/, const XML_Char* /*systemId*/,
                                 const XML_Char* /*publicId*/, const XML_Char* /*notation*/) {
    static_cast<TTreeBuilder*>(data)->Fail(
        "the file declares an entity, which definitions files may not");
}

struct TParserDeleter final {
    void operator()(XML_ParserStruct* parser) const { XML_ParserFree(parser); }
};

} // namespace

// Null means the element is absent, while an element present but empty gives a pointer to an empty
// string. The pointer holds only as long as properties is not changed.
const std::string* TSvdElement::Find(TSvdProperty property) const {
    for (const auto& [key, text] : properties) {
        if (key == property) {
            return &text;
        }
    }
    return nullptr;
}

// Absent and empty look the same here; use Find where the difference matters. The view points into
// this element.
std::string_view TSvdElement::Text(TSvdProperty property) const {
    const std::string* text = Find(property);
    return text == nullptr ? std::string_view() : std::string_view(*text);
}

bool LooksLikeSvd(std::string_view bytes) {
    // Past a byte order mark, the XML declaration, comments and a DOCTYPE,
    // the first element's name.
    std::size_t at = 0;
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
        at = 3;
    }
    // Only the first 64 KiB are searched, so a root element that starts after a longer comment is
    // not found and the answer is false.
    constexpr std::size_t kLookedAt = 64 * 1024;
    const std::string_view head = bytes.substr(0, kLookedAt);
    while (at < head.size()) {
        at = head.find('<', at);
        if (at == std::string_view::npos || at + 1 >= head.size()) {
            return false;
        }
        const char next = head[at + 1];
        // A comment may hold ">" and so has to be followed to its "-->"; the other markup here is
        // taken to end at the next ">".
        if (next == '?' || next == '!') {
            const std::string_view end = head.substr(at, 4) == "<!--" ? "-->" : ">";
            at = head.find(end, at + 2);
            if (at == std::string_view::npos) {
                return false;
            }
            continue;
        }
        const std::string_view name = head.substr(at + 1, 6);
        // The character after the six letters must end the name: "<device " and "<device>" pass,
        // while "<devices>" and "<device:x>" do not. Text that stops right after "<device" passes
        // as well.
        return name == "device" && (at + 7 >= head.size() ||
                                    !(std::isalnum(static_cast<unsigned char>(head[at + 7])) != 0 ||
                                      head[at + 7] == '_' || head[at + 7] == ':' ||
                                      head[at + 7] == '-' || head[at + 7] == '.'));
    }
    return false;
}

bool LooksLikeXml(std::string_view bytes) {
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
        bytes.remove_prefix(3);
    }
    const std::size_t first = bytes.find_first_not_of(" \t\r\n");
    return first != std::string_view::npos && bytes[first] == '<';
}

namespace {

TSvdTree Parse(std::string_view bytes, const std::vector<std::string>* onlyPeripherals,
               TSvdIndex* index, std::vector<std::pair<std::size_t, std::int64_t>> shifts) {
    // With no encoding given, expat goes by the byte order mark or the XML declaration. The
    // deleter frees the parser on every return below.
    std::unique_ptr<XML_ParserStruct, TParserDeleter> parser(XML_ParserCreate(nullptr));
    TSvdTree tree;
    if (!parser) {
        tree.fault = "out of memory for the XML reader";
        return tree;
    }
    TTreeBuilder builder(parser.get(), onlyPeripherals);
    builder.KeepSpans(index);
    builder.ShiftLines(std::move(shifts));
    XML_SetUserData(parser.get(), &builder);
    XML_SetElementHandler(parser.get(), OnStart, OnEnd);
    XML_SetCharacterDataHandler(parser.get(), OnText);
    XML_SetEntityDeclHandler(parser.get(), OnEntityDeclaration);
    XML_SetParamEntityParsing(parser.get(), XML_PARAM_ENTITY_PARSING_NEVER);

    std::size_t at = 0;
    bool ok = true;
    // The body runs once even for empty input, so that expat gets a final call and can report that
    // there is no element. A file of 2.5 MiB goes in as 1, 1 and 0.5 MiB, the last piece marked
    // final. The cast to int cannot overflow, since a piece is at most kChunkBytes.
    do {
        const std::size_t size = std::min(kChunkBytes, bytes.size() - at);
        const bool last = at + size == bytes.size();
        if (XML_Parse(parser.get(), bytes.data() + at, static_cast<int>(size),
                      last ? XML_TRUE : XML_FALSE) != XML_STATUS_OK) {
            ok = false;
            break;
        }
        at += size;
    } while (at < bytes.size());

    // After an early stop the tree built so far is the result, and nothing beyond that point has
    // been checked for being well formed.
    if (!ok && !builder.StoppedEarly()) {
        if (!builder.Fault().empty()) {
            tree.fault = builder.Fault();
            // The builder refused the content, not the syntax, so this still counts as XML; the
            // malformed case below leaves isXml alone.
            tree.isXml = true;
        } else {
            tree.fault = "malformed XML at line " +
                         std::to_string(XML_GetCurrentLineNumber(parser.get())) + ", column " +
                         std::to_string(XML_GetCurrentColumnNumber(parser.get()) + 1) + ": " +
                         XML_ErrorString(XML_GetErrorCode(parser.get()));
        }
        return tree;
    }
    if (!builder.SeenRoot()) {
        tree.fault = "the file holds no XML element";
        return tree;
    }
    tree.isXml = true;
    tree.device = builder.Root();
    return tree;
}

std::size_t LineEnds(std::string_view text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

} // namespace

TSvdTree ParseSvdTree(std::string_view bytes, const std::vector<std::string>* onlyPeripherals) {
    return Parse(bytes, onlyPeripherals, nullptr, {});
}

TSvdIndex IndexSvdPeripherals(std::string_view bytes) {
    TSvdIndex index;
    // An empty list, unlike null, makes the builder keep names without registers and read on to
    // the end, which is what an index needs.
    const std::vector<std::string> none;
    const TSvdTree tree = Parse(bytes, &none, &index, {});
    if (!tree.device) {
        index = {};
        index.fault = tree.fault;
    } else if (index.peripherals.empty()) {
        // Without peripherals the head is the whole file and the tail is empty, so ParseSvdSpans
        // still puts the complete text together.
        index.headEnd = bytes.size();
        index.tailBegin = bytes.size();
    }
    return index;
}

TSvdTree ParseSvdSpans(std::string_view bytes, const TSvdIndex& index,
                       const std::vector<std::string>& peripherals) {
    // The ranges are checked against the size before this is called, so substr cannot throw.
    const TSvdByteSource append = [bytes](std::size_t begin, std::size_t end, std::string& text) {
        text.append(bytes.substr(begin, end - begin));
        return true;
    };
    return ParseSvdSpans(append, bytes.size(), index, peripherals);
}

// Joins the head, the wanted peripherals and the tail into one document, leaving out what lies
// between. A peripheral that a wanted one derives from is not added by itself: its name has to be
// in the list as well.
TSvdTree ParseSvdSpans(const TSvdByteSource& append, std::size_t size, const TSvdIndex& index,
                       const std::vector<std::string>& peripherals) {
    TSvdTree tree;
    const std::string misfit = "the index does not fit the file";
    if (!index.Ok() || index.headEnd > index.tailBegin || index.tailBegin > size) {
        tree.fault = misfit;
        return tree;
    }
    std::string text;
    std::vector<std::pair<std::size_t, std::int64_t>> shifts;
    // The line, counted from 1, on which the joined text ends so far, which is where the next
    // piece begins.
    std::size_t lines = 1;
    auto piece = [&](std::size_t begin, std::size_t end, std::uint32_t line) {
        shifts.emplace_back(text.size(),
                            static_cast<std::int64_t>(line) - static_cast<std::int64_t>(lines));
        const std::size_t from = text.size();
        if (!append(begin, end, text) || text.size() - from != end - begin) {
            return false;
        }
        lines += LineEnds(std::string_view(text).substr(from));
        return true;
    };
    if (!piece(0, index.headEnd, 1)) {
        tree.fault = misfit;
        return tree;
    }
    for (const TSvdPeripheralSpan& span : index.peripherals) {
        // Arrays ("UART%s") are always taken along, because one of their copies may bear a wanted
        // name.
        if (std::find(peripherals.begin(), peripherals.end(), span.name) == peripherals.end() &&
            span.name.find("%s") == std::string::npos) {
            continue;
        }
        const std::size_t from = text.size();
        // The bounds are tested before piece subtracts them. The look at the first 11 bytes
        // catches an index made from other contents, whose offsets no longer land on a
        // peripheral's start tag.
        if (span.begin > span.end || span.end > size || !piece(span.begin, span.end, span.line) ||
            text.compare(from, 11, "<peripheral") != 0) {
            tree.fault = misfit;
            return tree;
        }
    }
    if (!piece(index.tailBegin, size, index.tailLine)) {
        tree.fault = misfit;
        return tree;
    }
    return Parse(text, nullptr, nullptr, std::move(shifts));
}

// One line of four parts for the file, then one of five for each peripheral, separated by tabs.
// Parse reads the parts by position, so the two must change together. A fault is not written.
std::string TSvdIndex::ToText() const {
    std::string text = "svd-index 1\t" + std::to_string(headEnd) + "\t" +
                       std::to_string(tailBegin) + "\t" + std::to_string(tailLine) + "\n";
    for (const TSvdPeripheralSpan& span : peripherals) {
        text += std::to_string(span.begin) + "\t" + std::to_string(span.end) + "\t" +
                std::to_string(span.line) + "\t" + span.name + "\t" + span.derivedFrom + "\n";
    }
    return text;
}

// Accepts only what ToText could have laid out. On false, index may already hold the lines read
// before the bad one, so the result has to be checked before it is used.
bool TSvdIndex::Parse(std::string_view text, TSvdIndex& index) {
    index = {};
    auto fields = [](std::string_view line) {
        std::vector<std::string_view> parts;
        std::size_t start = 0;
        for (;;) {
            const std::size_t tab = line.find('\t', start);
            parts.push_back(line.substr(start, tab - start));
            if (tab == std::string_view::npos) {
                return parts;
            }
            start = tab + 1;
        }
    };
    auto number = [](std::string_view digits, std::size_t& value) {
        // 19 digits at most give 9999999999999999999, which fits in 64 bits, so stoull cannot
        // throw.
        if (digits.empty() || digits.size() > 19 ||
            digits.find_first_not_of("0123456789") != std::string_view::npos) {
            return false;
        }
        value = std::stoull(std::string(digits));
        return true;
    };
    std::size_t at = 0;
    bool first = true;
    while (at < text.size()) {
        const std::size_t end = text.find('\n', at);
        // Each line must end in a line feed, so a text cut off in the middle of a line is refused.
        if (end == std::string_view::npos) {
            return false;
        }
        const std::vector<std::string_view> parts = fields(text.substr(at, end - at));
        at = end + 1;
        std::size_t a = 0;
        std::size_t b = 0;
        std::size_t c = 0;
        // The count is tested first, which makes the positions after it valid. In a peripheral's
        // line a is the end and b the line; c only reads parts[2] again and is not used. parts[0]
        // is left for later, as it is a number in those lines but not in the first.
        if (parts.size() != (first ? 4U : 5U) || !number(parts[1], a) || !number(parts[2], b) ||
            !number(first ? parts[3] : parts[2], c)) {
            return false;
        }
        if (first) {
            if (parts[0] != "svd-index 1") {
                return false;
            }
            index.headEnd = a;
            index.tailBegin = b;
            index.tailLine = static_cast<std::uint32_t>(c);
            first = false;
            continue;
        }
        std::size_t begin = 0;
        if (!number(parts[0], begin)) {
            return false;
        }
        index.peripherals.push_back({std::string(parts[3]), std::string(parts[4]), begin, a,
                                     static_cast<std::uint32_t>(b)});
    }
    // Empty text never had its first line and gives false; a first line alone is a valid index
    // without peripherals.
    return !first;
}

// The line was already shifted when the element was made, so it is right for a tree from
// ParseSvdSpans too.
std::string SvdPlace(const TSvdElement& element) {
    return "line " + std::to_string(element.line);
}

} // namespace flagmill
