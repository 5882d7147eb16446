#include "orbel/controls/spinner.hpp"

#include <algorithm>

#include "app/shape_table.hpp"
#include "controls/app_shape.hpp"
#include "controls/common_args.hpp"
#include "controls/mouse_data.hpp"
#include "controls/output_at.hpp"
#include "orbel/app/event.hpp"
#include "orbel/platform/machine/keycodes.hpp"

namespace orb {

std::shared_ptr<TSpinner> TSpinner::New(const SpinnerArgs& args) {
  auto s = std::make_shared<TSpinner>();
  s->Init(args);
  return s;
}

void TSpinner::Init(const SpinnerArgs& a) {
  GetArgs field{.nRow = a.nRow,
                .nCol = a.nCol,
                .cPrompt = a.cPrompt,
                .lPromptAbove = a.lPromptAbove,
                .cPicture = a.cPicture,
                .cColor = a.cColor};
  controls::copyCommonArgs(field, a);
  TGet::Init(field);
  // The four columns of the arrows follow the field.
  if (itmPrompt && a.lPromptAbove) nRight = std::max(itmPrompt->nRight, fieldLastCol() + 4);
  else nRight += 4;
  nMinimum = a.nMinimum;
  nMaximum = a.nMaximum;
  nStep = a.nStep.value_or(1);
}

void TSpinner::Display() {
  const int attr = color(lFocused ? get_colour::kMarksFocused : get_colour::kMarks);
  controls::outputAt(fieldRow(), fieldLastCol() + 1,
                     controls::appShape(shape::kArrowDown) + controls::appShape(shape::kArrowUp), attr);
  TGet::Display();
}

void TSpinner::step(double delta) {
  const rt::Value v = VarGet();
  double next = (v.isNumber() ? v.asNumber() : 0) + delta;
  if (nMaximum) next = std::min(next, *nMaximum);
  if (nMinimum) next = std::max(next, *nMinimum);
  VarPut(next);
  oGet->UpdateBuffer();
  postAction();
}

bool TSpinner::Click(const rt::Array& aEvent) {
  if (controls::mouseButton(aEvent) != 1 || !IsOver(aEvent)) return false;
  const int row = controls::mouseRow(aEvent), col = controls::mouseCol(aEvent);
  if (row == fieldRow() && col <= fieldLastCol()) return TGet::Click(aEvent);
  const int code = eventCode(aEvent);
  if ((code == MS_PRESSED || code == MS_HELD) && row == fieldRow())
    step(col <= fieldLastCol() + 2 ? -nStep : nStep);  // the down pair comes first
  return true;
}

bool TSpinner::KeyPressed(const rt::Array& aEvent) {
  const int key = eventKey(aEvent);
  if (key != keys::kAltUp && key != keys::kAltDown) return TGet::KeyPressed(aEvent);
  step(key == keys::kAltUp ? nStep : -nStep);
  return true;
}

}  // namespace orb
