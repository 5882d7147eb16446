// TButton as the class registry knows it.
#include "app/value_convert.hpp"
#include "controls/message_args.hpp"
#include "orbel/controls/button.hpp"
#include "orbel/views/parent_window.hpp"

namespace orb {

using controls::Args;

ButtonArgs TButton::argsFrom(Args args) {
  constexpr const char* op = "INIT";
  ButtonArgs a;
  a.nRow = controls::intAt(args, 0, op).value_or(0);
  a.nCol = controls::intAt(args, 1, op).value_or(0);
  a.cPrompt = controls::stringAt(args, 2, op);
  a.bWhen = rt::argAt(args, 3);
  a.bAction = rt::argAt(args, 4);
  a.cHelpLine = rt::argAt(args, 5);
  a.cColor = rt::argAt(args, 6);
  a.nHeight = controls::intAt(args, 7, op);
  a.nWidth = controls::intAt(args, 8, op);
  a.bFilter = rt::argAt(args, 9);
  a.lForceFocus = controls::flagAt(args, 10, op);
  a.lDefault = controls::flagAt(args, 11, op);
  a.wndParent = controls::windowAt(args, 12, op);
  return a;
}

const objects::Class& TButton::classInfo() {
  static const objects::Class& cls =
      objects::ClassBuilder<TButton>("TButton", TControl::classInfo())
          .var("lPressed", &TButton::lPressed)
          .method("Init",
                  [](TButton& b, Args args) {
                    b.TButton::Init(argsFrom(args));
                    return b.self();
                  })
          .method("Click",
                  [](TButton& b, Args args) {
                    const rt::Array e = controls::eventAt(args, 0, "CLICK");
                    return e && b.TButton::Click(e);
                  })
          .method("Display", [](TButton& b, Args) { b.TButton::Display(); })
          .method("KeyPressed",
                  [](TButton& b, Args args) {
                    const rt::Array e = controls::eventAt(args, 0, "KEYPRESSED");
                    return e && b.TButton::KeyPressed(e);
                  })
          .method("Press", [](TButton& b, Args) { b.TButton::Press(); })
          .method("Release", [](TButton& b, Args) { b.TButton::Release(); })
          .method("SetFocus",
                  [](TButton& b, Args args) { return b.TButton::SetFocus(app::boolArg(args, 0, "SETFOCUS")); })
          .method("SetPrompt",
                  [](TButton& b, Args args) { return b.TButton::SetPrompt(app::stringArg(args, 0, "SETPROMPT")); })
          .create();
  return cls;
}

}  // namespace orb
