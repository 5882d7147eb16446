// The names around a table: its file with the default extension, the memo
// file and the packing copy beside it, and the alias a name gives.
#pragma once

#include <string>
#include <string_view>

namespace orb::db {

// The name with `ext` (".DBF") added when its last part has no extension.
std::string withDefaultExtension(std::string_view name, std::string_view ext);
// The name with its extension replaced by `ext` (or `ext` added).
std::string withExtension(std::string_view name, std::string_view ext);
// The last part of the name without its extension, upper case: the alias a
// table gets when it is opened without one.
std::string baseAlias(std::string_view name);
// Whether an alias is a name the run time accepts: a letter or underscore,
// then letters, digits and underscores, at most 10 characters.
bool validAlias(std::string_view alias);

}  // namespace orb::db
