#include "controls/get_class.hpp"

#include "orbel/platform/get/get.hpp"

namespace orb {

namespace {

// Insert and Overstrike take a one-character string; anything else types nothing.
char firstChar(const rt::Value& v) { return v.isString() && !v.asString().empty() ? v.asString()[0] : '\0'; }

}  // namespace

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
          .var("Buffer", &Get::Buffer)
          .var("Pos", &Get::Pos)
          .var("DecPos", &Get::DecPos, objects::Visibility::kReadOnly)
          .var("Changed", &Get::Changed)
          .var("TypeOut", &Get::TypeOut, objects::Visibility::kReadOnly)
          .var("Rejected", &Get::Rejected, objects::Visibility::kReadOnly)
          .var("Original", &Get::Original, objects::Visibility::kReadOnly)
          .inlineMethod("Type", [](Get& g, auto) { return g.Type(); })
          .inlineMethod("HasFocus", [](Get& g, auto) { return g.hasFocus(); })
          .method("VarGet", [](Get& g, auto) { return g.VarGet(); })
          .method("VarPut", [](Get& g, std::span<const rt::Value> args) { return g.VarPut(rt::argAt(args, 0)); })
          .method("SetFocus", [](Get& g, auto) { g.SetFocus(); })
          .method("KillFocus", [](Get& g, auto) { g.KillFocus(); })
          .method("Display", [](Get& g, auto) { g.Display(); })
          .method("Assign", [](Get& g, auto) { g.Assign(); })
          .method("UpdateBuffer", [](Get& g, auto) { g.UpdateBuffer(); })
          .method("Untransform", [](Get& g, auto) { return g.Untransform(); })
          .method("BadDate", [](Get& g, auto) { return g.BadDate(); })
          .method("Home", [](Get& g, auto) { g.Home(); })
          .method("End", [](Get& g, auto) { g.End(); })
          .method("Left", [](Get& g, auto) { g.Left(); })
          .method("Right", [](Get& g, auto) { g.Right(); })
          .method("WordLeft", [](Get& g, auto) { g.WordLeft(); })
          .method("WordRight", [](Get& g, auto) { g.WordRight(); })
          .method("ToDecPos", [](Get& g, auto) { g.ToDecPos(); })
          .method("Delete", [](Get& g, auto) { g.Delete(); })
          .method("DelEnd", [](Get& g, auto) { g.DelEnd(); })
          .method("DelWordLeft", [](Get& g, auto) { g.DelWordLeft(); })
          .method("DelWordRight", [](Get& g, auto) { g.DelWordRight(); })
          .method("BackSpace", [](Get& g, auto) { g.BackSpace(); })
          .method("Insert", [](Get& g, std::span<const rt::Value> args) { g.Insert(firstChar(rt::argAt(args, 0))); })
          .method("Overstrike",
                  [](Get& g, std::span<const rt::Value> args) { g.Overstrike(firstChar(rt::argAt(args, 0))); })
          .create();
  return cls;
}

}  // namespace orb
