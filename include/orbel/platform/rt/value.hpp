// The run time's dynamic value: NIL, number, string (bytes in code page 850),
// logical, date, block, array or object. Arrays, objects and blocks are
// shared by reference, as in the run time; deepCopy copies arrays.
#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <iosfwd>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "orbel/platform/rt/date.hpp"

namespace orb::rt {

class Value;

// Names an interface that a layer above defines for its objects: the
// address of a constant of that layer's own is the name.
struct FacetTag {};

// Base of everything a value can hold as an object. The class registry
// builds on it.
class Object {
 public:
  Object() = default;
  Object(const Object&) = default;
  Object& operator=(const Object&) = default;
  virtual ~Object() = default;
  virtual std::string className() const { return "OBJECT"; }

  // This object as the interface that tag names, or null when it is not
  // one: how the layers above find their interfaces in an object they are
  // given, on paths (every key, every message) where a cross-cast through
  // the type information would cost more than the rest of the step.
  void* facet(const FacetTag& tag) { return facetOf(tag); }
  const void* facet(const FacetTag& tag) const { return const_cast<Object*>(this)->facetOf(tag); }

 protected:
  // Overridden by each class that implements a tagged interface: answers
  // its own tags, and hands the others to its base.
  virtual void* facetOf(const FacetTag&) { return nullptr; }
};

using ObjectPtr = std::shared_ptr<Object>;
using Array = std::shared_ptr<std::vector<Value>>;
using BlockFunction = std::function<Value(std::span<const Value>)>;
using Block = std::shared_ptr<const BlockFunction>;

enum class Kind { kNil, kNumber, kString, kLogical, kDate, kBlock, kArray, kObject };

class Value {
 public:
  Value() = default;
  Value(double n) : v_(n) {}
  template <std::integral T>
  requires(!std::same_as<T, bool> && !std::same_as<T, char>) Value(T n) : v_(static_cast<double>(n)) {}
  Value(char) = delete;  // a character is a one-byte string: Value(std::string(1, c)) or chr()
  Value(bool b) : v_(b) {}
  Value(const char* s) : v_(std::string(s)) {}
  Value(std::string s) : v_(std::move(s)) {}
  Value(std::string_view s) : v_(std::string(s)) {}
  Value(Date d) : v_(d) {}
  // A null block, array or object gives NIL, so a value of those kinds is never null.
  Value(Block b);
  Value(Array a);
  Value(ObjectPtr o);
  template <std::derived_from<Object> T>
  Value(std::shared_ptr<T> o) : Value(ObjectPtr(std::move(o))) {}

  Kind kind() const { return static_cast<Kind>(v_.index()); }
  bool isNil() const { return kind() == Kind::kNil; }
  bool isNumber() const { return kind() == Kind::kNumber; }
  bool isString() const { return kind() == Kind::kString; }
  bool isLogical() const { return kind() == Kind::kLogical; }
  bool isDate() const { return kind() == Kind::kDate; }
  bool isBlock() const { return kind() == Kind::kBlock; }
  bool isArray() const { return kind() == Kind::kArray; }
  bool isObject() const { return kind() == Kind::kObject; }

  // On the wrong kind these raise a data type error; if the error block
  // returns, they throw Failure (there is nothing to go on with).
  double asNumber() const;
  const std::string& asString() const;
  bool asLogical() const;
  Date asDate() const;
  const Block& asBlock() const;
  const Array& asArray() const;
  const ObjectPtr& asObject() const;
  // The object as a T; anything else raises a data type error as above.
  template <std::derived_from<Object> T>
  std::shared_ptr<T> asObjectOf() const {
    if (auto p = std::dynamic_pointer_cast<T>(isObject() ? std::get<ObjectPtr>(v_) : nullptr)) return p;
    wrongKind("object");
  }

  // Evaluates the block with the arguments (see eval).
  template <class... A>
  Value call(A&&... args) const;

 private:
  [[noreturn]] void wrongKind(const char* wanted) const;

