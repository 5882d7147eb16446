// THorzMenuLbl as the class registry knows it.
#include "controls/message_args.hpp"
#include "menus/horz_menu_lbl.hpp"

namespace orb {

using controls::Args;

const objects::Class& THorzMenuLbl::classInfo() {
  static const objects::Class& c =
      objects::ClassBuilder<THorzMenuLbl>("THorzMenuLbl", TItem::classInfo())
          .method("Display",
                  [](THorzMenuLbl& l, Args a) {
                    l.THorzMenuLbl::Display(controls::flagAt(a, 0, "DISPLAY"), controls::flagAt(a, 1, "DISPLAY"));
                  })
          .method("IsOver",
                  [](THorzMenuLbl& l, Args a) {
                    const rt::Array e = controls::eventAt(a, 0, "ISOVER");
                    return e && l.THorzMenuLbl::IsOver(e);
                  })
          .create();
  return c;
}

}  // namespace orb
