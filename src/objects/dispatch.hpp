// Inside the registry: how a message reaches its receiver. Not for use
// outside src/objects. Implemented in send.cpp (targets and delivery),
// variables.cpp (variables and cloning) and builtins.cpp.
#pragma once

#include <span>
#include <string>
#include <utility>

#include "orbel/objects/class.hpp"
#include "orbel/platform/rt/value.hpp"

namespace orb::objects::detail {

// A receiver and where its next message is looked up.
struct Target {
  rt::Value value;                // the receiver
  rt::ObjectPtr object;           // null for a value that is not an object
  const Class* own = nullptr;     // the receiver's class, null when it has none
  const Class* lookup = nullptr;  // own, or an ancestor after SUPER
};

// What SUPER answers: the receiver, with its next message looked up in `lookup`.
class SuperRef : public rt::Object {
 public:
  SuperRef(rt::Value receiver, const Class& lookup) : receiver_(std::move(receiver)), lookup_(&lookup) {}
  std::string className() const override { return "SUPER"; }
  const rt::Value& receiver() const { return receiver_; }
  const Class& lookup() const { return *lookup_; }

 private:
  rt::Value receiver_;
  const Class* lookup_;
};

Target targetOf(const rt::Value& receiver);
// The receiver as an object of `cls` with messages looked up there.
Target targetIn(const rt::ObjectPtr& object, const Class& cls);

// Resolves and performs a message by key: the class's table first, then the
// operations every object answers, else the unknown-message error.
rt::Value deliver(const Target& t, const std::string& key, std::span<const rt::Value> args);

using Operation = rt::Value (*)(const Target&, std::span<const rt::Value>);
// The operation every object answers under `key`, or null.
Operation builtinOperation(const std::string& key);

// Variables by message.
rt::Value readVariable(const Target& t, const Variable& v, const std::string& key);
rt::Value assignVariable(const Target& t, const Variable& v, const rt::Value& value, const std::string& key);
// The stored value, without any test of visibility.
rt::Value peekVariable(const Target& t, const Variable& v);
// Evaluates the initialisers of the object's slots, parent's first.
void initialise(const Class& cls, rt::Object& o);
// The first value of a class cell: its initialiser's result, or NIL.
rt::Value initialCellValue(const Variable& v);
// A new object of the class with the slots of `source`, arrays deep-copied.
rt::ObjectPtr cloneObject(const Class& cls, const rt::Object& source);

}  // namespace orb::objects::detail
