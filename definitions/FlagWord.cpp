#include "definitions/FlagWord.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <unordered_map>
#include <utility>

#include "definitions/TermText.h"

#include "numtext/NumText.h"
#include "numtext/NumberLiteral.h"
#include "numtext/QuotedInput.h"

namespace flagmill {

namespace {

constexpr int kMaxWidth = 64;
constexpr char kBar = '|';
constexpr std::string_view kJoiner = " | ";
// "FIELD=VALUE" of a register's field.
constexpr char kFieldJoiner = '=';
// A field's number is written in decimal below 8, where every base reads it
// alike, and in "$" hex from there on, as the literal is.
constexpr std::uint64_t kPlainDigitsBelow = 8;

// What a register field's value name stands for when read.
struct TMeaningOfValue final {
    std::uint64_t value = 0;
    bool ambiguous = false; // several values share it (don't-care bits too)
};

// Takes bits 1 to 64; a bit of 0 would shift by a negative count, which is undefined.
std::uint64_t BitValue(int bit) {
    return std::uint64_t{1} << (bit - 1);
}

// mask is never 0.
int LowestBit(std::uint64_t mask) {
    return __builtin_ctzll(mask) + 1;
}

int BitCount(std::uint64_t mask) {
    return static_cast<int>(std::bitset<kMaxWidth>(mask).count());
}

std::vector<int> BitsOf(std::uint64_t mask, int width) {
    std::vector<int> bits;
    for (int bit = 1; bit <= width; ++bit) {
        if ((mask & BitValue(bit)) != 0) {
            bits.push_back(bit);
        }
    }
    return bits;
}

// Whether a term may start a number, and so is read as one.
bool LooksLikeNumber(std::string_view term, TUnprefixedBase unprefixed) {
    const char first = term.front();
    const bool hexLetter = (first >= 'a' && first <= 'f') || (first >= 'A' && first <= 'F');
    return (first >= '0' && first <= '9') || first == '$' || first == '+' || first == '-' ||
           (hexLetter && unprefixed == TUnprefixedBase::Hex);
}

// The term as a message shows it: at most kKeptTermChars characters, the last
// of them "…" when the term is longer; a character is never split, and bytes
// that are no UTF-8 count one each.
std::string KeptTerm(std::string_view term) {
    static_assert(kKeptTermChars == kQuotedInputChars);
    return KeptInput(term);
}

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

std::string Describe(const TBadTerm& bad) {
    switch (bad.fault) {
    case TTermFault::NoText:
        return std::string(kNothingToRead);
    case TTermFault::Empty:
        return "an empty term: nothing stands between two bars, or before or after one";
    case TTermFault::Unknown:
        return Quoted(bad.term) + " is not a name of this group, \"Bit n\" or a number";
    case TTermFault::Ambiguous: {
        std::string text = Quoted(bad.term) + " names more than one bit:";
        for (std::size_t i = 0; i < bad.bits.size(); ++i) {
            text += (i == 0 ? " " : ", ") + DefaultBitCaption(bad.bits[i]);
        }
        return text;
    }
    case TTermFault::BadNumber:
    case TTermFault::BeyondWord:
        return bad.detail.empty() ? Quoted(bad.term) + " is not a valid number" : bad.detail;
    }
    return Quoted(bad.term);
}

} // namespace

// Everything a group says, laid out for writing and reading words: built once,
// shared by the copies of a TFlagWord.
struct TFlagWord::TCompiled final {
    struct TValue final {
        std::uint64_t value = 0;
        TNameList names;
        std::string_view written; // empty: the value goes into the literal
        std::uint64_t dontCare = 0;
    };
    struct TField final {
        std::uint64_t mask = 0;
        int lowestBit = 0;
        std::vector<TValue> values; // ascending by value
        // A register's field, written "FIELD=VALUE": its name (empty when it
        // cannot be read back, so that its bits go into the literal), its
        // value names as read, and the written texts of its named values.
        bool qualified = false;
        std::string name;
        bool named = false; // name reads back as this field's alone
        std::unordered_map<std::string_view, TMeaningOfValue> valueNames;
        std::vector<std::string> writtenTerms; // per entry of values; empty: a number
        std::vector<TValue> writeOnly;         // names read, never written
        std::string otherValues;               // isDefault's name, read as ambiguous
    };
    struct TNamed final {
        std::uint64_t mask = 0;
        TNameList names;
        std::string_view written; // empty: the bits go into the literal
        // A combination's bits and the whole of each field whose value it holds.
        std::uint64_t decided = 0;
    };
    // What a name stands for when read: the bits, or with ambiguous, the
    // bits of all the things it names.
    struct TMeaning final {
        std::uint64_t mask = 0;
        bool ambiguous = false;
    };

