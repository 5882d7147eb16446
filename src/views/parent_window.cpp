/*
 * Remembers one window weakly, so the record never keeps it alive and reads as null once it is
 * destroyed, and turns run-time values back into parent windows.
 */
#include "orbel/views/parent_window.hpp"

namespace orb {

namespace {

std::weak_ptr<ParentWindow>& lastWindow() {
  static std::weak_ptr<ParentWindow> last;
  return last;
}

}  // namespace

ParentPtr WNDLAST() { return lastWindow().lock(); }

ParentPtr WNDLAST(const ParentPtr& oWnd) {
  lastWindow() = oWnd;
  return oWnd;
}

ParentPtr parentOfValue(const rt::Value& v) {
  return v.isObject() ? std::dynamic_pointer_cast<ParentWindow>(v.asObject()) : nullptr;
}

}  // namespace orb
