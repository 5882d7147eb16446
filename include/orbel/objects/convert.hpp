// How a native member is read and assigned as a run-time value. Each member
// type has a value type, tested before the assignment; fromValue answers
// false for a value of the right type that the member still cannot hold (a
// number out of its range, an object of another class).
#pragma once

#include <cmath>
#include <concepts>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>

#include "orbel/objects/member_types.hpp"
#include "orbel/platform/rt/value.hpp"

namespace orb::objects {

template <class M>
struct Converter;  // not defined: the member type cannot be declared as a variable

template <>
struct Converter<rt::Value> {
  static constexpr VarType kType = VarType::kAny;
  static rt::Value toValue(const rt::Value& m) { return m; }
  static bool fromValue(const rt::Value& v, rt::Value& m) {
    m = v;
    return true;
  }
};

template <>
struct Converter<bool> {
  static constexpr VarType kType = VarType::kLogical;
  static rt::Value toValue(bool m) { return m; }
  static bool fromValue(const rt::Value& v, bool& m) {
    if (!v.isLogical()) return false;
    m = v.asLogical();
    return true;
  }
};

// Whole-number members take the number cut towards zero, if it fits.
template <std::integral M>
requires(!std::same_as<M, bool> && !std::same_as<M, char>) struct Converter<M> {
  static constexpr VarType kType = VarType::kNumeric;
  static rt::Value toValue(M m) { return rt::Value(m); }
  static bool fromValue(const rt::Value& v, M& m) {
    if (!v.isNumber()) return false;
    const double n = std::trunc(v.asNumber());
    // Both bounds are powers of two (or 0), so exact as doubles.
    const double lowest = static_cast<double>(std::numeric_limits<M>::min());
    const double beyond = 2.0 * static_cast<double>(std::numeric_limits<M>::max() / 2 + 1);
    if (!(n >= lowest && n < beyond)) return false;  // NaN fails too
    m = static_cast<M>(n);
    return true;
  }
};

// Enumerations travel as their numbers.
template <class E>
requires std::is_enum_v<E>
struct Converter<E> {
  using Number = Converter<std::underlying_type_t<E>>;
  static constexpr VarType kType = VarType::kNumeric;
  static rt::Value toValue(E m) { return Number::toValue(static_cast<std::underlying_type_t<E>>(m)); }
  static bool fromValue(const rt::Value& v, E& m) {
    std::underlying_type_t<E> n{};
    if (!Number::fromValue(v, n)) return false;
    m = static_cast<E>(n);
    return true;
  }
};

template <>
struct Converter<double> {
  static constexpr VarType kType = VarType::kNumeric;
  static rt::Value toValue(double m) { return m; }
  static bool fromValue(const rt::Value& v, double& m) {
    if (!v.isNumber()) return false;
    m = v.asNumber();
    return true;
  }
};

template <>
struct Converter<std::string> {
  static constexpr VarType kType = VarType::kCharacter;
  static rt::Value toValue(const std::string& m) { return m; }
  static bool fromValue(const rt::Value& v, std::string& m) {
    if (!v.isString()) return false;
    m = v.asString();
    return true;
  }
};

template <>
struct Converter<rt::Date> {
  static constexpr VarType kType = VarType::kDate;
  static rt::Value toValue(rt::Date m) { return m; }
  static bool fromValue(const rt::Value& v, rt::Date& m) {
    if (!v.isDate()) return false;
    m = v.asDate();
    return true;
  }
};

// Blocks, arrays and objects: NIL is the null pointer.
template <>
struct Converter<rt::Block> {
  static constexpr VarType kType = VarType::kBlock;
  static rt::Value toValue(const rt::Block& m) { return m; }
  static bool fromValue(const rt::Value& v, rt::Block& m) {
    if (!v.isBlock() && !v.isNil()) return false;
    m = v.isNil() ? nullptr : v.asBlock();
    return true;
  }
};

template <>
struct Converter<rt::Array> {
  static constexpr VarType kType = VarType::kArray;
  static rt::Value toValue(const rt::Array& m) { return m; }
  static bool fromValue(const rt::Value& v, rt::Array& m) {
    if (!v.isArray() && !v.isNil()) return false;
    m = v.isNil() ? nullptr : v.asArray();
    return true;
  }
};

template <std::derived_from<rt::Object> U>
struct Converter<std::shared_ptr<U>> {
  static constexpr VarType kType = VarType::kObject;
  static rt::Value toValue(const std::shared_ptr<U>& m) { return rt::Value(m); }
  static bool fromValue(const rt::Value& v, std::shared_ptr<U>& m) {
    if (v.isNil()) {
      m = nullptr;
      return true;
    }
    if (!v.isObject()) return false;
    auto p = std::dynamic_pointer_cast<U>(v.asObject());
    if (!p) return false;
    m = std::move(p);
    return true;
  }
};

// A back-reference that does not own (a control's window): reads NIL once
// the object is gone.
template <std::derived_from<rt::Object> U>
struct Converter<std::weak_ptr<U>> {
  static constexpr VarType kType = VarType::kObject;
  static rt::Value toValue(const std::weak_ptr<U>& m) { return rt::Value(m.lock()); }
  static bool fromValue(const rt::Value& v, std::weak_ptr<U>& m) {
    std::shared_ptr<U> p;
    if (!Converter<std::shared_ptr<U>>::fromValue(v, p)) return false;
    m = p;
    return true;
  }
};

}  // namespace orb::objects
