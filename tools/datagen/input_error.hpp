// A fault in the readable data: the file, the line (0 for the whole file)
// and what is wrong, in the form "file:line: message".
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace orb::datagen {

class InputError : public std::runtime_error {
 public:
  InputError(const std::filesystem::path& file, int line, const std::string& message)
      : std::runtime_error(file.string() + (line > 0 ? ":" + std::to_string(line) : "") + ": " + message) {}
};

}  // namespace orb::datagen
