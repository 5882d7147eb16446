#include "orbel/platform/get/get.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "support/error_recorder.hpp"

namespace orb::get {
namespace {

TEST(GetTest, VarGetAndVarPutGoThroughTheBlock) {
  auto cell = std::make_shared<rt::Value>(rt::Value(3));
  Get g(rt::Value(variableBlock(cell)), "nOp");
  EXPECT_TRUE(g.hasBlock());
  EXPECT_EQ(g.VarGet().asNumber(), 3);
  EXPECT_EQ(g.VarPut(rt::Value("x")).asString(), "x");
  EXPECT_EQ(cell->asString(), "x");
  EXPECT_EQ(g.VarGet().asString(), "x");
  // NIL is a value like any other: undoing to an empty original stores it.
  g.VarPut({});
  EXPECT_TRUE(cell->isNil());
}

TEST(GetTest, AGetBoundToNothingAnswersNilAndKeepsNothing) {
  Get g;
  EXPECT_FALSE(g.hasBlock());
  EXPECT_TRUE(g.VarGet().isNil());
  EXPECT_EQ(g.VarPut(rt::Value(true)).asLogical(), true);
  EXPECT_TRUE(g.VarGet().isNil());
}

TEST(GetTest, BindNewOwnsItsVariable) {
  BoundGet b = bindNew("lCase", rt::Value(true));
  EXPECT_EQ(b.get->Name, "lCase");
  EXPECT_TRUE(b.get->VarGet().asLogical());
  b.get->VarPut(rt::Value(false));
  EXPECT_FALSE(b.variable->asLogical());
}

TEST(GetTest, GetNewStoresItsArguments) {
  auto cell = std::make_shared<rt::Value>(rt::Value("abc"));
  const rt::Value v = GETNEW(2, 5, rt::Value(variableBlock(cell)), "cName", "@!", "W/B,N/W");
  auto g = v.asObjectOf<Get>();
  EXPECT_EQ(g->Row, 2);
  EXPECT_EQ(g->Col, 5);
  EXPECT_EQ(g->Name, "cName");
  EXPECT_EQ(g->Picture, "@!");
  EXPECT_EQ(g->ColorSpec, "W/B,N/W");
  EXPECT_EQ(g->VarGet().asString(), "abc");
  EXPECT_FALSE(GETNEW().asObjectOf<Get>()->hasBlock());
}

TEST(GetTest, GetNewRefusesArgumentsOfTheWrongKind) {
  struct Case {
    std::vector<rt::Value> args;
  };
  const std::vector<Case> cases = {
      {{"1", 0}}, {{0, 0, 5}}, {{0, 0, {}, 7}}, {{0, 0, {}, "n", true}}, {{0, 0, {}, "n", "", 3}},
  };
  for (const Case& c : cases) {
    rt::testing::ErrorRecorder errors;
    std::vector<rt::Value> a = c.args;
    a.resize(6);
    EXPECT_TRUE(GETNEW(a[0], a[1], a[2], a[3], a[4], a[5]).isNil());
    ASSERT_EQ(errors.errors.size(), 1u);
    EXPECT_EQ(errors.last().genCode, rt::gen::kArg);
    EXPECT_EQ(errors.last().operation, "GETNEW");
  }
}

}  // namespace
}  // namespace orb::get
