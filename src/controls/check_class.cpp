// TCheck as the class registry knows it.
#include "app/value_convert.hpp"
#include "controls/message_args.hpp"
#include "orbel/controls/check.hpp"
#include "orbel/views/parent_window.hpp"

namespace orb {

using controls::Args;

CheckArgs TCheck::argsFrom(Args args) {
  constexpr const char* op = "INIT";
  CheckArgs a;
  a.nRow = controls::intAt(args, 0, op).value_or(0);
  a.nCol = controls::intAt(args, 1, op).value_or(0);
  a.oGet = controls::getAt(args, 2, op);
  a.cPrompt = controls::stringAt(args, 3, op);
  a.bWhen = rt::argAt(args, 4);
  a.bValid = rt::argAt(args, 5);
  a.cHelpLine = rt::argAt(args, 6);
  a.cColor = rt::argAt(args, 7);
  a.xValue = rt::argAt(args, 8);
  a.bAction = rt::argAt(args, 9);
  a.bFilter = rt::argAt(args, 10);
  a.lForceFocus = controls::flagAt(args, 11, op);
  a.lDefault = controls::flagAt(args, 12, op);
  a.wndParent = controls::windowAt(args, 13, op);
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
