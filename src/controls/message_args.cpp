#include "controls/message_args.hpp"

#include "app/value_convert.hpp"
#include "orbel/app/event.hpp"
#include "orbel/platform/rt/error.hpp"
#include "orbel/views/parent_window.hpp"

namespace orb::controls {

std::optional<int> intAt(Args args, size_t i, const char* operation) { return app::intArg(args, i, operation); }

std::optional<double> numberAt(Args args, size_t i, const char* operation) {
  const rt::Value& v = rt::argAt(args, i);
  if (v.isNumber()) return v.asNumber();
  if (!v.isNil()) rt::argumentError(operation, {v});
  return std::nullopt;
}

bool flagAt(Args args, size_t i, const char* operation, bool fallback) {
  return app::boolArg(args, i, operation).value_or(fallback);
}

std::string stringAt(Args args, size_t i, const char* operation) {
  return app::stringArg(args, i, operation).value_or("");
}

std::vector<std::string> stringsAt(Args args, size_t i, const char* operation) {
  const rt::Value& v = rt::argAt(args, i);
  std::vector<std::string> out;
  if (!v.isNil() && !app::stringsFrom(v, out)) rt::argumentError(operation, {v});
  return out;
}

get::GetPtr getAt(Args args, size_t i, const char* operation) {
  const rt::Value& v = rt::argAt(args, i);
  if (v.isNil()) return nullptr;
  if (v.isObject())
    if (auto g = std::dynamic_pointer_cast<get::Get>(v.asObject())) return g;
  rt::argumentError(operation, {v});
  return nullptr;
}

ParentPtr windowAt(Args args, size_t i, const char* operation) {
  const rt::Value& v = rt::argAt(args, i);
  if (v.isNil()) return nullptr;
  if (auto w = parentOfValue(v)) return w;
  rt::argumentError(operation, {v});
  return nullptr;
}

rt::Array eventAt(Args args, size_t i, const char* operation) {
  const rt::Value& v = rt::argAt(args, i);
  if (isEventRecord(v)) return v.asArray();
  rt::argumentError(operation, {v});
  return nullptr;
}

}  // namespace orb::controls
