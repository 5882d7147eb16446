// DOS file-name rules: case folding, the 8.3 form and wildcard masks.
// Names are bytes in the machine's code page; only ASCII letters fold, as
// in the default country settings.
#pragma once

#include <string>
#include <string_view>

namespace orb::files {

std::string upperName(std::string_view name);

// The same name to DOS (case-insensitive).
bool sameName(std::string_view a, std::string_view b);

bool hasWildcards(std::string_view name);

// A DOS device (NUL, CON, PRN, AUX, COM1-COM9, LPT1-LPT9, CLOCK$), in any
// case and with any extension: DOS opens the device, never a file.
bool isDeviceName(std::string_view name);

// Fits the 8.3 form: 1-8 characters, optionally a dot and 1-3 more.
bool isShortName(std::string_view name);

// DOS mask matching, field by field as DOS compares the name and the
// extension: '?' matches one character or the end of the field, '*' matches
// the rest of the field, and a mask without a dot matches only names without
// an extension ("*" finds "README", "*.*" finds everything).
bool matchesMask(std::string_view name, std::string_view mask);

}  // namespace orb::files
