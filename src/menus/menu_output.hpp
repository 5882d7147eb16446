// Where the menus draw: the bar into the window's frame image, a pull-down
// into its menu-bar area. Each guard makes the window the current output
// window for its lifetime and puts the previous output window back (as
// client output). A closed window is not in the registry: nothing is
// switched then, and on() tells the caller not to draw.
#pragma once

#include "engine/menu_areas.hpp"
#include "engine/registry.hpp"
#include "orbel/views/parent_window.hpp"

namespace orb::menus {

class FrameOutput {
 public:
  explicit FrameOutput(const ParentWindow& w) : on_(w.nStatus() != WindowStatus::kClosed) {
    if (on_) previous_ = VWSETOUT(w.nHandle(), true);
  }
  ~FrameOutput() {
    if (on_) VWSETOUT(previous_);
  }
  FrameOutput(const FrameOutput&) = delete;
  FrameOutput& operator=(const FrameOutput&) = delete;

  bool on() const { return on_; }

 private:
  bool on_;
  int previous_ = 0;
};

// Area output goes to the area of the current output window, so the window
// is made current first, while menu output is still off.
class AreaOutput {
 public:
  AreaOutput(const ParentWindow& w, int nArea) : window_(w.nHandle()) {
    if (w.nStatus() == WindowStatus::kClosed) return;
    previous_ = VWSETOUT(window_);
    switched_ = true;
    on_ = VWMNUOUTON(nArea, window_);
  }
  ~AreaOutput() {
    if (on_) VWMNUOUTOF(window_);
    if (switched_) VWSETOUT(previous_);
  }
  AreaOutput(const AreaOutput&) = delete;
  AreaOutput& operator=(const AreaOutput&) = delete;

  // False when the window is closed or has no such area: nothing would be drawn.
  bool on() const { return on_; }

 private:
  int window_;
  int previous_ = 0;
  bool switched_ = false;
  bool on_ = false;
};

}  // namespace orb::menus
