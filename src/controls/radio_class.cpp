// TRadio as the class registry knows it.
#include "app/value_convert.hpp"
#include "controls/message_args.hpp"
#include "orbel/controls/radio.hpp"
#include "orbel/platform/rt/error.hpp"
#include "orbel/views/parent_window.hpp"

namespace orb {

using controls::Args;

RadioArgs TRadio::argsFrom(Args args) {
  RadioArgs a;
  controls::readArgs(args, 0, "INIT", a.nRow, a.nCol, a.oGet, a.acItems, a.cPrompt, a.bWhen, a.bValid, a.acHelpLines,
                     a.lHorizontal, a.cColor, a.xValue, a.bAction, a.bFilter, a.lForceFocus, a.lDefault, a.wndParent);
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
