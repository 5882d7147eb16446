// The base of everything that occupies a rectangle of the screen or of a
// window's image: the rectangle, the colour of each of its roles as an
// attribute byte, and the window it belongs to.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "orbel/engine/rect.hpp"
#include "orbel/objects/objects.hpp"
#include "orbel/platform/rt/value.hpp"

namespace orb {

class ParentWindow;
using ParentPtr = std::shared_ptr<ParentWindow>;

class TView : public objects::Object {
 public:
  static const objects::Class& classInfo();
  const objects::Class& objectClass() const override { return classInfo(); }

  // Stores the rectangle and the parent; aColor gets one attribute per
  // colour specification of acColor (null: the run time's colour setting).
  void Init(int top, int left, int bottom, int right, const rt::Array& acColor = nullptr,
            const ParentPtr& parent = nullptr);
  // Nothing here; each kind of view draws itself.
  virtual void Display() {}
  // The colour specification of role n (1-based); an argument error and ""
  // for a role the view does not have.
  std::string GetColor(int n) const;
  // The event's mouse row and column (data elements 2 and 3) lie in the view.
  virtual bool IsOver(const rt::Array& aEvent) const;
  // Colour strings separated by commas replace the first roles (an empty
  // item keeps its role), then Display(). More items than roles: an
  // argument error, nothing changes.
  void SetColor(std::string_view cColor);

  // The attribute of role n (1-based); 0 for a role the view does not have.
  int color(int role) const;
  // The view's rectangle: the four fields here, a window's current area.
  virtual engine::Rect rect() const { return {nTop, nLeft, nBottom, nRight}; }

  rt::Value Cargo;
  std::vector<int> aColor;
  int nTop = 0, nLeft = 0, nBottom = 0, nRight = 0;
  std::weak_ptr<ParentWindow> wndParent;
};

// Attributes of colour specifications (VCLR2ATTR of each).
std::vector<int> colourAttributes(const rt::Array& specs);

}  // namespace orb
