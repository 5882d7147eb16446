// TView on its own: colour roles, their errors, and whether an event lies
// over the view. Its users (controls, browses, menus, windows) test what
// they draw with it in their own folders.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "orbel/app/event.hpp"
#include "orbel/engine/colour_attr.hpp"
#include "orbel/platform/rt/error.hpp"
#include "orbel/platform/rt/strings.hpp"
#include "orbel/platform/screen/colour.hpp"
#include "orbel/views/view.hpp"
#include "support/error_recorder.hpp"

namespace orb {
namespace {

constexpr const char* kColours = "W+/B,N/W,GR+/R";

std::shared_ptr<TView> view(const rt::Array& colours = rt::astr2array(kColours)) {
  auto v = std::make_shared<TView>();
  v->Init(2, 10, 6, 30, colours);
  return v;
}

TEST(ViewTest, EachRoleHoldsTheAttributeOfItsSpecification) {
  const auto v = view();
  const rt::Array specs = rt::astr2array(kColours);
  ASSERT_EQ(v->aColor.size(), specs->size());
  for (int role = 1; role <= static_cast<int>(specs->size()); ++role) {
    EXPECT_EQ(v->color(role), clr2attr((*specs)[static_cast<size_t>(role - 1)].asString())) << role;
    EXPECT_EQ(clr2attr(v->GetColor(role)), v->color(role)) << role;
  }
}

TEST(ViewTest, WithoutColoursTheRunTimesSettingGivesTheRoles) {
  const auto v = view(nullptr);
  EXPECT_EQ(v->aColor.size(), rt::astr2array(screen::colour())->size());
}

TEST(ViewTest, ARoleTheViewDoesNotHaveIsAnArgumentError) {
  const auto v = view();
  for (int role : {0, -1, 4}) {
    rt::testing::ErrorRecorder errors;
    EXPECT_EQ(v->GetColor(role), "") << role;
    EXPECT_EQ(v->color(role), 0) << role;
    ASSERT_EQ(errors.errors.size(), 1u) << role;
    EXPECT_EQ(errors.last().genCode, rt::gen::kArg);
    EXPECT_EQ(errors.last().operation, "GETCOLOR");
  }
}

TEST(ViewTest, SetColorReplacesTheRolesItNamesAndKeepsEmptyOnes) {
  const auto v = view();
  const auto before = v->aColor;
  v->SetColor(",R/W");
  EXPECT_EQ(v->color(1), before[0]);
  EXPECT_EQ(v->color(2), clr2attr("R/W"));
  EXPECT_EQ(v->color(3), before[2]);
}

TEST(ViewTest, SetColorWithMoreItemsThanRolesChangesNothing) {
  const auto v = view();
  const auto before = v->aColor;
  rt::testing::ErrorRecorder errors;
  v->SetColor("R/W,R/W,R/W,R/W");
  ASSERT_EQ(errors.errors.size(), 1u);
  EXPECT_EQ(errors.last().operation, "SETCOLOR");
  EXPECT_EQ(v->aColor, before);
}

TEST(ViewTest, AMouseRecordIsOverTheViewOnItsCellsAndEdgesOnly) {
  const auto v = view();  // rows 2 to 6, columns 10 to 30
  struct Case {
    int row, col;
    bool over;
  };
  const Case cases[] = {{2, 10, true},  {6, 30, true}, {4, 20, true}, {1, 10, false},
                        {7, 20, false}, {4, 9, false}, {4, 31, false}};
  for (const Case& c : cases) {
    const rt::Array e = makeEvent(event_type::kMouse, {}, MS_PRESSED, rt::makeArray({1, c.row, c.col, 1}));
    EXPECT_EQ(v->IsOver(e), c.over) << c.row << "," << c.col;
  }
  EXPECT_FALSE(v->IsOver(makeEvent(event_type::kKey, {}, KEYPRESSED, 13)));
}

}  // namespace
}  // namespace orb
