#include "controls/get_class.hpp"

#include "orbel/platform/get/get.hpp"

namespace orb {

const objects::Class& getClass() {
  using get::Get;
  static const objects::Class& cls =
      objects::ClassBuilder<Get>("Get")
          .var("Block", &Get::Block)
          .var("Name", &Get::Name)
          .var("PreBlock", &Get::PreBlock)
          .var("PostBlock", &Get::PostBlock)
          .var("Row", &Get::Row)
          .var("Col", &Get::Col)
          .var("Picture", &Get::Picture)
          .var("ColorSpec", &Get::ColorSpec)
          .var("Cargo", &Get::Cargo)
          .method("VarGet", [](Get& g, auto) { return g.VarGet(); })
          .method("VarPut", [](Get& g, std::span<const rt::Value> args) { return g.VarPut(rt::argAt(args, 0)); })
          .create();
  return cls;
}

}  // namespace orb
