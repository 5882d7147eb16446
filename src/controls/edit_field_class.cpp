// TGet as the class registry knows it.
#include "app/value_convert.hpp"
#include "controls/message_args.hpp"
#include "orbel/controls/edit_field.hpp"
#include "orbel/views/parent_window.hpp"

namespace orb {

using controls::Args;

GetArgs TGet::argsFrom(Args args) {
  constexpr const char* op = "INIT";
  GetArgs a;
  a.nRow = controls::intAt(args, 0, op).value_or(0);
  a.nCol = controls::intAt(args, 1, op).value_or(0);
  a.oGet = controls::getAt(args, 2, op);
  a.cPrompt = controls::stringAt(args, 3, op);
  a.lPromptAbove = controls::flagAt(args, 4, op);
  a.cPicture = controls::stringAt(args, 5, op);
  a.bWhen = rt::argAt(args, 6);
  a.bValid = rt::argAt(args, 7);
  a.cHelpLine = rt::argAt(args, 8);
  a.cColor = rt::argAt(args, 9);
  a.xValue = rt::argAt(args, 10);
  a.bAction = rt::argAt(args, 11);
  a.bFilter = rt::argAt(args, 12);
  a.lForceFocus = controls::flagAt(args, 13, op);
  a.lDefault = controls::flagAt(args, 14, op);
  a.wndParent = controls::windowAt(args, 15, op);
  return a;
}

const objects::Class& TGet::classInfo() {
  static const objects::Class& cls =
      objects::ClassBuilder<TGet>("TGet", TControl::classInfo())
          .method("Init",
                  [](TGet& g, Args args) {
                    g.TGet::Init(argsFrom(args));
                    return g.self();
                  })
          .method("Display", [](TGet& g, Args) { g.TGet::Display(); })
          .method("SetFocus", [](TGet& g, Args args) { return g.TGet::SetFocus(app::boolArg(args, 0, "SETFOCUS")); })
          .method("Click",
                  [](TGet& g, Args args) {
                    const rt::Array e = controls::eventAt(args, 0, "CLICK");
                    return e && g.TGet::Click(e);
                  })
          .method("KeyPressed",
                  [](TGet& g, Args args) {
                    const rt::Array e = controls::eventAt(args, 0, "KEYPRESSED");
                    return e && g.TGet::KeyPressed(e);
                  })
          .method("PostValidate", [](TGet& g, Args) { return g.TGet::PostValidate(); })
          .method("Undo", [](TGet& g, Args) { return g.TGet::UnDo(); })
          .create();
  return cls;
}

}  // namespace orb
