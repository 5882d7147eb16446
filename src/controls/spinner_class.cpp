// TSpinner as the class registry knows it.
#include "app/value_convert.hpp"
#include "controls/message_args.hpp"
#include "orbel/controls/spinner.hpp"
#include "orbel/platform/rt/error.hpp"
#include "orbel/views/parent_window.hpp"

namespace orb {

using controls::Args;

SpinnerArgs TSpinner::argsFrom(Args args) {
  constexpr const char* op = "INIT";
  SpinnerArgs a;
  a.nRow = controls::intAt(args, 0, op).value_or(0);
  a.nCol = controls::intAt(args, 1, op).value_or(0);
  a.oGet = controls::getAt(args, 2, op);
  a.cPrompt = controls::stringAt(args, 3, op);
  a.lPromptAbove = controls::flagAt(args, 4, op);
  a.cPicture = controls::stringAt(args, 5, op);
  a.bWhen = rt::argAt(args, 6);
  a.bValid = rt::argAt(args, 7);
  a.nMinimum = controls::numberAt(args, 8, op);
  a.nMaximum = controls::numberAt(args, 9, op);
  a.nStep = controls::numberAt(args, 10, op);
  a.cHelpLine = rt::argAt(args, 11);
  a.cColor = rt::argAt(args, 12);
  a.xValue = rt::argAt(args, 13);
  a.bAction = rt::argAt(args, 14);
  a.bFilter = rt::argAt(args, 15);
  a.lForceFocus = controls::flagAt(args, 16, op);
  a.lDefault = controls::flagAt(args, 17, op);
  a.wndParent = controls::windowAt(args, 18, op);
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
