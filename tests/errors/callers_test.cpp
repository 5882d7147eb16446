// Which frames of a call stack the error report names as the program's.
#include <gtest/gtest.h>

#include "errors/callers.hpp"

namespace orb {
namespace {

TEST(CallersTest, TheProgramsFramesWithAndWithoutDebugInformation) {
  struct Case {
    const char* function;
    const char* file;
    bool program;
  };
  const Case cases[] = {
      {"orb::TWindow::Init(int)", "/work/src/windows/window.cpp", true},
      {"std::function<void ()>::operator()() const", "/usr/include/c++/12/bits/std_function.h", false},
      {"__libc_start_call_main", "../sysdeps/nptl/libc_start_call_main.h", false},
      // A Release build: names from the symbol table, no files.
      {"orb::TWindow::Init(int)", "", true},
      {"main", "", true},
      {"orb::demo()::{lambda(int)#1}::operator()(int) const", "", true},
      {"void std::__invoke_impl<void, orb::Demo&>(std::__invoke_other, orb::Demo&)", "", false},
      {"std::_Function_handler<void (), orb::Demo>::_M_invoke(std::_Any_data const&)", "", false},
      {"_start", "", false},
      {"", "", false},
  };
  for (const Case& c : cases) EXPECT_EQ(isProgramFrame({c.function, "", c.file, 0}), c.program) << c.function;
}

}  // namespace
}  // namespace orb
