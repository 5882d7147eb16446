#include <gtest/gtest.h>

#include "orbel/platform/get/get.hpp"
#include "orbel/platform/screen/screen.hpp"
#include "support/virtual_user.hpp"

namespace orb::screen {
namespace {

// Without colours of its own a field takes the colour setting's: the fifth
// pair unselected, the enhanced one selected.
TEST(FieldOutput, AGetWithoutColoursUsesTheColourSetting) {
  testing::VirtualUser user;
  setMode(25, 80);
  setColour("W/N,GR+/B,N/N,N/N,W+/R");
  get::BoundGet b = get::bindNew("n", rt::Value(42));
  b.get->Row = 2;
  b.get->Col = 3;
  b.get->Picture = "9999";
  b.get->Display();
  EXPECT_EQ(user.text(2, 3, 4), "  42");
  EXPECT_EQ(user.attrAt(2, 3), 0x4F);
  b.get->SetFocus();
  EXPECT_EQ(user.attrAt(2, 3), 0x1E);
  EXPECT_EQ(row(), 2);
  EXPECT_EQ(col(), 3);
  setColour("");
}

TEST(FieldOutput, InsertModeAndConfirmAreSettings) {
  EXPECT_FALSE(readInsert());
  EXPECT_FALSE(readInsert(true));
  EXPECT_TRUE(readInsert(false));
  EXPECT_FALSE(setConfirm(true));
  EXPECT_TRUE(setConfirm());
  EXPECT_TRUE(setConfirm(false));
}

}  // namespace
}  // namespace orb::screen
