// The browse engine as the class registry knows it, so that a browse's
// oBrw answers messages by name.
#include "orbel/browse/bcolumn.hpp"
#include "orbel/objects/objects.hpp"
#include "orbel/platform/tbrowse/browse.hpp"

namespace orb {

namespace {

using B = tbrowse::Browse;
using Args = std::span<const rt::Value>;

int intArg(Args a, size_t i, int fallback) {
  const rt::Value& v = rt::argAt(a, i);
  return v.isNumber() ? static_cast<int>(v.asNumber()) : fallback;
}

template <void (B::*Move)()>
void move(B& b, Args) {
  (b.*Move)();
}

}  // namespace

const objects::Class& browseEngineClass() {
  static const objects::Class& cls =
      objects::ClassBuilder<B>("TBrowse")
          .var("nTop", &B::nTop, &B::setTop)
          .var("nLeft", &B::nLeft, &B::setLeft)
          .var("nBottom", &B::nBottom, &B::setBottom)
          .var("nRight", &B::nRight, &B::setRight)
          .var("AutoLite", &B::autoLite)
          .var(
              "ColorSpec", [](const B& b) { return b.colorSpec(); }, &B::setColorSpec)
          .var(
              "HeadSep", [](const B& b) { return b.headSep(); }, &B::setHeadSep)
          .var(
              "ColSep", [](const B& b) { return b.colSep(); }, &B::setColSep)
          .var(
              "FootSep", [](const B& b) { return b.footSep(); }, &B::setFootSep)
          .var(
              "Freeze", [](const B& b) { return b.freeze(); }, &B::setFreeze)
          .var("GoTopBlock", &B::goTopBlock)
          .var("GoBottomBlock", &B::goBottomBlock)
          .var("SkipBlock", &B::skipBlock)
          .method("AddColumn",
                  [](B& b, Args a) {
                    const rt::Value& c = rt::argAt(a, 0);
                    if (c.isObject()) b.addColumn(std::dynamic_pointer_cast<tbrowse::Column>(c.asObject()));
                  })
          .method("GetColumn", [](B& b, Args a) { return rt::Value(b.getColumn(intArg(a, 0, 0))); })
          .method("Configure", [](B& b, Args) { b.configure(); })
          .method("Up", move<&B::up>)
          .method("Down", move<&B::down>)
          .method("Left", move<&B::left>)
          .method("Right", move<&B::right>)
          .method("Home", move<&B::home>)
          .method("End", move<&B::end>)
          .method("PanLeft", move<&B::panLeft>)
          .method("PanRight", move<&B::panRight>)
          .method("PanHome", move<&B::panHome>)
          .method("PanEnd", move<&B::panEnd>)
          .method("PageUp", move<&B::pageUp>)
          .method("PageDown", move<&B::pageDown>)
          .method("GoTop", move<&B::goTop>)
          .method("GoBottom", move<&B::goBottom>)
          .method("RefreshAll", move<&B::refreshAll>)
          .method("RefreshCurrent", move<&B::refreshCurrent>)
          .method("Invalidate", move<&B::invalidate>)
          .method("Stabilize", [](B& b, Args) { return b.stabilize(); })
          .method("ForceStable", move<&B::forceStable>)
          .method("Hilite", move<&B::hilite>)
          .method("DeHilite", move<&B::deHilite>)
          .inlineMethod("Stable", [](B& b, Args) { return b.stable(); })
          .inlineMethod("HitTop", [](B& b, Args) { return b.hitTop(); })
          .inlineMethod("HitBottom", [](B& b, Args) { return b.hitBottom(); })
          .inlineMethod("RowPos", [](B& b, Args) { return b.rowPos(); })
          .inlineMethod("ColPos", [](B& b, Args) { return b.colPos(); })
          .inlineMethod("RowCount", [](B& b, Args) { return b.rowCount(); })
          .inlineMethod("ColCount", [](B& b, Args) { return b.colCount(); })
          .inlineMethod("ColWidth", [](B& b, Args a) { return b.colWidth(intArg(a, 0, 0)); })
          .inlineMethod("LeftVisible", [](B& b, Args) { return b.leftVisible(); })
          .inlineMethod("RightVisible", [](B& b, Args) { return b.rightVisible(); })
          .create();
  return cls;
}

}  // namespace orb
