// A started application in text characters with the text mouse pointer, on
// the virtual user's machine, and helpers to open windows and read their
// frames back from the screen.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "app/app_fixture.hpp"
#include "app/shape_table.hpp"
#include "orbel/app/event.hpp"
#include "orbel/engine/colour_attr.hpp"
#include "orbel/platform/rt/codepage.hpp"
#include "orbel/platform/rt/strings.hpp"
#include "orbel/windows/window.hpp"
#include "windows/window_frame.hpp"

namespace orb {

class WindowTest : public AppTest {
 protected:
  void SetUp() override {
    startApp({.nColorMode = 2, .nCharMode = 1, .nMouseMode = 2});
    resetIconFlags();
  }

  // A window opened with WND_OPEN, as applications open them.
  TWindowPtr open(const WindowArgs& args, std::string_view state = "") {
    TWindowPtr w = TWindow::New(args);
    w->Message(makeEvent(event_type::kWindow, w->value(), WND_OPEN, rt::makeArray({std::string(state)})));
    return w;
  }
  void post(const TWindowPtr& w, int code, rt::Value data = {}) {
    server->Message(makeEvent(event_type::kWindow, w->value(), code, std::move(data)));
  }

  // The pointer out of the way of what a test reads, and the loop idle.
  void settle() {
    user.moveTo(user.machine().rows() - 1, user.machine().cols() - 1);
    user.runUntilIdle();
  }
  // A click that no later click turns into a double click.
  void clickAt(int row, int col) {
    user.click(row, col);
    user.runUntilIdle();
    user.advanceTicks(20);
  }
  void doubleClickAt(int row, int col) {
    user.click(row, col);
    user.click(row, col);
    user.runUntilIdle();
    user.advanceTicks(20);
  }
  void press(std::string_view key) {
    user.key(key);
    user.runUntilIdle();
  }

  const std::string& shape(int slot) const { return app->aShape[static_cast<size_t>(slot - 1)]; }
  static std::string glyphs(std::string_view bytes) { return rt::glyphsToUtf8(bytes); }
  // A row of the screen from column c, as many cells as the bytes.
  std::string cells(int r, int c, std::string_view bytes) const {
    return user.text(r, c, static_cast<int>(bytes.size()));
  }
  static int attr(std::string_view spec) { return clr2attr(spec); }
  // The window colour of a role, by its default colour string.
  int role(int n) const { return clr2attr((*rt::astr2array(app->aColor[6]))[static_cast<size_t>(n - 1)].asString()); }
  static engine::Rect rectOf(int top, int left, int bottom, int right) { return {top, left, bottom, right}; }
};

}  // namespace orb
