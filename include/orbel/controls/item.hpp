// The prompt item: a one-line label whose hot-key character ("&" or "^"
// before it) is drawn in its own colour and pressed with Alt. Every control
// and menu entry shows its text through one.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "orbel/objects/objects.hpp"
#include "orbel/platform/rt/value.hpp"
#include "orbel/views/view.hpp"

namespace orb {

// Colour roles of an item (its aColor, 1-based).
namespace item_colour {
constexpr int kText = 1;
constexpr int kTextFocused = 2;
constexpr int kHot = 3;
constexpr int kHotFocused = 4;
constexpr int kDisabled = 5;
constexpr int kDisabledFocused = 6;
constexpr int kRoles = 6;
}  // namespace item_colour

class TItem : public TView {
 public:
  // The default colours, replaced item by item by a colour string's.
  static constexpr std::string_view kDefaultColours = "W/N,N/W,W+/N,W/N*,W/N*,W/N,N/W";

  static const objects::Class& classInfo();
  const objects::Class& objectClass() const override { return classInfo(); }

  TItem() = default;  // the prototype; an item is made by New

  // colours: an array of colour specifications, or a string of them whose
  // non-empty items replace the defaults' (NIL: the defaults); anything else
  // is an argument error and takes the defaults. The item draws into the
  // current output window, so it needs no parent.
  static std::shared_ptr<TItem> New(int nRow, int nCol, std::string_view cPrompt, const rt::Value& colours = {},
                                    const ParentPtr& wndParent = nullptr);
  void Init(int nRow, int nCol, std::string_view cPrompt, const rt::Value& colours = {},
            const ParentPtr& wndParent = nullptr);

  // Draws the prompt in the current output window.
  using TView::Display;
  void Display(bool lFocused, bool lActive);
  // The event's key code (element 4) is the item's hot key.
  bool IsHotKey(const rt::Array& aEvent) const;

  // The colour specifications of the roles, for an item that takes over
  // another's colours.
  rt::Array colourSpecs() const;

  std::string cPrompt;         // as shown: the marker removed
  std::string cHotChr;         // "" without a hot key
  std::optional<int> nHotPos;  // window column of the hot-key character
  std::optional<int> nHotCod;  // the Alt key code (0 for a character without one)
};

using TItemPtr = std::shared_ptr<TItem>;

// The key code of Alt + the character, upper-cased first: letters A-Z and
// digits 0-9 have one, every other character (accented letters too) gives 0.
int NALTKEYCOD(std::string_view cChar);

// The key code of a key record (element 4), 0 for anything else.
int eventKey(const rt::Array& aEvent);

}  // namespace orb
