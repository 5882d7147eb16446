// TGet as the class registry knows it.
#include "app/value_convert.hpp"
#include "controls/message_args.hpp"
#include "orbel/controls/edit_field.hpp"
#include "orbel/views/parent_window.hpp"

namespace orb {

using controls::Args;

GetArgs TGet::argsFrom(Args args) {
  GetArgs a;
  controls::readArgs(args, 0, "INIT", a.nRow, a.nCol, a.oGet, a.cPrompt, a.lPromptAbove, a.cPicture, a.bWhen, a.bValid,
                     a.cHelpLine, a.cColor, a.xValue, a.bAction, a.bFilter, a.lForceFocus, a.lDefault, a.wndParent);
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
