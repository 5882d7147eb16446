#include "orbel/controls/button.hpp"

#include <cmath>

#include "app/colour_table.hpp"
#include "controls/common_args.hpp"
#include "controls/hot_key_text.hpp"
#include "controls/kind_colours.hpp"
#include "controls/mouse_data.hpp"
#include "orbel/app/event.hpp"
#include "orbel/platform/machine/keycodes.hpp"
#include "orbel/views/parent_window.hpp"

namespace orb {

namespace {

int promptLength(std::string_view prompt) { return static_cast<int>(controls::withoutMarkers(prompt).size()); }

rt::Value doNothing() {
  return rt::Value(rt::makeBlock([](std::span<const rt::Value>) { return rt::Value(); }));
}

}  // namespace

std::shared_ptr<TButton> TButton::New(const ButtonArgs& args) {
  auto b = std::make_shared<TButton>();
  b->Init(args);
  return b;
}

void TButton::Init(const ButtonArgs& a) {
  const int height = a.nHeight.value_or(3);
  const int width = a.nWidth.value_or(promptLength(a.cPrompt) + 2);
  ControlArgs c{.nTop = a.nRow,
                .nLeft = a.nCol,
                .nBottom = a.nRow + height - 3,
                .nRight = a.nCol + width - 1,
                .colours = rt::Value(controls::kindColours(colour_kind::kPushButton, a.cColor))};
  controls::copyCommonArgs(c, a);
  if (c.bAction.isNil()) c.bAction = doNothing();
  TControl::Init(c);
  using namespace button_colour;
  const int promptRow = a.nRow + static_cast<int>(std::round(height / 2.0 + 0.1)) - 2;
  const int promptCol = a.nCol + static_cast<int>(std::trunc((width - promptLength(a.cPrompt)) / 2.0));
  itmPrompt = TItem::New(promptRow, promptCol, a.cPrompt,
                         rt::Value(colourSpecsOf({kFace, kFaceFocused, kHot, kHotFocused, kFaceDisabled})), window());
  lPressed = false;
}

void TButton::drawPrompt() { itmPrompt->Display(lFocused, lActive); }

void TButton::Display() {
  PreValidate();
  DISPBTNBOX(*this, lPressed, true);
  drawPrompt();
}

void TButton::Press() {
  if (lPressed) return;
  DISPBTNBOX(*this, true, false);
  drawPrompt();
}

void TButton::Release() {
  if (!lPressed) return;
  DISPBTNBOX(*this, false, false);
  drawPrompt();
}

bool TButton::Click(const rt::Array& aEvent) {
  if (controls::leftDown(aEvent)) {
    if (IsOver(aEvent)) Press();
    else Release();
    return true;
  }
  if (controls::leftReleased(aEvent)) {
    if (IsOver(aEvent)) postAction();
    Release();
    return true;
  }
  return false;
}

bool TButton::KeyPressed(const rt::Array& aEvent) {
  const int key = eventKey(aEvent);
  if (key != ' ' && key != keys::kEnter && !itmPrompt->IsHotKey(aEvent)) return false;
  Press();
  postAction();
  Release();
  return true;
}

bool TButton::SetFocus(std::optional<bool> lFocus) { return redrawFocus(lFocus); }

std::string TButton::SetPrompt(std::optional<std::string> cNew) {
  const std::string previous = itmPrompt->cPrompt;
  if (!cNew) return previous;
  const int col = nLeft + static_cast<int>(std::trunc((nRight - nLeft + 1 - static_cast<int>(cNew->size())) / 2.0));
  itmPrompt = TItem::New(itmPrompt->nTop, col, *cNew, rt::Value(itmPrompt->colourSpecs()), window());
  Display();
  return previous;
}

}  // namespace orb
