// The least window the message server needs, recording the records it gets,
// and a fixture with a started application on the virtual user's machine.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/registry.hpp"
#include "engine/repaint.hpp"
#include "orbel/app/application.hpp"
#include "orbel/app/error_block.hpp"
#include "orbel/app/event.hpp"
#include "orbel/app/server_window.hpp"
#include "orbel/input/mouse.hpp"
#include "orbel/platform/rt/error.hpp"
#include "orbel/platform/screen/screen.hpp"
#include "platform/rt/environment.hpp"
#include "support/virtual_user.hpp"

namespace orb {

// A record as the window saw it: {type, code, data} and whether it came to
// this window (target).
struct Seen {
  int type = 0;
  int code = 0;
  rt::Value data;
  bool targetIsSelf = false;
};

// A framed rectangle in the window registry: it answers the server's
// protocol and carries out the window messages the server sends.
class TestWindow final : public rt::Object, public ServerWindow, public std::enable_shared_from_this<TestWindow> {
 public:
  TestWindow(std::string name, int top, int left, int bottom, int right)
      : name_(std::move(name)), area_{top, left, bottom, right}, handle_(WNDHNDL()) {}
  ~TestWindow() override { WNDHNDL(handle_); }

  // Registers with the server and the registry and shows itself.
  void open(bool modal = false) {
    modal_ = modal;
    if (status_ != WindowStatus::kClosed) return;
    APP()->oServer->Register(shared_from_this());
    VWADD(handle_, false, false, 0x1F, false, area_[2] - area_[0] - 1, area_[3] - area_[1] - 1, area_[0], area_[1],
          area_[2], area_[3]);
    VWCHGSTAT(handle_, 2);
    status_ = WindowStatus::kNormal;
    VWREPAREA(area_[0], area_[1], area_[2], area_[3]);
    if (APP()->oServer->GetStatus() == TSysServer::kRunning) APP()->oServer->SelectWnd(handle_);
  }
  void setModal(bool modal) { modal_ = modal; }
  void close() {
    if (status_ == WindowStatus::kClosed) return;
    status_ = WindowStatus::kClosed;
    APP()->oServer->DeRegister(shared_from_this());
  }

  bool Message(const rt::Array& e) override {
    seen.push_back({eventType(e), eventCode(e), eventData(e), windowOf(eventTarget(e)).get() == this});
    if (filter && filter(e)) return true;
    switch (eventType(e)) {
      case event_type::kKey: return onKey ? onKey(e) : false;
      case event_type::kMouse: return true;
      case event_type::kWindow: return windowMessage(e);
      default: return false;
    }
  }

  const std::string& name() const { return name_; }
  int nHandle() const override { return handle_; }
  WindowStatus nStatus() const override { return status_; }
  bool lModal() const override { return modal_; }
  bool lFocused() const override { return focused_; }
  bool SetFocus(bool lFocus) override {
    if (status_ != WindowStatus::kClosed) focused_ = lFocus;
    return lFocus;
  }
  void Kill() override { close(); }
  int wTop() const override { return area_[0]; }
  int wLeft() const override { return area_[1]; }
  int wBottom() const override { return area_[2]; }
  int wRight() const override { return area_[3]; }
  rt::Object* windowObject() override { return this; }

  // The codes of the records seen, in order, and forgetting them.
  std::vector<int> codes() const {
    std::vector<int> c;
    for (const Seen& s : seen) c.push_back(s.code);
    return c;
  }
  void forget() { seen.clear(); }

  std::vector<Seen> seen;
  std::function<bool(const rt::Array&)> onKey;   // keys: handled?
  std::function<bool(const rt::Array&)> filter;  // sees everything first: consumed?
  std::function<bool()> onClose;                 // true vetoes WND_CLOSE and WND_KILL
  bool refusesDeselect = false;

 protected:
  void* facetOf(const rt::FacetTag& tag) override {
    return &tag == &ServerWindow::kFacet ? static_cast<ServerWindow*>(this) : rt::Object::facetOf(tag);
  }

 private:
  bool windowMessage(const rt::Array& e) {
    switch (eventCode(e)) {
      case WND_SELECT_WND: SetFocus(true); return true;
      case WND_DESELECT_WND:
        if (!refusesDeselect) SetFocus(false);
        return true;
      case WND_CLOSE:
      case WND_KILL:
        if (!onClose || !onClose()) close();
        return true;
      case WND_CLICKOUT_TONE:
        if (!screen::setBell()) return false;
        screen::tone(3500, 1);
        return true;
      case WND_EVAL_ACTION: rt::eval(eventData(e), {windowValue(shared_from_this())}); return true;
      case WND_NONE: return true;
      default: return false;
    }
  }

  std::string name_;
  std::array<int, 4> area_;
  int handle_;
  WindowStatus status_ = WindowStatus::kClosed;
  bool modal_ = false;
  bool focused_ = false;
};

// A started application on a virtual user's machine of its own, with the
// mouse as at program start and no ORBINIT. Errors reach `errors` (and
// take the default) instead of ending the program.
class Session {
 public:
  explicit Session(machine::Config config = {}) : user(config) {
    input::resetMouse();
    previousHandler_ = setFrameworkErrorHandler(rt::makeBlock([this](std::span<const rt::Value> args) {
      errors.push_back(rt::argAt(args, 0).asObjectOf<rt::Error>());
      return rt::Value(false);
    }));
  }
  ~Session() {
    if (APP()) APP()->UnInstall();
    setFrameworkErrorHandler(previousHandler_);
    input::resetMouse();
  }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  void startApp(StartSettings settings = {}) {
    app = TAplication::New(std::move(settings));
    ASSERT_TRUE(app);
    server = app->oServer;
  }

  std::shared_ptr<TestWindow> window(const std::string& name, int top, int left, int bottom, int right) {
    return std::make_shared<TestWindow>(name, top, left, bottom, right);
  }

  // Runs the main loop on the virtual user's program thread, until it idles.
  void activate() {
    user.start([s = server] { s->Activate(); });
  }

  testing::VirtualUser user;
  rt::ScopedEnv noOrbInit{"ORBINIT", std::nullopt};
  std::shared_ptr<TAplication> app;
  std::shared_ptr<TSysServer> server;
  std::vector<std::shared_ptr<rt::Error>> errors;

 private:
  rt::Block previousHandler_;
};

// One session for the whole test; a test that expects errors clears them.
class AppTest : public ::testing::Test {
 protected:
  void TearDown() override {
    for (const auto& e : errors) ADD_FAILURE() << "unexpected error: " << rt::errorMessage(*e);
  }

  Session session;
  testing::VirtualUser& user = session.user;
  std::shared_ptr<TAplication>& app = session.app;
  std::shared_ptr<TSysServer>& server = session.server;
  std::vector<std::shared_ptr<rt::Error>>& errors = session.errors;

  void startApp(StartSettings settings = {}) { session.startApp(std::move(settings)); }
  void activate() { session.activate(); }
  std::shared_ptr<TestWindow> window(const std::string& name, int top, int left, int bottom, int right) {
    return session.window(name, top, left, bottom, right);
  }
};

}  // namespace orb
