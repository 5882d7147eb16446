#include "orbel/browse/list_box.hpp"

#include <algorithm>
#include <cstdlib>

#include "app/colour_table.hpp"
#include "controls/common_args.hpp"
#include "orbel/app/application.hpp"
#include "orbel/platform/machine/keycodes.hpp"
#include "orbel/platform/rt/error.hpp"
#include "orbel/platform/rt/strings.hpp"

namespace orb {

namespace {

rt::Value listColours(const rt::Value& cColor) {
  if (!cColor.isNil()) return cColor;
  const auto app = APP();
  if (!app || app->aColor.size() < colour_kind::kListBox) return {};
  return app->aColor[colour_kind::kListBox - 1];
}

// A number outside the items, or no number at all, starts at the first.
rt::Value firstValue(const rt::Value& xValue, int count) {
  if (!xValue.isNumber() || xValue.asNumber() < 1 || xValue.asNumber() > count) return 1;
  return xValue;
}

}  // namespace

std::shared_ptr<TListBox> TListBox::New(const ListBoxArgs& args) {
  auto b = std::make_shared<TListBox>();
  b->Init(args);
  return b;
}

void TListBox::Init(const ListBoxArgs& a) {
  ArrBrowseArgs arr{.view = {.nTop = a.nRow,
                             .nLeft = a.nCol,
                             .nBottom = a.nRow + a.nHeight - 1,
                             .nRight = a.nCol + a.nWidth - 1,
                             .cPrompt = a.cPrompt,
                             .aSeparators = rt::Value(rt::makeArray({"", "", ""})),
                             .cColor = listColours(a.cColor)},
                    .aItems = a.aItems};
  controls::copyCommonArgs(arr.view, a);
  arr.view.bAction = {};  // the list box's own action, which runs the given one, is set below
  TArrBrowse::Init(arr);

  AddColumn({.xColumn = rt::Value(
                 rt::makeBlock([weak = std::weak_ptr<TListBox>(std::static_pointer_cast<TListBox>(self()))](auto) {
                   const auto b = weak.lock();
                   return b ? b->current() : rt::Value();
                 }))});
  sbHorz = nullptr;

  get::GetPtr get = a.oGet;
  if (!get) {
    rt::argumentError("TLISTBOX:INIT", {});
    get = get::bindNew("").get;
  }
  get->PreBlock = oGet->PreBlock;
  get->PostBlock = oGet->PostBlock;
  oGet = get;

  const rt::Value userAction = a.bAction;
  bAction = rt::Value(rt::makeBlock([weak = std::weak_ptr<TListBox>(std::static_pointer_cast<TListBox>(self())),
                                     userAction](std::span<const rt::Value> args) {
    if (const auto b = weak.lock()) b->VarPut(b->nPtr);
    if (!userAction.isNil()) rt::evalArgs(userAction, args);
    return rt::Value();
  }));

  if (!a.xValue.isNil()) {
    xOriginal = firstValue(a.xValue, itemCount());
    VarPut(xOriginal);
  }
  const rt::Value value = VarGet();
  if (value.isNil()) {
    VarPut(1);
    xOriginal = 1;
    nPtr = 1;
  } else {
    nPtr = value.isNumber() ? static_cast<int>(value.asNumber()) : 1;
    xOriginal = nPtr;
  }
}

std::optional<int> TListBox::variable() const {
  const rt::Value v = VarGet();
  if (!v.isNumber()) return std::nullopt;
  return static_cast<int>(v.asNumber());
}

void UPDATEVAR(TListBox& oList) {
  const std::optional<int> wanted = oList.variable();
  if (!wanted) return;
  // Steps beyond the ends would move nothing: a far-off number costs no more.
  const int steps = std::clamp(*wanted, 1, std::max(oList.itemCount(), 1)) - oList.nPtr;
  for (int i = 0; i < std::abs(steps); ++i) {
    if (steps > 0) oList.oBrw->down();
    else oList.oBrw->up();
  }
}

void TListBox::Display() {
  PreValidate();
  if (variable() != nPtr) UPDATEVAR(*this);
  TArrBrowse::Display();
  postAction();
}

bool TListBox::SetFocus(std::optional<bool> lFocus) {
  if (lFocus) {
    if (*lFocus && variable() != nPtr) UPDATEVAR(*this);
    if (!*lFocus) VarPut(nPtr);
  }
  TArrBrowse::SetFocus(lFocus);
  return lFocused;
}

bool TListBox::Click(const rt::Array& aEvent) { return TArrBrowse::Click(aEvent); }

bool TListBox::KeyPressed(const rt::Array& aEvent) {
  if (aEvent && aEvent->size() >= 4) {
    rt::Value& key = (*aEvent)[3];
    if (key.isNumber() && key.asNumber() == keys::kHome) key = keys::kCtrlPgUp;
    else if (key.isNumber() && key.asNumber() == keys::kEnd) key = keys::kCtrlPgDn;
  }
  const bool consumed = TArrBrowse::KeyPressed(aEvent);
  const int code = eventKey(aEvent);
  if (consumed || code < 32 || code > 255) return consumed;
  const std::string letter = rt::chr(code);
  if (!rt::isAlpha(letter)) return consumed;
  const std::string wanted = rt::upper(letter);
  for (int i = nPtr + 1; i <= itemCount(); ++i) {
    const rt::Value& item = (*aItem)[static_cast<size_t>(i - 1)];
    if (!item.isString() || rt::upper(rt::left(item.asString(), 1)) != wanted) continue;
    const int rows = i - nPtr;
    for (int row = 0; row < rows; ++row) {
      oBrw->down();
      Stabilize();
    }
    break;
  }
  return consumed;
}

}  // namespace orb
