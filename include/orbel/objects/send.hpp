// Messages by name. A message reads a variable (NAME), assigns it (_NAME),
// runs a method, inline method or delegation, or is one of the operations
// every object answers: CLASSH, CLASSNAME, NEW, INIT, INITCLASS, SUPER,
// CLASS, SEND, PERFORM, OCLONE. Failures raise the registry's errors; the
// error block's answer is then the result.
#pragma once

#include <concepts>
#include <initializer_list>
#include <memory>
#include <span>
#include <string_view>

#include "orbel/objects/class.hpp"
#include "orbel/platform/rt/value.hpp"

namespace orb::objects {

rt::Value send(const rt::Value& receiver, std::string_view message, std::span<const rt::Value> args = {});
rt::Value send(const rt::Value& receiver, std::string_view message, std::initializer_list<rt::Value> args);

// The message looked up in `cls`, which must be the receiver's class or an
// ancestor, as after SUPER(handle); anything else is an unknown message.
rt::Value sendSuper(const rt::Value& receiver, const Class& cls, std::string_view message,
                    std::span<const rt::Value> args = {});

// send(object, name) and send(object, "_" + name, {value}).
rt::Value getVar(const rt::Value& object, std::string_view name);
rt::Value setVar(const rt::Value& object, std::string_view name, const rt::Value& value);

// What a class function answers: with no logical argument the prototype,
// with true the parent's handle (0 for none), with false the class's own.
rt::Value classFunction(const Class& cls, const rt::Value& query = {});

// NEW sent to the class's prototype: a new object, initialised, sent INIT
// with all the arguments.
rt::Value newObject(const Class& cls, std::span<const rt::Value> args = {});

template <std::derived_from<rt::Object> T>
std::shared_ptr<T> newObject(std::initializer_list<rt::Value> args = {}) {
  const rt::Value o = newObject(T::classInfo(), std::span<const rt::Value>(args.begin(), args.size()));
  return o.isObject() ? std::dynamic_pointer_cast<T>(o.asObject()) : nullptr;
}

}  // namespace orb::objects
