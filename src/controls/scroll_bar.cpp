#include "orbel/controls/scroll_bar.hpp"

#include <algorithm>
#include <string>

#include "app/colour_table.hpp"
#include "app/shape_table.hpp"
#include "controls/app_shape.hpp"
#include "controls/kind_colours.hpp"
#include "controls/mouse_data.hpp"
#include "controls/output_at.hpp"
#include "controls/scroll_track.hpp"
#include "engine/registry.hpp"
#include "orbel/app/event.hpp"
#include "orbel/views/parent_window.hpp"

namespace orb {

namespace {

double numberOr0(const rt::Value& v) { return v.isNumber() ? v.asNumber() : 0; }

}  // namespace

std::shared_ptr<TScrollBar> TScrollBar::New(const ScrollBarArgs& args) {
  auto sb = std::make_shared<TScrollBar>();
  sb->Init(args);
  return sb;
}

void TScrollBar::Init(const ScrollBarArgs& a) {
  TView::Init(a.nTop, a.nLeft, a.nBottom, a.nRight, controls::kindColours(colour_kind::kScrollBar, a.cColor),
              a.wndParent);
  nType = a.nTop == a.nBottom ? kHorizontal : kVertical;
  bSetGetVar = a.bSetGetVar;
  bMax = a.bMax;
  bSkip = a.bSkip;
  bActive = a.bActive;
  lHot = a.lHot;
  lWndSB = a.lWndSB;
  lTrapping = false;
  lActive = true;
  nOldPos = 1;
}

void TScrollBar::Resize(int top, int left, int bottom, int right) {
  nTop = top, nLeft = left, nBottom = bottom, nRight = right;
}

rt::Value TScrollBar::callBlock(const rt::Value& block, std::initializer_list<rt::Value> args) const {
  return block.isNil() ? rt::Value() : rt::eval(block, args);
}

TScrollBar::Reading TScrollBar::read() const {
  const rt::Value w(wndParent.lock());
  return {numberOr0(callBlock(bSetGetVar, {rt::Value(), w})), numberOr0(callBlock(bMax, {w}))};
}

int TScrollBar::thumbFor(const Reading& r) const {
  if (nType == kVertical) return controls::thumbCell(nTop + 1, nBottom - 1, r.position, r.count);
  if (r.count <= 1) return nRight - 3;
  return controls::thumbCell(nLeft + 2, nRight - 2, r.position, r.count);
}

// A two-character horizontal thumb never covers the right arrow.
int TScrollBar::drawColumn(int thumb) const { return thumb >= nRight - 2 ? thumb - 1 : thumb; }

int TScrollBar::arrowAttr() const { return color(lActive ? scroll_colour::kArrowsActive : scroll_colour::kArrows); }

int TScrollBar::trackAttr() const { return color(lActive ? scroll_colour::kTrackActive : scroll_colour::kTrack); }

void TScrollBar::drawThumb(int at, int attr) const {
  if (nType == kVertical) controls::outputAt(at, nLeft, controls::appShape(shape::kVertThumb), attr);
  else controls::outputAt(nTop, drawColumn(at), controls::appShape(shape::kHorzThumb), attr);
}

void TScrollBar::clearThumb(int at, int attr) const {
  if (nType == kVertical) {
    controls::outputAt(at, nLeft, controls::appShape(shape::kVertTrack), attr);
  } else {
    const std::string track = controls::appShape(shape::kHorzTrack);
    controls::outputAt(nTop, drawColumn(at), track + track, attr);
  }
}

void TScrollBar::Display() {
  const Reading r = read();
  lActive = bActive.isNil() || [&] {
    const rt::Value v = rt::eval(bActive, {rt::Value(wndParent.lock())});
    return v.isLogical() && v.asLogical();
  }();
  const int arrows = arrowAttr(), track = trackAttr();
  if (nType == kVertical) {
    controls::outputAt(nTop, nLeft, controls::appShape(shape::kScrollUp), arrows);
    controls::outputAt(nBottom, nLeft, controls::appShape(shape::kScrollDown), arrows);
    const std::string cells = controls::appShape(shape::kVertTrack);
    for (int row = nTop + 1; row <= nBottom - 1; ++row) controls::outputAt(row, nLeft, cells, track);
  } else {
    controls::outputAt(nTop, nLeft, controls::appShape(shape::kScrollLeft), arrows);
    controls::outputAt(nTop, nRight - 1, controls::appShape(shape::kScrollRight), arrows);
    const std::string cell = controls::appShape(shape::kHorzTrack);
    std::string cells;
    for (int col = nLeft + 2; col <= nRight - 2; ++col) cells += cell;
    controls::outputAt(nTop, nLeft + 2, cells, track);
  }
  nOldPos = thumbFor(r);
  drawThumb(nOldPos, track);
}

void TScrollBar::Refresh() {
  const int thumb = thumbFor(read());
  if (thumb == nOldPos) return;
  const int track = trackAttr();
  clearThumb(nOldPos, track);
  drawThumb(thumb, track);
  nOldPos = thumb;
}

void TScrollBar::withClientOutput(const std::function<void()>& run) const {
  const auto w = wndParent.lock();
  if (!lWndSB || !w) return run();
  VWSETOUT(w->nHandle());
  run();
  VWSETOUT(w->nHandle(), true);
}

void TScrollBar::applyPosition(int position) {
  const rt::Value w(wndParent.lock());
  withClientOutput([&] {
    callBlock(bSetGetVar, {position, w});
    callBlock(bSkip, {w});
  });
  Refresh();
}

bool TScrollBar::onLine(int row, int col) const {
  return nType == kVertical ? col == nLeft || col == nRight : row == nTop;
}

bool TScrollBar::onThumb(int row, int col) const {
  if (nType == kVertical) return row == nOldPos;
  const int at = drawColumn(nOldPos);
  return col == at || col == at + 1;
}

bool TScrollBar::onTrack(int row, int col) const {
  return nType == kVertical ? row > nTop && row < nBottom : col > nLeft + 1 && col < nRight - 1;
}

int TScrollBar::positionAt(int row, int col, double count) const {
  if (nType == kVertical) return controls::positionAtCell(nTop + 1, nBottom - 1, row, count);
  return controls::positionAtCell(nLeft + 2, nRight - 2, col, count);
}

void TScrollBar::stepOnArrow(int row, int col, const Reading& r) {
  const bool first = nType == kVertical ? row == nTop : col == nLeft || col == nLeft + 1;
  const bool second = nType == kVertical ? row == nBottom : col == nRight - 1 || col == nRight;
  const int p = static_cast<int>(r.position);
  if (first) applyPosition(std::max(1, p - 1));
  else if (second) applyPosition(std::min(static_cast<int>(r.count), p + 1));
}

void TScrollBar::dragTo(int row, int col, const Reading& r) {
  const int position = std::clamp(positionAt(row, col, r.count), 1, static_cast<int>(r.count));
  const rt::Value w(wndParent.lock());
  withClientOutput([&] {
    callBlock(bSetGetVar, {position, w});
    if (lHot) callBlock(bSkip, {w});
  });
  Refresh();
}

void TScrollBar::release() {
  if (thumbDrag_ && !lHot) {
    const rt::Value w(wndParent.lock());
    withClientOutput([&] { callBlock(bSkip, {w}); });
  }
  lTrapping = thumbDrag_ = arrowPress_ = false;
}

bool TScrollBar::Click(const rt::Array& aEvent) {
  const Reading r = read();
  if (!(r.count > 0 && lActive)) return false;
  const int row = controls::mouseRow(aEvent), col = controls::mouseCol(aEvent);
  if (controls::leftPressed(aEvent) && !lTrapping && onLine(row, col)) {
    if (onThumb(row, col)) {
      lTrapping = thumbDrag_ = true;
      return true;
    }
    if (onTrack(row, col)) {
      applyPosition(std::min(positionAt(row, col, r.count), static_cast<int>(r.count)));
      lTrapping = arrowPress_ = true;
      return true;
    }
    lTrapping = arrowPress_ = true;  // on an arrow: it steps below, and again while held
  }
  if (controls::leftReleased(aEvent)) {
    release();
    return true;
  }
  if (arrowPress_) {
    if (onLine(row, col)) stepOnArrow(row, col, r);
  } else if (thumbDrag_ && eventCode(aEvent) == MS_DRAG) {
    dragTo(row, col, r);
  }
  return false;
}

}  // namespace orb
