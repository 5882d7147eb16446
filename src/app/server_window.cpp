#include "orbel/app/server_window.hpp"

namespace orb {

const rt::FacetTag ServerWindow::kFacet{};

// Both keep the one owner the pointer they were given has.
rt::Value windowValue(const WindowPtr& w) {
  rt::Object* object = w ? w->windowObject() : nullptr;
  return object ? rt::Value(rt::ObjectPtr(w, object)) : rt::Value();
}

WindowPtr windowOf(const rt::Value& v) {
  if (!v.isObject()) return nullptr;
  const rt::ObjectPtr& object = v.asObject();
  auto* window = static_cast<ServerWindow*>(object->facet(ServerWindow::kFacet));
  return window ? WindowPtr(object, window) : nullptr;
}

}  // namespace orb
