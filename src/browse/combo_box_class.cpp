// TComboBox as the class registry knows it.
#include "app/value_convert.hpp"
#include "browse/browse_args.hpp"
#include "controls/message_args.hpp"
#include "orbel/browse/combo_box.hpp"

namespace orb {

using controls::Args;

ComboBoxArgs TComboBox::argsFrom(Args args) {
  constexpr const char* op = "INIT";
  ComboBoxArgs a;
  a.nRow = controls::intAt(args, 0, op).value_or(0);
  a.nCol = controls::intAt(args, 1, op).value_or(0);
  a.oGet = controls::getAt(args, 2, op);
  a.aItems = browse::itemsAt(args, 3);
  a.cPrompt = controls::stringAt(args, 4, op);
  a.lPromptAbove = controls::flagAt(args, 5, op);
  a.nHeight = controls::intAt(args, 6, op).value_or(7);
  a.nWidth = controls::intAt(args, 7, op).value_or(10);
  a.bWhen = rt::argAt(args, 8);
  a.bValid = rt::argAt(args, 9);
  a.cHelpLine = rt::argAt(args, 10);
  a.cFieldColor = rt::argAt(args, 11);
  a.cListColor = rt::argAt(args, 12);
  a.xValue = rt::argAt(args, 13);
  a.bAction = rt::argAt(args, 14);
  a.bFilter = rt::argAt(args, 15);
  a.lForceFocus = controls::flagAt(args, 16, op);
  a.lDefault = controls::flagAt(args, 17, op);
  a.wndParent = controls::windowAt(args, 18, op);
  return a;
}

const objects::Class& TComboBox::classInfo() {
  static const objects::Class& cls =
      objects::ClassBuilder<TComboBox>("TComboBox", TListBox::classInfo())
          .var("itmLabel", &TComboBox::itmLabel)
          .var("nWidth", &TComboBox::nWidth)
          .var("lLstOpen", &TComboBox::lLstOpen)
          .var("cBoxImage", &TComboBox::cBoxImage)
          .method("Init",
                  [](TComboBox& b, Args args) {
                    b.TComboBox::Init(argsFrom(args));
                    return b.self();
                  })
          .method("IsOver",
                  [](TComboBox& b, Args args) {
                    const rt::Array e = controls::eventAt(args, 0, "ISOVER");
                    return e && b.TComboBox::IsOver(e);
                  })
          .method("IsHotKey",
                  [](TComboBox& b, Args args) {
                    const rt::Array e = controls::eventAt(args, 0, "ISHOTKEY");
                    return e && b.TComboBox::IsHotKey(e);
                  })
          .method("Display", [](TComboBox& b, Args) { b.TComboBox::Display(); })
          .method("SetFocus",
                  [](TComboBox& b, Args args) { return b.TComboBox::SetFocus(app::boolArg(args, 0, "SETFOCUS")); })
          .method("Click",
                  [](TComboBox& b, Args args) {
                    const rt::Array e = controls::eventAt(args, 0, "CLICK");
                    return e && b.TComboBox::Click(e);
                  })
          .method("KeyPressed",
                  [](TComboBox& b, Args args) {
                    const rt::Array e = controls::eventAt(args, 0, "KEYPRESSED");
                    return e && b.TComboBox::KeyPressed(e);
                  })
          .method("UnDo", [](TComboBox& b, Args) { return b.TComboBox::UnDo(); })
          .create();
  return cls;
}

}  // namespace orb
