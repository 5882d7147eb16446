// TControl as the class registry knows it.
#include "app/value_convert.hpp"
#include "controls/get_class.hpp"
#include "controls/message_args.hpp"
#include "orbel/controls/control.hpp"
#include "orbel/views/parent_window.hpp"

namespace orb {

using controls::Args;

ControlArgs TControl::argsFrom(Args args) {
  constexpr const char* op = "INIT";
  ControlArgs a;
  a.nTop = controls::intAt(args, 0, op).value_or(0);
  a.nLeft = controls::intAt(args, 1, op).value_or(0);
  a.nBottom = controls::intAt(args, 2, op);
  a.nRight = controls::intAt(args, 3, op);
  a.oGet = controls::getAt(args, 4, op);
  a.bWhen = rt::argAt(args, 5);
  a.bValid = rt::argAt(args, 6);
  a.colours = rt::argAt(args, 7);
  a.xValue = rt::argAt(args, 8);
  a.cHelpLine = rt::argAt(args, 9);
  a.bAction = rt::argAt(args, 10);
  a.bFilter = rt::argAt(args, 11);
  a.lForceFocus = controls::flagAt(args, 12, op);
  a.lDefault = controls::flagAt(args, 13, op);
  a.wndParent = controls::windowAt(args, 14, op);
  return a;
}

const objects::Class& TControl::classInfo() {
  getClass();  // VarGet and VarPut go on to the Get object
  static const objects::Class& cls =
      objects::ClassBuilder<TControl>("TControl", TView::classInfo())
          .var("oGet", &TControl::oGet)
          .var("itmPrompt", &TControl::itmPrompt)
          .var("cHelpLine", &TControl::cHelpLine)
          .var("bAction", &TControl::bAction)
          .var("bFilter", &TControl::bFilter)
          .var("lFocused", &TControl::lFocused)
          .var("lForceFocus", &TControl::lForceFocus)
          .var("lActive", &TControl::lActive)
          .var("xOriginal", &TControl::xOriginal)
          .var("xHelpID", &TControl::xHelpID)
          .method("Init",
                  [](TControl& c, Args args) {
                    c.TControl::Init(argsFrom(args));
                    return c.self();
                  })
          .method("SetFocus",
                  [](TControl& c, Args args) { return c.TControl::SetFocus(app::boolArg(args, 0, "SETFOCUS")); })
          .method("Display", [](TControl& c, Args) { c.TControl::Display(); })
          .method("KeyPressed",
                  [](TControl& c, Args args) {
                    const rt::Array e = controls::eventAt(args, 0, "KEYPRESSED");
                    return e && c.TControl::KeyPressed(e);
                  })
          .method("Click",
                  [](TControl& c, Args args) {
                    const rt::Array e = controls::eventAt(args, 0, "CLICK");
                    return e && c.TControl::Click(e);
                  })
          .method("PreValidate", [](TControl& c, Args) { return c.TControl::PreValidate(); })
          .method("PostValidate", [](TControl& c, Args) { return c.TControl::PostValidate(); })
          .delegate("VarGet", "oGet")
          .delegate("VarPut", "oGet")
          .method("HelpLine", [](TControl& c, Args) { c.TControl::HelpLine(); })
          .method("IsHotKey",
                  [](TControl& c, Args args) {
                    const rt::Array e = controls::eventAt(args, 0, "ISHOTKEY");
                    return e && c.TControl::IsHotKey(e);
                  })
          .method("UnDo", [](TControl& c, Args) { return c.TControl::UnDo(); })
          .create();
  return cls;
}

}  // namespace orb
