#include "app/value_convert.hpp"

#include <algorithm>

#include "orbel/platform/rt/error.hpp"

namespace orb::app {

namespace {

template <class T, class F>
rt::Value arrayOf(std::span<const T> items, F toValue) {
  const rt::Array a = rt::array(0);
  for (const T& item : items) a->push_back(toValue(item));
  return a;
}

template <class T, class F>
bool arrayFrom(const rt::Value& v, std::vector<T>& out, F fromValue) {
  if (!v.isArray()) return false;
  std::vector<T> items;
  for (const rt::Value& e : *v.asArray()) {
    T item{};
    if (!fromValue(e, item)) return false;
    items.push_back(std::move(item));
  }
  out = std::move(items);
  return true;
}

bool stringFrom(const rt::Value& v, std::string& s) {
  if (!v.isString()) return false;
  s = v.asString();
  return true;
}

bool numberFrom(const rt::Value& v, int& n) {
  if (!v.isNumber()) return false;
  n = static_cast<int>(v.asNumber());
  return true;
}

const rt::Value& argument(std::span<const rt::Value> args, size_t i) { return rt::argAt(args, i); }

template <class T>
std::optional<T> typedArg(std::span<const rt::Value> args, size_t i, const char* operation,
                          bool (*kind)(const rt::Value&), T (*read)(const rt::Value&)) {
  const rt::Value& v = argument(args, i);
  if (v.isNil()) return std::nullopt;
  if (kind(v)) return read(v);
  rt::argumentError(operation, {v});
  return std::nullopt;
}

}  // namespace

rt::Value stringsValue(std::span<const std::string> strings) {
  return arrayOf(strings, [](const std::string& s) { return rt::Value(s); });
}

rt::Value numbersValue(std::span<const int> numbers) {
  return arrayOf(numbers, [](int n) { return rt::Value(n); });
}

rt::Value keysValue(const KeyTable& table) {
  return arrayOf(std::span<const std::vector<int>>(table),
                 [](const std::vector<int>& keys) { return keys.empty() ? rt::Value() : numbersValue(keys); });
}

rt::Value windowsValue(std::span<const WindowPtr> windows) { return arrayOf(windows, windowValue); }

bool stringsFrom(const rt::Value& v, std::vector<std::string>& out, std::optional<size_t> size) {
  std::vector<std::string> strings;
  if (!arrayFrom(v, strings, stringFrom) || (size && strings.size() != *size)) return false;
  out = std::move(strings);
  return true;
}

bool numbersFrom(const rt::Value& v, std::vector<int>& out) { return arrayFrom(v, out, numberFrom); }

bool keysFrom(const rt::Value& v, KeyTable& out) {
  return arrayFrom(v, out, [](const rt::Value& e, std::vector<int>& keys) {
    if (e.isNil()) return true;
    return numbersFrom(e, keys);
  });
}

bool windowsFrom(const rt::Value& v, std::vector<WindowPtr>& out) {
  return arrayFrom(v, out, [](const rt::Value& e, WindowPtr& w) {
    w = windowOf(e);
    return w != nullptr;
  });
}

std::optional<int> intArg(std::span<const rt::Value> args, size_t i, const char* operation) {
  return typedArg<int>(
      args, i, operation, [](const rt::Value& v) { return v.isNumber(); },
      [](const rt::Value& v) { return static_cast<int>(v.asNumber()); });
}

std::optional<bool> boolArg(std::span<const rt::Value> args, size_t i, const char* operation) {
  return typedArg<bool>(
      args, i, operation, [](const rt::Value& v) { return v.isLogical(); },
      [](const rt::Value& v) { return v.asLogical(); });
}

std::optional<std::string> stringArg(std::span<const rt::Value> args, size_t i, const char* operation) {
  return typedArg<std::string>(
      args, i, operation, [](const rt::Value& v) { return v.isString(); },
      [](const rt::Value& v) { return v.asString(); });
}

WindowPtr windowArg(std::span<const rt::Value> args, size_t i, const char* operation) {
  const rt::Value& v = argument(args, i);
  WindowPtr w = windowOf(v);
  if (!w && !v.isNil()) rt::argumentError(operation, {v});
  return w;
}

}  // namespace orb::app
