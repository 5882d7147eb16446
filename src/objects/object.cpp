#include "orbel/objects/object.hpp"

#include "orbel/objects/class.hpp"
#include "orbel/objects/registry.hpp"

namespace orb::objects {

std::string Object::className() const { return objectClass().name(); }

const Class* MethodScope::currentClass() {
  if (!innermost_ || !innermost_->self_) return nullptr;
  return innermost_->class_ ? innermost_->class_ : classOf(*innermost_->self_);
}

}  // namespace orb::objects
