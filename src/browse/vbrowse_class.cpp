// TVBrowse as the class registry knows it.
#include "app/value_convert.hpp"
#include "controls/message_args.hpp"
#include "orbel/browse/bcolumn.hpp"
#include "orbel/browse/vbrowse.hpp"
#include "orbel/views/parent_window.hpp"

namespace orb {

using controls::Args;

VBrowseArgs TVBrowse::argsFrom(Args args) {
  constexpr const char* op = "INIT";
  VBrowseArgs a;
  a.nTop = controls::intAt(args, 0, op).value_or(0);
  a.nLeft = controls::intAt(args, 1, op).value_or(0);
  a.nBottom = controls::intAt(args, 2, op).value_or(0);
  a.nRight = controls::intAt(args, 3, op).value_or(0);
  a.cPrompt = controls::stringAt(args, 4, op);
  a.bOnKey = rt::argAt(args, 5);
  a.bEdit = rt::argAt(args, 6);
  a.nFreeze = controls::intAt(args, 7, op);
  a.bWhen = rt::argAt(args, 8);
  a.bValid = rt::argAt(args, 9);
  a.cHelpLine = rt::argAt(args, 10);
  if (rt::argAt(args, 11).isString()) a.cBox = rt::argAt(args, 11).asString();
  a.aSeparators = rt::argAt(args, 12);
  a.cColor = rt::argAt(args, 13);
  a.bAction = rt::argAt(args, 14);
  a.lStatLine = controls::flagAt(args, 15, op);
  a.bFilter = rt::argAt(args, 16);
  a.lForceFocus = controls::flagAt(args, 17, op);
  a.lFullWnd = controls::flagAt(args, 18, op);
  a.lDefault = controls::flagAt(args, 19, op);
  a.wndParent = controls::windowAt(args, 20, op);
  a.lWndScroll = controls::flagAt(args, 21, op);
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
