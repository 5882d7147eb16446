// The program listings the reader shows with "Prg": the C++ source of each
// page's demonstration, cut out of the tutor's own sources between the
// marker lines
//   // ---- listing NAME begin
//   // ---- listing NAME end
// so that what a page shows is the code that runs. NAME is the page's PRG.
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "lesson_files.hpp"

namespace orb::datagen {

// The listings of the .cpp and .hpp files of the folder, by DOS name
// ("LES02P01.PRG"), in code page 850 with CR LF. A marker out of order, a
// name marked twice or a listing left open throws InputError naming the
// source file and line.
std::map<std::string, LessonFile> readListings(const std::filesystem::path& folder);

}  // namespace orb::datagen
