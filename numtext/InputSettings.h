#pragma once
// The field's settings that the input rules consult.

#include <cstdint>

#include "numtext/NumText.h"

namespace flagmill {

struct TInputSettings {
    TBaseFormat base = TBaseFormat::HexaDecimal;
    std::int32_t binLength = 32; // longest binary text typing may produce
    std::int32_t hexLength = 8;  // hex digits; typing allows one more character for the "$"
    bool readOnly = false;
};

} // namespace flagmill
