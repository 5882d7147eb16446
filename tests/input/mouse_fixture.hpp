// A fresh virtual machine with the mouse state back at program start, and
// helpers to read events as plain numbers.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <ostream>
#include <vector>

#include "app/pointer_link.hpp"
#include "orbel/input/mouse.hpp"
#include "support/virtual_user.hpp"

namespace orb {

// {button, row, column, button state, event type}
using Event = std::array<int, 5>;

inline std::optional<Event> nextEvent() {
  const rt::Value v = MREADEVENT();
  if (v.isNil()) return std::nullopt;
  Event e{};
  for (size_t i = 0; i < e.size(); ++i) e[i] = static_cast<int>(v.asArray()->at(i).asNumber());
  return e;
}

// Reads until nothing comes, but never more than `limit` events (a held
// button repeats for ever).
inline std::vector<Event> readEvents(size_t limit = 200) {
  std::vector<Event> events;
  while (events.size() < limit) {
    const auto e = nextEvent();
    if (!e) break;
    events.push_back(*e);
  }
  return events;
}

// A machine of its own and the mouse as at program start, connected to the
// screen engine as the application connects it.
struct FreshMouse {
  explicit FreshMouse(machine::Config config = {}) : user(config) {
    input::resetMouse();
    connectPointerToEngine();
  }
  ~FreshMouse() { input::resetMouse(); }
  FreshMouse(const FreshMouse&) = delete;
  FreshMouse& operator=(const FreshMouse&) = delete;

  testing::VirtualUser user;
};

class MouseTest : public ::testing::Test {
 protected:
  FreshMouse fresh;
  testing::VirtualUser& user = fresh.user;
};

}  // namespace orb
