// TScrollBar as the class registry knows it.
#include "controls/message_args.hpp"
#include "orbel/controls/scroll_bar.hpp"
#include "orbel/views/parent_window.hpp"

namespace orb {

using controls::Args;

ScrollBarArgs TScrollBar::argsFrom(Args args) {
  constexpr const char* op = "INIT";
  ScrollBarArgs a;
  a.nTop = controls::intAt(args, 0, op).value_or(0);
  a.nLeft = controls::intAt(args, 1, op).value_or(0);
  a.nBottom = controls::intAt(args, 2, op).value_or(0);
  a.nRight = controls::intAt(args, 3, op).value_or(0);
  a.bSetGetVar = rt::argAt(args, 4);
  a.bMax = rt::argAt(args, 5);
  a.bSkip = rt::argAt(args, 6);
  a.bActive = rt::argAt(args, 7);
  a.cColor = rt::argAt(args, 8);
  a.lHot = controls::flagAt(args, 9, op);
  a.lWndSB = controls::flagAt(args, 10, op);
  a.wndParent = controls::windowAt(args, 11, op);
  return a;
}

const objects::Class& TScrollBar::classInfo() {
  static const objects::Class& cls =
      objects::ClassBuilder<TScrollBar>("TScrollBar", TView::classInfo())
          .var("nType", &TScrollBar::nType)
          .var("bSetGetVar", &TScrollBar::bSetGetVar)
          .var("bSkip", &TScrollBar::bSkip)
          .var("bMax", &TScrollBar::bMax)
          .var("nOldPos", &TScrollBar::nOldPos)
          .var("lActive", &TScrollBar::lActive)
          .var("bActive", &TScrollBar::bActive)
          .var("lTrapping", &TScrollBar::lTrapping)
          .var("lHot", &TScrollBar::lHot)
          .var("lWndSB", &TScrollBar::lWndSB)
          .method("Init",
                  [](TScrollBar& s, Args args) {
                    s.TScrollBar::Init(argsFrom(args));
                    return s.self();
                  })
          .method("Display", [](TScrollBar& s, Args) { s.TScrollBar::Display(); })
          .method("Refresh", [](TScrollBar& s, Args) { s.TScrollBar::Refresh(); })
          .method("Resize",
                  [](TScrollBar& s, Args args) {
                    const auto n = [&](size_t i) { return controls::intAt(args, i, "RESIZE").value_or(0); };
                    s.TScrollBar::Resize(n(0), n(1), n(2), n(3));
                  })
          .method("Click",
                  [](TScrollBar& s, Args args) {
                    const rt::Array e = controls::eventAt(args, 0, "CLICK");
                    return e && s.TScrollBar::Click(e) ? rt::Value(true) : rt::Value();
                  })
          .create();
  return cls;
}

}  // namespace orb
