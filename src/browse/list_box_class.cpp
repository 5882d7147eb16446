// TListBox as the class registry knows it.
#include "app/value_convert.hpp"
#include "controls/message_args.hpp"
#include "orbel/browse/list_box.hpp"

namespace orb {

using controls::Args;

ListBoxArgs TListBox::argsFrom(Args args) {
  ListBoxArgs a;
  controls::readArgs(args, 0, "INIT", a.nRow, a.nCol, a.oGet, a.aItems, a.cPrompt, a.bWhen, a.bValid, a.cHelpLine,
                     a.cColor, a.nHeight, a.nWidth, a.xValue, a.bAction, a.bFilter, a.lForceFocus, a.lDefault,
                     a.wndParent);
  return a;
}

const objects::Class& TListBox::classInfo() {
  static const objects::Class& cls =
      objects::ClassBuilder<TListBox>("TListBox", TArrBrowse::classInfo())
          .method("Init",
                  [](TListBox& b, Args args) {
                    b.TListBox::Init(argsFrom(args));
                    return b.self();
                  })
          .method("SetFocus",
                  [](TListBox& b, Args args) { return b.TListBox::SetFocus(app::boolArg(args, 0, "SETFOCUS")); })
          .method("Display", [](TListBox& b, Args) { b.TListBox::Display(); })
          .method("Click",
                  [](TListBox& b, Args args) {
                    const rt::Array e = controls::eventAt(args, 0, "CLICK");
                    return e && b.TListBox::Click(e);
                  })
          .method("KeyPressed",
                  [](TListBox& b, Args args) {
                    const rt::Array e = controls::eventAt(args, 0, "KEYPRESSED");
                    return e && b.TListBox::KeyPressed(e);
                  })
          .create();
  return cls;
}

}  // namespace orb
