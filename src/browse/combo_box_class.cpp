// TComboBox as the class registry knows it.
#include "app/value_convert.hpp"
#include "controls/message_args.hpp"
#include "orbel/browse/combo_box.hpp"

namespace orb {

using controls::Args;

ComboBoxArgs TComboBox::argsFrom(Args args) {
  ComboBoxArgs a;
  controls::readArgs(args, 0, "INIT", a.nRow, a.nCol, a.oGet, a.aItems, a.cPrompt, a.lPromptAbove, a.nHeight, a.nWidth,
                     a.bWhen, a.bValid, a.cHelpLine, a.cFieldColor, a.cListColor, a.xValue, a.bAction, a.bFilter,
                     a.lForceFocus, a.lDefault, a.wndParent);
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