    int width = kBitCount;
    std::array<TNamed, kMaxWidth + 1> bits; // entry n is bit n
    std::vector<TField> fields;
    std::uint64_t fieldBits = 0;
    std::vector<TNamed> combinations; // more bits first, then in the group's order
    TNamed zero;                      // the low group's name of the word 0
    std::uint64_t octalBits = 0;      // the low group's OctalBits
    TTraceStyle traceStyle = TTraceStyle::Names;
    std::unordered_map<std::string_view, TMeaning> meanings;
    // What a term must be like to be a name, checked before it is hashed.
    std::size_t longestName = 0;
    std::bitset<256> nameStarts;
    // A register's fields by name, for "FIELD=VALUE"; ambiguous names map to npos.
    std::unordered_map<std::string_view, std::size_t> fieldsByName;
    std::size_t qualifiedFields = 0; // a register's fields written FIELD=VALUE

    TCompiled(const TFlagGroup* low, const TFlagGroup* upper) {
        width = upper == nullptr ? WidthOf(*low) : kMaxWidth;
        AddGroup(low, 0);
        // The upper group's zero would name half a word.
        zero.names = low->zeroNames;
        octalBits = low->octalBits;
        traceStyle = low->traceStyle;
        if (upper != nullptr) {
            AddGroup(upper, kBitCount);
        }
        Index();
    }

    // A register's word, as of a group that holds only its width and fields.
    TCompiled(int registerWidth, const std::vector<TFlagField>& registerFields) {
        width = RegisterWidth(registerWidth);
        AddRegister(registerFields);
        Index();
    }

    void Index() {
        std::stable_sort(
            combinations.begin(), combinations.end(),
            [](const TNamed& a, const TNamed& b) { return BitCount(a.mask) > BitCount(b.mask); });
        IndexNames();
        IndexFields();
        ChooseWrittenNames();
    }

    static int WidthOf(const TFlagGroup& group) {
        return group.registerFields ? RegisterWidth(group.width) : kBitCount;
    }

    static int RegisterWidth(int width) {
        return width == 8 || width == 16 || width == 64 ? width : kBitCount;
    }

    std::uint64_t WidthMask() const {
        return width == kMaxWidth ? ~std::uint64_t{0} : (std::uint64_t{1} << width) - 1;
    }

    static bool IsBitName(const TFlagField& field) {
        return BitCount(field.mask) == 1 && field.values.empty() && field.otherValues.empty() &&
               field.writeOnlyValues.empty();
    }

    void AddGroup(const TFlagGroup* group, int shift) {
        if (group->registerFields) {
            AddRegister(group->fields);
            return;
        }
        for (int local = 1; local <= kBitCount; ++local) {
            TNamed& bit = bits[static_cast<std::size_t>(local + shift)];
            bit.mask = BitValue(local + shift);
            const std::string& caption = group->captions[static_cast<std::size_t>(local)];
            // A blank caption or the default one names nothing.
            if (!TrimmedTerm(caption).empty() && caption != DefaultBitCaption(local)) {
                bit.names.push_back(caption);
            }
            const TNameList& aliases = group->aliases[static_cast<std::size_t>(local)];
            bit.names.insert(bit.names.end(), aliases.begin(), aliases.end());
        }
        // Fields and combinations that a reading of the file would have
        // skipped are left out here too, whoever built the group.
        for (const TFlagField& field : group->fields) {
            const std::uint64_t mask = (field.mask << shift) & WidthMask();
            if (mask == 0 || (mask & fieldBits) != 0 || (shift != 0 && field.mask >> kBitCount)) {
                continue;
            }
            fieldBits |= mask;
            TField kept{mask, LowestBit(mask), {}, false, {}, false, {}, {}, {}, {}};
            for (const TFieldValue& value : field.values) {
                const std::uint64_t shifted = value.value << shift;
                const bool known = std::any_of(kept.values.begin(), kept.values.end(),
                                               [&](const TValue& v) { return v.value == shifted; });
                if ((shifted & ~mask) == 0 && !known) {
                    kept.values.push_back({shifted, value.names, {}, 0});
                }
            }
            std::sort(kept.values.begin(), kept.values.end(),
                      [](const TValue& a, const TValue& b) { return a.value < b.value; });
            fields.push_back(std::move(kept));
        }
        for (const TCombination& combination : group->combinations) {
            const std::uint64_t mask = (combination.mask << shift) & WidthMask();
            if (BitCount(mask) < 2 || (mask & ~fieldBits) == 0) {
                continue;
            }
            // Within a field it holds, a combination stands for that field's value: it decides
            // the whole field.
            std::uint64_t decided = mask;
            for (const TField& field : fields) {
                decided |= (field.mask & mask) != 0 ? field.mask : 0;
            }
            combinations.push_back({mask, combination.names, {}, decided});
        }
    }

