#include "platform/rt/callstack.hpp"

// 1: GCC's libbacktrace, from the debug information; 0: glibc's backtrace()
// and the dynamic symbol table, function names only (cmake/OrbelBacktrace.cmake).
#ifndef ORB_HAVE_LIBBACKTRACE
#error "ORB_HAVE_LIBBACKTRACE must be defined to 1 or 0"
#endif

#if ORB_HAVE_LIBBACKTRACE
#include <backtrace.h>
#else
#include <dlfcn.h>
#include <execinfo.h>
#endif
#include <cxxabi.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <utility>

namespace orb::rt {

namespace {

std::string demangle(const char* name) {
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> out(abi::__cxa_demangle(name, nullptr, nullptr, &status), &std::free);
  return status == 0 && out ? std::string(out.get()) : std::string(name);
}

// This file's own frame, by its symbol where no debug information names the file.
constexpr std::string_view kOwnSymbol = "_ZN3orb2rt9callStackEi";  // orb::rt::callStack(int)

struct RawFrame {
  uintptr_t pc;
  std::string function;
  std::string file;
  int line;
};

#if ORB_HAVE_LIBBACKTRACE

constexpr std::string_view kOwnFile = "platform/rt/callstack.cpp";

// Missing debug information only costs files and lines; the names then come
// from the symbol table (a Release build carries no debug information).
void ignoreError(void*, const char*, int) {}

backtrace_state* state() {
  static backtrace_state* const s = backtrace_create_state(nullptr, 0, ignoreError, nullptr);
  return s;
}

int collect(void* data, uintptr_t pc, const char* filename, int lineno, const char* function) {
  static_cast<std::vector<RawFrame>*>(data)->push_back(
      {pc, function ? function : "", filename ? filename : "", lineno});
  return 0;
}

void takeSymbol(void* data, uintptr_t, const char* symname, uintptr_t, uintptr_t) {
  if (symname) *static_cast<std::string*>(data) = symname;
}

bool isMangled(std::string_view name) { return name.starts_with("_Z"); }

// The debug information names functions of internal linkage without their
// scope and parameters; the symbol table has them in full. Only the last
// frame of a pc is the function the symbol belongs to (the others are
// inlined into it). Frames named nowhere are dropped.
void nameFromSymbols(std::vector<RawFrame>& frames) {
  for (size_t i = 0; i < frames.size(); ++i) {
    const bool inlinedHere = i + 1 < frames.size() && frames[i + 1].pc == frames[i].pc;
    if (inlinedHere || isMangled(frames[i].function)) continue;
    std::string symbol;
    backtrace_syminfo(state(), frames[i].pc, takeSymbol, ignoreError, &symbol);
    if (isMangled(symbol) || frames[i].function.empty()) frames[i].function = std::move(symbol);
  }
  std::erase_if(frames, [](const RawFrame& f) { return f.function.empty(); });
}

bool isOwnFrame(const RawFrame& f) { return std::string_view(f.file).ends_with(kOwnFile) || f.function == kOwnSymbol; }

// The frames from callStack()'s caller outwards.
std::vector<RawFrame> callerFrames() {
  std::vector<RawFrame> raw;
  backtrace_full(state(), 0, collect, ignoreError, &raw);
  nameFromSymbols(raw);
  // Everything up to our own innermost frame is the unwinder and this file.
  size_t first = 0;
  for (size_t i = 0; i < raw.size(); ++i)
    if (isOwnFrame(raw[i])) first = i + 1;
  raw.erase(raw.begin(), raw.begin() + static_cast<std::ptrdiff_t>(first));
  return raw;
}

#else

constexpr int kMaxFrames = 256;

// The frames from callStack()'s caller outwards. Only functions in the
// dynamic symbol table have names (the programs link with -rdynamic); those
// of internal linkage are left out like frames without debug information.
std::vector<RawFrame> callerFrames() {
  void* pcs[kMaxFrames];
  const int count = ::backtrace(pcs, kMaxFrames);
  std::vector<RawFrame> raw;
  for (int i = 0; i < count; ++i) {
    // A return address can be past the end of its function (a call that
    // does not return): the call itself is a byte before it.
    const uintptr_t pc = reinterpret_cast<uintptr_t>(pcs[i]) - 1;
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(pc), &info) == 0 || !info.dli_sname) continue;
    // Everything up to callStack() itself is the unwinder and this file.
    if (info.dli_sname == kOwnSymbol) raw.clear();
    else raw.push_back({pc, info.dli_sname, "", 0});
  }
  return raw;
}

#endif

// Index of the matching opener for the closer at s[close], scanning backwards; npos if unbalanced.
size_t matchBackward(std::string_view s, size_t close, char open, char shut) {
  int depth = 0;
  for (size_t i = close + 1; i-- > 0;) {
    if (s[i] == shut) ++depth;
    else if (s[i] == open && --depth == 0) return i;
  }
  return std::string_view::npos;
}

// Start of the last "::"-separated component outside brackets.
size_t lastComponent(std::string_view s) {
  int depth = 0;
  size_t start = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '(' || c == '<' || c == '{') ++depth;
    else if (c == ')' || c == '>' || c == '}') --depth;
    else if (depth == 0 && c == ':' && i + 1 < s.size() && s[i + 1] == ':') start = i + 2;
  }
  return start;
}

}  // namespace

std::string shortFunctionName(std::string_view name) {
  // Drop the parameter list and what follows it (const, ref-qualifiers).
  if (const size_t close = name.rfind(')'); close != std::string_view::npos) {
    if (const size_t open = matchBackward(name, close, '(', ')'); open != std::string_view::npos && open > 0)
      name = name.substr(0, open);
  }
  if (name.ends_with('>') && !name.ends_with("operator>") && !name.ends_with("operator->")) {
    if (const size_t open = matchBackward(name, name.size() - 1, '<', '>'); open != std::string_view::npos)
      name = name.substr(0, open);
  }
  name = name.substr(lastComponent(name));
  // A template's return type comes first, before the name.
  if (const size_t space = name.rfind(' '); space != std::string_view::npos && !name.starts_with("operator"))
    name = name.substr(space + 1);
  return std::string(name);
}

namespace {

std::vector<std::string>& hiddenFunctions() {
  static std::vector<std::string> names;
  return names;
}

// "orb::run(std::function<int ()>, orb::RunOptions)" is "orb::run".
bool isHidden(std::string_view function) {
  for (const std::string& name : hiddenFunctions())
    if (function.starts_with(name) && function.substr(name.size()).starts_with('(')) return true;
  return false;
}

}  // namespace

void hideFromCallStack(std::string qualifiedName) { hiddenFunctions().push_back(std::move(qualifiedName)); }

std::vector<StackFrame> callStack(int skip) {
  std::vector<RawFrame> raw = callerFrames();
  const size_t first = static_cast<size_t>(skip > 0 ? skip : 0);
  std::vector<StackFrame> frames;
  for (size_t i = first; i < raw.size(); ++i) {
    std::string function = demangle(raw[i].function.c_str());
    if (isHidden(function)) continue;
    std::string shortName = shortFunctionName(function);
    frames.push_back({std::move(function), std::move(shortName), std::move(raw[i].file), raw[i].line});
  }
  return frames;
}

}  // namespace orb::rt
