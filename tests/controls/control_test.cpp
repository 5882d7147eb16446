// What every control does: its Get object, its validations and how it
// joins its window.
#include <memory>
#include <string>
#include <vector>

#include "app/colour_table.hpp"
#include "controls/get_class.hpp"
#include "controls_fixture.hpp"
#include "orbel/objects/send.hpp"

namespace orb {
namespace {

TEST_F(ControlsTest, AControlJoinsTheWindowCreatedLast) {
  const TWindowPtr first = makeWindow();
  const TWindowPtr last = makeWindow();
  const auto box = TCheck::New({.nRow = 1, .nCol = 1, .oGet = get::bindNew("l", false).get, .cPrompt = "x"});
  EXPECT_EQ(box->window(), last);
  EXPECT_EQ(last->oCtrlMgr->aCtrl.back(), box);
  const auto there =
      TCheck::New({.nRow = 1, .nCol = 1, .oGet = get::bindNew("l", false).get, .cPrompt = "x", .wndParent = first});
  EXPECT_EQ(first->oCtrlMgr->aCtrl.back(), there);
  // A button edits nothing: its Get is bound to no variable.
  const auto b = TButton::New({.nRow = 5, .nCol = 1, .cPrompt = "Ok"});
  EXPECT_FALSE(b->oGet->hasBlock());
  EXPECT_TRUE(b->UnDo().isNil());
}

TEST_F(ControlsTest, ValidationBlocksGetTheWindow) {
  makeWindow();
  rt::Value seen;
  const auto v = get::bindNew("l", false);
  const auto box = TCheck::New({.nRow = 1,
                                .nCol = 1,
                                .oGet = v.get,
                                .cPrompt = "x",
                                .bValid = rt::Value(rt::makeBlock([&](std::span<const rt::Value> args) {
                                  seen = rt::argAt(args, 0);
                                  return rt::Value(true);
                                }))});
  EXPECT_TRUE(box->oGet->PreBlock.isNil());
  EXPECT_TRUE(box->PreValidate());
  EXPECT_TRUE(box->PostValidate());
  EXPECT_EQ(windowOfValue(seen), wnd);
}

TEST_F(ControlsTest, PreValidationRedrawsThePromptWhenItChanges) {
  makeWindow();
  const auto enabled = std::make_shared<bool>(true);
  const auto box = TCheck::New(
      {.nRow = 1, .nCol = 1, .oGet = get::bindNew("l", false).get, .cPrompt = "Box", .bWhen = answers(enabled)});
  TCheck::New({.nRow = 2, .nCol = 1, .oGet = get::bindNew("m", false).get, .cPrompt = "Other"});
  openAndRun();
  press("Tab");
  using namespace button_colour;
  ASSERT_EQ(attrAt(1, 5), kindAttr(colour_kind::kCheckBox, kFace));
  *enabled = false;
  EXPECT_FALSE(box->PreValidate());
  EXPECT_FALSE(box->lActive);
  EXPECT_EQ(attrAt(1, 5), kindAttr(colour_kind::kCheckBox, kFaceDisabled));
  *enabled = true;
  EXPECT_TRUE(box->PreValidate());
  EXPECT_EQ(attrAt(1, 5), kindAttr(colour_kind::kCheckBox, kFace));
}

TEST_F(ControlsTest, AValidationThatAnswersNoLogicalIsAnError) {
  makeWindow();
  const auto box = TCheck::New({.nRow = 1,
                                .nCol = 1,
                                .oGet = get::bindNew("l", false).get,
                                .cPrompt = "x",
                                .bValid = rt::Value(rt::makeBlock([](auto) { return rt::Value("yes"); }))});
  EXPECT_FALSE(box->PostValidate());  // the handler's answer: take the default
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0]->genCode, rt::gen::kArg);
  EXPECT_EQ(errors[0]->operation, "POSTVALIDA");
  errors.clear();
}

TEST_F(ControlsTest, TheGetObjectAnswersMessagesByName) {
  makeWindow();
  const auto v = get::bindNew("nOp", 2);
  const auto radio = TRadio::New({.nRow = 1, .nCol = 1, .oGet = v.get, .acItems = {"a", "b", "c"}});
  const rt::Value get = objects::getVar(rt::Value(radio), "oGet");
  EXPECT_EQ(objects::getVar(get, "Name").asString(), "nOp");
  EXPECT_EQ(objects::send(get, "VarGet").asNumber(), 2);
  EXPECT_EQ(objects::send(get, "VarPut", {3}).asNumber(), 3);
  EXPECT_EQ(v.variable->asNumber(), 3);
  EXPECT_EQ(objects::send(get, "CLASSNAME").asString(), "GET");
  // A control's VarGet and VarPut go on to its Get.
  EXPECT_EQ(objects::send(rt::Value(radio), "VarPut", {1}).asNumber(), 1);
  EXPECT_EQ(objects::send(rt::Value(radio), "VarGet").asNumber(), 1);
  // A Get made by the run time's constructor can be given to a control.
  const rt::Value made = get::GETNEW(0, 0, rt::Value(get::variableBlock(v.variable)), "nOther");
  objects::setVar(rt::Value(radio), "oGet", made);
  EXPECT_EQ(wnd->oCtrlMgr->GetCtrl("NOTHER"), radio);
}

TEST_F(ControlsTest, TheGetObjectEditsByMessage) {
  getClass();  // described when the first control class is
  const auto v = get::bindNew("cName", rt::Value("abc"));
  const rt::Value get(v.get);
  objects::send(get, "SetFocus");
  EXPECT_TRUE(objects::send(get, "HasFocus").asLogical());
  EXPECT_EQ(objects::send(get, "Type").asString(), "C");
  objects::send(get, "End");
  EXPECT_EQ(objects::getVar(get, "Pos").asNumber(), 3);
  objects::send(get, "Overstrike", {"x"});
  EXPECT_TRUE(objects::getVar(get, "TypeOut").asLogical());
  objects::send(get, "Assign");
  EXPECT_EQ(v.variable->asString(), "abx");
  objects::setVar(get, "Buffer", rt::Value("xyz"));
  EXPECT_EQ(objects::send(get, "Untransform").asString(), "xyz");
  EXPECT_FALSE(objects::send(get, "BadDate").asLogical());
  objects::send(get, "KillFocus");
  EXPECT_EQ(objects::getVar(get, "Original").asString(), "abc");
}

}  // namespace
}  // namespace orb
