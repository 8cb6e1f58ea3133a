#pragma once
// Which library group names a flag word that strace decodes: by system call and argument, or by
// struct field.

#include <string>
#include <string_view>
#include <vector>

namespace flagmill {

// The section of the group for argument `index` of `call`, given the call's arguments as strace
// printed them (some calls' words depend on a command argument), or "" when none.
std::string StraceArgumentGroup(std::string_view call, std::size_t index,
                                const std::vector<std::string_view>& arguments);

// The section of the group for a struct field `field` printed in `call`, or "".
std::string StraceFieldGroup(std::string_view call, std::string_view field);

} // namespace flagmill
