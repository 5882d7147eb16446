#include "orbel/views/view.hpp"

#include "app/value_convert.hpp"
#include "orbel/app/event.hpp"
#include "orbel/engine/colour_attr.hpp"
#include "orbel/platform/rt/error.hpp"
#include "orbel/platform/rt/strings.hpp"
#include "orbel/platform/screen/colour.hpp"
#include "orbel/views/parent_window.hpp"

namespace orb {

std::vector<int> colourAttributes(const rt::Array& specs) {
  const rt::Array out = rt::array(static_cast<int64_t>(specs->size()));
  VCLR2ATTR(specs, out);
  std::vector<int> attrs;
  attrs.reserve(out->size());
  for (const rt::Value& a : *out) attrs.push_back(a.isNumber() ? static_cast<int>(a.asNumber()) : 0);
  return attrs;
}

void TView::Init(int top, int left, int bottom, int right, const rt::Array& acColor, const ParentPtr& parent) {
  nTop = top, nLeft = left, nBottom = bottom, nRight = right;
  wndParent = parent;
  aColor = colourAttributes(acColor ? acColor : rt::astr2array(screen::colour()));
}

std::string TView::GetColor(int n) const {
  if (n < 1 || n > static_cast<int>(aColor.size())) {
    rt::argumentError("GETCOLOR", {n});
    return "";
  }
  return VATTR2CLR(aColor[static_cast<size_t>(n - 1)]);
}

int TView::color(int role) const {
  return role >= 1 && role <= static_cast<int>(aColor.size()) ? aColor[static_cast<size_t>(role - 1)] : 0;
}

bool TView::IsOver(const rt::Array& aEvent) const {
  int row = 0, col = 0;
  return mouseCell(aEvent, row, col) && rect().contains(row, col);
}

void TView::SetColor(std::string_view cColor) {
  const rt::Array specs = rt::astr2array(cColor);
  if (specs->size() > aColor.size()) {
    rt::argumentError("SETCOLOR", {std::string(cColor)});
    return;
  }
  for (size_t i = 0; i < specs->size(); ++i) {
    const std::string& spec = (*specs)[i].asString();
    if (!spec.empty()) aColor[i] = clr2attr(spec);
  }
  Display();
}

namespace {

rt::Array specsArg(const rt::Value& v) {
  if (v.isArray()) return v.asArray();
  if (v.isString()) return rt::astr2array(v.asString());
  if (!v.isNil()) rt::argumentError("INIT", {v});
  return nullptr;
}

}  // namespace

const objects::Class& TView::classInfo() {
  static const objects::Class& c =
      objects::ClassBuilder<TView>("TView")
          .var("Cargo", &TView::Cargo)
          .var(
              "aColor", [](const TView& v) { return app::numbersValue(v.aColor); },
              [](TView& v, const rt::Value& x) { app::numbersFrom(x, v.aColor); })
          .var("nTop", &TView::nTop)
          .var("nLeft", &TView::nLeft)
          .var("nBottom", &TView::nBottom)
          .var("nRight", &TView::nRight)
          .var("wndParent", &TView::wndParent)
          .method("Init",
                  [](TView& v, std::span<const rt::Value> args) {
                    const auto n = [&](size_t i) { return app::intArg(args, i, "INIT").value_or(0); };
                    v.TView::Init(n(0), n(1), n(2), n(3), specsArg(rt::argAt(args, 4)),
                                  parentOfValue(rt::argAt(args, 5)));
                    return v.self();
                  })
          .method("Display", [](TView& v, auto) { v.TView::Display(); })
          .method("GetColor",
                  [](TView& v, std::span<const rt::Value> args) {
                    return v.TView::GetColor(app::intArg(args, 0, "GETCOLOR").value_or(0));
                  })
          .method("IsOver",
                  [](TView& v, std::span<const rt::Value> args) {
                    const rt::Value& e = rt::argAt(args, 0);
                    return e.isArray() && v.TView::IsOver(e.asArray());
                  })
          .method("SetColor",
                  [](TView& v, std::span<const rt::Value> args) {
                    v.TView::SetColor(app::stringArg(args, 0, "SETCOLOR").value_or(""));
                  })
          .create();
  return c;
}

}  // namespace orb
