// TMenuMgr as the class registry knows it.
#include "controls/message_args.hpp"
#include "orbel/menus/menu_mgr.hpp"
#include "orbel/platform/rt/error.hpp"

namespace orb {

using controls::Args;

const objects::Class& TMenuMgr::classInfo() {
  static const objects::Class& c =
      objects::ClassBuilder<TMenuMgr>("TMenuMgr")
          .var(
              "aitmmnuWnd", [](const TMenuMgr& m) { return controls::objectsValue(m.aitmmnuWnd); },
              [](TMenuMgr& m, const rt::Value& v) {
                if (!menuNodesFrom(v, m.aitmmnuWnd)) rt::argumentError("AITMMNUWND", {v});
              })
          .var("itmmnuSelect", &TMenuMgr::itmmnuSelect)
          .var("lFocused", &TMenuMgr::lFocused)
          .var("nLevel", &TMenuMgr::nLevel)
          .var("nOldSelect", &TMenuMgr::nOldSelect)
          .var("nSelect", &TMenuMgr::nSelect)
          .var("wndParent", &TMenuMgr::wndParent)
          .method("Init",
                  [](TMenuMgr& m, Args a) {
                    m.TMenuMgr::Init(controls::windowAt(a, 0, "INIT"));
                    return m.self();
                  })
          .method("AddItem",
                  [](TMenuMgr& m, Args a) {
                    const char* op = "ADDITEM";
                    return m.TMenuMgr::AddItem(controls::stringAt(a, 0, op), controls::stringAt(a, 1, op),
                                               rt::argAt(a, 2), rt::argAt(a, 3), rt::argAt(a, 4),
                                               controls::stringAt(a, 5, op), controls::intAt(a, 6, op));
                  })
          .method("Click",
                  [](TMenuMgr& m, Args a) {
                    const rt::Array e = controls::eventAt(a, 0, "CLICK");
                    return !e || m.TMenuMgr::Click(e);
                  })
          .method("Display",
                  [](TMenuMgr& m, Args) {
                    m.TMenuMgr::Display();
                    return m.self();
                  })
          .method("GetColor",
                  [](TMenuMgr& m, Args) {
                    const rt::Array a = rt::array(0);
                    for (const int attr : m.TMenuMgr::GetColor()) a->push_back(attr);
                    return a;
                  })
          .method("GetActive", [](TMenuMgr& m, Args) { return m.TMenuMgr::GetActive(); })
          .method("Initiate", [](TMenuMgr& m, Args) { m.TMenuMgr::Initiate(); })
          .method("Close", [](TMenuMgr& m, Args) { m.TMenuMgr::Close(); })
          .method("IsHotKey",
                  [](TMenuMgr& m, Args a) {
                    const rt::Array e = controls::eventAt(a, 0, "ISHOTKEY");
                    return e && m.TMenuMgr::IsHotKey(e);
                  })
          .method("IsOver",
                  [](TMenuMgr& m, Args a) {
                    const rt::Array e = controls::eventAt(a, 0, "ISOVER");
                    return e && m.TMenuMgr::IsOver(e);
                  })
          .method("KeyPressed",
                  [](TMenuMgr& m, Args a) {
                    const rt::Array e = controls::eventAt(a, 0, "KEYPRESSED");
                    return e && m.TMenuMgr::KeyPressed(e);
                  })
          .method("Refresh",
                  [](TMenuMgr& m, Args) {
                    m.TMenuMgr::Refresh();
                    return m.self();
                  })
          .method("SetFocus",
                  [](TMenuMgr& m, Args a) {
                    const rt::Value& v = rt::argAt(a, 0);
                    if (!v.isNil() && !v.isLogical()) rt::argumentError("SETFOCUS", {v});
                    return m.TMenuMgr::SetFocus(v.isLogical() ? std::optional(v.asLogical()) : std::nullopt);
                  })
          .method("ShortCut",
                  [](TMenuMgr& m, Args a) {
                    const rt::Array e = controls::eventAt(a, 0, "SHORTCUT");
                    return e && m.TMenuMgr::ShortCut(e);
                  })
          .method("Height",
                  [](TMenuMgr& m, Args a) { return m.TMenuMgr::Height(controls::intAt(a, 0, "HEIGHT").value_or(0)); })
          .method("Resize",
                  [](TMenuMgr& m, Args a) { m.TMenuMgr::Resize(controls::intAt(a, 0, "RESIZE").value_or(0)); })
          .create();
  return c;
}

}  // namespace orb
