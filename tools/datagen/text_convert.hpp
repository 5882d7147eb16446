// UTF-8 source text to the machine's code page 850, refusing what the
// tutor could not show: malformed UTF-8, characters code page 850 lacks and
// control characters.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace orb::datagen {

// Throws InputError naming the file and line.
std::string toCp850(std::string_view utf8, const std::filesystem::path& file, int line);

// The whole file as bytes; throws InputError when it cannot be read.
std::string readFile(const std::filesystem::path& file);

}  // namespace orb::datagen
