// TVBrowse as the class registry knows it.
#include "app/value_convert.hpp"
#include "controls/message_args.hpp"
#include "orbel/browse/bcolumn.hpp"
#include "orbel/browse/vbrowse.hpp"
#include "orbel/views/parent_window.hpp"

namespace orb {

using controls::Args;

VBrowseArgs TVBrowse::argsFrom(Args args) {
  VBrowseArgs a;
  // A box of another kind than a string is the default one, without an error.
  const auto box = [&a](Args given, size_t i, const char*) {
    if (const rt::Value& v = rt::argAt(given, i); v.isString()) a.cBox = v.asString();
  };
  controls::readArgs(args, 0, "INIT", a.nTop, a.nLeft, a.nBottom, a.nRight, a.cPrompt, a.bOnKey, a.bEdit, a.nFreeze,
                     a.bWhen, a.bValid, a.cHelpLine, box, a.aSeparators, a.cColor, a.bAction, a.lStatLine, a.bFilter,
                     a.lForceFocus, a.lFullWnd, a.lDefault, a.wndParent, a.lWndScroll);
  return a;
}

const objects::Class& TVBrowse::classInfo() {
  using B = TVBrowse;
  constexpr auto kReadOnly = objects::Visibility::kReadOnly;
  browseEngineClass();  // so that oBrw answers by name
  bColumnClass();
  static const objects::Class& cls =
      objects::ClassBuilder<B>("TVBrowse", TControl::classInfo())
          .var("bEdit", &B::bEdit)
          .var("bOnKey", &B::bOnKey)
          .var("cBox", &B::cBox)
          .var("lFullWnd", &B::lFullWnd)
          .var("nHandle", &B::nHandle)
          .var("oBrw", &B::oBrw)
          .var("sbVert", &B::sbVert)
          .var("sbHorz", &B::sbHorz)
          .var("lWndScroll", &B::lWndScroll_, kReadOnly)
          .var("lStatLine", &B::lStatLine_, kReadOnly)
          .var("bRecNo", &B::bRecNo)
          .var("bCount", &B::bCount)
          .method("Init",
                  [](B& b, Args args) {
                    b.B::Init(argsFrom(args));
                    return b.self();
                  })
          .method("Click",
                  [](B& b, Args args) {
                    const rt::Array e = controls::eventAt(args, 0, "CLICK");
                    return !e || b.B::Click(e);
                  })
          .method("Display", [](B& b, Args) { b.B::Display(); })
          .method("KeyPressed",
                  [](B& b, Args args) {
                    const rt::Array e = controls::eventAt(args, 0, "KEYPRESSED");
                    return e && b.B::KeyPressed(e);
                  })
          .method("Stabilize", [](B& b, Args) { return b.B::Stabilize(); })
          .method("SetFocus", [](B& b, Args args) { return b.B::SetFocus(app::boolArg(args, 0, "SETFOCUS")); })
          .method("IsInBrowse",
                  [](B& b, Args args) {
                    const rt::Array e = controls::eventAt(args, 0, "ISINBROWSE");
                    return e && b.B::IsInBrowse(e);
                  })
          .create();
  return cls;
}

}  // namespace orb
