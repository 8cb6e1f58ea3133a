#pragma once
// What the options say about the words that --decode and --encode read and
// write: how numbers without a prefix read (--hex, --octal) and the output
// form (--format). The command line builds it once and passes it on whole.

#include "cli/OutputFormat.h"
#include "numtext/NumberLiteral.h"

namespace flagmill {

struct TWordOptions final {
    TUnprefixedBase base = TUnprefixedBase::C;
    TOutputFormat format = TOutputFormat::Standard;
};

} // namespace flagmill
