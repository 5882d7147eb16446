#include "platform/rt/environment.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

namespace orb::rt {
namespace {

constexpr const char* kName = "ORB_RT_TEST_VARIABLE";

TEST(Environment, UnsetIsEmpty) {
  const ScopedEnv hidden(kName, std::nullopt);
  EXPECT_EQ(getenv(kName), "");
  EXPECT_EQ(getenv(""), "");
}

TEST(Environment, ScopedOverridesNestAndRestore) {
  const ScopedEnv outer(kName, "outer");
  {
    const ScopedEnv inner(kName, "inner");
    EXPECT_EQ(getenv(kName), "inner");
    {
      const ScopedEnv hidden(kName, std::nullopt);
      EXPECT_EQ(getenv(kName), "");
    }
    EXPECT_EQ(getenv(kName), "inner");
  }
  EXPECT_EQ(getenv(kName), "outer");
}

TEST(Environment, OverridesHideTheHostWithoutChangingIt) {
  const char* host = std::getenv("PATH");
  ASSERT_NE(host, nullptr);
  {
    const ScopedEnv path("PATH", "C:\\DOS");
    EXPECT_EQ(getenv("PATH"), "C:\\DOS");
    EXPECT_STREQ(std::getenv("PATH"), host);
  }
  EXPECT_EQ(getenv("PATH"), host);
}

TEST(Environment, SetAndUnset) {
  const ScopedEnv guard(kName, std::nullopt);  // puts the variable back as it was
  setenv(kName, "value");
  EXPECT_EQ(getenv(kName), "value");
  unsetenv(kName);
  EXPECT_EQ(getenv(kName), "");
}

TEST(Environment, BadNamesAreRejected) {
  EXPECT_THROW(setenv("", "x"), std::invalid_argument);
  EXPECT_THROW(setenv("A=B", "x"), std::invalid_argument);
  EXPECT_THROW(ScopedEnv("", "x"), std::invalid_argument);
}

}  // namespace
}  // namespace orb::rt
