// Reading and assigning variables by message, with the visibility, type and
// check-block rules.
#include <vector>

#include "objects/dispatch.hpp"
#include "orbel/objects/errors.hpp"
#include "orbel/objects/object.hpp"

namespace orb::objects::detail {

namespace {

// The sender is a method of an object of the receiver's class family.
bool insideFamily(const Class& receiverClass) {
  const Class* sender = MethodScope::currentClass();
  return sender && &sender->root() == &receiverClass.root();
}

int readScopeError(const Variable& v, const Class& own) {
  return v.visibility == Visibility::kHidden && !insideFamily(own) ? err::kHidden : 0;
}

int assignScopeError(const Variable& v, const Class& own) {
  if (v.visibility == Visibility::kExported || insideFamily(own)) return 0;
  return v.visibility == Visibility::kHidden ? err::kHidden : err::kReadOnly;
}

// A slot of `o` or a cell of `own`; false when the member cannot hold it.
bool store(const Class& own, rt::Object* o, const Variable& v, const rt::Value& value) {
  if (!accepts(v.type, value)) return false;
  if (v.storage == Variable::Storage::kSlot) return v.write(*o, value);
  own.cell(v.index) = value;
  return true;
}

rt::Value typeError(const Variable& v, const rt::Value& value, const std::string& key) {
  return raiseError(err::kType, {key, value}, typeName(v.type));
}

}  // namespace

rt::Value peekVariable(const Target& t, const Variable& v) {
  return v.storage == Variable::Storage::kSlot ? v.read(*t.object) : t.own->cell(v.index);
}

rt::Value readVariable(const Target& t, const Variable& v, const std::string& key) {
  if (const int code = readScopeError(v, *t.own)) return raiseError(code, {key});
  return peekVariable(t, v);
}

rt::Value assignVariable(const Target& t, const Variable& v, const rt::Value& value, const std::string& key) {
  if (const int code = assignScopeError(v, *t.own)) return raiseError(code, {key, value});
  if (!accepts(v.type, value)) return typeError(v, value, key);
  if (v.check.isBlock() && !rt::isTrue(rt::eval(v.check, {t.value, value})))
    return raiseError(err::kAssignment, {key, value});
  if (!store(*t.own, t.object.get(), v, value)) return typeError(v, value, key);
  return value;
}

void initialise(const Class& cls, rt::Object& o) {
  for (const auto& v : cls.slots()) {
    if (v->init.isNil()) continue;
    const rt::Value value = rt::eval(v->init);
    if (!store(cls, &o, *v, value)) typeError(*v, value, v->name);
  }
}

rt::Value initialCellValue(const Variable& v) {
  if (v.init.isNil()) return {};
  rt::Value value = rt::eval(v.init);
  if (accepts(v.type, value)) return value;
  typeError(v, value, v.name);
  return {};
}

rt::ObjectPtr cloneObject(const Class& cls, const rt::Object& source) {
  rt::ObjectPtr copy = cls.copyObject(source);
  // All slots copied as one array, so arrays shared between slots stay shared.
  const rt::Array values = rt::array(0);
  for (const auto& v : cls.slots()) rt::aadd(values, v->read(source));
  const rt::Array copied = rt::aclone(values);
  for (std::size_t i = 0; i < cls.slots().size(); ++i) cls.slots()[i]->write(*copy, (*copied)[i]);
  return copy;
}

}  // namespace orb::objects::detail