    // A register: one-bit fields without named values are bit names; every
    // other field is written "FIELD=VALUE".
    void AddRegister(const std::vector<TFlagField>& registerFields) {
        std::vector<const TFlagField*> sources; // per entry of fields
        for (int bit = 1; bit <= width; ++bit) {
            bits[static_cast<std::size_t>(bit)].mask = BitValue(bit);
        }
        std::uint64_t taken = 0;
        for (const TFlagField& field : registerFields) {
            const std::uint64_t mask = field.mask & WidthMask();
            if (mask != field.mask || mask == 0 || (mask & taken) != 0) {
                continue;
            }
            taken |= mask;
            if (IsBitName(field)) {
                TNamed& bit = bits[static_cast<std::size_t>(LowestBit(mask))];
                if (!field.name.empty()) {
                    bit.names.push_back(field.name);
                }
                continue;
            }
            fieldBits |= mask;
            TField kept{mask, LowestBit(mask), {}, true, {}, false, {}, {}, {}, {}};
            if (ReadsAsFieldName(field.name)) {
                kept.name = field.name;
                kept.named = true;
            }
            for (const TFieldValue& value : field.values) {
                if ((value.value & ~mask) == 0 && (value.dontCare & ~mask) == 0) {
                    kept.values.push_back({value.value, value.names, {}, value.dontCare});
                }
            }
            std::stable_sort(kept.values.begin(), kept.values.end(),
                             [](const TValue& a, const TValue& b) { return a.value < b.value; });
            for (const TFieldValue& value : field.writeOnlyValues) {
                if ((value.value & ~mask) == 0) {
                    kept.writeOnly.push_back({value.value, value.names, {}, value.dontCare});
                }
            }
            fields.push_back(std::move(kept));
            sources.push_back(&field);
            ++qualifiedFields;
        }
        // Names are looked up as views of the kept texts, which stay put from here on.
        for (std::size_t i = 0; i < fields.size(); ++i) {
            AddValueNames(fields[i], *sources[i]);
        }
    }

    // Every name of a field's values, read and written alike; a name that
    // several values share reads as none of them.
    void AddValueNames(TField& field, const TFlagField& source) {
        // A don't-care value's name reads as the value with those bits 0.
        auto add = [&field](std::string_view name, std::uint64_t value) {
            if (!ReadsAsValueName(name)) {
                return;
            }
            const auto [entry, added] =
                field.valueNames.try_emplace(name, TMeaningOfValue{value, false});
            if (!added && entry->second.value != value) {
                entry->second.ambiguous = true;
            }
        };
        for (const TValue& value : field.values) {
            for (const std::string& name : value.names) {
                add(name, value.value);
            }
        }
        for (const TValue& value : field.writeOnly) {
            for (const std::string& name : value.names) {
                // A read value's name keeps its meaning.
                if (field.valueNames.count(name) == 0) {
                    add(name, value.value);
                }
            }
        }
        // isDefault's name stands for many values.
        field.otherValues = source.otherValues;
        if (ReadsAsValueName(field.otherValues)) {
            field.valueNames.try_emplace(field.otherValues, TMeaningOfValue{0, true})
                .first->second.ambiguous = true;
        }
        field.writtenTerms.resize(field.values.size());
        for (std::size_t i = 0; i < field.values.size(); ++i) {
            const TValue& value = field.values[i];
            if (!field.named || value.names.empty() || value.dontCare != 0) {
                continue;
            }
            const auto found = field.valueNames.find(value.names.front());
            if (found != field.valueNames.end() && !found->second.ambiguous &&
                found->second.value == value.value) {
                field.writtenTerms[i] =
                    std::string(field.name) + kFieldJoiner + value.names.front();
            }
        }
    }

