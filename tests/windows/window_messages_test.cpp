// What applications do with a window through its messages: open it with
// options, send it a message, write into its client.
#include <vector>

#include "orbel/app/event.hpp"
#include "orbel/windows/window.hpp"
#include "window_fixture.hpp"

namespace orb {
namespace {

class WindowMessagesTest : public WindowTest {};

TEST_F(WindowMessagesTest, OpenWithOptionsGoesThroughTheFilters) {
  struct Case {
    OpenOptions options;
    WindowStatus status;
    bool modal;
    bool killed;  // closing gives the handle back
  };
  const Case cases[] = {
      {{}, WindowStatus::kNormal, false, true},
      {{.state = "MAXIMIZED", .modal = true}, WindowStatus::kMaximized, true, true},
      {{.state = "MINIMIZED", .kill = false}, WindowStatus::kMinimized, false, false},
  };
  for (const Case& c : cases) {
    const TWindowPtr w = TWindow::New({.nTop = 3, .nLeft = 10, .nBottom = 13, .nRight = 50, .cTitle = "T"});
    std::vector<int> seen;
    w->AddFilter(filterBlock([&](const rt::Array& e) {
      seen.push_back(eventCode(e));
      return false;
    }));
    openWindow(*w, c.options);
    EXPECT_EQ(w->nStatus(), c.status) << c.options.state;
    EXPECT_EQ(w->lModal(), c.modal) << c.options.state;
    EXPECT_EQ(seen, std::vector<int>{WND_OPEN}) << "the filter saw the open";
    EXPECT_TRUE(sendMessage(*w, WND_CLOSE));
    EXPECT_EQ(w->nStatus(), WindowStatus::kClosed);
    EXPECT_EQ(w->nHandle() == -1 || w->lKill, c.killed) << c.options.state;
  }
}

TEST_F(WindowMessagesTest, UnknownMessageIsNotHandled) {
  const TWindowPtr w = open({.nTop = 3, .nLeft = 10, .nBottom = 13, .nRight = 50});
  EXPECT_FALSE(sendMessage(*w, 999));
}

TEST_F(WindowMessagesTest, WriteAtGoesIntoTheClientImage) {
  const TWindowPtr w = open({.nTop = 3, .nLeft = 10, .nBottom = 13, .nRight = 50, .lHelpLine = false});
  writeAt(*w, 2, 4, "Hello", attr("GR+/B"));
  settle();
  // Client (0, 0) is the cell inside the frame's top-left corner.
  EXPECT_EQ(user.text(3 + 1 + 2, 10 + 1 + 4, 5), "Hello");
  EXPECT_EQ(user.attrAt(3 + 1 + 2, 10 + 1 + 4), attr("GR+/B"));
}

}  // namespace
}  // namespace orb
