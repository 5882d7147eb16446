// TRadio as the class registry knows it.
#include "app/value_convert.hpp"
#include "controls/message_args.hpp"
#include "orbel/controls/radio.hpp"
#include "orbel/platform/rt/error.hpp"
#include "orbel/views/parent_window.hpp"

namespace orb {

using controls::Args;

RadioArgs TRadio::argsFrom(Args args) {
  constexpr const char* op = "INIT";
  RadioArgs a;
  a.nRow = controls::intAt(args, 0, op).value_or(0);
  a.nCol = controls::intAt(args, 1, op).value_or(0);
  a.oGet = controls::getAt(args, 2, op);
  a.acItems = controls::stringsAt(args, 3, op);
  a.cPrompt = controls::stringAt(args, 4, op);
  a.bWhen = rt::argAt(args, 5);
  a.bValid = rt::argAt(args, 6);
  a.acHelpLines = controls::stringsAt(args, 7, op);
  a.lHorizontal = controls::flagAt(args, 8, op);
  a.cColor = rt::argAt(args, 9);
  a.xValue = rt::argAt(args, 10);
  a.bAction = rt::argAt(args, 11);
  a.bFilter = rt::argAt(args, 12);
  a.lForceFocus = controls::flagAt(args, 13, op);
  a.lDefault = controls::flagAt(args, 14, op);
  a.wndParent = controls::windowAt(args, 15, op);
  return a;
}

const objects::Class& TRadio::classInfo() {
  static const objects::Class& cls =
      objects::ClassBuilder<TRadio>("TRadio", TControl::classInfo())
          .var(
              "acItem", [](const TRadio& r) { return controls::objectsValue(r.acItem); },
              [](TRadio& r, const rt::Value& v) {
                if (!controls::objectsFrom(v, r.acItem)) rt::argumentError("_ACITEM", {v});
              })
          .var("nOldSelect", &TRadio::nOldSelect)
          .var("nSelect", &TRadio::nSelect)
          .method("Init",
                  [](TRadio& r, Args args) {
                    r.TRadio::Init(argsFrom(args));
                    return r.self();
                  })
          .method("Click",
                  [](TRadio& r, Args args) {
                    const rt::Array e = controls::eventAt(args, 0, "CLICK");
                    return e && r.TRadio::Click(e);
                  })
          .method("Display", [](TRadio& r, Args) { r.TRadio::Display(); })
          .method("HelpLine", [](TRadio& r, Args) { r.TRadio::HelpLine(); })
          .method("IsHotKey",
                  [](TRadio& r, Args args) {
                    const rt::Array e = controls::eventAt(args, 0, "ISHOTKEY");
                    return e && r.TRadio::IsHotKey(e);
                  })
          .method("KeyPressed",
                  [](TRadio& r, Args args) {
                    const rt::Array e = controls::eventAt(args, 0, "KEYPRESSED");
                    return e && r.TRadio::KeyPressed(e);
                  })
          .method("SetFocus",
                  [](TRadio& r, Args args) { return r.TRadio::SetFocus(app::boolArg(args, 0, "SETFOCUS")); })
          .create();
  return cls;
}

}  // namespace orb
