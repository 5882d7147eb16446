#include "orbel/controls/check.hpp"

#include "app/colour_table.hpp"
#include "app/shape_table.hpp"
#include "controls/app_shape.hpp"
#include "controls/common_args.hpp"
#include "controls/kind_colours.hpp"
#include "controls/mouse_data.hpp"
#include "orbel/platform/rt/strings.hpp"
#include "orbel/views/parent_window.hpp"

namespace orb {

namespace {

const std::string kMarkRoom = "    ";  // where the mark goes before the prompt

}  // namespace

std::shared_ptr<TCheck> TCheck::New(const CheckArgs& args) {
  auto c = std::make_shared<TCheck>();
  c->Init(args);
  return c;
}

void TCheck::Init(const CheckArgs& a) {
  ControlArgs c{.nTop = a.nRow,
                .nLeft = a.nCol,
                .nBottom = a.nRow,
                .colours = rt::Value(controls::kindColours(colour_kind::kCheckBox, a.cColor))};
  controls::copyCommonArgs(c, a);
  TControl::Init(c);
  if (!xOriginal.isLogical()) {
    VarPut(false);
    xOriginal = false;
  }
  // The prompt's roles from the check box's: text, focused text, hot key,
  // focused hot key, disabled.
  itmPrompt = TItem::New(a.nRow, nLeft, kMarkRoom + a.cPrompt, rt::Value(colourSpecsOf({1, 2, 4, 5, 3})), window());
  nRight = itmPrompt->nRight;
}

bool TCheck::checked() const {
  const rt::Value v = VarGet();
  return v.isLogical() && v.asLogical();
}

void TCheck::toggle() { VarPut(!checked()); }

void TCheck::Display() {
  PreValidate();
  const std::string mark = controls::appShape(checked() ? shape::kCheckMarked : shape::kCheckClear);
  itmPrompt->cPrompt = rt::stuff(itmPrompt->cPrompt, 1, static_cast<int64_t>(kMarkRoom.size()), mark);
  itmPrompt->Display(lFocused, lActive);
  postAction();
}

bool TCheck::Click(const rt::Array& aEvent) {
  if (!controls::leftReleased(aEvent) || !IsOver(aEvent)) return false;
  toggle();
  Display();
  return true;
}

bool TCheck::KeyPressed(const rt::Array& aEvent) {
  if (eventKey(aEvent) != ' ' && !itmPrompt->IsHotKey(aEvent)) return false;
  toggle();
  Display();
  return true;
}

bool TCheck::SetFocus(std::optional<bool> lFocus) { return redrawFocus(lFocus); }

std::string TCheck::SetPrompt(std::optional<std::string> cNew) {
  const std::string previous = itmPrompt->cPrompt;
  if (!cNew) return previous;
  itmPrompt = TItem::New(nTop, nLeft, kMarkRoom + *cNew, rt::Value(itmPrompt->colourSpecs()), window());
  nRight = itmPrompt->nRight;
  Display();
  return previous;
}

}  // namespace orb
