// The scroll bars of a resizable window: they read and set the view origin
// of the window's status, count the positions from the client image's size
// against the view, and show the image at the new origin. Their blocks hold
// the window weakly, so that it can go while they live.
#include "engine/registry.hpp"
#include "orbel/controls/scroll_bar.hpp"
#include "orbel/windows/window.hpp"

namespace orb {

namespace {

using Args = std::span<const rt::Value>;
using WeakWindow = std::weak_ptr<TWindow>;

template <class F>
rt::Value windowBlock(const WeakWindow& weak, F f) {
  return rt::makeBlock([weak, f](Args args) -> rt::Value {
    const auto w = weak.lock();
    return w ? f(*w, args) : rt::Value();
  });
}

// Position = origin + 1 (1-based); a number sets the origin.
rt::Value originBlock(const WeakWindow& weak, size_t axis) {
  return windowBlock(weak, [axis](TWindow& w, Args args) -> rt::Value {
    const rt::Value& n = rt::argAt(args, 0);
    if (n.isNumber()) w.startCoor()[axis] = static_cast<int>(n.asNumber()) - 1;
    return w.startCoor()[axis] + 1;
  });
}

struct Axis {
  int image, extent, borders;  // image size, bottom - top (or right - left), both borders
};

Axis axisOf(const TWindow& w, bool rows) {
  const auto& b = w.anBorder();
  return rows ? Axis{w.nMaxHeight(), w.nBottom() - w.nTop(), b[0] + b[2]}
              : Axis{w.nMaxWidth(), w.nRight() - w.nLeft(), b[1] + b[3]};
}

rt::Value positionsBlock(const WeakWindow& weak, bool rows) {
  return windowBlock(weak, [rows](TWindow& w, Args) -> rt::Value {
    const Axis a = axisOf(w, rows);
    return a.image - a.extent + a.borders;
  });
}

// While the window has the focus and its image is larger than its view.
rt::Value activeBlock(const WeakWindow& weak, bool rows) {
  return windowBlock(weak, [rows](TWindow& w, Args) -> rt::Value {
    const Axis a = axisOf(w, rows);
    return w.lFocused() && a.image > a.extent - a.borders + 1;
  });
}

// The bar's own output goes to the frame; the image is shown from the client.
rt::Value skipBlock(const WeakWindow& weak) {
  return windowBlock(weak, [](TWindow& w, Args) -> rt::Value {
    VWSETOUT(w.nHandle());
    SCROLL(w);
    VWSETOUT(w.nHandle(), true);
    return {};
  });
}

}  // namespace

void TWindow::createScrollBars() {
  const std::shared_ptr<TWindow> self = ptr();
  const WeakWindow weak = self;
  const int width = TView::nRight - TView::nLeft, height = TView::nBottom - TView::nTop;
  const rt::Value skip = skipBlock(weak);
  sbVert = TScrollBar::New({1,
                            width - 1,
                            height - 1,
                            width,
                            originBlock(weak, 0),
                            positionsBlock(weak, true),
                            skip,
                            activeBlock(weak, true),
                            {},
                            true,
                            true,
                            self});
  sbHorz = TScrollBar::New({height,
                            0,
                            height,
                            width - 2,
                            originBlock(weak, 1),
                            positionsBlock(weak, false),
                            skip,
                            activeBlock(weak, false),
                            {},
                            true,
                            true,
                            self});
}

}  // namespace orb
