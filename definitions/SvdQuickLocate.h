#pragma once
// Where one peripheral of an SVD file lies, found by a byte search rather
// than a parse: "<name>PERIPHERAL</name>" as the first name inside a
// "<peripheral" start tag, the "</peripheral>" after it, and the same for the
// peripherals it derives from (its derivedFrom, and the first part of every
// dotted derivedFrom inside it). A command on one register then parses the
// device's head, those peripherals and the file's tail alone.
//
// Comments, CDATA or unusual spacing can fool a byte search, so the result
// is a guess that the caller checks against a parse (the peripheral must come
// out of it, without problems) and, failing that, reads the whole file.

#include <string_view>

#include "definitions/SvdElement.h"

namespace flagmill {

// False when the peripheral, or one it derives from, is not found so.
bool LocateSvdPeripheral(std::string_view bytes, std::string_view peripheral, TSvdIndex& index);

} // namespace flagmill
