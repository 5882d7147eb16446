#include "orbel/app/server_window.hpp"

namespace orb {

rt::Value windowValue(const WindowPtr& w) { return rt::Value(std::dynamic_pointer_cast<rt::Object>(w)); }

WindowPtr windowOf(const rt::Value& v) {
  return v.isObject() ? std::dynamic_pointer_cast<ServerWindow>(v.asObject()) : nullptr;
}

}  // namespace orb
