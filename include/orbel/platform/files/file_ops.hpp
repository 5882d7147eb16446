// Whole-file and name operations: FILE(), FERASE(), FRENAME(), MEMOREAD()
// and MEMOWRIT() of the run time. Each sets ferror().
#pragma once

#include <string>
#include <string_view>

namespace orb::files {

// Whether a normal file matches the name or mask ("*.DBF").
bool file(std::string_view mask);

// 0 on success, -1 on failure. A read-only file cannot be erased
// (kAccessDenied), nor a file a handle holds open (kSharingViolation).
int ferase(std::string_view name);

// 0 on success, -1 on failure; the new name must not exist (kAccessDenied).
// It may name another directory on C:.
int frename(std::string_view oldName, std::string_view newName);

// The whole file; "" when it cannot be read.
std::string memoread(std::string_view name);

// Creates or replaces the file with exactly these bytes.
bool memowrit(std::string_view name, std::string_view text);

// Puts a file in the place of another in one step, so that the target is
// never missing or half-written: the durable way to replace a table. 0 or
// the DOS error code.
int freplace(std::string_view source, std::string_view target);

}  // namespace orb::files
