#include "orbel/controls/radio.hpp"

#include <algorithm>

#include "app/colour_table.hpp"
#include "app/shape_table.hpp"
#include "controls/app_shape.hpp"
#include "controls/common_args.hpp"
#include "controls/kind_colours.hpp"
#include "controls/mouse_data.hpp"
#include "orbel/platform/machine/keycodes.hpp"
#include "orbel/platform/rt/strings.hpp"
#include "orbel/views/parent_window.hpp"

namespace orb {

namespace {

const std::string kMarkRoom = "    ";  // where the choice's mark goes

rt::Value helpLinesFor(std::vector<std::string> lines, size_t choices) {
  if (lines.size() < choices) lines.resize(choices);
  const rt::Array a = rt::array(0);
  for (std::string& s : lines) a->push_back(std::move(s));
  return a;
}

}  // namespace

std::shared_ptr<TRadio> TRadio::New(const RadioArgs& args) {
  auto r = std::make_shared<TRadio>();
  r->Init(args);
  return r;
}

void TRadio::Init(const RadioArgs& a) {
  ControlArgs c{.nTop = a.nRow,
                .nLeft = a.nCol,
                .colours = rt::Value(controls::kindColours(colour_kind::kRadio, a.cColor)),
                .cHelpLine = helpLinesFor(a.acHelpLines, a.acItems.size())};
  controls::copyCommonArgs(c, a);
  TControl::Init(c);

  const int n = static_cast<int>(a.acItems.size());
  const rt::Value v = VarGet();
  if (!v.isNumber() || v.asNumber() < 1 || v.asNumber() > n) {
    VarPut(1);
    xOriginal = 1;
  }
  using namespace radio_colour;
  const bool titled = !a.cPrompt.empty();
  itmPrompt = titled ? TItem::New(nTop, nLeft, a.cPrompt,
                                  rt::Value(colourSpecsOf({kTitle, kTitleFocused, kHot, kHotFocused, kTitleDisabled})),
                                  window())
                     : nullptr;
  const rt::Value choiceColours(colourSpecsOf({kChoice, kChoiceFocused, kHot, kHotFocused}));
  const int base = titled ? a.nRow : a.nRow - 1;
  acItem.clear();
  size_t longest = 0;
  for (int i = 1; i <= n; ++i) {
    const std::string& text = a.acItems[static_cast<size_t>(i - 1)];
    longest = std::max(longest, text.size());
    // A horizontal group puts its choices on the row below its title.
    const int row = a.lHorizontal ? base + 1 : base + i;
    const int col = a.lHorizontal && !acItem.empty() ? acItem.back()->nRight + 1 : nLeft;
    acItem.push_back(TItem::New(row, col, kMarkRoom + text, choiceColours, window()));
  }
  nBottom = base + (a.lHorizontal ? 1 : n);
  const int titleWidth = titled ? static_cast<int>(a.cPrompt.size()) - 1 : 0;
  if (a.lHorizontal) nRight = std::max(a.nCol + titleWidth, acItem.empty() ? a.nCol : acItem.back()->nRight);
  else nRight = a.nCol + std::max(titleWidth, static_cast<int>(longest) + 1);
  nSelect = nOldSelect = variableChoice();
}

int TRadio::variableChoice() const {
  const rt::Value v = VarGet();
  const int n = v.isNumber() ? static_cast<int>(v.asNumber()) : 1;
  return std::clamp(n, 1, std::max(1, choices()));
}

void TRadio::markChoice(int n, bool selected) {
  if (n < 1 || n > choices()) return;
  TItem& item = *acItem[static_cast<size_t>(n - 1)];
  const std::string mark = controls::appShape(selected ? shape::kRadioSelected : shape::kRadioClear);
  item.cPrompt = rt::stuff(item.cPrompt, 1, static_cast<int64_t>(kMarkRoom.size()), mark);
}

void TRadio::Display() {
  nSelect = nOldSelect = variableChoice();
  PreValidate();
  if (itmPrompt) itmPrompt->Display(lFocused, lActive);
  for (int i = 1; i <= choices(); ++i) {
    markChoice(i, i == nSelect);
    acItem[static_cast<size_t>(i - 1)]->Display(i == nSelect && lFocused, lActive);
  }
  postAction();
}

int TRadio::choiceUnder(const rt::Array& aEvent) const {
  for (int i = 1; i <= choices(); ++i)
    if (acItem[static_cast<size_t>(i - 1)]->IsOver(aEvent)) return i;
  return 0;
}

bool TRadio::Click(const rt::Array& aEvent) {
  if (!controls::leftReleased(aEvent) || !IsOver(aEvent)) return false;
  if (itmPrompt && controls::mouseRow(aEvent) <= itmPrompt->nTop) return false;
  if (const int n = choiceUnder(aEvent)) nSelect = n;
  refresh();
  return true;
}

int TRadio::hotChoice(const rt::Array& aEvent) const {
  for (int i = 1; i <= choices(); ++i)
    if (acItem[static_cast<size_t>(i - 1)]->IsHotKey(aEvent)) return i;
  return 0;
}

bool TRadio::IsHotKey(const rt::Array& aEvent) const { return hotChoice(aEvent) != 0; }

bool TRadio::KeyPressed(const rt::Array& aEvent) {
  const int n = choices();
  if (n == 0) return false;
  switch (eventKey(aEvent)) {
    case keys::kUp:
    case keys::kLeft: nSelect = nSelect <= 1 ? n : nSelect - 1; break;
    case keys::kDown:
    case keys::kRight:
    case ' ': nSelect = nSelect >= n ? 1 : nSelect + 1; break;
    case keys::kHome: nSelect = 1; break;
    case keys::kEnd: nSelect = n; break;
    default:
      if (const int hot = hotChoice(aEvent)) {
        nSelect = hot;
        break;
      }
      return false;
  }
  refresh();
  return true;
}

bool TRadio::SetFocus(std::optional<bool> lFocus) {
  if (!lFocus) return lFocused;
  lFocused = *lFocus;
  if (windowOpen()) {
    if (itmPrompt) itmPrompt->Display(lFocused, lActive);
    refresh();
  } else {
    VarPut(nSelect);
  }
  return lFocused;
}

void TRadio::HelpLine() {
  const auto w = window();
  if (!w) return;
  const rt::Value& lines = cHelpLine;
  const bool has = lines.isArray() && nSelect >= 1 && nSelect <= static_cast<int>(lines.asArray()->size());
  const rt::Value line = has ? (*lines.asArray())[static_cast<size_t>(nSelect - 1)] : rt::Value();
  w->HelpLine(line.isString() ? line.asString() : std::string());
}

void TRadio::refresh() {
  if (choices() == 0) return;
  if (nOldSelect != nSelect) {
    VarPut(nSelect);
    markChoice(nOldSelect, false);
    if (nOldSelect >= 1 && nOldSelect <= choices()) acItem[static_cast<size_t>(nOldSelect - 1)]->Display(false, true);
    markChoice(nSelect, true);
    nOldSelect = nSelect;
    postAction();
  }
  acItem[static_cast<size_t>(nSelect - 1)]->Display(lFocused, true);
  HelpLine();
}

}  // namespace orb
