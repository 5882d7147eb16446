// TCheck as the class registry knows it.
#include "app/value_convert.hpp"
#include "controls/message_args.hpp"
#include "orbel/controls/check.hpp"
#include "orbel/views/parent_window.hpp"

namespace orb {

using controls::Args;

CheckArgs TCheck::argsFrom(Args args) {
  CheckArgs a;
  controls::readArgs(args, 0, "INIT", a.nRow, a.nCol, a.oGet, a.cPrompt, a.bWhen, a.bValid, a.cHelpLine, a.cColor,
                     a.xValue, a.bAction, a.bFilter, a.lForceFocus, a.lDefault, a.wndParent);
  return a;
}

const objects::Class& TCheck::classInfo() {
  static const objects::Class& cls =
      objects::ClassBuilder<TCheck>("TCheck", TControl::classInfo())
          .method("Init",
                  [](TCheck& c, Args args) {
                    c.TCheck::Init(argsFrom(args));
                    return c.self();
                  })
          .method("Click",
                  [](TCheck& c, Args args) {
                    const rt::Array e = controls::eventAt(args, 0, "CLICK");
                    return e && c.TCheck::Click(e);
                  })
          .method("Display", [](TCheck& c, Args) { c.TCheck::Display(); })
          .method("KeyPressed",
                  [](TCheck& c, Args args) {
                    const rt::Array e = controls::eventAt(args, 0, "KEYPRESSED");
                    return e && c.TCheck::KeyPressed(e);
                  })
          .method("SetFocus",
                  [](TCheck& c, Args args) { return c.TCheck::SetFocus(app::boolArg(args, 0, "SETFOCUS")); })
          .method("SetPrompt",
                  [](TCheck& c, Args args) { return c.TCheck::SetPrompt(app::stringArg(args, 0, "SETPROMPT")); })
          .create();
  return cls;
}

}  // namespace orb
