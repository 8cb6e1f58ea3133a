/*
 * Turns the prose of a comment into claims that can be checked against a flag group. ClaimsOf
 * tries a set of fixed phrases at each position of the text and, where one fits, reads the names
 * and bit numbers around it into a TCommentClaim that also keeps the matched words. BearsOut then
 * takes one claim at a time and compares it with the names and fields of the group. The two share
 * no state, so claims may be judged in any order and against any group.
 */
#include "tests/examples/CommentClaims.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <utility>

namespace flagmill {

namespace {

bool IsNameChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// The bits of a list such as "0-3 and 12", "4, 5 and 12" or "13-14" at text[at], and where the
// list ends; no bits when none is there.
std::pair<std::uint64_t, std::size_t> ReadBitList(const std::string& text, std::size_t at) {
    // For "0-3 and 12" the first round sets 0xF, the joint " and " leads to a second round that
    // adds bit 12, and the result is 0x100F with the position just past "12".
    std::uint64_t bits = 0;
    std::size_t end = at;
    for (;;) {
        std::size_t digits = end;
        while (digits < text.size() && std::isdigit(static_cast<unsigned char>(text[digits]))) {
            ++digits;
        }
        if (digits == end) {
            // Only the first round can get here, since a joint is passed only when a digit follows
            // it; bits is then still 0.
            return {bits, at};
        }
        const int first = std::stoi(text.substr(end, digits - end));
        int last = first;
        // A hyphen makes a range only with a digit behind it, so in "3-bit" the list is just 3 and
        // ends before the hyphen.
        if (digits + 1 < text.size() && text[digits] == '-' &&
            std::isdigit(static_cast<unsigned char>(text[digits + 1]))) {
            std::size_t more = digits + 1;
            while (more < text.size() && std::isdigit(static_cast<unsigned char>(text[more]))) {
                ++more;
            }
            last = std::stoi(text.substr(digits + 1, more - digits - 1));
            digits = more;
        }
        // The limit of 64 keeps the shift defined. Numbers from 64 up add nothing, and neither
        // does a range that runs downwards.
        for (int bit = first; bit <= last && bit < 64; ++bit) {
            bits |= std::uint64_t{1} << bit;
        }
        at = digits;
        end = digits;
        for (const std::string_view joint : {", ", " and "}) {
            // The joint is consumed only together with a following digit, so "4, 5 and more" ends
            // right after the 5.
            if (text.compare(end, joint.size(), joint) == 0 && end + joint.size() < text.size() &&
                std::isdigit(static_cast<unsigned char>(text[end + joint.size()]))) {
                end += joint.size();
                break;
            }
        }
        if (end == at) {
            return {bits, at};
        }
    }
}

// The name that ends just before text[end] (blanks not counting), or "".
std::string NameBefore(const std::string& text, std::size_t end) {
    std::size_t start = end;
    while (start > 0 && IsNameChar(text[start - 1])) {
        --start;
    }
    return text.substr(start, end - start);
}

std::string NameAt(const std::string& text, std::size_t start) {
    std::size_t end = start;
    while (end < text.size() && IsNameChar(text[end])) {
        ++end;
    }
    return text.substr(start, end - start);
}

// The underscore tells a constant from an ordinary word, so that "flag (bit 3)" makes no claim
// while "FOO_A (bit 3)" does.
bool LooksLikeConstant(const std::string& name) {
    return name.size() > 1 &&
           std::any_of(name.begin(), name.end(), [](char c) { return c == '_'; });
}

} // namespace

std::vector<TCommentClaim> ClaimsOf(const std::string& text) {
    using TKind = TCommentClaim::TKind;
    std::vector<TCommentClaim> claims;
    // The position moves on by one even after a match, so phrases inside an earlier match are
    // still tried, and claims come out in the order of their phrases.
    for (std::size_t at = 0; at < text.size(); ++at) {
        const auto startsHere = [&](std::string_view words) {
            return text.compare(at, words.size(), words) == 0;
        };
        if (startsHere(" (bit ") || startsHere(" stands at bit ")) {
            // "NAME (bit n)", "NAME stands at bit n"
            const std::size_t number = text.find("bit ", at) + 4;
            const auto [bits, end] = ReadBitList(text, number);
            const std::string name = NameBefore(text, at);
            // A sentence that says its names are left out claims their absence.
            const std::size_t sentenceEnd = std::min(text.find(". ", at), text.size());
            // The search runs from the phrase to the end of its sentence, so "left out" counts
            // only when it follows the name. Without a ". " the sentence reaches to the end of the
            // text.
            const bool leftOut =
                text.substr(at, sentenceEnd - at).find("left out") != std::string::npos;
            if (bits != 0 && LooksLikeConstant(name)) {
                claims.push_back({leftOut ? TKind::LeftOut : TKind::NameAtBit, name, "", bits,
                                  text.substr(at - name.size(), end - at + name.size())});
            }
        } else if (startsHere(", bits ") && at > 0 && IsNameChar(text[at - 1])) {
            // "(NAME, bits a-b)": the field NAME
            const std::string name = NameBefore(text, at);
            const auto [bits, end] = ReadBitList(text, at + 7);
            // The size test comes first because the index is unsigned and would wrap for a name at
            // the very start. The parenthesis stands in for the underscore test, so a name like
            // PKRU is accepted here.
            if (bits != 0 && at >= name.size() + 1 && text[at - name.size() - 1] == '(') {
                claims.push_back({TKind::FieldOfBits, name, "", bits,
                                  text.substr(at - name.size(), end - at + name.size())});
            }
        } else if (startsHere("bits ") && (at == 0 || text[at - 1] == ' ' || text[at - 1] == '(')) {
            // "bits a-b (NAME)" names a field; "(bits a-b) is a field", "bits a-b carry" do not
            const auto [bits, end] = ReadBitList(text, at + 5);
            if (bits == 0) {
                continue;
            }
            // Sixteen characters are enough to hold the longest of the fixed phrases compared
            // below.
            const std::string rest = text.substr(end, 16);
            if (rest.rfind(" (", 0) == 0 && LooksLikeConstant(NameAt(text, end + 2)) &&
                text.compare(end + 2 + NameAt(text, end + 2).size(), 1, ")") == 0) {
                const std::string name = NameAt(text, end + 2);
                claims.push_back({TKind::FieldOfBits, name, "", bits,
                                  text.substr(at, end + 3 + name.size() - at)});
            } else if (rest.rfind(") is a field", 0) == 0 || rest.rfind("), a field", 0) == 0 ||
                       rest.rfind(" carry ", 0) == 0) {
                claims.push_back({TKind::FieldOfBits, "", "", bits, text.substr(at, end - at)});
            }
        } else if (startsHere(" its 0")) {
            // "NAME its 0"
            const std::string name = NameBefore(text, at);
            // Names without an underscore pass too; only an empty name and the word "is" are
            // turned away.
            if (LooksLikeConstant(name) || (!name.empty() && name != "is")) {
                claims.push_back({TKind::ZeroName, name, "", 0, name + " its 0"});
            }
        } else if (startsHere("whose 0 is ")) {
            // "whose 0 is NAME" or "whose 0 is A, B and C"
            std::size_t next = at + 11;
            for (;;) {
                const std::string name = NameAt(text, next);
                if (name.empty()) {
                    break;
                }
                claims.push_back({TKind::ZeroName, name, "", 0, "whose 0 is " + name});
                next += name.size();
                if (text.compare(next, 2, ", ") == 0) {
                    next += 2;
                } else if (text.compare(next, 5, " and ") == 0) {
                    next += 5;
                } else {
                    break;
                }
            }
        } else if (startsHere("'s bit") && at > 0 && IsNameChar(text[at - 1])) {
            // "ALIAS is NAME's bit", "ALIAS (...) shares NAME's bit", "ALIAS, NAME's bit"
            const std::string name = NameBefore(text, at);
            // Walks backwards from the name to the alias. In "FOO_B (old) shares FOO_A's bit" it
            // starts at 19, drops " shares " to reach 11, sees the ")" and goes back to the " ("
            // at 5, where FOO_B ends.
            std::size_t before = at - name.size();
            for (const std::string_view joint : {" is ", " shares ", ", "}) {
                if (before >= joint.size() &&
                    text.compare(before - joint.size(), joint.size(), joint) == 0) {
                    before -= joint.size();
                    break;
                }
            }
            if (before > 0 && text[before - 1] == ')') {
                before = text.rfind(" (", before);
            }
            const std::string alias = NameBefore(text, before);
            if (LooksLikeConstant(alias) && LooksLikeConstant(name)) {
                claims.push_back(
                    {TKind::AliasOfBit, alias, name, 0,
                     text.substr(before - alias.size(), at + 6 - (before - alias.size()))});
            }
        }
    }
    return claims;
}

namespace {

// Gives the first entry of that name, or null. The pointer leads into the caller's vector and
// holds only while that vector lives unchanged.
const TNamedValue* FindName(const std::vector<TNamedValue>& names, std::string_view name) {
    const auto found = std::find_if(names.begin(), names.end(), [name](const TNamedValue& named) {
        return named.name == name;
    });
    return found == names.end() ? nullptr : &*found;
}

} // namespace

bool BearsOut(const TFlagGroup& group, const TCommentClaim& claim) {
    using TKind = TCommentClaim::TKind;
    // Kept in a local because the pointers from FindName refer to its elements until the function
    // returns.
    const std::vector<TNamedValue> names = NamesOf(group);
    const TNamedValue* name = FindName(names, claim.name);
    switch (claim.kind) {
    case TKind::NameAtBit:
        // The whole value must match: "FOO_A (bit 3)" needs exactly 8, and a value of 0xC fails.
        return name != nullptr && name->value == claim.bits;
    case TKind::LeftOut:
        return name == nullptr;
    case TKind::FieldOfBits:
        if (!claim.name.empty()) {
            return name != nullptr && name->kind == TNameKind::Field && name->value == claim.bits;
        }
        // A field claimed without a name is matched by its mask alone, so "bits 4-5" needs some
        // field whose mask is 0x30.
        return std::any_of(group.fields.begin(), group.fields.end(),
                           [&claim](const TFlagField& field) { return field.mask == claim.bits; });
    case TKind::ZeroName:
        // A value of 0 is not enough; the name must also be a field's value or a zero name.
        return name != nullptr &&
               (name->kind == TNameKind::FieldValue || name->kind == TNameKind::Zero) &&
               name->value == 0;
    case TKind::AliasOfBit: {
        const TNamedValue* other = FindName(names, claim.other);
        return name != nullptr && other != nullptr && name->kind == TNameKind::Alias &&
               name->value == other->value;
    }
    }
    // Reached only by a kind outside the enumerators, which then counts as not borne out.
    return false;
}

} // namespace flagmill
