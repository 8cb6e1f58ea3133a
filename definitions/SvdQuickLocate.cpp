#include "definitions/SvdQuickLocate.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace flagmill {

namespace {

constexpr std::string_view kOpen = "<peripheral";
constexpr std::string_view kClose = "</peripheral>";
constexpr std::string_view kDerived = "derivedFrom=\"";
constexpr std::size_t kNone = std::string_view::npos;
// A derived chain longer than this is left to the whole parse.
constexpr std::size_t kMaxChain = 16;

std::size_t Find(std::string_view bytes, std::string_view part, std::size_t from) {
    if (from >= bytes.size()) {
        return kNone;
    }
    const void* found =
        ::memmem(bytes.data() + from, bytes.size() - from, part.data(), part.size());
    return found == nullptr
               ? kNone
               : static_cast<std::size_t>(static_cast<const char*>(found) - bytes.data());
}

bool EndsTagName(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '>' || c == '/';
}

// The "<peripheral" start tag at or after from (not "<peripherals").
std::size_t FindOpen(std::string_view bytes, std::size_t from) {
    for (std::size_t at = Find(bytes, kOpen, from); at != kNone; at = Find(bytes, kOpen, at + 1)) {
        if (at + kOpen.size() < bytes.size() && EndsTagName(bytes[at + kOpen.size()])) {
            return at;
        }
    }
    return kNone;
}

// The last "<peripheral" start tag before end.
std::size_t FindOpenBefore(std::string_view bytes, std::size_t end) {
    std::size_t at = std::min(end, bytes.size());
    while (at != 0) {
        const void* found = ::memrchr(bytes.data(), '<', at);
        if (found == nullptr) {
            return kNone;
        }
        at = static_cast<std::size_t>(static_cast<const char*>(found) - bytes.data());
        if (bytes.compare(at, kOpen.size(), kOpen) == 0 && at + kOpen.size() < bytes.size() &&
            EndsTagName(bytes[at + kOpen.size()])) {
            return at;
        }
    }
    return kNone;
}

// The next "<!" at or after from, as the place of its "!".
std::size_t FindBang(std::string_view bytes, std::size_t from) {
    while (from < bytes.size()) {
        const void* found = std::memchr(bytes.data() + from, '!', bytes.size() - from);
        if (found == nullptr) {
            return kNone;
        }
        const std::size_t at =
            static_cast<std::size_t>(static_cast<const char*>(found) - bytes.data());
        if (bytes[at - 1] == '<') {
            return at;
        }
        from = at + 1;
    }
    return kNone;
}

// Where comments and CDATA sections lie, found once per search with the
// library's fast search: a peripheral inside one is none.
class TMarkup final {
public:
    explicit TMarkup(std::string_view bytes) {
        // "!" is rare in these files, so memchr skips most of them at once.
        for (std::size_t at = FindBang(bytes, 1); at != kNone; at = FindBang(bytes, at + 2)) {
            --at; // the "<" before it
            const std::string_view rest = bytes.substr(at);
            std::string_view close;
            if (rest.compare(0, 4, "<!--") == 0) {
                close = "-->";
            } else if (rest.compare(0, 9, "<![CDATA[") == 0) {
                close = "]]>";
            } else {
                continue;
            }
            const std::size_t end = Find(bytes, close, at + 2);
            regions_.emplace_back(at, end == kNone ? bytes.size() : end + close.size());
            if (end == kNone) {
                break;
            }
            at = end;
        }
    }

