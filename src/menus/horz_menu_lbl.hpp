// The label of a bar item: a prompt item that is cut at the window's right
// frame edge, both when drawn and when tested under the mouse.
#pragma once

#include "orbel/controls/item.hpp"

namespace orb {

class THorzMenuLbl : public TItem {
 public:
  static const objects::Class& classInfo();
  const objects::Class& objectClass() const override { return classInfo(); }

  using TItem::Display;
  // As a prompt item's, cut so that it ends at lastColumn(); the hot
  // character only when it lies within.
  void Display(bool lFocused, bool lActive);
  bool IsOver(const rt::Array& aEvent) const override;

  // The last frame column the label may use (see menus::lastBarColumn).
  int lastColumn() const;
};

// Draws a menu node's label: a bar label as above, any other as it is.
void drawMenuLabel(TItem& label, bool lFocused, bool lActive);

}  // namespace orb
