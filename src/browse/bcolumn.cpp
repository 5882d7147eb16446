// TBColumn: the engine's column type made a class of the framework.
#include "orbel/browse/bcolumn.hpp"

#include "orbel/controls/control.hpp"

namespace orb {

namespace {

std::string textArg(std::span<const rt::Value> args, size_t i) {
  const rt::Value& v = rt::argAt(args, i);
  return v.isString() ? v.asString() : std::string();
}

}  // namespace

const objects::Class& bColumnClass() {
  using C = tbrowse::Column;
  static const objects::Class& cls =
      objects::ClassBuilder<C>("TBColumn")
          .var("Heading", &C::heading)
          .var("Block", &C::block)
          .var("Width", &C::width)
          .var("Picture", &C::picture)
          .var("Footing", &C::footing)
          .var("ColorBlock", &C::colorBlock)
          .var("DefColor", &C::defColor)
          .var("Cargo", &C::cargo)
          .method("Init",
                  [](C& c, std::span<const rt::Value> args) {
                    c.heading = textArg(args, 0);
                    c.block = rt::argAt(args, 1);
                    return rt::Value(std::static_pointer_cast<rt::Object>(c.shared_from_this()));
                  })
          .method("ClassName", [](C&, std::span<const rt::Value>) { return rt::Value("TBCOLUMN"); })
          .create();
  return cls;
}

rt::Value TBColumn() { return objects::classFunction(bColumnClass()); }

tbrowse::ColumnPtr newColumn(std::string heading, rt::Value block) {
  bColumnClass();
  return std::make_shared<tbrowse::Column>(std::move(heading), std::move(block));
}

rt::Value focusColourBlock(const std::weak_ptr<TControl>& oBrw) {
  return rt::Value(rt::makeBlock([oBrw](std::span<const rt::Value>) {
    const auto b = oBrw.lock();
    return rt::Value(rt::makeArray({1, b && b->lFocused ? 3 : 2}));
  }));
}

}  // namespace orb
