// How TItemMenu describes itself to the class registry, so that its
// variables and methods answer messages by name.
#include "controls/message_args.hpp"
#include "orbel/menus/item_menu.hpp"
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
                if (v.isNil() || v.isNumber()) m.nShortCut = controls::intAt(Args(&v, 1), 0, "NSHORTCUT");
                else rt::argumentError("NSHORTCUT", {v});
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

}  // namespace orb
