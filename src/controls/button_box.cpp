// The push button's 3D box.
#include <algorithm>
#include <array>
#include <string_view>
#include <string>

#include "app/shape_table.hpp"
#include "controls/app_shape.hpp"
#include "controls/output_at.hpp"
#include "orbel/app/application.hpp"
#include "orbel/controls/button.hpp"
#include "orbel/engine/colour_attr.hpp"
#include "orbel/platform/screen/terminal.hpp"
#include "orbel/views/parent_window.hpp"

namespace orb {

namespace {

// The part of an attribute's colour specification after the "/".
std::string background(int attr) {
  // A specification without a slash gives an empty string, and an empty face colour makes BOX3D
  // leave the interior unpainted.
  const std::string spec = VATTR2CLR(attr);
  const size_t slash = spec.find('/');
  return slash == std::string::npos ? std::string() : spec.substr(slash + 1);
}

// Parts are numbered from 1, so attr(2, 5) puts the left edge's colour on the face's: "W+" and "B"
// make "W+/B".
struct Box3dColours {
  std::array<std::string_view, 6> part;  // top, left, bottom, right, face, outer

  int attr(int fore, int back) const {
    std::string spec(get(fore));
    spec += '/';
    spec += get(back);
    return clr2attr(spec);
  }
  std::string_view get(int n) const { return part[static_cast<size_t>(n - 1)]; }
};

// The first six comma-separated items, as ASTR2ARRAY splits them (views
// into cColors, which outlives them); missing ones are empty.
Box3dColours splitColours(std::string_view cColors) {
  Box3dColours c;
  for (size_t i = 0; i < c.part.size(); ++i) {
    // Without a further comma substr takes the rest; whatever follows a sixth item is dropped.
    const size_t comma = cColors.find(',');
    c.part[i] = cColors.substr(0, comma);
    if (comma == std::string_view::npos) break;
    cColors.remove_prefix(comma + 1);
  }
  return c;
}

// The eight characters of the frame shape: top-left, top, top-right,
// right, bottom-right, bottom, bottom-left, left.
std::string frameShape() {
  std::string s = controls::appShape(shape::kFrame);
  if (s.empty()) s = screen::kSingleBox;
  // A short shape is padded and a long one cut, so indexes 0 to 7 are valid in BOX3D.
  s.resize(8, ' ');
  return s;
}

void column(int top, int bottom, int col, char ch, int attr) {
  for (int r = top; r <= bottom; ++r) controls::outputAt(r, col, std::string(1, ch), attr);
}

void row(int r, int left, int right, char ch, int attr) {
  // The test also keeps a negative length from turning into a huge size_t.
  if (right >= left) controls::outputAt(r, left, std::string(static_cast<size_t>(right - left + 1), ch), attr);
}

}  // namespace

void BOX3D(int nTop, int nLeft, int nBottom, int nRight, std::string_view cColors) {
  const Box3dColours c = splitColours(cColors);
  const std::string f = frameShape();
  const auto app = APP();
  const bool graphic = app && app->nCharMode() == 2;
  const int inner = nRight - nLeft - 1;
  const int right = c.attr(4, 5), left = c.attr(2, 5);
  if (graphic) {
    // The top edge takes the shape's bottom character and the bottom edge its top one, both over
    // the outer colour. These rows include the corners, so the side columns start one row in.
    row(nTop, nLeft, nRight, f[5], c.attr(1, 6));
    column(nTop + 1, nBottom - 1, nRight, f[3], right);
    row(nBottom, nLeft, nRight, f[1], c.attr(3, 6));
    column(nTop + 1, nBottom - 1, nLeft, f[7], left);
  } else {
    // Columns 10 to 19 make inner 8: a corner and eight top characters, with the right corner
    // drawn apart in the right edge's colour.
    controls::outputAt(nTop, nLeft, f[0] + std::string(static_cast<size_t>(std::max(0, inner)), f[1]), c.attr(1, 5));
    controls::outputAt(nTop, nRight, std::string(1, f[2]), right);
    column(nTop + 1, nBottom - 1, nRight, f[3], right);
    controls::outputAt(nBottom, nLeft + 1, std::string(static_cast<size_t>(std::max(0, inner)), f[5]) + f[4],
                       c.attr(3, 5));
    controls::outputAt(nBottom, nLeft, std::string(1, f[6]), left);
    column(nTop + 1, nBottom - 1, nLeft, f[7], left);
  }
  if (c.get(5).empty()) return;
  const int face = c.attr(6, 5);
  for (int r = nTop + 1; r <= nBottom - 1; ++r) row(r, nLeft + 1, nRight - 1, ' ', face);
}

// An unforced call draws only on a change of state and records it; a forced call draws the state
// it is given and leaves lPressed alone.
void DISPBTNBOX(TButton& oBtn, bool lPressed, bool lForce) {
  if (lPressed == oBtn.lPressed && !lForce) return;
  if (!lForce) oBtn.lPressed = lPressed;
  // Exchanging the two edge colours turns the raised box into a sunken one.
  const std::string light = lPressed ? "N+" : "W+";
  const std::string dark = lPressed ? "W+" : "N+";
  using namespace button_colour;
  const int faceRole = !oBtn.lActive ? kFaceDisabled : oBtn.lFocused ? kFaceFocused : kFace;
  const std::string face = background(oBtn.color(faceRole));
  const auto w = oBtn.window();
  const std::string outer = w ? background(w->color(wnd_colour::kFrameFocused)) : std::string("N");
  // The joined string is a temporary that lasts until BOX3D returns, long enough for the views
  // into it.
  BOX3D(oBtn.nTop - 1, oBtn.nLeft, oBtn.nBottom + 1, oBtn.nRight,
        light + "," + light + "," + dark + "," + dark + "," + face + "," + outer);
}

}  // namespace orb
