// TSpinner as the class registry knows it.
#include "app/value_convert.hpp"
#include "controls/message_args.hpp"
#include "orbel/controls/spinner.hpp"
#include "orbel/platform/rt/error.hpp"
#include "orbel/views/parent_window.hpp"

namespace orb {

using controls::Args;

SpinnerArgs TSpinner::argsFrom(Args args) {
  SpinnerArgs a;
  controls::readArgs(args, 0, "INIT", a.nRow, a.nCol, a.oGet, a.cPrompt, a.lPromptAbove, a.cPicture, a.bWhen, a.bValid,
                     a.nMinimum, a.nMaximum, a.nStep, a.cHelpLine, a.cColor, a.xValue, a.bAction, a.bFilter,
                     a.lForceFocus, a.lDefault, a.wndParent);
  return a;
}

namespace {

// A limit reads NIL while there is none.
rt::Value limitValue(const std::optional<double>& n) { return n ? rt::Value(*n) : rt::Value(); }

void setLimit(std::optional<double>& n, const rt::Value& v, const char* name) {
  if (v.isNumber()) n = v.asNumber();
  else if (v.isNil()) n.reset();
  else rt::argumentError(name, {v});
}

}  // namespace

const objects::Class& TSpinner::classInfo() {
  static const objects::Class& cls =
      objects::ClassBuilder<TSpinner>("TSpinner", TGet::classInfo())
          .var(
              "nMinimum", [](const TSpinner& s) { return limitValue(s.nMinimum); },
              [](TSpinner& s, const rt::Value& v) { setLimit(s.nMinimum, v, "_NMINIMUM"); })
          .var(
              "nMaximum", [](const TSpinner& s) { return limitValue(s.nMaximum); },
              [](TSpinner& s, const rt::Value& v) { setLimit(s.nMaximum, v, "_NMAXIMUM"); })
          .var("nStep", &TSpinner::nStep)
          .method("Init",
                  [](TSpinner& s, Args args) {
                    s.TSpinner::Init(argsFrom(args));
                    return s.self();
                  })
          .method("Display", [](TSpinner& s, Args) { s.TSpinner::Display(); })
          .method("Click",
                  [](TSpinner& s, Args args) {
                    const rt::Array e = controls::eventAt(args, 0, "CLICK");
                    return e && s.TSpinner::Click(e);
                  })
          .method("KeyPressed",
                  [](TSpinner& s, Args args) {
                    const rt::Array e = controls::eventAt(args, 0, "KEYPRESSED");
                    return e && s.TSpinner::KeyPressed(e);
                  })
          .create();
  return cls;
}

}  // namespace orb
