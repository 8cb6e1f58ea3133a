#pragma once
// --find and Find Name over an SVD file: registers, fields and field values
// whose name contains a text, letter case aside; exact names first, then in
// the order of peripherals (sorted as the lists show them) and registers (the
// file's order). A register's place is its address ("register @0x40023800"),
// a field's its bits ("field [22:22]"), a value's its field and number
// ("value PLLSRC=1").

#include <string_view>
#include <vector>

#include "definitions/NameFinder.h"

namespace flagmill {

class TSvdDevice;

std::vector<TNameMatch> FindSvdNames(const TSvdDevice& device, std::string_view text);

} // namespace flagmill