    static bool ReadsAsValueName(std::string_view name) {
        return !name.empty() && name.find(kBar) == std::string_view::npos &&
               TrimmedTerm(name).size() == name.size() &&
               !ReadNumberLiteral(name, kMaxWidth, false).Ok();
    }

    bool ReadsAsFieldName(std::string_view name) const {
        return !name.empty() && name.find(kFieldJoiner) == std::string_view::npos &&
               name.find(kBar) == std::string_view::npos &&
               TrimmedTerm(name).size() == name.size() && BitOfDefaultCaption(name, width) == 0 &&
               !LooksLikeNumber(name, TUnprefixedBase::C);
    }

    void IndexFields() {
        for (std::size_t i = 0; i < fields.size(); ++i) {
            TField& field = fields[i];
            if (!field.qualified || !field.named) {
                continue;
            }
            const auto [entry, added] = fieldsByName.try_emplace(field.name, i);
            if (!added) {
                entry->second = std::string_view::npos;
            }
        }
        // A name two fields share, or that a bit has too, reads as neither:
        // such fields are written as numbers in the literal.
        for (TField& field : fields) {
            if (!field.qualified || !field.named) {
                continue;
            }
            const auto byName = fieldsByName.find(field.name);
            const auto bitName = meanings.find(field.name);
            if (byName->second == std::string_view::npos ||
                (bitName != meanings.end() && BitCount(field.mask) != 1)) {
                field.named = false;
                std::fill(field.writtenTerms.begin(), field.writtenTerms.end(), std::string());
            }
        }
        // A one-bit field's name alone sets its bit.
        for (const TField& field : fields) {
            if (field.qualified && field.named && BitCount(field.mask) == 1) {
                AddMeaning(field.name, field.mask);
            }
        }
    }

    // A name reads as its own only when it is a whole term that no other
    // reading claims: no bar, no blanks at its ends, not a number or "Bit n",
    // and in a register with FIELD=VALUE terms, no "=".
    bool ReadsAsItself(std::string_view name) const {
        return !name.empty() && name.find(kBar) == std::string_view::npos &&
               TrimmedTerm(name).size() == name.size() && BitOfDefaultCaption(name, width) == 0 &&
               (qualifiedFields == 0 || name.find(kFieldJoiner) == std::string_view::npos) &&
               !ReadNumberLiteral(name, width, false).Ok();
    }

    // A name given twice for the same bits (a one-bit field value and its
    // bit) means them still; for different bits, it means neither.
    void AddMeaning(std::string_view name, std::uint64_t mask) {
        if (!ReadsAsItself(name)) {
            return;
        }
        const auto [entry, added] = meanings.try_emplace(name, TMeaning{mask, false});
        if (!added && (entry->second.ambiguous || entry->second.mask != mask)) {
            entry->second.ambiguous = true;
            entry->second.mask |= mask;
        }
        longestName = std::max(longestName, name.size());
        nameStarts.set(static_cast<unsigned char>(name.front()));
    }

    void IndexNames() {
        for (int bit = 1; bit <= width; ++bit) {
            for (const std::string& name : bits[static_cast<std::size_t>(bit)].names) {
                AddMeaning(name, BitValue(bit));
            }
        }
        for (const TField& field : fields) {
            if (field.qualified) {
                continue; // value names are local to their field
            }
            for (const TValue& value : field.values) {
                for (const std::string& name : value.names) {
                    AddMeaning(name, value.value);
                }
            }
        }
        for (const TNamed& combination : combinations) {
            for (const std::string& name : combination.names) {
                AddMeaning(name, combination.mask);
            }
        }
        for (const std::string& name : zero.names) {
            AddMeaning(name, 0);
        }
    }

