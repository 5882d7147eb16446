// A browse view over records held by the test, in a window of the real
// loop: columns show "<letter><record>", bRecNo and bCount feed the
// vertical bar, and every skip the engine asks for is logged.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "controls/controls_fixture.hpp"
#include "orbel/browse.hpp"

namespace orb {

class BrowseTest : public ControlsTest {
 protected:
  // A browse on the window made last, over `records` records, with one
  // column of `width` a letter in `letters`.
  TVBrowsePtr makeBrowse(VBrowseArgs args, int records = 100, std::string letters = "a", int width = 5,
                         bool headings = false) {
    total = records;
    args.wndParent = wnd;
    brw = TVBrowse::New(args);
    brw->setDataSource(rt::Value(rt::makeBlock([this](auto) {
                         pos = 1;
                         return rt::Value();
                       })),
                       rt::Value(rt::makeBlock([this](auto) {
                         pos = std::max(1, total);
                         return rt::Value();
                       })),
                       rt::Value(rt::makeBlock([this](std::span<const rt::Value> a) {
                         const int n = static_cast<int>(a[0].asNumber());
                         skips.push_back(n);
                         const int to = std::clamp(pos + n, 1, std::max(1, total));
                         const int moved = to - pos;
                         pos = to;
                         return rt::Value(moved);
                       })));
    brw->bRecNo = rt::Value(rt::makeBlock([this](auto) { return rt::Value(pos); }));
    brw->bCount = rt::Value(rt::makeBlock([this](auto) { return rt::Value(total); }));
    for (char letter : letters) {
      const std::string p(1, letter);
      auto c = newColumn(headings ? "H" + p : "",
                         rt::Value(rt::makeBlock([this, p](auto) { return rt::Value(p + std::to_string(pos)); })));
      c->width = width;
      c->colorBlock = focusColourBlock(brw);
      brw->oBrw->addColumn(c);
    }
    return brw;
  }
  // The text of a data row of the engine (0-based), trimmed.
  std::string dataRow(int i) const {
    const auto& e = *brw->oBrw;
    return rt::alltrim(textAt(e.dataTop() + i, e.nLeft(), e.nRight() - e.nLeft() + 1));
  }
  // A click at a cell of the window's client image.
  void clickCell(int row, int col) {
    const auto [r, c] = screenOf(row, col);
    clickAt(r, c);
  }

  TVBrowsePtr brw;
  int pos = 1;
  int total = 0;
  std::vector<int> skips;
};

}  // namespace orb
