// What the menus ask of their window beyond its own members: where a bar
// label may go, posting to the window and asking blocks.
#pragma once

#include "orbel/platform/rt/value.hpp"
#include "orbel/views/parent_window.hpp"

namespace orb::menus {

// The last frame column a bar label may use: inside the right frame edge,
// which is two columns wide on a resizable window.
int lastBarColumn(const ParentWindow& w);

// A window message posted through the server: it runs after the current handler.
void post(ParentWindow& w, int code, rt::Value data = {});

// An enabling or checking block, asked with the window (NIL without one).
// A block that answers no logical value raises an argument error and
// counts as false.
bool ask(const rt::Value& block, ParentWindow* w, const char* operation);

}  // namespace orb::menus
