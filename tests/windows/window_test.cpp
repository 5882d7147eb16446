// A window's data from creation, opening and closing, filters, coordinate
// conversion, the window messages, and the window as the class registry
// knows it.
#include <string>
#include <vector>

#include "engine/registry.hpp"
#include "orbel/controls/ctrl_mgr.hpp"
#include "orbel/controls/scroll_bar.hpp"
#include "orbel/menus/menu_mgr.hpp"
#include "orbel/objects/errors.hpp"
#include "orbel/objects/registry.hpp"
#include "orbel/objects/send.hpp"
#include "support/positional_args.hpp"
#include "window_fixture.hpp"

namespace orb {
namespace {

class WindowDataTest : public WindowTest {};

TEST_F(WindowDataTest, InitDefaults) {
  const TWindowPtr w = TWindow::New();
  EXPECT_EQ(w->aWndArea[1], rectOf(0, 0, 24, 79));
  EXPECT_EQ(w->aWndArea[2], rectOf(0, 0, 0, 0));
  EXPECT_EQ(w->nStatus(), WindowStatus::kClosed);
  EXPECT_EQ(w->cTitle(), "");
  EXPECT_EQ(w->cBoxType, app->aShape[shape::kFrame - 1]);
  EXPECT_EQ(w->aColor.size(), 9u);
  EXPECT_EQ(w->color(wnd_colour::kClient), role(wnd_colour::kClient));
  EXPECT_TRUE(w->lResize() && w->lMaximize() && w->lMinimize() && w->lFloat() && w->lHelpLine());
  EXPECT_FALSE(w->lModal() || w->lFocused() || w->lMenuBar() || w->lKill);
  EXPECT_EQ(w->oMenuMgr, w->mnuClose());
  EXPECT_EQ(w->nMenuHandle, 1);
  EXPECT_FALSE(w->oCtrlMgr->lAutoScroll || w->oCtrlMgr->lAutoMouse);
  EXPECT_EQ(WNDLAST(), w);
  EXPECT_TRUE(server->aWnd().empty());  // registered only when it opens
}

TEST_F(WindowDataTest, BordersAndScrollBarsFollowHelpLineAndResize) {
  struct Case {
    bool helpLine, resize;
    std::array<int, 4> border;
  };
  const Case cases[] = {{true, true, {1, 1, 2, 2}},
                        {true, false, {1, 1, 2, 1}},
                        {false, true, {1, 1, 1, 2}},
                        {false, false, {1, 1, 1, 1}}};
  for (const Case& c : cases) {
    const TWindowPtr w = TWindow::New({.lResize = c.resize, .lHelpLine = c.helpLine});
    EXPECT_EQ(w->anBorder(), c.border);
    EXPECT_EQ(w->sbVert != nullptr, c.resize);
    EXPECT_EQ(w->sbHorz != nullptr, c.resize);
  }
}

TEST_F(WindowDataTest, IconTitleFromTheTitle) {
  struct Case {
    std::optional<std::string> title, iconTitle;
    std::string expected;
  };
  const Case cases[] = {
      {"  Customer file  ", {}, "Customer fil"},
      {"Ab", {}, "     Ab     "},
      {{}, {}, std::string(12, ' ')},
      {"Anything", "Mine", "Mine"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TWindow::New({.cTitle = c.title, .cIconTitle = c.iconTitle})->cIconTitle, c.expected);
}

// Area (2, 10, 12, 60) with a help line and scroll bars: 48 columns and,
// without a menu bar, 8 rows of client.
TEST_F(WindowDataTest, ClientImageAtLeastTheVisibleClient) {
  struct Case {
    std::optional<int> height, width;
    int expectedHeight, expectedWidth;
  };
  const Case cases[] = {{{}, {}, 8, 48}, {3, 10, 8, 48}, {30, 100, 30, 100}};
  for (const Case& c : cases) {
    const TWindowPtr w =
        open({.nTop = 2, .nLeft = 10, .nBottom = 12, .nRight = 60, .nMaxHeight = c.height, .nMaxWidth = c.width});
    EXPECT_EQ(w->ViewWidth(), 48);
    EXPECT_EQ(w->ViewHeight(), 8);
    EXPECT_EQ(w->nMaxHeight(), c.expectedHeight);
    EXPECT_EQ(w->nMaxWidth(), c.expectedWidth);
    w->Kill();
  }
}

TEST_F(WindowDataTest, FilterIdsAreSharedByAllWindows) {
  const TWindowPtr a = TWindow::New(), b = TWindow::New();
  const rt::Value none = rt::makeBlock([](std::span<const rt::Value>) { return rt::Value(false); });
  const int first = a->AddFilter(none);
  const int second = a->AddFilter(none, true);
  const int third = b->AddFilter(none);
  EXPECT_EQ(second, first + 1);
  EXPECT_EQ(third, first + 2);
  a->DelFilter(third);  // not a's: nothing
  EXPECT_EQ(a->abFilter.size() + a->abPostFltr.size(), 2u);
  a->DelFilter(second);
  EXPECT_TRUE(a->abPostFltr.empty());
  ASSERT_EQ(a->abFilter.size(), 1u);
  EXPECT_EQ(a->abFilter[0].id, first);
  b->DelFilter(third);
  EXPECT_TRUE(b->abFilter.empty());
}

// Pre-filters run from the last added to the first, all of them, and may
// rewrite the record; one that consumes it keeps it from the window;
// post-filters see every record last.
TEST_F(WindowDataTest, FiltersAroundEveryRecord) {
  std::vector<std::string> seen;
  const auto filter = [&](std::string name, bool consume) {
    return rt::Value(rt::makeBlock([&seen, name, consume](std::span<const rt::Value> args) {
      const rt::Array& e = rt::argAt(args, 0).asArray();
      seen.push_back(name + ":" + std::to_string(eventCode(e)));
      if (name == "rewrite") setEventCode(e, WND_NONE);
      return rt::Value(consume);
    }));
  };
  const TWindowPtr w = TWindow::New({.bFilter = filter("first", false)});
  w->AddFilter(filter("rewrite", false));
  w->AddFilter(filter("post", false), true);
  EXPECT_TRUE(w->Message(makeEvent(event_type::kWindow, w->value(), 9999)));
  EXPECT_EQ(seen, (std::vector<std::string>{"rewrite:9999", "first:1060", "post:1060"}));

  seen.clear();
  w->AddFilter(filter("consume", true));
  EXPECT_TRUE(w->Message(makeEvent(event_type::kWindow, w->value(), WND_MAXIMIZE)));
  EXPECT_EQ(seen, (std::vector<std::string>{"consume:1055", "rewrite:1055", "first:1060", "post:1060"}));
}

TEST_F(WindowDataTest, WindowMessagesHandledOrNot) {
  const TWindowPtr w = TWindow::New();
  rt::Value given;
  const rt::Value action = rt::makeBlock([&](std::span<const rt::Value> args) {
    given = rt::argAt(args, 0);
    return rt::Value();
  });
  struct Case {
    int type, code;
    rt::Value data;
    bool handled;
  };
  const Case cases[] = {
      {event_type::kWindow, WND_NONE, {}, true},
      {event_type::kWindow, WND_ACTIVATE_MENU, {}, false},
      {event_type::kWindow, 1234, {}, false},
      {event_type::kServer, SRV_WND_NEXT, {}, false},
      {event_type::kWindow, WND_EVAL_ACTION, action, true},
  };
  for (const Case& c : cases) EXPECT_EQ(w->Message(makeEvent(c.type, w->value(), c.code, c.data)), c.handled) << c.code;
  EXPECT_EQ(windowOfValue(given), w);
}

// Area (2, 10, 12, 60): the client starts at screen (3, 11); the view
// origin of an image larger than the view shows at that cell.
TEST_F(WindowDataTest, ScreenAndClientCoordinates) {
  const TWindowPtr w = open({.nTop = 2, .nLeft = 10, .nBottom = 12, .nRight = 60, .nMaxHeight = 30, .nMaxWidth = 90});
  w->ScrollImage(3, 100);  // columns: at most 90 - 48
  EXPECT_EQ(w->anStartCoor[1], (std::array<int, 2>{3, 42}));
  struct Case {
    int row, col, relRow, relCol;
  };
  const Case cases[] = {{3, 11, 3, 42}, {10, 58, 10, 89}, {2, 20, -1, -1}, {12, 20, -1, -1}, {5, 59, -1, -1}};
  for (const Case& c : cases) {
    const rt::Array mouse = rt::makeArray({1, c.row, c.col, 1});
    w->Abs2Rel(mouse);
    EXPECT_EQ((*mouse)[1].asNumber(), c.relRow) << c.row << "," << c.col;
    EXPECT_EQ((*mouse)[2].asNumber(), c.relCol) << c.row << "," << c.col;
    if (c.relRow < 0) continue;
    w->Rel2Abs(mouse);
    EXPECT_EQ((*mouse)[1].asNumber(), c.row);
    EXPECT_EQ((*mouse)[2].asNumber(), c.col);
  }
  w->ScrollImage(-10, -50);
  EXPECT_EQ(w->anStartCoor[1], (std::array<int, 2>{0, 0}));
}

TEST_F(WindowDataTest, ClosedWindowKeepsItsHandleUnlessKilled) {
  const TWindowPtr keep = TWindow::New({.nTop = 2, .nLeft = 2, .nBottom = 8, .nRight = 30});
  keep->Message(makeEvent(event_type::kWindow, keep->value(), WND_OPEN, rt::makeArray({"", false, false, false})));
  const int handle = keep->nHandle();
  keep->Close();
  EXPECT_EQ(keep->nStatus(), WindowStatus::kClosed);
  EXPECT_TRUE(server->aWnd().empty());
  EXPECT_EQ(VWOVERWHO(2, 2), 0);
  keep->Open();
  EXPECT_EQ(keep->nHandle(), handle);
  EXPECT_EQ(keep->nStatus(), WindowStatus::kNormal);
  EXPECT_EQ(VWOVERWHO(2, 2), handle);
  keep->Open("MAXIMIZED");  // already open: nothing
  EXPECT_EQ(keep->nStatus(), WindowStatus::kNormal);

  keep->Kill();
  EXPECT_EQ(keep->nHandle(), -1);
  EXPECT_FALSE(keep->oCtrlMgr || keep->oMenuMgr || keep->sbVert);
  const int next = WNDHNDL();
  EXPECT_EQ(next, handle);  // given back
  WNDHNDL(next);
}

TEST_F(WindowDataTest, CloseBlockVetoesAltF4) {
  bool veto = true;
  const TWindowPtr w = open(
      {.nTop = 2, .nLeft = 2, .nBottom = 8, .nRight = 30, .bOnClose = rt::makeBlock([&](std::span<const rt::Value>) {
                                                            return rt::Value(veto);
                                                          })});
  const TWindowPtr other = open({.nTop = 12, .nLeft = 2, .nBottom = 18, .nRight = 30});
  activate();
  press("Alt+F4");
  EXPECT_EQ(w->nStatus(), WindowStatus::kNormal);
  veto = false;
  press("Alt+F4");
  EXPECT_EQ(w->nStatus(), WindowStatus::kClosed);
  EXPECT_TRUE(other->lFocused());
  EXPECT_TRUE(w->SetFocus(true));  // closed: nothing changes
  EXPECT_FALSE(w->lFocused());
}

// F10 gives the close menu the keys; Esc at the bar gives them back.
TEST_F(WindowDataTest, MenuTakesAndGivesBackTheKeys) {
  const TWindowPtr w = open({.nTop = 2, .nLeft = 2, .nBottom = 8, .nRight = 30});
  activate();
  press("F10");
  EXPECT_TRUE(w->menuHasFocus());
  press("Esc");
  EXPECT_FALSE(w->menuHasFocus());
  EXPECT_EQ(w->oFocused, w->oCtrlMgr);
}

TEST_F(WindowDataTest, NoHandleLeftIsAnError) {
  std::vector<int> taken;
  for (int h = WNDHNDL(); h > 0; h = WNDHNDL()) taken.push_back(h);
  const TWindowPtr w = TWindow::New();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0]->description, "No window handle left");
  w->Open();  // cannot be registered: another error, nothing opens
  EXPECT_EQ(errors.size(), 2u);
  EXPECT_EQ(w->nStatus(), WindowStatus::kClosed);
  EXPECT_TRUE(server->aWnd().empty());
  for (int h : taken) WNDHNDL(h);
  errors.clear();
}

TEST_F(WindowDataTest, ByNameThroughTheClassRegistry) {
  const rt::Value w = objects::newObject(
      TWindow::classInfo(), std::vector<rt::Value>{2, 3, 10, 40, {}, {}, "Invoices", {}, "", {}, {}, false});
  const TWindowPtr window = windowOfValue(w);
  ASSERT_TRUE(window);
  EXPECT_EQ(window->area(), rectOf(2, 3, 10, 40));
  EXPECT_FALSE(window->lResize());
  EXPECT_EQ(objects::send(w, "SetTitle", {"Receipts"}).asString(), "Invoices");
  EXPECT_EQ(objects::getVar(w, "cTitle").asString(), "Receipts");
  EXPECT_EQ(objects::getVar(w, "ViewWidth").asNumber(), 36);
  EXPECT_EQ(objects::getVar(w, "nBottom").asNumber(), 10);
  EXPECT_EQ(objects::getVar(w, "nIconPos").kind(), rt::Kind::kNil);
  const rt::Value id =
      objects::send(w, "AddFilter", {rt::makeBlock([](std::span<const rt::Value>) { return rt::Value(); })});
  ASSERT_EQ(window->abFilter.size(), 1u);
  EXPECT_EQ(id.asNumber(), window->abFilter.front().id);

  objects::setVar(w, "nStatus", 2);  // read-only outside the class family
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(objects::lastError(), objects::err::kReadOnly);
  EXPECT_EQ(window->nStatus(), WindowStatus::kClosed);
  errors.clear();
}

// Every position into its field, of the kind it holds; position 10 is read
// by nothing. A filter or handler that is no block counts as not given.
TEST_F(WindowDataTest, InitByMessageReadsEveryPositionIntoItsField) {
  const testing::PositionalArgs p("nnnnnnssssvfffffbbbff");
  const WindowArgs a = TWindow::argsFrom(p.args());
  p.expectAt(0, a.nTop, a.nLeft, a.nBottom, a.nRight, a.nMaxHeight, a.nMaxWidth, a.cTitle, a.cIconTitle, a.cColors,
             a.cBoxType);
  p.expectAt(11, a.lResize, a.lMaximize, a.lMinimize, a.lFloat, a.lHelpLine, a.bFilter, a.bOnClose, a.bOnOpen,
             a.lAutoScroll, a.lAutoMouse);

  const WindowArgs notBlocks = TWindow::argsFrom(testing::PositionalArgs("----------------vss").args());
  EXPECT_EQ(errors.size(), 3u);
  EXPECT_TRUE(notBlocks.bFilter.isNil() && notBlocks.bOnClose.isNil() && notBlocks.bOnOpen.isNil());
  errors.clear();
}

// The server reaches a window from its value and back, sharing the one
// owner; the registry finds its class; other objects are no window.
TEST_F(WindowDataTest, ValueAndServerWindowLeadToEachOther) {
  const TWindowPtr w = TWindow::New({.nTop = 2, .nLeft = 3, .nBottom = 10, .nRight = 40});
  const rt::Value v = windowValue(w);
  ASSERT_TRUE(v.isObject());
  EXPECT_EQ(v.asObject().get(), static_cast<rt::Object*>(w.get()));
  EXPECT_EQ(windowOf(v), std::static_pointer_cast<ServerWindow>(w));
  EXPECT_FALSE(windowOf(v).owner_before(w) || w.owner_before(windowOf(v)));
  EXPECT_EQ(objects::classOf(v), &TWindow::classInfo());
  EXPECT_EQ(windowOfValue(v), w);

  const rt::Value bar = rt::Value(TScrollBar::New({}));
  const rt::Value plain = rt::Value(std::make_shared<rt::Object>());
  for (const rt::Value& other : {bar, plain, rt::Value(), rt::Value(3)}) {
    EXPECT_EQ(windowOf(other), nullptr);
    EXPECT_EQ(windowOfValue(other), nullptr);
  }
  EXPECT_EQ(objects::classOf(bar), &TScrollBar::classInfo());
  EXPECT_EQ(objects::classOf(plain), nullptr);
  EXPECT_TRUE(windowValue(nullptr).isNil());
}

}  // namespace
}  // namespace orb
