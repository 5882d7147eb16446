// What the registry keeps for each window: its views of the client image,
// status, borders, cursor, images, screen areas and menu-bar areas, linked
// in z-order from the top window down to the desktop.
#pragma once

#include <array>
#include <memory>

#include "engine/image_memory.hpp"
#include "orbel/engine/rect.hpp"
#include "orbel/engine/window_status.hpp"

namespace orb::engine {

// Which part of the client image shows: its origin in the image and the
// visible size.
struct View {
  int originRow = 0, originCol = 0, rows = 0, cols = 0;
};

struct Border {
  int top = 0, left = 0, bottom = 0, right = 0;
};

struct FrameBlock {
  BlockHandle frameImage = 0;
  int frameCursorRow = 0, frameCursorCol = 0;
  std::array<Rect, 3> area{};  // screen rectangles, frame included, by areaSlot of the status
  int frameRows = 0, frameCols = 0;
};

// An off-screen rectangle of a window's menu bar (a pull-down) with an image
// of its own; while open it lies above every window.
struct MenuBarArea {
  int id = 0;
  bool open = false;
  bool hitTest = true;
  Rect rect;
  int rows = 0, cols = 0;  // of the image, fixed when the area is added
  int outRow = 0, outCol = 0;
  BlockHandle image = 0;
  uint8_t* imagePtr = nullptr;  // pinned for the area's life
  std::unique_ptr<MenuBarArea> next;
};

// That the frame image holds every visible client cell, as the
// composition under one owner map (its generation), with that area, view
// and images, left it. A write into either image forgets it.
struct ClientCopy {
  bool valid = false;
  unsigned generation = 0;
  Rect area, shown;
  int clientRow = 0, clientCol = 0;  // the client cell shown at shown's top left
  BlockHandle client = 0, frame = 0;
  bool operator==(const ClientCopy&) const = default;
};

struct WindowEntry {
  int handle = 0;                                // 0: the desktop
  std::array<View, 2> view{};                    // [0] maximised: the whole image; [1] normal
  WindowStatus status = WindowStatus::kOpening;  // hidden until given a shown status
  Border border;
  int cursorRow = 0, cursorCol = 0;
  int cursorShape = 0;
  BlockHandle clientImage = 0;
  std::unique_ptr<FrameBlock> frameBlock = std::make_unique<FrameBlock>();
  mutable ClientCopy clientCopy;  // kept by composition
  int openMenus = 0;
  std::unique_ptr<MenuBarArea> menuList;
  MenuBarArea* menuOutput = nullptr;
  WindowEntry* next = nullptr;  // towards the desktop
  WindowEntry* prev = nullptr;  // towards the top

  bool isDesktop() const { return handle == 0; }
  bool hidden() const { return status == WindowStatus::kOpening; }
  bool minimised() const { return status == WindowStatus::kMinimized; }
  int imageRows() const { return view[0].rows; }
  int imageCols() const { return view[0].cols; }

  // The area of the current status; a hidden window has none.
  const Rect* currentArea() const { return hidden() ? nullptr : &shownArea(); }
  // The same for a window known not to be hidden (a hidden one gives its normal area).
  const Rect& shownArea() const { return frameBlock->area[areaSlot(hidden() ? WindowStatus::kNormal : status)]; }
  // The view of a status: the maximised one, or the normal one for the others.
  View& viewFor(WindowStatus s) { return view[s == WindowStatus::kMaximized ? 0 : 1]; }
  const View& currentView() const { return view[status == WindowStatus::kMaximized ? 0 : 1]; }
  // Where the client shows on the screen in the current status.
  Rect clientZone() const {
    const Rect& a = shownArea();
    return {a.top + border.top, a.left + border.left, a.bottom - border.bottom, a.right - border.right};
  }
  // The screen cells the client image shows: the client zone cut to the
  // visible client size.
  Rect clientShown() const {
    const Rect zone = clientZone();
    const View& v = currentView();
    return intersect(zone, Rect{zone.top, zone.left, zone.top + v.rows - 1, zone.left + v.cols - 1});
  }
  // The visible client size of the normal view, from the normal area and the borders.
  void fitNormalView() {
    const Rect& a = frameBlock->area[areaSlot(WindowStatus::kNormal)];
    view[1].rows = a.rows() - border.top - border.bottom;
    view[1].cols = a.cols() - border.left - border.right;
  }
};

}  // namespace orb::engine
