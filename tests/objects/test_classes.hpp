// A small set of classes for the registry's tests: a window family (a window
// and a browse that overrides Display), a server of another family, a
// run-time helper object that is no framework object, and a class with
// typed, initialised, checked and class variables.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "orbel/objects/objects.hpp"
#include "orbel/platform/rt/value.hpp"

namespace orb::objects::testing {

// Root of the window family. Its members are bound to variable names in classInfo(), so renaming
// or retyping one here also affects the declaration there.
class TTestWindow : public Object {
 public:
  // Creates and registers the class on the first call and returns the same one afterwards.
  static const Class& classInfo();
  const Class& objectClass() const override { return classInfo(); }

  // Virtual in C++ as well as overridden in the registry, which is why the registered methods have
  // to name the class when they call it.
  virtual std::string Display() const { return "window"; }
  // The title is private and is exposed as cTitleText through this pair, so it covers variables
  // backed by functions instead of a member.
  const std::string& title() const { return title_; }
  void setTitle(std::string t) { title_ = std::move(t); }

  int nStatus = 0;            // read-only
  std::string cSecret = "s";  // hidden
  rt::Array aData;
  rt::Array aInitArgs;  // what Init was given
  // Target of the delegated messages Describe and HelperName; it is null until a test sets it.
  rt::ObjectPtr oHelper;

 private:
  std::string title_;
};

// Derives from the window both in C++ and in the registry, so it belongs to the same family and
// may use the window's protected variables.
class TTestBrowse : public TTestWindow {
 public:
  static const Class& classInfo();
  // Needed in each subclass: without it a browse would report the window's class and its messages
  // would be looked up there.
  const Class& objectClass() const override { return classInfo(); }

  std::string Display() const override { return "browse"; }

  int nRows = 0;
  std::weak_ptr<TTestWindow> oOwner;  // a back-reference: does not own
};

// A class without a parent, and so a family of its own. It offers the same SetStatusOf and
// SecretOf as the window, to try the same access from outside.
class TTestServer : public Object {
 public:
  static const Class& classInfo();
  const Class& objectClass() const override { return classInfo(); }
};

// A run-time object of the platform's kind: described to the registry by type.
class Helper : public rt::Object {
 public:
  // There is no objectClass() here, so the registry knows a helper's class only after this has
  // been called once.
  static const Class& classInfo();

  std::string cName = "helper";
};

class TTestTyped : public Object {
 public:
  static const Class& classInfo();
  const Class& objectClass() const override { return classInfo(); }

