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
    if (take < size) {
        while (take > 0 && (static_cast<unsigned char>(data[take]) & 0xC0U) == 0x80U) {
            --take;
        }
    }
    text.append(data, take);
}

class TTreeBuilder final {
public:
    TTreeBuilder(XML_Parser parser, const std::vector<std::string>* only)
        : parser_(parser), only_(only) {}

    void Start(const char* tag, const char** attributes) {
        const std::string_view name = tag;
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
        if (IsListOf(top.element->kind, name)) {
            stack_.push_back({top.element, true, top.lite, false});
            return;
        }
        TSvdKind kind{};
        // A cluster holds registers and clusters directly.
        if (top.element->kind == TSvdKind::Cluster || top.element->kind == TSvdKind::Field ||
            top.element->kind == TSvdKind::EnumeratedValues) {
            if (ChildKind(top.element->kind, name, kind) && !top.lite) {
                OpenChild(kind, attributes);
                return;
            }
        }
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
        if (skipDepth_ > 0) {
            --skipDepth_;
            return;
        }
        if (inText_) {
            inText_ = false;
            --textDepth_;
            TFrame& top = stack_.back();
            std::string kept(TrimmedTerm(text_));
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
        TFrame frame = stack_.back();
        stack_.pop_back();
        if (frame.list) {
            return;
        }
        if (frame.element->kind == TSvdKind::Peripheral && only_ != nullptr && frame.asked) {
            ++wantedSeen_;
            if (wantedSeen_ >= only_->size()) {
                // Everything a one-register read needs lies before this point.
                XML_StopParser(parser_, XML_FALSE);
                stoppedEarly_ = true;
            }
        }
    }

    void Text(const char* data, int size) {
        if (inText_ && skipDepth_ == 0) {
            const std::size_t limit =
                property_ == TSvdProperty::Description ? kKeptDescriptionBytes : kKeptValueBytes;
            AppendBounded(text_, data, static_cast<std::size_t>(size), limit);
        }
    }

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

    std::size_t ListFrames() const { return stack_.size() >= 2 && stack_[1].list ? 1 : 0; }

    std::shared_ptr<TSvdElement> NewElement(TSvdKind kind, const char** attributes) {
        auto element = std::make_shared<TSvdElement>();
        element->kind = kind;
        element->line = static_cast<std::uint32_t>(XML_GetCurrentLineNumber(parser_));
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
        if (stack_.size() >= kMaxDepth) {
            Fail("elements nest deeper than " + std::to_string(kMaxDepth) + " levels at line " +
                 std::to_string(XML_GetCurrentLineNumber(parser_)));
            return;
        }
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
};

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

const std::string* TSvdElement::Find(TSvdProperty property) const {
    for (const auto& [key, text] : properties) {
        if (key == property) {
            return &text;
        }
    }
    return nullptr;
}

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
    constexpr std::size_t kLookedAt = 64 * 1024;
    const std::string_view head = bytes.substr(0, kLookedAt);
    while (at < head.size()) {
        at = head.find('<', at);
        if (at == std::string_view::npos || at + 1 >= head.size()) {
            return false;
        }
        const char next = head[at + 1];
        if (next == '?' || next == '!') {
            const std::string_view end = head.substr(at, 4) == "<!--" ? "-->" : ">";
            at = head.find(end, at + 2);
            if (at == std::string_view::npos) {
                return false;
            }
            continue;
        }
        const std::string_view name = head.substr(at + 1, 6);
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

TSvdTree ParseSvdTree(std::string_view bytes, const std::vector<std::string>* onlyPeripherals) {
    std::unique_ptr<XML_ParserStruct, TParserDeleter> parser(XML_ParserCreate(nullptr));
    TSvdTree tree;
    if (!parser) {
        tree.fault = "out of memory for the XML reader";
        return tree;
    }
    TTreeBuilder builder(parser.get(), onlyPeripherals);
    XML_SetUserData(parser.get(), &builder);
    XML_SetElementHandler(parser.get(), OnStart, OnEnd);
    XML_SetCharacterDataHandler(parser.get(), OnText);
    XML_SetEntityDeclHandler(parser.get(), OnEntityDeclaration);
    XML_SetParamEntityParsing(parser.get(), XML_PARAM_ENTITY_PARSING_NEVER);

    std::size_t at = 0;
    bool ok = true;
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

    if (!ok && !builder.StoppedEarly()) {
        if (!builder.Fault().empty()) {
            tree.fault = builder.Fault();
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

std::string SvdPlace(const TSvdElement& element) {
    return "line " + std::to_string(element.line);
}

} // namespace flagmill
