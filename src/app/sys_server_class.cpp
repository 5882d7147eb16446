// The server as the class registry knows it: its variables and methods by name.
#include "app/value_convert.hpp"
#include "orbel/app/sys_server.hpp"
#include "orbel/objects/class_builder.hpp"
#include "orbel/platform/rt/error.hpp"

namespace orb {

namespace {

using Args = std::span<const rt::Value>;

rt::Value backProcsValue(const TSysServer& s) {
  const rt::Array a = rt::array(0);
  for (const auto& p : s.abBackProc()) a->push_back(rt::makeArray({p.id, p.block}));
  return a;
}

rt::Value timersValue(const TSysServer& s) {
  const rt::Array a = rt::array(0);
  for (const auto& t : s.aTimerProc()) a->push_back(rt::makeArray({t.id, t.due, t.block, t.interval}));
  return a;
}

// The lists are the server's own: assigning them by name is refused.
void refuse(const char* name, const rt::Value& v) { rt::argumentError(name, {v}); }

rt::Array recordOf(Args args) {
  const rt::Value& v = rt::argAt(args, 0);
  return v.isArray() ? v.asArray() : nullptr;
}

}  // namespace

const objects::Class& TSysServer::classInfo() {
  using objects::Visibility;
  using S = TSysServer;
  static const objects::Class& c =
      objects::ClassBuilder<TSysServer>("TSysServer")
          .var(
              "abBackProc", backProcsValue, [](S&, const rt::Value& v) { refuse("_ABBACKPROC", v); },
              Visibility::kReadOnly)
          .var(
              "aTimerProc", timersValue, [](S&, const rt::Value& v) { refuse("_ATIMERPROC", v); },
              Visibility::kReadOnly)
          .var(
              "aWnd", [](const S& s) { return app::windowsValue(s.aWnd()); },
              [](S&, const rt::Value& v) { refuse("_AWND", v); }, Visibility::kReadOnly)
          .var(
              "wndFocused", [](const S& s) { return windowValue(s.wndFocused()); },
              [](S&, const rt::Value& v) { refuse("_WNDFOCUSED", v); }, Visibility::kReadOnly)
          .method("Init",
                  [](S& s, Args) {
                    s.Init();
                    return s.self();
                  })
          .method("Activate", [](S& s, Args a) { s.Activate(app::windowArg(a, 0, "ACTIVATE")); })
          .method("Register",
                  [](S& s, Args a) {
                    if (const WindowPtr w = app::windowArg(a, 0, "REGISTER")) s.Register(w);
                  })
          .method("DeRegister",
                  [](S& s, Args a) {
                    if (const WindowPtr w = app::windowArg(a, 0, "DEREGISTER")) s.DeRegister(w);
                  })
          .method("SelectWnd",
                  [](S& s, Args a) {
                    const auto handle = app::intArg(a, 0, "SELECTWND");
                    return handle && s.SelectWnd(*handle, app::boolArg(a, 1, "SELECTWND").value_or(false),
                                                 app::intArg(a, 2, "SELECTWND"));
                  })
          .method("SelectBrother",
                  [](S& s, Args a) { s.SelectBrother(app::intArg(a, 0, "SELECTBROTHER").value_or(0)); })
          .method("Message", [](S& s, Args a) { s.Message(recordOf(a)); })
          .method("AddBackProc", [](S& s, Args a) { return s.AddBackProc(rt::argAt(a, 0)); })
          .method("DelBackProc",
                  [](S& s, Args a) {
                    if (const auto id = app::intArg(a, 0, "DELBACKPROC")) s.DelBackProc(*id);
                  })
          .method("AddTimerProc", [](S& s, Args a) { return s.AddTimerProc(rt::argAt(a, 0), rt::argAt(a, 1)); })
          .method("DelTimerProc",
                  [](S& s, Args a) {
                    if (const auto id = app::intArg(a, 0, "DELTIMERPROC")) s.DelTimerProc(*id);
                  })
          .method("BeginModal", [](S& s, Args a) { s.BeginModal(app::boolArg(a, 0, "BEGINMODAL").value_or(true)); })
          .method("Suspend", [](S& s, Args) { s.Suspend(); })
          .method("Resume", [](S& s, Args) { s.Resume(); })
          .method("Terminate", [](S& s, Args) { s.Terminate(); })
          .method("Halt", [](S& s, Args) { s.Halt(); })
          .inlineMethod("GetStatus", [](S& s, Args) { return s.GetStatus(); })
          .inlineMethod("EndModal", [](S& s, Args) { return s.EndModal(); })
          .create();
  return c;
}

}  // namespace orb