  // Held as a plain value; the type, the starting value and the check come from the declaration in
  // classInfo().
  rt::Value nCount;  // numeric, starts at 5, never negative
};

// Declares nothing of its own, so whatever it shows is inherited, while its per-class variables
// are still separate from the parent's.
class TTestTypedSub : public TTestTyped {
 public:
  static const Class& classInfo();
  const Class& objectClass() const override { return classInfo(); }
};

// Methods that use variables of another object by name, as the sending side.
inline rt::Value setStatusOf(std::span<const rt::Value> args) {
  // Arguments are the object and the new value. Whether the assignment is allowed depends on the
  // method that is running, so this one body succeeds for a window's method and is refused for a
  // server's.
  return setVar(rt::argAt(args, 0), "nStatus", rt::argAt(args, 1));
}
inline rt::Value secretOf(std::span<const rt::Value> args) { return getVar(rt::argAt(args, 0), "cSecret"); }

inline const Class& TTestWindow::classInfo() {
  using enum Visibility;
  // The local static makes the declaration run once. Display's handler calls
  // TTestWindow::Display() by its qualified name, because a virtual call would run the browse's
  // version even when Super asked for the window's. HelperName is forwarded as cName, and Describe
  // under its own name.
  static const Class& c =
      ClassBuilder<TTestWindow>("TTestWindow")
          .var("nStatus", &TTestWindow::nStatus, kReadOnly)
          .var("cSecret", &TTestWindow::cSecret, kHidden)
          .var("cTitleText", &TTestWindow::title, &TTestWindow::setTitle)
          .var("aData", &TTestWindow::aData)
          .var("aInitArgs", &TTestWindow::aInitArgs, kReadOnly)
          .var("oHelper", &TTestWindow::oHelper)
          .method("Init",
                  [](TTestWindow& w, std::span<const rt::Value> args) {
                    // The span only refers to the caller's arguments, so they are copied into a
                    // new array that outlives the call. The handler returns nothing, and Init then
                    // answers the object.
                    w.aInitArgs = std::make_shared<std::vector<rt::Value>>(args.begin(), args.end());
                  })
          .method("Display", [](TTestWindow& w, auto) { return w.TTestWindow::Display(); })
          .method("SetStatusOf", [](TTestWindow&, std::span<const rt::Value> args) { return setStatusOf(args); })
          .method("SecretOf", [](TTestWindow&, std::span<const rt::Value> args) { return secretOf(args); })
          .method("Unwritten", nullptr)
          .inlineMethod("nDataLen", [](TTestWindow& w, auto) { return w.aData ? w.aData->size() : 0; })
          .delegate("Describe", "oHelper")
          .delegate("HelperName", "oHelper", "cName")
          .create();
  return c;
}

inline const Class& TTestBrowse::classInfo() {
  // Evaluating the parent's classInfo() here registers the window first, so a parent has the lower
  // handle whichever class is used first.
  static const Class& c = ClassBuilder<TTestBrowse>("TTestBrowse", TTestWindow::classInfo())
                              .var("nRows", &TTestBrowse::nRows)
                              .var("oOwner", &TTestBrowse::oOwner)
                              .method("Display", [](TTestBrowse& b, auto) { return b.TTestBrowse::Display(); })
                              .create();
  return c;
}

inline const Class& TTestServer::classInfo() {
  static const Class& c =
      ClassBuilder<TTestServer>("TTestServer")
          .method("SetStatusOf", [](TTestServer&, std::span<const rt::Value> args) { return setStatusOf(args); })
          .method("SecretOf", [](TTestServer&, std::span<const rt::Value> args) { return secretOf(args); })
          .create();
  return c;
}

inline const Class& Helper::classInfo() {
  static const Class& c = ClassBuilder<Helper>("Helper")
                              .var("cName", &Helper::cName)
                              .method("Describe", [](Helper& h, auto) { return "I am " + h.cName; })
                              .create();
  return c;
}

// Check for nCount; the candidate value is the second argument. Anything that is not a number is
// rejected before it is read as one, so 0 passes while -1 and NIL do not.
inline rt::Value numberAtLeastZero(std::span<const rt::Value> args) {
  const rt::Value& v = rt::argAt(args, 1);
  return v.isNumber() && v.asNumber() >= 0;
}

inline const Class& TTestTyped::classInfo() {
  // A var has a slot in each object and its block runs for each new one. A classVar has one value
  // per class, so a subclass starts again from its own initialiser, whereas a sharedClassVar has
  // one value for the class and its subclasses together.
  static const Class& c =
      ClassBuilder<TTestTyped>("TTestTyped")
          .var("nCount", &TTestTyped::nCount,
               {.type = VarType::kNumeric,
                .init = rt::makeBlock([](std::span<const rt::Value>) { return rt::Value(5); }),
                .check = rt::makeBlock(numberAtLeastZero)})
          .classVar("nNum", {.type = VarType::kNumeric})
          .classVar("cChar", {.type = VarType::kCharacter})
          .classVar("lLog", {.type = VarType::kLogical})
          .classVar("dDate", {.type = VarType::kDate})
          .classVar("bBlock", {.type = VarType::kBlock})
          .classVar("aArr", {.type = VarType::kArray})
          .classVar("oObj", {.type = VarType::kObject})
          .classVar("cPerClass", {.init = rt::makeBlock([](std::span<const rt::Value>) { return rt::Value("first"); })})
          .sharedClassVar("cShared")
          .create();
  return c;
}

inline const Class& TTestTypedSub::classInfo() {
  // A parent and no members of its own is a complete declaration.
  static const Class& c = ClassBuilder<TTestTypedSub>("TTestTypedSub", TTestTyped::classInfo()).create();
  return c;
}

}  // namespace orb::objects::testing
