// How the registry spells names: class, member and message names are
// case-insensitive and significant to their first 10 characters.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace orb::objects {

inline constexpr std::size_t kSignificantChars = 10;

// Capitals, cut to 10 characters: "TFileBrowse" -> "TFILEBROWS".
std::string storedName(std::string_view name);

// The key a message is looked up by: a read or method name stored as above;
// an assignment ("_nStatus") is "_" in front of the stored variable name, so
// that a 10-character variable keeps all of its characters.
std::string messageKey(std::string_view message);

}  // namespace orb::objects
