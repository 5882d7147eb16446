// TListBox as the class registry knows it.
#include "app/value_convert.hpp"
#include "browse/browse_args.hpp"
#include "controls/message_args.hpp"
#include "orbel/browse/list_box.hpp"

namespace orb {

using controls::Args;

ListBoxArgs TListBox::argsFrom(Args args) {
  constexpr const char* op = "INIT";
  ListBoxArgs a;
  a.nRow = controls::intAt(args, 0, op).value_or(0);
  a.nCol = controls::intAt(args, 1, op).value_or(0);
  a.oGet = controls::getAt(args, 2, op);
  a.aItems = browse::itemsAt(args, 3);
  a.cPrompt = controls::stringAt(args, 4, op);
  a.bWhen = rt::argAt(args, 5);
  a.bValid = rt::argAt(args, 6);
  a.cHelpLine = rt::argAt(args, 7);
  a.cColor = rt::argAt(args, 8);
  a.nHeight = controls::intAt(args, 9, op).value_or(7);
  a.nWidth = controls::intAt(args, 10, op).value_or(10);
  a.xValue = rt::argAt(args, 11);
  a.bAction = rt::argAt(args, 12);
  a.bFilter = rt::argAt(args, 13);
  a.lForceFocus = controls::flagAt(args, 14, op);
  a.lDefault = controls::flagAt(args, 15, op);
  a.wndParent = controls::windowAt(args, 16, op);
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
