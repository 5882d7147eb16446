// The menu classes answer messages by name, and bad values get an argument
// error rather than a crash.
#include "menu_fixture.hpp"
#include "menus/horz_menu_lbl.hpp"
#include "orbel/app/event.hpp"
#include "orbel/objects/objects.hpp"

namespace orb::menus::testing {
namespace {

using objects::send;

TEST_F(MenuTest, TheClassesAreRegisteredUnderTheirNames) {
  const auto item = TItemMenu::New(1, 1, " &File ");
  const auto menu = TMenuMgr::New();
  EXPECT_EQ(send(rt::Value(item), "CLASSNAME").asString(), "TITEMMENU");
  EXPECT_EQ(send(rt::Value(menu), "CLASSNAME").asString(), "TMENUMGR");
  // The bar label reports its own class, not the item's. THorzMenuLbl answers in upper case and
  // cut to ten characters, which gives THORZMENUL.
  EXPECT_EQ(send(rt::Value(item->itmPrompt), "CLASSNAME").asString(), "THORZMENUL");
  EXPECT_EQ(THorzMenuLbl::classInfo().parent(), &TItem::classInfo());
  // An entry added below another item gets a plain TItem label; the bar label class is only for
  // the item made with New.
  const auto entry = item->AddChild(" &Open ");
  EXPECT_EQ(send(rt::Value(entry->itmPrompt), "CLASSNAME").asString(), "TITEM");
}

TEST_F(MenuWindowTest, MembersAndMethodsAnswerByName) {
  run();
  press("Alt+F");
  const rt::Value m(menu), file(bar(1));
  EXPECT_EQ(send(m, "nLevel").asNumber(), 1);
  EXPECT_EQ(send(m, "itmmnuSelect").asObject(), bar(1));
  const rt::Value box = send(file, "aBoxSubMenu");
  const MenuBox placed = boxOf(bar(1));
  // The box answers as an array read from index 1, with top first and right fourth, the order in
  // which MenuBox is filled.
  EXPECT_EQ(rt::aget(box.asArray(), 1).asNumber(), placed.top);
  EXPECT_EQ(rt::aget(box.asArray(), 4).asNumber(), placed.right);
  EXPECT_EQ(send(file, "aitmmnuChild").asArray()->size(), 4u);
  // Go is a leaf with an action, so the name that gives File's array of entries gives a block
  // here, and its box is an empty array.
  EXPECT_TRUE(send(rt::Value(bar(3)), "aitmmnuChild").isBlock());
  EXPECT_TRUE(send(rt::Value(bar(3)), "aBoxSubMenu").asArray()->empty());
  EXPECT_TRUE(send(file, "IsOverChildren", {placed.top + 1, placed.left + 1}).asLogical());
  // The key goes straight to the menu manager, without the main loop. Alt+F left New selected, so
  // Down moves to entry 2, Recent, which the next two checks rely on.
  EXPECT_TRUE(send(m, "KeyPressed", {makeEvent(event_type::kKey, {}, KEYPRESSED, keys::kDown)}).asLogical());
  EXPECT_EQ(send(file, "nSelect").asNumber(), 2);
  EXPECT_EQ(send(m, "GetActive").asObject(), bar(1)->child(2));
  EXPECT_EQ(send(rt::Value(bar(2)->child(1)), "nShortCut").asNumber(), kUndoKey);
  EXPECT_TRUE(send(m, "SetFocus").asLogical());
}

TEST_F(MenuWindowTest, BadValuesAreArgumentErrors) {
  build();
  const rt::Value m(menu), file(bar(1));
  send(file, "_aBoxSubMenu", {rt::makeArray({1, 2})});
  // File's box exists before the window opens: four entries and two frame rows make 6. The
  // two-element array is refused, so the old box stays.
  EXPECT_EQ(bar(1)->aBoxSubMenu->rows(), 6);  // unchanged
  EXPECT_FALSE(send(file, "IsOverChildren", {"5", 6}).asLogical());
  send(m, "SetFocus", {3});
  EXPECT_FALSE(menu->lFocused);
  // One error each for the short array, the string row and the number given to SetFocus.
  EXPECT_EQ(errors.size(), 3u);
  errors.clear();
  // An enabling block that answers no logical counts as disabled.
  bar(3)->bActive = rt::makeBlock([](std::span<const rt::Value>) { return rt::Value(1); });
  wnd->Open();
  EXPECT_FALSE(bar(3)->lActive);
  EXPECT_FALSE(errors.empty());
  errors.clear();
}

}  // namespace
}  // namespace orb::menus::testing
