#include "errors/callers.hpp"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "orbel/platform/rt/strings.hpp"

namespace orb {

// With debug information, the program's own code is what was compiled from
// an absolute path that is not a system header: the standard library's call
// machinery and the C library (relative paths) say nothing to the reader of
// a report. Without it (a Release build), a function outside the standard
// library's namespace and the reserved names.
bool isProgramFrame(const rt::StackFrame& f) {
  if (!f.file.empty()) return f.file.starts_with('/') && !f.file.starts_with("/usr/");
  const std::string_view name = std::string_view(f.function).substr(0, f.function.find('('));
  return !name.empty() && !name.starts_with('_') && name.find("std::") == std::string_view::npos;
}

std::vector<rt::StackFrame> errorCallers() {
  const std::vector<rt::StackFrame> frames = rt::callStack(1);
  size_t first = 0;
  for (size_t i = 0; i < frames.size(); ++i)
    if (frames[i].function.starts_with("orb::rt::raise")) first = i + 1;
  std::vector<rt::StackFrame> callers;
  std::copy_if(frames.begin() + static_cast<std::ptrdiff_t>(first), frames.end(), std::back_inserter(callers),
               isProgramFrame);
  return callers;
}

std::vector<std::string> callerLines(const std::vector<rt::StackFrame>& frames) {
  std::vector<std::string> lines;
  lines.reserve(frames.size());
  for (const rt::StackFrame& f : frames)
    lines.push_back("Called from module: " + rt::padr(f.shortName, 50) + "(Line: " + std::to_string(f.line) + ")");
  return lines;
}

}  // namespace orb
