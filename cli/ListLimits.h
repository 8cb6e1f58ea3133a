#pragma once
// The sentences that tell a command-line user what the definitions format's
// list limits keep from a command: sections past the section list, code bases
// past the [CodeBases] list, keys past a group's key list.

#include <cstddef>
#include <string>
#include <vector>

#include "definitions/IniLimits.h"

#include "cli/GroupWord.h"

namespace flagmill {

// One sentence each, without "flagmill: ", for the file-wide lists.
std::vector<std::string> DescribeFileLimits(const TGroupDirectory& directory);

// The sentence for a group whose key list leaves keys out, or empty.
std::string DescribeKeyLimit(const TListReach& reach);

} // namespace flagmill
