// A started engine on a fresh headless machine, with helpers to open
// windows and read images back. Every test ends with no image memory left.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/engine_state.hpp"
#include "engine/image_memory.hpp"
#include "orbel/platform/screen/screen.hpp"
#include "support/virtual_user.hpp"

namespace orb::engine::testing {

struct WindowSpec {
  int handle = 1;
  Rect area;               // normal area
  int rows = 0, cols = 0;  // image; 0: the client zone of the area
  int attr = 0x1F;
  int status = 2;
  bool menuBar = false, helpLine = false, wideRight = false, behind = false;
};

class EngineTest : public ::testing::Test {
 protected:
  EngineTest() {
    imageMemory().setMoveUnpinned(true);  // addresses kept beyond their pin fail under the sanitizer
    VWINIT();
  }
  ~EngineTest() override {
    VWEND();
    imageMemory().setMoveUnpinned(false);
    EXPECT_EQ(imageMemory().liveBlocks(), 0u) << "image memory left behind";
  }

  // Registers the window, gives it its status and shows it.
  void open(const WindowSpec& w) {
    const int rows = w.rows ? w.rows : w.area.rows() - (w.menuBar ? 2 : 1) - (w.helpLine ? 2 : 1);
    const int cols = w.cols ? w.cols : w.area.cols() - 1 - (w.wideRight ? 2 : 1);
    ASSERT_TRUE(VWADD(w.handle, w.helpLine, w.wideRight, w.attr, w.behind, rows, cols, w.area.top, w.area.left,
                      w.area.bottom, w.area.right, w.menuBar));
    ASSERT_TRUE(VWCHGSTAT(w.handle, w.status));
    const Rect& a = *findEntry(w.handle)->currentArea();
    VWREPAREA(a.top, a.left, a.bottom, a.right);
  }

  // Writes at a position of the current target.
  static void writeAt(int row, int col, std::string_view text, int attr = 0x1F) {
    screen::setPos(row, col);
    VWOUT(text, attr);
  }

  // The characters of a client image row of a window, through the run time's save.
  static std::string imageRow(int handle, int row, int col, int n) {
    const int before = VWSETOUT(handle);
    const std::string cells = screen::saveScreen(row, col, row, col + n - 1);
    VWSETOUT(before);
    std::string chars;
    for (size_t i = 0; i < cells.size(); i += 2) chars += cells[i];
    return chars;
  }

  // The z-order from the top window down, the desktop not listed.
  static std::vector<int> order() {
    const rt::Array a = rt::array(VWCOUNT());
    VWORDER(a);
    std::vector<int> handles;
    for (const rt::Value& v : *a) handles.push_back(static_cast<int>(v.asNumber()));
    return handles;
  }

  std::string screenText(int row, int col, int n) const { return user.text(row, col, n); }

  // Video memory as it is now, and how many cells differ from an earlier copy.
  std::vector<uint8_t> video() {
    const uint8_t* p = user.machine().textMemory();
    return {p, p + user.machine().rows() * user.machine().cols() * 2};
  }
  int changedCells(const std::vector<uint8_t>& before) {
    const std::vector<uint8_t> now = video();
    int n = 0;
    for (size_t i = 0; i + 1 < now.size() && i + 1 < before.size(); i += 2)
      n += now[i] != before[i] || now[i + 1] != before[i + 1];
    return n;
  }

  orb::testing::VirtualUser user;
};

}  // namespace orb::engine::testing
