#include "orbel/platform/rt/value.hpp"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <ostream>
#include <unordered_map>

#include "orbel/platform/rt/codepage.hpp"
#include "orbel/platform/rt/error.hpp"

namespace orb::rt {

namespace {

bool gExact = false;

const char* kindName(Kind k) {
  switch (k) {
    case Kind::kNil: return "NIL";
    case Kind::kNumber: return "number";
    case Kind::kString: return "string";
    case Kind::kLogical: return "logical";
    case Kind::kDate: return "date";
    case Kind::kBlock: return "block";
    case Kind::kArray: return "array";
    case Kind::kObject: return "object";
  }
  return "?";
}

// An argument error of an operator on its two operands; the answer must be a logical.
bool operandError(int subCode, const char* op, const Value& a, const Value& b) {
  return raiseForSubstitute(baseError(gen::kArg, subCode, op, {a, b}), Kind::kLogical).asLogical();
}

// Byte order over the right string's length (exact off: a prefix of the
// left is equal), or with the shorter one padded with blanks (exact on).
int compareStrings(std::string_view a, std::string_view b) {
  const size_t common = std::min(a.size(), b.size());
  if (const int c = std::memcmp(a.data(), b.data(), common); c != 0) return c < 0 ? -1 : 1;
  if (!gExact) return a.size() >= b.size() ? 0 : -1;
  for (size_t i = common; i < std::max(a.size(), b.size()); ++i) {
    const auto ca = static_cast<unsigned char>(i < a.size() ? a[i] : ' ');
    const auto cb = static_cast<unsigned char>(i < b.size() ? b[i] : ' ');
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  return 0;
}

template <class T>
int order(const T& a, const T& b) {
  return a < b ? -1 : b < a ? 1 : 0;
}

bool sameReference(const Value& a, const Value& b) {
  switch (a.kind()) {
    case Kind::kBlock: return a.asBlock() == b.asBlock();
    case Kind::kArray: return a.asArray() == b.asArray();
    case Kind::kObject: return a.asObject() == b.asObject();
    default: return false;
  }
}

// Equality shared by = and ==, for values of the same kind.
bool sameKindEquals(const Value& a, const Value& b, bool exactStrings) {
  switch (a.kind()) {
    case Kind::kNil: return true;
    case Kind::kNumber: return a.asNumber() == b.asNumber();
    case Kind::kString:
      return exactStrings ? a.asString() == b.asString() : compareStrings(a.asString(), b.asString()) == 0;
    case Kind::kLogical: return a.asLogical() == b.asLogical();
    case Kind::kDate: return a.asDate() == b.asDate();
    default: return sameReference(a, b);
  }
}

// = without the argument error: other kinds never match.
bool sameKindAndEqual(const Value& a, const Value& b) { return a.kind() == b.kind() && sameKindEquals(a, b, false); }

// Positions 1-based; the range [start, start + count) clipped to the array.
std::pair<size_t, size_t> clippedRange(const Array& a, int64_t start, int64_t count) {
  const auto size = static_cast<int64_t>(a->size());
  const int64_t from = std::max<int64_t>(start, 1) - 1;
  const int64_t to = count < 0 ? size : std::min(size, from + count);
  return from >= to ? std::pair<size_t, size_t>{0, 0} : std::pair{static_cast<size_t>(from), static_cast<size_t>(to)};
}

bool inBounds(const Array& a, int64_t pos) { return pos >= 1 && pos <= static_cast<int64_t>(a->size()); }

Value copyValue(const Value& v, std::unordered_map<const std::vector<Value>*, Array>& copies) {
  if (!v.isArray()) return v;
  const Array& source = v.asArray();
  if (auto it = copies.find(source.get()); it != copies.end()) return it->second;
  Array copy = std::make_shared<std::vector<Value>>();
  copies.emplace(source.get(), copy);
  copy->reserve(source->size());
  for (const Value& element : *source) copy->push_back(copyValue(element, copies));
  return copy;
}

}  // namespace

Value::Value(Block b) {
  if (b) v_ = std::move(b);
}
Value::Value(Array a) {
  if (a) v_ = std::move(a);
}
Value::Value(ObjectPtr o) {
  if (o) v_ = std::move(o);
}

void Value::wrongKind(const char* wanted) const {
  raiseUnrecoverable(baseError(gen::kDataType, base::kDataType,
                               std::string("expected ") + wanted + ", got " + kindName(kind()), {*this}));
}

double Value::asNumber() const {
  if (!isNumber()) wrongKind("number");
  return std::get<double>(v_);
}
const std::string& Value::asString() const {
  if (!isString()) wrongKind("string");
  return std::get<std::string>(v_);
}
bool Value::asLogical() const {
  if (!isLogical()) wrongKind("logical");
  return std::get<bool>(v_);
}
Date Value::asDate() const {
  if (!isDate()) wrongKind("date");
  return std::get<Date>(v_);
}
const Block& Value::asBlock() const {
  if (!isBlock()) wrongKind("block");
  return std::get<Block>(v_);
}
const Array& Value::asArray() const {
  if (!isArray()) wrongKind("array");
  return std::get<Array>(v_);
}
const ObjectPtr& Value::asObject() const {
  if (!isObject()) wrongKind("object");
  return std::get<ObjectPtr>(v_);
}

const Value& nil() {
  static const Value n;
  return n;
}

std::string valtype(const Value& v) {
  static constexpr const char* kTypes[] = {"U", "N", "C", "L", "D", "B", "A", "O"};
  return kTypes[static_cast<size_t>(v.kind())];
}

int64_t len(const Value& v) {
  if (v.isString()) return static_cast<int64_t>(v.asString().size());
  if (v.isArray()) return static_cast<int64_t>(v.asArray()->size());
  return static_cast<int64_t>(
      raiseForSubstitute(baseError(gen::kArg, base::kArgument, "LEN", {v}), Kind::kNumber).asNumber());
}

Value deepCopy(const Value& v) {
  std::unordered_map<const std::vector<Value>*, Array> copies;
  return copyValue(v, copies);
}

// ---- Blocks -----------------------------------------------------------------

const Value& argAt(std::span<const Value> args, size_t i) { return i < args.size() ? args[i] : nil(); }

Value evalArgs(const Value& block, std::span<const Value> args) {
  if (!block.isBlock()) {
    auto e = baseError(gen::kNoMethod, base::kNoMethod, "EVAL", {block});
    e->canSubstitute = true;
    return raise(e);
  }
  return (*block.asBlock())(args);
}

Value eval(const Value& block, std::initializer_list<Value> args) {
  return evalArgs(block, std::span<const Value>(args.begin(), args.size()));
}

// ---- Arrays -----------------------------------------------------------------

Array array(int64_t n) { return std::make_shared<std::vector<Value>>(static_cast<size_t>(std::max<int64_t>(n, 0))); }

Array makeArray(std::initializer_list<Value> items) { return std::make_shared<std::vector<Value>>(items); }

Value aadd(const Array& a, Value v) { return a->emplace_back(std::move(v)); }

const Array& asize(const Array& a, int64_t n) {
  a->resize(static_cast<size_t>(std::max<int64_t>(n, 0)));
  return a;
}

const Array& adel(const Array& a, int64_t pos) {
  if (!inBounds(a, pos)) return a;
  const auto at = a->begin() + (pos - 1);
  std::move(at + 1, a->end(), at);
  a->back() = Value();
  return a;
}

const Array& ains(const Array& a, int64_t pos) {
  if (!inBounds(a, pos)) return a;
  const auto at = a->begin() + (pos - 1);
  std::move_backward(at, a->end() - 1, a->end());
  *at = Value();
  return a;
}

const Array& afill(const Array& a, const Value& v, int64_t start, int64_t count) {
  const auto [from, to] = clippedRange(a, start, count);
  std::fill(a->begin() + static_cast<std::ptrdiff_t>(from), a->begin() + static_cast<std::ptrdiff_t>(to), v);
  return a;
}

int64_t ascan(const Array& a, const Value& what, int64_t start, int64_t count) {
  const auto [from, to] = clippedRange(a, start, count);
  for (size_t i = from; i < to && i < a->size(); ++i) {  // a block may shrink the array
    const Value& element = (*a)[i];
    const auto pos = static_cast<int64_t>(i + 1);
    if (what.isBlock() ? isTrue(what.call(element, pos)) : sameKindAndEqual(element, what)) return pos;
  }
  return 0;
}

Array aclone(const Array& a) { return a ? deepCopy(Value(a)).asArray() : nullptr; }

Value aget(const Array& a, int64_t pos) {
  if (inBounds(a, pos)) return (*a)[static_cast<size_t>(pos - 1)];
  auto e = baseError(gen::kBound, base::kArrayAccess, "array access", {Value(a), Value(pos)});
  e->canSubstitute = true;
  return raise(e);
}

void aset(const Array& a, int64_t pos, Value v) {
  if (inBounds(a, pos)) {
    (*a)[static_cast<size_t>(pos - 1)] = std::move(v);
    return;
  }
  raiseUnrecoverable(baseError(gen::kBound, base::kArrayAssign, "array assign", {Value(a), Value(pos), v}));
}

// ---- Comparison -------------------------------------------------------------

bool setExact(bool on) { return std::exchange(gExact, on); }
bool exact() { return gExact; }

bool equals(const Value& a, const Value& b) {
  if (a.isNil() || b.isNil()) return a.isNil() && b.isNil();
  if (a.kind() != b.kind()) return operandError(base::kEqual, "=", a, b);
  return sameKindEquals(a, b, false);
}

bool exactlyEquals(const Value& a, const Value& b) {
  if (a.isNil() || b.isNil()) return a.isNil() && b.isNil();
  if (a.kind() != b.kind()) return operandError(base::kExactEqual, "==", a, b);
  return sameKindEquals(a, b, true);
}

namespace {

// -1, 0 or 1 for values the run time orders; nothing for others.
std::optional<int> orderOf(const Value& a, const Value& b) {
  if (a.kind() != b.kind()) return std::nullopt;
  switch (a.kind()) {
    case Kind::kNumber: return order(a.asNumber(), b.asNumber());
    case Kind::kString: return compareStrings(a.asString(), b.asString());
    case Kind::kDate: return order(a.asDate(), b.asDate());
    case Kind::kLogical: return order(a.asLogical(), b.asLogical());
    default: return std::nullopt;
  }
}

// An operator's result: from the order, or the error block's logical answer.
template <class Test>
bool ordered(const Value& a, const Value& b, const char* op, Test test) {
  const auto o = orderOf(a, b);
  return o ? test(*o) : operandError(base::kCompare, op, a, b);
}

}  // namespace

int compare(const Value& a, const Value& b) {
  if (const auto o = orderOf(a, b)) return *o;
  raiseUnrecoverable(baseError(gen::kArg, base::kCompare, "compare", {a, b}));
}

bool less(const Value& a, const Value& b) {
  return ordered(a, b, "<", [](int o) { return o < 0; });
}
bool lessEqual(const Value& a, const Value& b) {
  return ordered(a, b, "<=", [](int o) { return o <= 0; });
}
bool greater(const Value& a, const Value& b) {
  return ordered(a, b, ">", [](int o) { return o > 0; });
}
bool greaterEqual(const Value& a, const Value& b) {
  return ordered(a, b, ">=", [](int o) { return o >= 0; });
}

// ---- Arithmetic -------------------------------------------------------------

Value divide(const Value& a, const Value& b) {
  if (!a.isNumber() || !b.isNumber()) {
    auto e = baseError(gen::kArg, base::kDivide, "/", {a, b});
    e->canSubstitute = true;
    return raise(e);
  }
  if (b.asNumber() == 0) {
    auto e = baseError(gen::kZeroDiv, base::kZeroDivisor, "/", {a, b});
    e->canSubstitute = true;
    return raise(e);
  }
  return a.asNumber() / b.asNumber();
}

// ---- Debug output -----------------------------------------------------------

std::string debugString(const Value& v) {
  switch (v.kind()) {
    case Kind::kNil: return "NIL";
    case Kind::kNumber: {
      char buf[32];
      std::snprintf(buf, sizeof buf, "%.15g", v.asNumber());
      return buf;
    }
    case Kind::kString: return '"' + toUtf8(v.asString()) + '"';
    case Kind::kLogical: return v.asLogical() ? ".T." : ".F.";
    case Kind::kDate: return "date " + dtos(v.asDate());
    case Kind::kBlock: return "{||...}";
    case Kind::kArray: return "{array of " + std::to_string(v.asArray()->size()) + "}";
    case Kind::kObject: return "object " + v.asObject()->className();
  }
  return "?";
}

std::ostream& operator<<(std::ostream& os, const Value& v) { return os << debugString(v); }

Value actionBlock(std::function<void()> f) {
  return Value(makeBlock([f = std::move(f)](std::span<const Value>) {
    f();
    return Value();
  }));
}

}  // namespace orb::rt
