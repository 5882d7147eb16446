// TCtrlMgr as the class registry knows it.
#include "app/value_convert.hpp"
#include "controls/message_args.hpp"
#include "orbel/controls/control.hpp"
#include "orbel/controls/ctrl_mgr.hpp"
#include "orbel/objects/objects.hpp"
#include "orbel/platform/rt/error.hpp"
#include "orbel/views/parent_window.hpp"

namespace orb {

using controls::Args;

namespace {

// The list is replaced without touching nFocused and nDefault, which are positions in it.
void assignControls(TCtrlMgr& m, const rt::Value& v) {
  if (!controls::objectsFrom(v, m.aCtrl)) rt::argumentError("_ACTRL", {v});
}

// Gives the control at index i, or raises an argument error and gives null, so callers must test
// the result.
TControlPtr controlAt(Args args, size_t i, const char* operation) {
  const rt::Value& v = rt::argAt(args, i);
  // isObject() is tested before asObject(), and the cast then gives null for an object of another
  // class.
  if (auto c = v.isObject() ? std::dynamic_pointer_cast<TControl>(v.asObject()) : nullptr) return c;
  rt::argumentError(operation, {v});
  return nullptr;
}

}  // namespace

const objects::Class& TCtrlMgr::classInfo() {
  // No base class is named: the manager is registered on its own, not under TControl or TView.
  static const objects::Class& cls =
      objects::ClassBuilder<TCtrlMgr>("TCtrlMgr")
          .var(
              "aCtrl", [](const TCtrlMgr& m) { return controls::objectsValue(m.aCtrl); }, assignControls)
          .var("lFocused", &TCtrlMgr::lFocused)
          .var("lInited", &TCtrlMgr::lInited)
          .var("nFocused", &TCtrlMgr::nFocused)
          .var("nDefault", &TCtrlMgr::nDefault)
          .var("lAutoScroll", &TCtrlMgr::lAutoScroll)
          .var("lAutoMouse", &TCtrlMgr::lAutoMouse)
          .var("wndParent", &TCtrlMgr::wndParent)
          .method("Init",
                  [](TCtrlMgr& m, Args args) {
                    // Init empties the list and resets the focus and default positions, so calling
                    // it again drops the controls added before.
                    m.TCtrlMgr::Init(controls::windowAt(args, 0, "INIT"));
                    return m.self();
                  })
          .method("AddCtrl",
                  [](TCtrlMgr& m, Args args) {
                    // On null the error has already been raised, so there is nothing left to add.
                    if (const auto c = controlAt(args, 0, "ADDCTRL"))
                      m.TCtrlMgr::AddCtrl(c, controls::flagAt(args, 1, "ADDCTRL"));
                  })
          .method("Close", [](TCtrlMgr& m, Args) { m.TCtrlMgr::Close(); })
          .method("Click",
                  [](TCtrlMgr& m, Args args) {
                    const rt::Array e = controls::eventAt(args, 0, "CLICK");
                    // False also covers a press that hits no control; a control that refuses the
                    // focus still makes this true.
                    return e && m.TCtrlMgr::Click(e);
                  })
          .method("ChangeFocus",
                  [](TCtrlMgr& m, Args args) {
                    // A missing position becomes 0, which stands for no control. The second
                    // argument stays unset when absent; the manager's own keys pass 1 for the next
                    // control and -1 for the previous one.
                    return m.TCtrlMgr::ChangeFocus(controls::intAt(args, 0, "CHANGEFOCU").value_or(0),
                                                   controls::intAt(args, 1, "CHANGEFOCU"));
                  })
          .method("Display", [](TCtrlMgr& m, Args args) { m.TCtrlMgr::Display(controls::intAt(args, 0, "DISPLAY")); })
          .method("GetCtrl",
                  [](TCtrlMgr& m, Args args) {
                    // The pointer is wrapped even when no name matches, so the caller gets a value
                    // made from null.
                    return rt::Value(m.TCtrlMgr::GetCtrl(controls::stringAt(args, 0, "GETCTRL")));
                  })
          .method("GetActive", [](TCtrlMgr& m, Args) { return rt::Value(m.TCtrlMgr::GetActive()); })
          .method("Initiate", [](TCtrlMgr& m, Args) { m.TCtrlMgr::Initiate(); })
          .method("IsOver",
                  [](TCtrlMgr& m, Args args) {
                    const rt::Array e = controls::eventAt(args, 0, "ISOVER");
                    // True if the event lies over at least one control, focused or not.
                    return e && m.TCtrlMgr::IsOver(e);
                  })
          .method("IsHotKey",
                  [](TCtrlMgr& m, Args args) {
                    const rt::Array e = controls::eventAt(args, 0, "ISHOTKEY");
                    // Asks the controls in turn without moving the focus; KeyPressed is the call
                    // that acts on a hot key.
                    return e && m.TCtrlMgr::IsHotKey(e);
                  })
          .method("KeyPressed",
                  [](TCtrlMgr& m, Args args) {
                    const rt::Array e = controls::eventAt(args, 0, "KEYPRESSED");
                    // True means consumed: by the active control or its filter, by one of the
                    // manager's own keys, or by a hot key. Pasted text goes to the active control
                    // alone.
                    return e && m.TCtrlMgr::KeyPressed(e);
                  })
          .method("SetFocus",
                  [](TCtrlMgr& m, Args args) { return m.TCtrlMgr::SetFocus(app::boolArg(args, 0, "SETFOCUS")); })
          .method("UnDo", [](TCtrlMgr& m, Args) { m.TCtrlMgr::UnDo(); })
          .method("Validate", [](TCtrlMgr& m, Args) { return m.TCtrlMgr::Validate(); })
          .create();
  return cls;
}

}  // namespace orb
