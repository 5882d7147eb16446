// TControl as the class registry knows it.
#include "app/value_convert.hpp"
#include "controls/get_class.hpp"
#include "controls/message_args.hpp"
#include "orbel/controls/control.hpp"
#include "orbel/views/parent_window.hpp"

namespace orb {

using controls::Args;

ControlArgs TControl::argsFrom(Args args) {
  ControlArgs a;
  controls::readArgs(args, 0, "INIT", a.nTop, a.nLeft, a.nBottom, a.nRight, a.oGet, a.bWhen, a.bValid, a.colours,
                     a.xValue, a.cHelpLine, a.bAction, a.bFilter, a.lForceFocus, a.lDefault, a.wndParent);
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
