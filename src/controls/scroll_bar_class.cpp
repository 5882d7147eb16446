// TScrollBar as the class registry knows it.
#include "controls/message_args.hpp"
#include "orbel/controls/scroll_bar.hpp"
#include "orbel/views/parent_window.hpp"

namespace orb {

using controls::Args;

ScrollBarArgs TScrollBar::argsFrom(Args args) {
  ScrollBarArgs a;
  controls::readArgs(args, 0, "INIT", a.nTop, a.nLeft, a.nBottom, a.nRight, a.bSetGetVar, a.bMax, a.bSkip, a.bActive,
                     a.cColor, a.lHot, a.lWndSB, a.wndParent);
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
