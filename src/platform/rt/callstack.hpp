// The call stack for error reports, from the program's own debug information
// (built without libbacktrace: from its dynamic symbols, names without files
// or lines, and only of functions with external linkage).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orb::rt {

struct StackFrame {
  std::string function;   // demangled: "orb::rt::foo(int)"
  std::string shortName;  // without scope and parameters: "foo"
  std::string file;       // source file, "" if unknown
  int line = 0;           // 0 if unknown
};

// The caller's frames, innermost first, leaving out `skip` more of them.
// Frames without a function name (no debug information) are left out.
std::vector<StackFrame> callStack(int skip = 0);

// Leaves the frames of the function of that demangled name ("orb::run")
// out of every call stack: an entry point between main and the program
// says nothing to the reader of a report.
void hideFromCallStack(std::string qualifiedName);

// "orb::rt::foo(int) const" -> "foo", "void bar<int>(int)" -> "bar".
std::string shortFunctionName(std::string_view demangled);

}  // namespace orb::rt