    // The first name, when it reads back as what it names.
    std::string_view Written(const TNameList& names, std::uint64_t mask) const {
        if (names.empty()) {
            return {};
        }
        const auto found = meanings.find(names.front());
        // Only the first name is tried. If it was refused, is shared or means other bits, the
        // result is empty and the item is written as a number, even when an alias would have
        // served.
        if (found == meanings.end() || found->second.ambiguous || found->second.mask != mask) {
            return {};
        }
        return names.front();
    }

    void ChooseWrittenNames() {
        for (int bit = 1; bit <= width; ++bit) {
            TNamed& named = bits[static_cast<std::size_t>(bit)];
            named.written = Written(named.names, named.mask);
        }
        for (TField& field : fields) {
            if (field.qualified) {
                continue;
            }
            for (TValue& value : field.values) {
                value.written = Written(value.names, value.value);
            }
        }
        for (TNamed& combination : combinations) {
            combination.written = Written(combination.names, combination.mask);
        }
        zero.written = Written(zero.names, 0);
    }

    const TValue* FindValue(const TField& field, std::uint64_t value) const {
        const auto found = std::lower_bound(
            field.values.begin(), field.values.end(), value,
            [](const TValue& v, std::uint64_t wanted) { return v.value < wanted; });
        return found != field.values.end() && found->value == value && found->dontCare == 0
                   ? &*found
                   : nullptr;
    }

    bool ReadFieldTerm(std::string_view term, TUnprefixedBase unprefixed,
                       TExpressionReading& reading) const;

    // What Format writes at a term's lowest bit: a kept text, or a register
    // field's "FIELD=NUMBER" made as it is written, so that no term is built
    // on its own. Left unset where made, as Format makes room for one at
    // every bit and fills only a few.
    struct TTerm final {
        const char* written; // with writtenSize; a view would be set up at every bit
        std::size_t writtenSize;
        const TField* field; // with number: "FIELD=NUMBER"
        std::uint64_t number;

        static TTerm Kept(std::string_view text) { return {text.data(), text.size(), nullptr, 0}; }
    };

    // A register field's term for its value; false when it writes nothing.
    bool QualifiedTerm(const TField& field, std::uint64_t value, TTerm& term) const {
        const TValue* named = FindValue(field, value);
        if (named != nullptr) {
            const std::string& written =
                field.writtenTerms[static_cast<std::size_t>(named - field.values.data())];
            if (!written.empty()) {
                term = TTerm::Kept(written);
                return true;
            }
        }
        if (value == 0 && named == nullptr) {
            return false;
        }
        term = {nullptr, 0, &field, value >> (field.lowestBit - 1)};
        return true;
    }

