/*
 * Lets framework objects be recognised through a facet tag, compared by address, and tells which
 * class the running method belongs to.
 */
#include "orbel/objects/object.hpp"

#include "orbel/objects/class.hpp"
#include "orbel/objects/registry.hpp"

namespace orb::objects {

const rt::FacetTag Object::kFacet{};

std::string Object::className() const { return objectClass().name(); }

void* Object::facetOf(const rt::FacetTag& tag) { return &tag == &kFacet ? this : rt::Object::facetOf(tag); }

// Null when no method is running or the scope has no self. A class given to the scope wins over
// the one looked up from its object.
const Class* MethodScope::currentClass() {
  if (!innermost_ || !innermost_->self_) return nullptr;
  return innermost_->class_ ? innermost_->class_ : classOf(*innermost_->self_);
}

}  // namespace orb::objects
