#include "orbel/objects/registry.hpp"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "orbel/objects/class.hpp"
#include "orbel/objects/names.hpp"
#include "orbel/objects/object.hpp"
#include "orbel/platform/rt/error.hpp"

namespace orb::objects {

namespace {

struct Registry {
  std::vector<std::unique_ptr<Class>> classes;  // handle - 1
  rt::Array list = rt::array(0);
  std::size_t largestSlots = 0;
  std::size_t largestMethods = 0;
  std::unordered_map<std::type_index, const Class*> byType;
};

// Never destroyed: prototypes may refer to services that are gone at exit.
Registry& registry() {
  static Registry* r = new Registry;
  return *r;
}

bool isTriple(const rt::Value& x) {
  if (!x.isArray() || x.asArray()->size() != 3) return false;
  const auto& t = *x.asArray();
  return t[0].isNumber() && t[1].isString() && t[2].isString();
}

rt::Value argumentError(const rt::Value& x, const rt::Value& n) {
  auto e = rt::baseError(rt::gen::kArg, rt::base::kArgument, "FCINCHECK", {x, n});
  e->canSubstitute = true;
  return rt::raise(e);
}

}  // namespace

const Class* classByHandle(int handle) {
  const auto& classes = registry().classes;
  if (handle < 1 || static_cast<std::size_t>(handle) > classes.size()) return nullptr;
  return classes[static_cast<std::size_t>(handle) - 1].get();
}

const Class* findClass(std::string_view name) {
  const std::string stored = storedName(name);
  for (const auto& c : registry().classes)
    if (c->name() == stored) return c.get();
  return nullptr;
}

int classCount() { return static_cast<int>(registry().classes.size()); }

const Class* classOf(const rt::Object& o) {
  if (const auto* native = static_cast<const Object*>(o.facet(Object::kFacet))) return &native->objectClass();
  const auto& byType = registry().byType;
  const auto it = byType.find(typeid(o));
  return it == byType.end() ? nullptr : it->second;
}

const Class* classOf(const rt::Value& v) { return v.isObject() ? classOf(*v.asObject()) : nullptr; }

rt::Value FCINCHECK(const rt::Value& x, const rt::Value& n) {
  Registry& r = registry();
  const double which = n.isNil() ? 0 : n.isNumber() ? n.asNumber() : -1;
  if (which == 1) return r.largestSlots;
  if (which == 2) return r.largestMethods;
  if (which != 0 || !(x.isNil() || isTriple(x))) return argumentError(x, n);
  if (!x.isNil()) rt::aadd(r.list, x);
  return r.list;
}

namespace detail {

int nextHandle() { return classCount() + 1; }

Class& registerClass(std::unique_ptr<Class> cls, std::type_index type, bool byType) {
  Registry& r = registry();
  if (cls->handle() != nextHandle()) throw std::logic_error("class " + cls->name() + ": handles are given in order");
  if (byType && r.byType.contains(type))
    throw std::logic_error("class " + cls->name() + ": its C++ type already has a class");
  const Class* parent = cls->parent();
  rt::aadd(r.list, rt::makeArray({cls->handle(), cls->name(), parent ? parent->name() : std::string()}));
  r.largestSlots = std::max(r.largestSlots, cls->slotCount());
  r.largestMethods = std::max(r.largestMethods, cls->ownMethodCount());
  if (byType) r.byType.emplace(type, cls.get());
  r.classes.push_back(std::move(cls));
  return *r.classes.back();
}

}  // namespace detail

}  // namespace orb::objects