    bool Inside(std::size_t at) const {
        return std::any_of(regions_.begin(), regions_.end(), [at](const auto& region) {
            return region.first <= at && at < region.second;
        });
    }

private:
    std::vector<std::pair<std::size_t, std::size_t>> regions_;
};

// The span of the peripheral named name, or false.
bool FindSpan(std::string_view bytes, const TMarkup& markup, std::string_view name,
              TSvdPeripheralSpan& span) {
    const std::string tag = "<name>" + std::string(name) + "</name>";
    for (std::size_t at = Find(bytes, tag, 0); at != kNone; at = Find(bytes, tag, at + 1)) {
        const std::size_t begin = FindOpenBefore(bytes, at);
        if (begin == kNone || Find(bytes, "<name>", begin) != at || markup.Inside(begin)) {
            continue; // a register's or a field's name, or not an element at all
        }
        const std::size_t close = Find(bytes, kClose, at);
        const std::size_t tagEnd = bytes.find('>', begin);
        if (close == kNone || tagEnd == kNone || tagEnd > at) {
            return false;
        }
        span.name = std::string(name);
        span.begin = begin;
        span.end = close + kClose.size();
        span.derivedFrom.clear();
        const std::string_view startTag = bytes.substr(begin, tagEnd - begin);
        if (const std::size_t derived = startTag.find(kDerived); derived != kNone) {
            const std::size_t from = derived + kDerived.size();
            const std::size_t quote = startTag.find('"', from);
            if (quote == kNone) {
                return false;
            }
            span.derivedFrom = std::string(startTag.substr(from, quote - from));
        }
        return true;
    }
    return false;
}

// The peripherals named by dotted derivedFrom paths inside a span: the
// part before the first dot may be another peripheral.
void NamedBelow(std::string_view bytes, const TSvdPeripheralSpan& span,
                std::vector<std::string>& names) {
    const std::string_view inside = bytes.substr(span.begin, span.end - span.begin);
    for (std::size_t at = inside.find(kDerived, 1); at != kNone;
         at = inside.find(kDerived, at + 1)) {
        const std::size_t from = at + kDerived.size();
        const std::size_t quote = inside.find('"', from);
        if (quote == kNone) {
            return;
        }
        const std::string_view path = inside.substr(from, quote - from);
        const std::size_t dot = path.find('.');
        if (dot != kNone && dot != 0) {
            names.emplace_back(path.substr(0, dot));
        }
    }
}

} // namespace

bool LocateSvdPeripheral(std::string_view bytes, std::string_view peripheral, TSvdIndex& index) {
    index = {};
    const std::size_t head = FindOpen(bytes, 0);
    const std::size_t last = bytes.rfind(kClose);
    if (head == kNone || last == kNone || last < head) {
        return false;
    }
    const TMarkup markup(bytes);
    std::vector<std::string> wanted{std::string(peripheral)};
    for (std::size_t next = 0; next < wanted.size(); ++next) {
        if (wanted.size() > kMaxChain) {
            return false;
        }
        TSvdPeripheralSpan span;
        if (!FindSpan(bytes, markup, wanted[next], span)) {
            if (next == 0) {
                return false;
            }
            // A dotted path's first part may name a cluster of its own peripheral.
            continue;
        }
        if (!span.derivedFrom.empty()) {
            const std::string base = span.derivedFrom.substr(0, span.derivedFrom.find('.'));
            if (std::find(wanted.begin(), wanted.end(), base) == wanted.end()) {
                TSvdPeripheralSpan baseSpan;
                if (!FindSpan(bytes, markup, base, baseSpan)) {
                    return false; // the base itself must be found
                }
                wanted.push_back(base);
            }
        }
        std::vector<std::string> below;
        NamedBelow(bytes, span, below);
        for (std::string& name : below) {
            if (std::find(wanted.begin(), wanted.end(), name) == wanted.end()) {
                wanted.push_back(std::move(name));
            }
        }
        index.peripherals.push_back(std::move(span));
    }
    std::sort(
        index.peripherals.begin(), index.peripherals.end(),
        [](const TSvdPeripheralSpan& a, const TSvdPeripheralSpan& b) { return a.begin < b.begin; });
    for (std::size_t i = 1; i < index.peripherals.size(); ++i) {
        if (index.peripherals[i].begin < index.peripherals[i - 1].end) {
            return false;
        }
    }
    // Lines are left at 1: a parse of these spans is kept only when it
    // reports nothing, and a message is all a line is for.
    for (TSvdPeripheralSpan& span : index.peripherals) {
        span.line = 1;
    }
    index.headEnd = head;
    index.tailBegin = last + kClose.size();
    index.tailLine = 1;
    return true;
}

} // namespace flagmill
