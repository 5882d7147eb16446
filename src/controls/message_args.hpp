// The arguments of the controls' messages sent by name: NIL is an argument
// not given; a value of another kind raises an argument error naming the
// operation and counts as not given.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "orbel/platform/get/get.hpp"
#include "orbel/platform/rt/value.hpp"
#include "orbel/views/view.hpp"

namespace orb {
class ParentWindow;
}

namespace orb::controls {

using Args = std::span<const rt::Value>;

std::optional<int> intAt(Args args, size_t i, const char* operation);
std::optional<double> numberAt(Args args, size_t i, const char* operation);
bool flagAt(Args args, size_t i, const char* operation, bool fallback = false);
std::string stringAt(Args args, size_t i, const char* operation);
std::vector<std::string> stringsAt(Args args, size_t i, const char* operation);
get::GetPtr getAt(Args args, size_t i, const char* operation);
ParentPtr windowAt(Args args, size_t i, const char* operation);
// An event record; null (and an argument error) for anything else.
rt::Array eventAt(Args args, size_t i, const char* operation);

// An array of objects of a native class, and back: false (and nothing
// stored) unless every element is such an object.
template <class T>
rt::Value objectsValue(const std::vector<std::shared_ptr<T>>& objects) {
  const rt::Array a = rt::array(0);
  for (const auto& o : objects) a->push_back(rt::Value(o));
  return a;
}
template <class T>
bool objectsFrom(const rt::Value& v, std::vector<std::shared_ptr<T>>& out) {
  if (!v.isArray()) return false;
  std::vector<std::shared_ptr<T>> found;
  for (const rt::Value& e : *v.asArray()) {
    auto o = e.isObject() ? std::dynamic_pointer_cast<T>(e.asObject()) : nullptr;
    if (!o) return false;
    found.push_back(std::move(o));
  }
  out = std::move(found);
  return true;
}

}  // namespace orb::controls
