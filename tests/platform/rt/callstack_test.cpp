#include "platform/rt/callstack.hpp"

#include <gtest/gtest.h>

#ifndef ORB_HAVE_LIBBACKTRACE
#error "ORB_HAVE_LIBBACKTRACE must say which call stack the library was built with"
#endif

// External linkage: without libbacktrace only these have names.
namespace orb::rt::callstack_probe {

[[gnu::noinline]] std::vector<StackFrame> inner(int& line, int skip) {
  line = __LINE__ + 1;  // a frame gives the line of its call
  return callStack(skip);
}

[[gnu::noinline]] std::vector<StackFrame> outer(int& line, int skip) {
  std::vector<StackFrame> frames = inner(line, skip);
  return frames;
}

}  // namespace orb::rt::callstack_probe

namespace orb::rt {
namespace {

TEST(CallStack, NamesExportedCallersInnermostFirst) {
  int line = 0;
  const auto frames = callstack_probe::outer(line, 0);
  ASSERT_GE(frames.size(), 2u);
  EXPECT_EQ(frames[0].function, "orb::rt::callstack_probe::inner(int&, int)");
  EXPECT_EQ(frames[0].shortName, "inner");
  EXPECT_EQ(frames[1].shortName, "outer");
#if ORB_HAVE_LIBBACKTRACE
  EXPECT_TRUE(frames[0].file.ends_with("callstack_test.cpp")) << frames[0].file;
  EXPECT_EQ(frames[0].line, line);
#else
  EXPECT_EQ(frames[0].file, "");
  EXPECT_EQ(frames[0].line, 0);
#endif
  for (const StackFrame& f : frames) EXPECT_FALSE(f.function.empty());
}

TEST(CallStack, SkipsExportedCallersOnRequest) {
  int line = 0;
  const auto frames = callstack_probe::outer(line, 1);
  ASSERT_FALSE(frames.empty());
  EXPECT_EQ(frames[0].shortName, "outer");
}

#if ORB_HAVE_LIBBACKTRACE
// The debug information names functions of internal linkage too.
[[gnu::noinline]] std::vector<StackFrame> framesFromHelper(int& line, int skip) {
  line = __LINE__ + 1;  // a frame gives the line of its call
  return callStack(skip);
}

TEST(CallStack, NamesTheCallerWithItsLine) {
  int line = 0;
  const auto frames = framesFromHelper(line, 0);
  ASSERT_GE(frames.size(), 2u);
  EXPECT_EQ(frames[0].shortName, "framesFromHelper");
  EXPECT_NE(frames[0].function.find("framesFromHelper(int&, int)"), std::string::npos) << frames[0].function;
  EXPECT_TRUE(frames[0].file.ends_with("callstack_test.cpp")) << frames[0].file;
  EXPECT_EQ(frames[0].line, line);
  EXPECT_EQ(frames[1].shortName, "TestBody");
}

TEST(CallStack, SkipsFramesOnRequest) {
  int line = 0;
  const auto frames = framesFromHelper(line, 1);
  ASSERT_FALSE(frames.empty());
  EXPECT_EQ(frames[0].shortName, "TestBody");
  for (const StackFrame& f : frames) EXPECT_FALSE(f.function.empty());
}

}  // namespace

// Outside the anonymous namespace: its qualified name is plain.
[[gnu::noinline]] std::vector<StackFrame> entryForTest(int& line) {
  int unused = 0;
  line = __LINE__ + 1;
  return framesFromHelper(unused, 0);
}
[[gnu::noinline]] std::vector<StackFrame> entryForTestAgain(int& line) { return entryForTest(line); }

namespace {

TEST(CallStack, HiddenFunctionsAreLeftOut) {
  hideFromCallStack("orb::rt::entryForTest");  // not entryForTestAgain: the name is whole
  int line = 0;
  const auto frames = entryForTestAgain(line);
  ASSERT_GE(frames.size(), 3u);
  EXPECT_EQ(frames[0].shortName, "framesFromHelper");
  EXPECT_EQ(frames[1].shortName, "entryForTestAgain");
  EXPECT_EQ(frames[2].shortName, "TestBody");
}
#endif

TEST(CallStack, ShortNames) {
  const struct {
    const char* full;
    const char* expected;
  } cases[] = {
      {"orb::rt::foo(int)", "foo"},
      {"foo", "foo"},
      {"main", "main"},
      {"orb::TWindow::SetFocus(bool) const", "SetFocus"},
      {"(anonymous namespace)::helper()", "helper"},
      {"void orb::rt::bar<int>(int)", "bar"},
      {"std::vector<int, std::allocator<int> > orb::make<std::pair<int, int> >(std::function<void (int)>)", "make"},
      {"orb::X::operator()(int) const", "operator()"},
      {"orb::X::operator==(orb::X const&) const", "operator=="},
      {"orb::rt::foo()::{lambda(int)#1}::operator()(int) const", "operator()"},
  };
  for (const auto& c : cases) EXPECT_EQ(shortFunctionName(c.full), c.expected) << c.full;
}

}  // namespace
}  // namespace orb::rt
