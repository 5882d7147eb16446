#include "orbel/controls/item.hpp"

#include "app/colour_table.hpp"
#include "app/value_convert.hpp"
#include "controls/hot_key_text.hpp"
#include "controls/output_at.hpp"
#include "orbel/app/event.hpp"
#include "orbel/engine/colour_attr.hpp"
#include "orbel/platform/machine/keycodes.hpp"
#include "orbel/platform/rt/error.hpp"
#include "orbel/platform/rt/strings.hpp"
#include "orbel/views/parent_window.hpp"

namespace orb {

int NALTKEYCOD(std::string_view cChar) {
  if (cChar.empty()) return 0;
  const char c = cChar[0];
  if (c >= '0' && c <= '9') return keys::altDigit(c - '0');
  return keys::altLetter(c);
}

int eventKey(const rt::Array& aEvent) {
  if (eventType(aEvent) != event_type::kKey) return 0;
  const rt::Value& key = eventData(aEvent);
  return key.isNumber() ? static_cast<int>(key.asNumber()) : 0;
}

namespace {

rt::Array itemColours(const rt::Value& colours) {
  if (colours.isArray()) return colours.asArray();
  if (colours.isString()) return ASTRCOLOR(TItem::kDefaultColours, colours.asString());
  if (!colours.isNil()) rt::argumentError("TITEM", {colours});
  return ASTRCOLOR(TItem::kDefaultColours);
}

}  // namespace

std::shared_ptr<TItem> TItem::New(int nRow, int nCol, std::string_view cPrompt, const rt::Value& colours,
                                  const ParentPtr& wndParent) {
  auto item = std::make_shared<TItem>();
  item->Init(nRow, nCol, cPrompt, colours, wndParent);
  return item;
}

void TItem::Init(int nRow, int nCol, std::string_view prompt, const rt::Value& colours, const ParentPtr& parent) {
  rt::Array specs = itemColours(colours);
  if (specs->empty()) specs = ASTRCOLOR(kDefaultColours);
  TView::Init(nRow, nCol, nRow, nCol, specs, parent);
  while (aColor.size() < static_cast<size_t>(item_colour::kRoles)) aColor.push_back(aColor.back());

  controls::HotKeyText h = controls::splitHotKey(prompt);
  cPrompt = std::move(h.text);
  cHotChr = std::move(h.hotChr);
  nHotPos.reset();
  nHotCod.reset();
  if (h.hotOffset >= 0) {
    nHotPos = nCol + h.hotOffset;
    nHotCod = NALTKEYCOD(cHotChr);
  }
  nRight = nCol + static_cast<int>(cPrompt.size()) - 1;
}

void TItem::Display(bool lFocused, bool lActive) {
  using namespace item_colour;
  if (!lActive) {
    controls::outputAt(nTop, nLeft, cPrompt, color(lFocused ? kDisabledFocused : kDisabled));
    return;
  }
  controls::outputAt(nTop, nLeft, cPrompt, color(lFocused ? kTextFocused : kText));
  if (nHotPos) controls::outputAt(nTop, *nHotPos, cHotChr, color(lFocused ? kHotFocused : kHot));
}

bool TItem::IsHotKey(const rt::Array& aEvent) const { return nHotCod.value_or(0) != 0 && eventKey(aEvent) == *nHotCod; }

rt::Array TItem::colourSpecs() const {
  const rt::Array specs = rt::array(0);
  for (const int attr : aColor) specs->push_back(VATTR2CLR(attr));
  return specs;
}

namespace {

rt::Value optionalValue(const std::optional<int>& n) { return n ? rt::Value(*n) : rt::Value(); }

std::optional<int> optionalFrom(const rt::Value& v) {
  if (v.isNumber()) return static_cast<int>(v.asNumber());
  return std::nullopt;
}

bool eventArg(std::span<const rt::Value> args, rt::Array& out) {
  const rt::Value& e = rt::argAt(args, 0);
  if (!e.isArray()) return false;
  out = e.asArray();
  return true;
}

}  // namespace

const objects::Class& TItem::classInfo() {
  static const objects::Class& cls =
      objects::ClassBuilder<TItem>("TItem", TView::classInfo())
          .var("cPrompt", &TItem::cPrompt)
          .var("cHotChr", &TItem::cHotChr)
          .var(
              "nHotPos", [](const TItem& i) { return optionalValue(i.nHotPos); },
              [](TItem& i, const rt::Value& v) { i.nHotPos = optionalFrom(v); })
          .var(
              "nHotCod", [](const TItem& i) { return optionalValue(i.nHotCod); },
              [](TItem& i, const rt::Value& v) { i.nHotCod = optionalFrom(v); })
          .method("Init",
                  [](TItem& i, std::span<const rt::Value> args) {
                    const auto n = [&](size_t k) { return app::intArg(args, k, "INIT").value_or(0); };
                    i.TItem::Init(n(0), n(1), app::stringArg(args, 2, "INIT").value_or(""), rt::argAt(args, 3),
                                  parentOfValue(rt::argAt(args, 4)));
                    return i.self();
                  })
          .method("Display",
                  [](TItem& i, std::span<const rt::Value> args) {
                    i.TItem::Display(app::boolArg(args, 0, "DISPLAY").value_or(false),
                                     app::boolArg(args, 1, "DISPLAY").value_or(true));
                  })
          .method("IsHotKey",
                  [](TItem& i, std::span<const rt::Value> args) {
                    rt::Array e;
                    return eventArg(args, e) && i.TItem::IsHotKey(e);
                  })
          .create();
  return cls;
}

}  // namespace orb
