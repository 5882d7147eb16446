// The operations every object answers unless its class declares a member of
// the same name.
#include <memory>
#include <string>
#include <unordered_map>

#include "objects/dispatch.hpp"
#include "orbel/objects/errors.hpp"
#include "orbel/objects/names.hpp"
#include "orbel/objects/registry.hpp"

namespace orb::objects::detail {

namespace {

rt::Value notAnswered(const char* key) { return raiseError(err::kUnknownMessage, {key}); }

const char* typeOfValue(rt::Kind k) {
  switch (k) {
    case rt::Kind::kNil: return "NIL";
    case rt::Kind::kNumber: return "NUMERIC";
    case rt::Kind::kString: return "CHARACTER";
    case rt::Kind::kLogical: return "LOGICAL";
    case rt::Kind::kDate: return "DATE";
    case rt::Kind::kBlock: return "BLOCK";
    case rt::Kind::kArray: return "ARRAY";
    case rt::Kind::kObject: return "OBJECT";
  }
  return "";
}

// A class handle given as a number; null when it names no class.
const Class* classNumbered(const rt::Value& v) {
  // Valid handles run from 1 to classCount(). The range is checked before the cast, so a huge
  // number or NaN never reaches it; 2.7 is cut to 2.
  if (!v.isNumber()) return nullptr;
  const double n = v.asNumber();
  return n >= 1 && n <= classCount() ? classByHandle(static_cast<int>(n)) : nullptr;
}

// Handle 0 means "no class of its own", which fits classNumbered, where 0 names no class.
rt::Value classH(const Target& t, std::span<const rt::Value>) { return t.own ? t.own->handle() : 0; }

rt::Value className(const Target& t, std::span<const rt::Value>) {
  // The most specific name wins: the registered class, then the name the object itself reports,
  // then the type name of a plain value.
  if (t.own) return t.own->name();
  if (t.object) return storedName(t.object->className());
  return typeOfValue(t.value.kind());
}

rt::Value newOp(const Target& t, std::span<const rt::Value> args) {
  if (!t.own) return notAnswered("NEW");
  // The order matters: the object is made and initialised before INIT is delivered, so INIT finds
  // its variables set up. The arguments of NEW are passed on to INIT unchanged.
  const rt::ObjectPtr o = t.own->makeObject();
  initialise(*t.own, *o);
  deliver(targetIn(o, *t.own), "INIT", args);  // whatever INIT answers, NEW answers the object
  return o;
}

// Lets NEW work for a class that declares no INIT of its own; the arguments are ignored.
rt::Value init(const Target& t, std::span<const rt::Value>) { return t.object ? t.value : notAnswered("INIT"); }

rt::Value initClass(const Target& t, std::span<const rt::Value>) {
  return t.object ? t.value : notAnswered("INITCLASS");
}

rt::Value superOp(const Target& t, std::span<const rt::Value> args) {
  if (!t.own) return notAnswered("SUPER");
  const rt::Value& handle = rt::argAt(args, 0);
  // Without a handle the step goes up from t.lookup, not from t.own, so it is relative to the
  // class where lookup starts.
  const Class* cls = handle.isNil() ? t.lookup->parent() : classNumbered(handle);
  // Null covers both a class without a parent and a number that names no class. A class outside
  // the object's ancestry is refused too.
  if (!cls || !t.own->derivesFrom(*cls)) return notAnswered("SUPER");
  return rt::ObjectPtr(std::make_shared<SuperRef>(t.value, *cls));
}

rt::Value classOp(const Target& t, std::span<const rt::Value>) {
  if (!t.own) return notAnswered("CLASS");
  return t.own->prototype();
}

rt::Value sendOp(const Target& t, std::span<const rt::Value> args) {
  const rt::Value& message = rt::argAt(args, 0);
  // The string test also protects subspan(1), which needs at least one argument. SEND("Display",
  // 1) delivers Display with the single argument 1.
  if (!message.isString()) return notAnswered("SEND");
  return deliver(t, messageKey(message.asString()), args.subspan(1));
}

rt::Value cloneOp(const Target& t, std::span<const rt::Value>) {
  if (!t.own) return notAnswered("OCLONE");
  return cloneObject(*t.own, *t.object);
}

}  // namespace

Operation builtinOperation(const std::string& key) {
  static const std::unordered_map<std::string, Operation> kOperations = {
      {"CLASSH", classH}, {"CLASSNAME", className}, {"NEW", newOp},   {"INIT", init},      {"INITCLASS", initClass},
      {"SUPER", superOp}, {"CLASS", classOp},       {"SEND", sendOp}, {"PERFORM", sendOp}, {"OCLONE", cloneOp},
  };
  const auto it = kOperations.find(key);
  return it == kOperations.end() ? nullptr : it->second;
}

}  // namespace orb::objects::detail
