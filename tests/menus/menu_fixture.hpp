// A started application for the menu tests, with helpers to build menu
// trees, a window with the menu most tests drive, and the menu colours the
// screen is compared with.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/app_fixture.hpp"
#include "app/colour_table.hpp"
#include "app/shape_table.hpp"
#include "orbel/engine/colour_attr.hpp"
#include "orbel/menus/menu_mgr.hpp"
#include "orbel/platform/machine/keycodes.hpp"
#include "orbel/platform/rt/strings.hpp"
#include "orbel/windows/window.hpp"

namespace orb::menus::testing {

// The application's menu colour n (1-based) as an attribute.
inline int menuColour(int n) {
  const rt::Array specs = rt::astr2array(APP()->aColor.at(colour_kind::kMenu - 1));
  return clr2attr(rt::aget(specs, n).asString());
}

// The label texts of a node's entries, as they are drawn.
inline std::vector<std::string> entryTexts(const TItemMenu& node) {
  std::vector<std::string> texts;
  for (const auto& e : node.aitmmnuChild) texts.push_back(e->itmPrompt->cPrompt);
  return texts;
}

class MenuTest : public AppTest {
 protected:
  void SetUp() override { startApp(); }

  // A node with entries made from the prompts ("" is a separator).
  static std::shared_ptr<TItemMenu> nodeWith(const std::vector<std::string>& prompts) {
    auto node = TItemMenu::New(1, 1, " &Node ");
    for (const auto& p : prompts) node->AddChild(p);
    return node;
  }
};

// Names the cases of a table by their `name`.
inline constexpr auto caseName = [](const auto& c) { return std::string(c.param.name); };

// Where the test window stands.
struct Area {
  int top = 2, left = 4, bottom = 16, right = 60;
  bool resizable = true;
};

// Short-cut keys: of the entry three levels down, and of Undo.
inline constexpr int kOldSumsKey = keys::fn(5);
inline constexpr int kUndoKey = keys::fn(6);

// A window with this menu, in frame columns (bar row 1):
//
//    File 1-6         Edit 7-12        Go 13-16 (a leaf)   Options 17-25
//    New              Undo (F6, when   Wrap (checked
//    Recent ►           undoEnabled)     when wrapOn)
//      Letters        Copy             Bold (checked
//      Sums ►                            when boldOn)
//        Old sums (F5)
//    ───
//    Exit
//
// and the close box last. Every leaf records its name in `fired` when its
// action runs.
class MenuWindowTest : public MenuTest {
 protected:
  void TearDown() override {
    if (wnd) wnd->Kill();
    MenuTest::TearDown();
  }

  // Builds the window and its menu; the window is not open yet.
  void build(Area a = {}) {
    WindowArgs args;
    args.nTop = a.top, args.nLeft = a.left, args.nBottom = a.bottom, args.nRight = a.right;
    args.cTitle = "Menus";
    args.lResize = a.resizable;
    wnd = TWindow::New(args);
    top = a.top, left = a.left;
    MENUTASK(1, {}, wnd);
    MENUTASK(2, {}, {}, " &File ", "File commands");
    MENUTASK(1);
    MENUTASK(2, {}, {}, " &New ", "Start afresh", act("new"));
    MENUTASK(2, {}, {}, " &Recent ", "Opened lately");
    MENUTASK(1);
    MENUTASK(2, {}, {}, " &Letters ", "", act("letters"));
    MENUTASK(2, {}, {}, " &Sums ", "Old and new");
    MENUTASK(1);
    MENUTASK(2, kOldSumsKey, {}, " &Old sums ", "Deep down", act("old sums"));
    MENUTASK(3);
    MENUTASK(3);
    MENUTASK(2, {}, {}, "");
    MENUTASK(2, {}, {}, " E&xit ", "", act("exit"));
    MENUTASK(3);
    MENUTASK(2, {}, {}, " &Edit ", "");
    MENUTASK(1);
    MENUTASK(2, kUndoKey, {}, " &Undo ", "Take it back", act("undo"), flag(undoEnabled));
    MENUTASK(2, {}, {}, " &Copy ", "", act("copy"));
    MENUTASK(3);
    MENUTASK(2, {}, {}, " &Go ", "Run it", act("go"));
    MENUTASK(2, {}, {}, " &Options ", "");
    MENUTASK(1);
    MENUTASK(2, {}, {}, " &Wrap ", "", act("wrap"), {}, flag(wrapOn));
    MENUTASK(2, {}, {}, " &Bold ", "", act("bold"), {}, flag(boldOn));
    MENUTASK(3);
    MENUTASK(3);
    menu = wnd->oMenuMgr;
  }

  // Opens the window and runs the main loop until it idles.
  void run(Area a = {}) {
    build(a);
    wnd->Open();
    activate();
  }

  void press(const char* key) {
    user.key(key);
    user.runUntilIdle();
  }
  void click(int row, int col) {
    user.click(row, col);
    user.runUntilIdle();
  }

  // Screen positions: the bar row, a bar label's first column, and the
  // cell of a frame position.
  int barRow() const { return top + 1; }
  int screenCol(int frameCol) const { return left + frameCol; }
  std::shared_ptr<TItemMenu> bar(int n) const { return menu->barItem(n); }
  // The placed box of a node (its pull-down must have been opened once).
  MenuBox boxOf(const std::shared_ptr<TItemMenu>& node) const { return node->aBoxSubMenu.value_or(MenuBox{}); }
  // Whether the node's pull-down shows: its top-right and bottom-left
  // corners are on the screen (a submenu covers other parts of its parent
  // box, the mouse pointer a few cells).
  bool showsBox(const std::shared_ptr<TItemMenu>& node) const {
    const MenuBox b = boxOf(node);
    const std::string& frame = APP()->aShape.at(shape::kFrame - 1);
    return user.charAt(b.top, b.right) == static_cast<uint8_t>(frame[2]) &&
           user.charAt(b.bottom, b.left) == static_cast<uint8_t>(frame[6]);
  }

  rt::Value act(std::string name) {
    return rt::makeBlock([this, name](std::span<const rt::Value>) {
      fired.push_back(name);
      return rt::Value();
    });
  }
  static rt::Value flag(const bool& b) {
    return rt::makeBlock([&b](std::span<const rt::Value>) { return rt::Value(b); });
  }

  std::shared_ptr<TWindow> wnd;
  std::shared_ptr<TMenuMgr> menu;
  std::vector<std::string> fired;
  bool undoEnabled = false;
  bool wrapOn = true;
  bool boldOn = false;
  int top = 0, left = 0;
};

}  // namespace orb::menus::testing
