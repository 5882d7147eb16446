// TButton as the class registry knows it.
#include "app/value_convert.hpp"
#include "controls/message_args.hpp"
#include "orbel/controls/button.hpp"
#include "orbel/views/parent_window.hpp"

namespace orb {

using controls::Args;

ButtonArgs TButton::argsFrom(Args args) {
  ButtonArgs a;
  controls::readArgs(args, 0, "INIT", a.nRow, a.nCol, a.cPrompt, a.bWhen, a.bAction, a.cHelpLine, a.cColor, a.nHeight,
                     a.nWidth, a.bFilter, a.lForceFocus, a.lDefault, a.wndParent);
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
