// How the menu classes describe themselves to the class registry, so that
// their variables and methods answer messages by name.
#include "controls/message_args.hpp"
#include "menus/horz_menu_lbl.hpp"
#include "orbel/menus/menu_mgr.hpp"
#include "orbel/platform/rt/error.hpp"

namespace orb {

namespace {

using controls::Args;

rt::Value optionalValue(const std::optional<int>& n) { return n ? rt::Value(*n) : rt::Value(); }

template <class T>
rt::Value objectsValue(const std::vector<std::shared_ptr<T>>& items) {
  const rt::Array a = rt::array(0);
  for (const auto& item : items) a->push_back(rt::Value(item));
  return a;
}

template <class T>
std::shared_ptr<T> objectAt(Args args, size_t i, const char* operation) {
  const rt::Value& v = rt::argAt(args, i);
  if (v.isNil()) return nullptr;
  if (auto o = v.isObject() ? std::dynamic_pointer_cast<T>(v.asObject()) : nullptr) return o;
  rt::argumentError(operation, {v});
  return nullptr;
}

rt::Value boxValue(const std::optional<MenuBox>& box) {
  if (!box) return rt::array(0);
  return rt::makeArray({box->top, box->left, box->bottom, box->right});
}

std::optional<MenuBox> boxFrom(const rt::Value& v) {
  if (!v.isArray()) return std::nullopt;
  const auto& a = *v.asArray();
  if (a.size() != 4) return std::nullopt;
  for (const rt::Value& e : a)
    if (!e.isNumber()) return std::nullopt;
  const auto n = [&](size_t i) { return static_cast<int>(a[i].asNumber()); };
  return MenuBox{n(0), n(1), n(2), n(3)};
}

void setBox(TItemMenu& m, const rt::Value& v) {
  if (v.isArray() && v.asArray()->empty()) return m.aBoxSubMenu.reset();
  if (const auto box = boxFrom(v)) return void(m.aBoxSubMenu = box);
  rt::argumentError("ABOXSUBMENU", {v});
}

rt::Value childOrAction(const TItemMenu& m) { return m.HasSubmenu() ? objectsValue(m.aitmmnuChild) : m.action(); }

}  // namespace

const objects::Class& TItemMenu::classInfo() {
  static const objects::Class& c =
      objects::ClassBuilder<TItemMenu>("TItemMenu")
          .var("nHandle", &TItemMenu::nHandle)
          .var("itmPrompt", &TItemMenu::itmPrompt)
          .var("bActive", &TItemMenu::bActive)
          .var("bChecked", &TItemMenu::bChecked)
          .var("lActive", &TItemMenu::lActive)
          .var("lChecked", &TItemMenu::lChecked)
          .var("lSep", &TItemMenu::lSep)
          .var("cHelpLine", &TItemMenu::cHelpLine)
          .var("nClrBox", &TItemMenu::nClrBox)
          .var("aitmmnuChild", childOrAction, &TItemMenu::setChildOrAction)
          .var(
              "aBoxSubMenu", [](const TItemMenu& m) { return boxValue(m.aBoxSubMenu); }, setBox)
          .var("nShadow", &TItemMenu::nShadow)
          .var("nSelect", &TItemMenu::nSelect)
          .var("nOldSelect", &TItemMenu::nOldSelect)
          .var("itmmnuParent", &TItemMenu::itmmnuParent)
          .var(
              "nShortCut", [](const TItemMenu& m) { return optionalValue(m.nShortCut); },
              [](TItemMenu& m, const rt::Value& v) {
                if (v.isNil() || v.isNumber())
                  m.nShortCut = controls::intAt(Args(&v, 1), 0, "NSHORTCUT");
                else
                  rt::argumentError("NSHORTCUT", {v});
              })
          .var("cargo", &TItemMenu::cargo)
          .method("Init",
                  [](TItemMenu& m, Args a) {
                    const char* op = "INIT";
                    m.TItemMenu::Init(controls::intAt(a, 0, op).value_or(0), controls::intAt(a, 1, op).value_or(0),
                                      controls::stringAt(a, 2, op), controls::stringAt(a, 3, op), rt::argAt(a, 4),
                                      rt::argAt(a, 5), rt::argAt(a, 6), controls::intAt(a, 7, op),
                                      objectAt<TItemMenu>(a, 8, op), controls::stringAt(a, 9, op),
                                      controls::intAt(a, 10, op), controls::windowAt(a, 11, op));
                    return m.self();
                  })
          .method("AddChild",
                  [](TItemMenu& m, Args a) {
                    const char* op = "ADDCHILD";
                    return m.TItemMenu::AddChild(controls::stringAt(a, 0, op), controls::stringAt(a, 1, op),
                                                 rt::argAt(a, 2), rt::argAt(a, 3), rt::argAt(a, 4),
                                                 controls::intAt(a, 5, op), controls::stringAt(a, 6, op),
                                                 controls::intAt(a, 7, op));
                  })
          .method("Display", [](TItemMenu& m, Args) { m.TItemMenu::Display(); })
          .method("OpenChildren", [](TItemMenu& m, Args) { m.TItemMenu::OpenChildren(); })
          .method("CloseChildren", [](TItemMenu& m, Args) { m.TItemMenu::CloseChildren(); })
          .method("RefreshChildren", [](TItemMenu& m, Args) { m.TItemMenu::RefreshChildren(); })
          .method("IsOverChildren",
                  [](TItemMenu& m, Args a) {
                    const char* op = "ISOVERCHIL";
                    const auto row = controls::intAt(a, 0, op), col = controls::intAt(a, 1, op);
                    return row && col && m.TItemMenu::IsOverChildren(*row, *col);
                  })
          .method("IsHotKeyChild",
                  [](TItemMenu& m, Args a) {
                    const rt::Array e = controls::eventAt(a, 0, "ISHOTKEYCH");
                    return e && m.TItemMenu::IsHotKeyChild(e);
                  })
          .method("IsShortCut",
                  [](TItemMenu& m, Args a) {
                    const rt::Array e = controls::eventAt(a, 0, "ISSHORTCUT");
                    return e && m.TItemMenu::IsShortCut(e);
                  })
          .method("Execute", [](TItemMenu& m, Args) { m.TItemMenu::Execute(); })
          .method("HasSubmenu", [](TItemMenu& m, Args) { return m.TItemMenu::HasSubmenu(); })
          .method("PreviousChild", [](TItemMenu& m, Args) { return m.TItemMenu::PreviousChild(); })
          .method("NextChild", [](TItemMenu& m, Args) { return m.TItemMenu::NextChild(); })
          .method("FirstChild", [](TItemMenu& m, Args) { return m.TItemMenu::FirstChild(); })
          .method("LastChild", [](TItemMenu& m, Args) { return m.TItemMenu::LastChild(); })
          .create();
  return c;
}

const objects::Class& THorzMenuLbl::classInfo() {
  static const objects::Class& c =
      objects::ClassBuilder<THorzMenuLbl>("THorzMenuLbl", TItem::classInfo())
          .method("Display",
                  [](THorzMenuLbl& l, Args a) {
                    l.THorzMenuLbl::Display(controls::flagAt(a, 0, "DISPLAY"), controls::flagAt(a, 1, "DISPLAY"));
                  })
          .method("IsOver",
                  [](THorzMenuLbl& l, Args a) {
                    const rt::Array e = controls::eventAt(a, 0, "ISOVER");
                    return e && l.THorzMenuLbl::IsOver(e);
                  })
          .create();
  return c;
}

const objects::Class& TMenuMgr::classInfo() {
  static const objects::Class& c =
      objects::ClassBuilder<TMenuMgr>("TMenuMgr")
          .var(
              "aitmmnuWnd", [](const TMenuMgr& m) { return objectsValue(m.aitmmnuWnd); },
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
