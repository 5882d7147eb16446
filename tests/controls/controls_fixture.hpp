// A started application in text characters with the text mouse pointer,
// on the virtual user's machine, and helpers to build a window of
// controls, run it in the real loop and read it back.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/app_fixture.hpp"
#include "orbel/app/event.hpp"
#include "orbel/controls/button.hpp"
#include "orbel/controls/check.hpp"
#include "orbel/controls/control.hpp"
#include "orbel/controls/ctrl_mgr.hpp"
#include "orbel/controls/radio.hpp"
#include "orbel/engine/colour_attr.hpp"
#include "orbel/platform/get/get.hpp"
#include "orbel/platform/rt/codepage.hpp"
#include "orbel/platform/rt/strings.hpp"
#include "orbel/windows/window.hpp"

namespace orb {

class ControlsTest : public AppTest {
 protected:
  void SetUp() override { startApp(start); }

  // A window without scroll bars or help line unless asked; the controls
  // created next attach to it.
  TWindowPtr makeWindow(WindowArgs args = {.nTop = 2, .nLeft = 4, .nBottom = 16, .nRight = 60, .lResize = false}) {
    wnd = TWindow::New(args);
    return wnd;
  }
  // Opens the window as applications do, and runs the loop until idle
  // (starting it the first time).
  void openAndRun() {
    open();
    settle();
  }
  // The same, leaving the pointer where it is.
  void open() {
    wnd->Message(makeEvent(event_type::kWindow, wnd->value(), WND_OPEN, rt::makeArray({""})));
    if (!running_) activate();
    running_ = true;
    user.runUntilIdle();
  }
  // Another window that stays open, so that the loop keeps running while
  // the windows of a table's cases come and go.
  void keepLoopRunning() {
    makeWindow({.nTop = 20, .nLeft = 0, .nBottom = 23, .nRight = 10, .lResize = false});
    openAndRun();
  }
  // The pointer out of the way, and the loop idle.
  void settle() {
    user.moveTo(user.machine().rows() - 1, user.machine().cols() - 1);
    user.runUntilIdle();
  }
  void press(std::string_view key) {
    user.key(key);
    user.runUntilIdle();
  }
  // A click that no later click turns into a double click.
  void clickAt(int row, int col) {
    user.click(row, col);
    user.runUntilIdle();
    user.advanceTicks(20);
    user.runUntilIdle();
  }

  // Screen cell of a client-image cell of the window.
  std::pair<int, int> screenOf(int row, int col) const {
    const rt::Array cell = rt::makeArray({0, row, col, 0});
    wnd->Rel2Abs(cell);
    return {static_cast<int>((*cell)[1].asNumber()), static_cast<int>((*cell)[2].asNumber())};
  }
  // The text shown at a client-image cell of the window.
  std::string textAt(int row, int col, int n) const {
    const auto [r, c] = screenOf(row, col);
    return user.text(r, c, n);
  }
  uint8_t attrAt(int row, int col) const {
    const auto [r, c] = screenOf(row, col);
    return user.attrAt(r, c);
  }

  // A block that appends a word to the log, for actions and validations.
  rt::Value logs(std::string word, rt::Value answer = {}) {
    return rt::Value(rt::makeBlock([this, word = std::move(word), answer](std::span<const rt::Value>) {
      log.push_back(word);
      return answer;
    }));
  }
  // A block that answers what a flag says when it is called.
  static rt::Value answers(const std::shared_ptr<bool>& flag) {
    return rt::Value(rt::makeBlock([flag](std::span<const rt::Value>) { return rt::Value(*flag); }));
  }
  // A pre-validation that never passes.
  static rt::Value never() {
    return rt::Value(rt::makeBlock([](std::span<const rt::Value>) { return rt::Value(false); }));
  }
  int focused() const { return wnd->oCtrlMgr->nFocused; }
  // How often the log holds a word.
  int count(std::string_view word) const {
    return static_cast<int>(std::count(log.begin(), log.end(), std::string(word)));
  }

  static rt::Array keyEvent(int key) { return makeEvent(event_type::kKey, {}, KEYPRESSED, key); }
  static rt::Array mouseEvent(int code, int row, int col, int buttons) {
    return makeEvent(event_type::kMouse, {}, code, rt::makeArray({1, row, col, buttons}));
  }
  static int attr(std::string_view spec) { return clr2attr(spec); }
  // Role n of the application's colour list for a kind of view.
  int kindAttr(int kind, int n) const {
    return clr2attr(
        (*rt::astr2array(app->aColor[static_cast<size_t>(kind - 1)]))[static_cast<size_t>(n - 1)].asString());
  }
  const std::string& shape(int slot) const { return app->aShape[static_cast<size_t>(slot - 1)]; }
  static std::string glyphs(std::string_view bytes) { return rt::glyphsToUtf8(bytes); }

  StartSettings start{.nColorMode = 2, .nCharMode = 1, .nMouseMode = 2};
  TWindowPtr wnd;
  std::vector<std::string> log;

 private:
  bool running_ = false;
};

}  // namespace orb
