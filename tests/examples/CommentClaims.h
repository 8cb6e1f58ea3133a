#pragma once
// What the comment above a group says of its names, and whether the names bear it out. The
// phrases: "NAME (bit n)" and "NAME stands at bit n" (with "left out" in the sentence: the group
// lacks NAME); "(NAME, bits a-b)" and "bits a-b (NAME)" of a field; "(bits a-b) is a field",
// "bits a-b carry"; "NAME its 0" and "whose 0 is NAME, ..."; "ALIAS is NAME's bit".

#include <cstdint>
#include <string>
#include <vector>

#include "tests/examples/ExampleSections.h"

namespace flagmill {

struct TCommentClaim final {
    enum class TKind : std::uint8_t { NameAtBit, LeftOut, FieldOfBits, ZeroName, AliasOfBit };
    TKind kind = TKind::NameAtBit;
    std::string name;  // empty for an unnamed field
    std::string other; // AliasOfBit: the name whose bit the alias shares
    std::uint64_t bits = 0;
    std::string text; // the words of the comment that claim it
};

// The claims of a comment's text (CommentText).
std::vector<TCommentClaim> ClaimsOf(const std::string& text);

// Whether the group's names, as the reader took them, bear the claim out.
bool BearsOut(const TFlagGroup& group, const TCommentClaim& claim);

} // namespace flagmill
