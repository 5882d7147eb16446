#include <gtest/gtest.h>

#include "engine_fixture.hpp"
#include "orbel/platform/get/get.hpp"

namespace orb::engine::testing {
namespace {

using FieldOutputTest = EngineTest;

// An edit field writes with the run time's screen functions, so inside a
// window it lands in the window's image at client coordinates.
TEST_F(FieldOutputTest, AGetShowsInTheCurrentOutputWindow) {
  open({.handle = 1, .area = {2, 10, 12, 50}});
  VWSETOUT(1);
  get::BoundGet b = get::bindNew("c", rt::Value("abc"));
  b.get->Row = 1;
  b.get->Col = 4;
  b.get->ColorSpec = "W+/B,N/W";
  b.get->Display();
  EXPECT_EQ(imageRow(1, 1, 4, 3), "abc");
  EXPECT_EQ(screenText(2 + 1 + 1, 10 + 1 + 4, 3), "abc");
  EXPECT_EQ(user.attrAt(4, 15), 0x1F);
  b.get->SetFocus();
  b.get->Right();
  b.get->Overstrike('X');
  b.get->Display();
  EXPECT_EQ(imageRow(1, 1, 4, 3), "aXc");
  EXPECT_EQ(user.attrAt(4, 15), 0x70);
  EXPECT_EQ(screen::row(), 1);
  EXPECT_EQ(screen::col(), 4 + 2);
}

}  // namespace
}  // namespace orb::engine::testing
