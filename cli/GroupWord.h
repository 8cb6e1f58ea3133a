#pragma once
// The word a command's --group names: "<code base>:<vector group>" as the
// window's lists offer it, with its aliases, fields and combinations, and
// joined with its Upper group into one 64-bit word where it names one.

#include <optional>
#include <string>
#include <string_view>

#include "definitions/FlagWord.h"
#include "definitions/IniSnapshot.h"

namespace flagmill {

struct TGroupWord final {
    std::optional<TFlagWord> word;
    std::string error; // when there is no word: one sentence without a full stop
};

// A listed code base, then one of its listed groups; "None" gives the word
// of default captions. A code base name may hold the colon itself, so every
// listed code base that the text starts with is tried. An Upper entry must
// name another listed group of the same code base.
TGroupWord FindGroupWord(const TIniSnapshot& file, std::string_view group);

} // namespace flagmill
