/*
 * Routes a message from its sender to whatever answers it. send makes the key and the target;
 * deliver searches the lookup class's table, then the built-in operations, and otherwise raises
 * the unknown-message error, while perform branches on the kind of message found. The target keeps
 * own and lookup apart, so SUPER changes where a message is found but not whose class cells and
 * visibility rules apply.
 */
#include "orbel/objects/send.hpp"

#include <string>

#include "objects/dispatch.hpp"
#include "orbel/objects/errors.hpp"
#include "orbel/objects/names.hpp"
#include "orbel/objects/object.hpp"
#include "orbel/objects/registry.hpp"

namespace orb::objects {

namespace detail {

namespace {

rt::Value invoke(const Target& t, const Method& m, const std::string& key, std::span<const rt::Value> args) {
  if (!m.function) return raiseError(err::kNullMethod, {key});
  // Must live for the whole call: through it MethodScope::currentClass() tells the variable checks
  // who is sending. It carries the receiver's own class, even when the method was found in an
  // ancestor.
  const MethodScope scope(t.object.get(), *t.own);
  return m.function(*t.object, args);
}

rt::Value forward(const Target& t, const Delegation& d, const std::string& key, std::span<const rt::Value> args) {
  // Read without the visibility test, so a hidden variable can serve as the delegate for senders
  // outside the family.
  const rt::Value delegate = peekVariable(t, *d.holder);
  if (!delegate.isObject()) return raiseError(err::kNotObject, {key});
  // d.message is already a key, so it goes straight to deliver. The delegate becomes the receiver,
  // with its own class and lookup.
  return deliver(targetOf(delegate), d.message, args);
}

rt::Value perform(const Target& t, const Message& m, const std::string& key, std::span<const rt::Value> args) {
  switch (m.kind) {
    case Message::Kind::kRead: return readVariable(t, *m.variable, key);
    case Message::Kind::kAssign: return assignVariable(t, *m.variable, rt::argAt(args, 0), key);
    case Message::Kind::kMethod: return invoke(t, *m.method, key, args);
    case Message::Kind::kDelegation: return forward(t, *m.delegation, key, args);
  }
  return {};
}

}  // namespace

Target targetOf(const rt::Value& receiver) {
  if (!receiver.isObject()) return {receiver, nullptr, nullptr, nullptr};
  const rt::ObjectPtr& o = receiver.asObject();
  if (const auto* ref = dynamic_cast<const SuperRef*>(o.get())) {
    // Resolves the wrapped receiver first and then overrides its lookup, so when SUPER references
    // are nested the outermost one decides.
    Target t = targetOf(ref->receiver());
    t.lookup = &ref->lookup();
    return t;
  }
  const Class* cls = classOf(*o);
  return {receiver, o, cls, cls};
}

Target targetIn(const rt::ObjectPtr& object, const Class& cls) { return {rt::Value(object), object, &cls, &cls}; }

rt::Value deliver(const Target& t, const std::string& key, std::span<const rt::Value> args) {
  // A value without a class has no table and goes on to the built-in operations, which also serve
  // objects whose table lacks the key.
  if (t.lookup)
    if (const Message* m = t.lookup->find(key)) return perform(t, *m, key, args);
  if (const Operation op = builtinOperation(key)) return op(t, args);
  return raiseError(err::kUnknownMessage, {key});
}

}  // namespace detail

rt::Value send(const rt::Value& receiver, std::string_view message, std::span<const rt::Value> args) {
  return detail::deliver(detail::targetOf(receiver), messageKey(message), args);
}

rt::Value send(const rt::Value& receiver, std::string_view message, std::initializer_list<rt::Value> args) {
  return send(receiver, message, std::span<const rt::Value>(args.begin(), args.size()));
}

rt::Value sendSuper(const rt::Value& receiver, const Class& cls, std::string_view message,
                    std::span<const rt::Value> args) {
  detail::Target t = detail::targetOf(receiver);
  const std::string key = messageKey(message);
  // The class must be the receiver's own or an ancestor. Its messages refer to slots and cells by
  // index, and those indexes hold only for classes that inherited the same tables.
  if (!t.own || !t.own->derivesFrom(cls)) return raiseError(err::kUnknownMessage, {key});
  t.lookup = &cls;
  return detail::deliver(t, key, args);
}

rt::Value getVar(const rt::Value& object, std::string_view name) { return send(object, name); }

rt::Value setVar(const rt::Value& object, std::string_view name, const rt::Value& value) {
  // The underscore selects the assign message, so "Total" is sent as "_Total" and looked up as
  // "_TOTAL". Visibility, type and check-block rules apply as for any other sender.
  return send(object, "_" + std::string(name), {value});
}

// Without a logical argument the answer is the prototype; true gives the parent's handle and false
// the class's own.
rt::Value classFunction(const Class& cls, const rt::Value& query) {
  if (!query.isLogical()) return cls.prototype();
  return query.asLogical() ? cls.parentHandle() : cls.handle();
}

rt::Value newObject(const Class& cls, std::span<const rt::Value> args) {
  // NEW is delivered to the prototype, with this class named directly rather than found through
  // classOf.
  return detail::deliver(detail::targetIn(cls.prototype(), cls), "NEW", args);
}

}  // namespace orb::objects