    static void AppendTerm(std::string& text, const TTerm& term) {
        if (term.field == nullptr) {
            text.append(term.written, term.writtenSize);
            return;
        }
        text.append(term.field->name) += kFieldJoiner;
        if (term.number < kPlainDigitsBelow) {
            text += static_cast<char>('0' + term.number);
        } else {
            text += '$';
            AppendHex(text, static_cast<std::int64_t>(term.number), 1);
        }
    }
};

TFlagWord::TFlagWord() : TFlagWord(FlagGroupOfCaptions(UnnamedGroup())) {}

// The group is needed only during this call, since its names are copied. Copies of the object
// share one constant structure and so are cheap.
TFlagWord::TFlagWord(const TFlagGroup& group)
    : compiled_(std::make_shared<const TCompiled>(&group, nullptr)) {}

TFlagWord TFlagWord::OfRegister(int width, const std::vector<TFlagField>& fields) {
    return TFlagWord(std::make_shared<const TCompiled>(width, fields));
}

TFlagWord::TFlagWord(std::shared_ptr<const TCompiled> compiled) : compiled_(std::move(compiled)) {}

TFlagWord::TFlagWord(const TFlagGroup& low, const TFlagGroup& upper)
    : compiled_(std::make_shared<const TCompiled>(&low, &upper)) {}

int TFlagWord::Width() const {
    return compiled_->width;
}

std::uint64_t TFlagWord::OctalBits() const {
    return compiled_->octalBits;
}

TTraceStyle TFlagWord::TraceStyle() const {
    return compiled_->traceStyle;
}

std::string TFlagWord::Format(std::uint64_t word) const {
    std::string text;
    AppendFormat(text, word);
    return text;
}

void TFlagWord::AppendFormat(std::string& text, std::uint64_t word) const {
    const TCompiled& c = *compiled_;
    word &= c.WidthMask();
    // Terms by their lowest bit: masks of different terms never overlap, so
    // each bit starts at most one term, and the terms are written by walking
    // the bits that start one.
    std::array<TCompiled::TTerm, kMaxWidth + 1> terms;
    std::uint64_t starts = 0;
    auto add = [&](int bit, const TCompiled::TTerm& term) {
        terms[static_cast<std::size_t>(bit)] = term;
        starts |= BitValue(bit);
    };
    std::uint64_t covered = 0;
    // A combination that holds a field's value is written for that value with its other bits.
    for (const TCompiled::TNamed& combination : c.combinations) {
        if (combination.decided != combination.mask &&
            (word & combination.decided) == combination.mask &&
            (covered & combination.decided) == 0 && !combination.written.empty()) {
            add(LowestBit(combination.mask), TCompiled::TTerm::Kept(combination.written));
            covered |= combination.decided;
        }
    }
    for (const TCompiled::TField& field : c.fields) {
        if ((covered & field.mask) != 0) {
            continue;
        }
        if (field.qualified) {
            if (!field.named) {
                continue;
            }
            TCompiled::TTerm term{};
            if (c.QualifiedTerm(field, word & field.mask, term)) {
                add(field.lowestBit, term);
            }
            covered |= field.mask;
            continue;
        }
        const TCompiled::TValue* value = c.FindValue(field, word & field.mask);
        if (value != nullptr && !value->written.empty()) {
            add(field.lowestBit, TCompiled::TTerm::Kept(value->written));
            covered |= field.mask;
        }
    }
    // Bits of a field whose value has no name go into the literal whole.
    for (const TCompiled::TNamed& combination : c.combinations) {
        if ((word & combination.mask) == combination.mask &&
            ((covered | c.fieldBits) & combination.mask) == 0 && !combination.written.empty()) {
            add(LowestBit(combination.mask), TCompiled::TTerm::Kept(combination.written));
            covered |= combination.mask;
        }
    }
    // Single bits: only those set and not yet written need a look.
    for (std::uint64_t left = word & ~(covered | c.fieldBits); left != 0; left &= left - 1) {
        const int bit = LowestBit(left);
        const TCompiled::TNamed& named = c.bits[static_cast<std::size_t>(bit)];
        if (!named.written.empty()) {
            add(bit, TCompiled::TTerm::Kept(named.written));
            covered |= named.mask;
        }
    }
    const std::size_t begin = text.size();
    for (; starts != 0; starts &= starts - 1) {
        if (text.size() != begin) {
            text += kJoiner;
        }
        TCompiled::AppendTerm(text, terms[static_cast<std::size_t>(LowestBit(starts))]);
    }
    const std::uint64_t literal = word & ~covered;
    if (literal != 0) {
        if (text.size() != begin) {
            text += kJoiner;
        }
        text += '$';
        AppendHex(text, static_cast<std::int64_t>(literal), 1);
    }
    if (text.size() == begin) {
        text += c.zero.written.empty() ? std::string_view("0") : c.zero.written;
    }
}

// A "FIELD=VALUE" term of a register's field, VALUE a name of the field's
// values or a number within the field's width: false when the text before
// "=" names no field. Out of line, so that Read's loop stays as lean for
// every other term.
[[gnu::noinline]] bool TFlagWord::TCompiled::ReadFieldTerm(std::string_view term,
                                                           TUnprefixedBase unprefixed,
                                                           TExpressionReading& reading) const {
    const std::size_t joiner = term.find(kFieldJoiner);
    if (joiner == std::string_view::npos) {
        return false;
    }
    const auto found = fieldsByName.find(TrimmedTerm(term.substr(0, joiner)));
    if (found == fieldsByName.end() || found->second == std::string_view::npos) {
        return false;
    }
    const TField& field = fields[found->second];
    const std::string_view value = TrimmedTerm(term.substr(joiner + 1));
    auto bad = [&](TTermFault fault, std::vector<int> bits, std::string detail) {
        if (reading.badTerms.size() < kKeptBadTerms) {
            reading.badTerms.push_back({KeptTerm(term), fault, std::move(bits), std::move(detail)});
        } else {
            ++reading.moreBadTerms;
        }
        return true;
    };
    const auto named = value.empty() ? field.valueNames.end() : field.valueNames.find(value);
    if (named != field.valueNames.end()) {
        if (named->second.ambiguous) {
            return bad(TTermFault::Ambiguous, BitsOf(field.mask, kMaxWidth), {});
        }
        reading.word |= named->second.value;
        return true;
    }
    if (value.empty() || !LooksLikeNumber(value, unprefixed)) {
        return bad(TTermFault::Unknown, {}, {});
    }
    const int fieldWidth = BitCount(field.mask);
    const TNumberReading number = ReadNumberLiteral(value, fieldWidth, false, unprefixed);
    if (!number.Ok()) {
        return bad(number.fault == TNumberFault::TooWide ? TTermFault::BeyondWord
                                                         : TTermFault::BadNumber,
                   {},
                   reading.badTerms.size() < kKeptBadTerms
                       ? DescribeNumberFault(value, number.fault, fieldWidth, unprefixed)
                       : std::string());
    }
    reading.word |= number.value << (field.lowestBit - 1);
    return true;
}

TExpressionReading TFlagWord::Read(std::string_view text, TUnprefixedBase unprefixed) const {
    const TCompiled& c = *compiled_;
    TExpressionReading reading;
    auto bad = [&reading](std::string_view term, TTermFault fault, std::vector<int> bits = {},
                          std::string detail = {}) {
        if (reading.badTerms.size() < kKeptBadTerms) {
            reading.badTerms.push_back({KeptTerm(term), fault, std::move(bits), std::move(detail)});
        } else {
            ++reading.moreBadTerms;
        }
    };
    if (TrimmedTerm(text).empty()) {
        bad({}, TTermFault::NoText);
        return reading;
    }
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(kBar, start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        const std::string_view term = TrimmedTerm(text.substr(start, end - start));
        start = end + 1;

        if (term.empty()) {
            bad({}, TTermFault::Empty);
            continue;
        }
        if (term.size() <= c.longestName &&
            c.nameStarts[static_cast<unsigned char>(term.front())]) {
            const auto found = c.meanings.find(term);
            if (found != c.meanings.end()) {
                if (!found->second.ambiguous) {
                    reading.word |= found->second.mask;
                    continue;
                }
                bad(term, TTermFault::Ambiguous, BitsOf(found->second.mask, c.width));
                continue;
            }
        }
        if (const int bit = BitOfDefaultCaption(term, c.width); bit != 0) {
            reading.word |= BitValue(bit);
        } else if (LooksLikeNumber(term, unprefixed)) {
            const TNumberReading number = ReadNumberLiteral(term, c.width, false, unprefixed);
            if (number.Ok()) {
                reading.word |= number.value;
            } else {
                // The message quotes only the term's start, so a long number costs a short one.
                bad(term,
                    number.fault == TNumberFault::TooWide ? TTermFault::BeyondWord
                                                          : TTermFault::BadNumber,
                    {},
                    reading.badTerms.size() < kKeptBadTerms
                        ? DescribeNumberFault(term, number.fault, c.width, unprefixed)
                        : std::string());
            }
        } else if (c.fieldsByName.empty() || !c.ReadFieldTerm(term, unprefixed, reading)) {
            // A field's name never starts as a number, so "FIELD=VALUE" ends here.
            bad(term, TTermFault::Unknown);
        }
    }
    if (!reading.Understood()) {
        reading.word = 0;
    }
    return reading;
}

std::string DescribeBadTerms(const TExpressionReading& reading) {
    std::string text;
    for (const TBadTerm& bad : reading.badTerms) {
        if (!text.empty()) {
            text += '\n';
        }
        text += Describe(bad);
    }
    if (reading.moreBadTerms != 0) {
        text += "\n… and " + std::to_string(reading.moreBadTerms) + " more";
    }
    return text;
}

} // namespace flagmill