  std::variant<std::monostate, double, std::string, bool, Date, Block, Array, ObjectPtr> v_;
};

// A logical true; any other value counts as false.
inline bool isTrue(const Value& v) { return v.isLogical() && v.asLogical(); }

// A shared NIL, for references to missing values.
const Value& nil();

// The run time's one-letter type: "U", "N", "C", "L", "D", "B", "A", "O".
std::string valtype(const Value& v);
// Bytes of a string, elements of an array; other kinds raise an argument error.
int64_t len(const Value& v);

// Copies arrays recursively; each array is copied once, so shared and
// self-referencing structure comes out the same shape. Objects stay shared.
Value deepCopy(const Value& v);

// ---- Blocks -----------------------------------------------------------------

template <class F>
Block makeBlock(F&& f) {
  return std::make_shared<const BlockFunction>(std::forward<F>(f));
}
// A block that runs f and answers NIL: an action for a button or a menu item.
Value actionBlock(std::function<void()> f);
// A block's i-th argument (0-based), NIL when the caller passed fewer.
const Value& argAt(std::span<const Value> args, size_t i);

// Evaluating anything but a block raises a no-method error; the error
// block's answer is then the result.
Value evalArgs(const Value& block, std::span<const Value> args);
Value eval(const Value& block, std::initializer_list<Value> args = {});

template <class... A>
Value Value::call(A&&... args) const {
  const std::array<Value, sizeof...(A)> list{Value(std::forward<A>(args))...};
  return evalArgs(*this, list);
}

// ---- Arrays (positions are 1-based) -----------------------------------------

Array array(int64_t n);  // n NILs
Array makeArray(std::initializer_list<Value> items);
Value aadd(const Array& a, Value v);             // returns the added element
const Array& asize(const Array& a, int64_t n);   // grows with NILs or shrinks
const Array& adel(const Array& a, int64_t pos);  // shifts left, last becomes NIL
const Array& ains(const Array& a, int64_t pos);  // shifts right, pos becomes NIL, last drops off
// afill and ascan work from `start` over `count` elements (all to the end when count < 0).
const Array& afill(const Array& a, const Value& v, int64_t start = 1, int64_t count = -1);
// The position of the first element equal (=) to `what`, or for which the
// block `what` answers true (called with the element and its position); 0 if none.
// Elements of another kind than `what` never match.
int64_t ascan(const Array& a, const Value& what, int64_t start = 1, int64_t count = -1);
Array aclone(const Array& a);  // deep copy
// Element access; a position outside 1..len raises a bound error. For aget
// the error block's answer is the result; aset stores nothing then.
Value aget(const Array& a, int64_t pos);
void aset(const Array& a, int64_t pos, Value v);

// ---- Comparison -------------------------------------------------------------

// The exact setting: with it on, = on strings ignores trailing blanks
// instead of accepting a prefix.
bool setExact(bool on);  // returns the previous setting
bool exact();

// The = operator: for strings see setExact; NIL equals only NIL; otherwise
// the same kind and value. Different kinds raise an argument error; the error
// block may answer the logical result.
bool equals(const Value& a, const Value& b);
// The == operator: strings byte-exact, arrays, blocks and objects by identity.
bool exactlyEquals(const Value& a, const Value& b);
// Order of numbers, strings (bytes over the right string's length, the exact
// setting applies), dates and logicals (false < true): -1, 0 or 1. Other or
// mixed kinds raise an argument error.
int compare(const Value& a, const Value& b);
bool less(const Value& a, const Value& b);
bool lessEqual(const Value& a, const Value& b);
bool greater(const Value& a, const Value& b);
bool greaterEqual(const Value& a, const Value& b);

// ---- Arithmetic -------------------------------------------------------------

// a / b. A zero divisor raises a zero-divisor error (can substitute) and the
// error block's answer is the result; non-numbers raise an argument error.
Value divide(const Value& a, const Value& b);

// For test messages and logs: a readable form of a value (strings in UTF-8).
std::string debugString(const Value& v);
std::ostream& operator<<(std::ostream& os, const Value& v);

}  // namespace orb::rt
