#include "orbel/platform/rt/value.hpp"

#include <gtest/gtest.h>

#include "orbel/platform/rt/error.hpp"
#include "support/error_recorder.hpp"

namespace orb::rt {
namespace {

using testing::ErrorRecorder;

class ExactSetting {
 public:
  explicit ExactSetting(bool on) : previous_(setExact(on)) {}
  ~ExactSetting() { setExact(previous_); }
  ExactSetting(const ExactSetting&) = delete;
  ExactSetting& operator=(const ExactSetting&) = delete;

 private:
  bool previous_;
};

class Thing : public Object {
 public:
  std::string className() const override { return "THING"; }
};

TEST(Value, KindsAndTypeLetters) {
  const struct {
    Value v;
    Kind kind;
    const char* type;
  } cases[] = {
      {Value(), Kind::kNil, "U"},
      {Value(1.5), Kind::kNumber, "N"},
      {Value(42), Kind::kNumber, "N"},
      {Value("abc"), Kind::kString, "C"},
      {Value(false), Kind::kLogical, "L"},
      {Value(makeDate(2026, 1, 15)), Kind::kDate, "D"},
      {Value(makeBlock([](std::span<const Value>) { return Value(); })), Kind::kBlock, "B"},
      {Value(array(2)), Kind::kArray, "A"},
      {Value(std::make_shared<Thing>()), Kind::kObject, "O"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(c.v.kind(), c.kind);
    EXPECT_EQ(valtype(c.v), c.type);
    const bool queries[] = {c.v.isNil(),  c.v.isNumber(), c.v.isString(), c.v.isLogical(),
                            c.v.isDate(), c.v.isBlock(),  c.v.isArray(),  c.v.isObject()};
    for (size_t k = 0; k < std::size(queries); ++k) EXPECT_EQ(queries[k], k == static_cast<size_t>(c.kind)) << k;
  }
}

TEST(Value, NullReferencesAreNil) {
  EXPECT_TRUE(Value(Array()).isNil());
  EXPECT_TRUE(Value(Block()).isNil());
  EXPECT_TRUE(Value(ObjectPtr()).isNil());
}

TEST(Value, WrongKindRaisesDataTypeErrorThenFails) {
  ErrorRecorder errors;
  EXPECT_THROW(Value(1).asString(), Failure);
  ASSERT_EQ(errors.errors.size(), 1u);
  EXPECT_EQ(errors.last().genCode, gen::kDataType);
  EXPECT_EQ(errors.last().subsystem, "BASE");
  EXPECT_EQ(errors.last().operation, "expected string, got number");
  ASSERT_EQ(errors.last().args->size(), 1u);
  EXPECT_EQ(errors.last().args->at(0).asNumber(), 1);

  EXPECT_THROW(Value("x").asNumber(), Failure);
  EXPECT_THROW(Value().asArray(), Failure);
  EXPECT_THROW(Value(std::make_shared<Thing>()).asObjectOf<Error>(), Failure);
  EXPECT_EQ(errors.errors.size(), 4u);
}

TEST(Value, LenOfStringsAndArraysOtherwiseArgumentError) {
  EXPECT_EQ(len(Value("abcd")), 4);
  EXPECT_EQ(len(Value("")), 0);
  EXPECT_EQ(len(Value(array(3))), 3);
  ErrorRecorder errors(Value(7));
  EXPECT_EQ(len(Value(1)), 7);
  EXPECT_EQ(errors.last().genCode, gen::kArg);
  EXPECT_EQ(errors.last().operation, "LEN");
}

// ---- Equality and order -----------------------------------------------------

TEST(Value, EqualsFollowsTheExactSetting) {
  const Date d = makeDate(2026, 1, 15);
  const struct {
    Value a, b;
    bool exactOff, exactOn;
  } cases[] = {
      {"abc", "ab", true, false},
      {"ab", "abc", false, false},
      {"abc", "", true, false},
      {"", "", true, true},
      {"", "abc", false, false},
      {"abc ", "abc", true, true},
      {"abc", "abc  ", false, true},
      {"abc", "abd", false, false},
      {"ABC", "abc", false, false},
      {1, 1, true, true},
      {1, 2, false, false},
      {Value(), Value(), true, true},
      {Value(), 1, false, false},
      {"", Value(), false, false},
      {true, true, true, true},
      {true, false, false, false},
      {d, d, true, true},
      {d, d + 1, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(debugString(c.a) + " = " + debugString(c.b));
    {
      ExactSetting off(false);
      EXPECT_EQ(equals(c.a, c.b), c.exactOff);
    }
    ExactSetting on(true);
    EXPECT_EQ(equals(c.a, c.b), c.exactOn);
  }
}

TEST(Value, ExactlyEqualsIsByteExactAndByIdentity) {
  const Array a = makeArray({1, 2});
  const auto thing = std::make_shared<Thing>();
  const struct {
    Value a, b;
    bool expected;
  } cases[] = {
      {"abc", "abc", true},
      {"abc", "ab", false},
      {"abc", "abc ", false},
      {"", "", true},
      {a, a, true},
      {a, aclone(a), false},
      {thing, thing, true},
      {thing, std::make_shared<Thing>(), false},
      {Value(), Value(), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(debugString(c.a) + " == " + debugString(c.b));
    EXPECT_EQ(exactlyEquals(c.a, c.b), c.expected);
  }
}

TEST(Value, EqualityOfMixedKindsAsksTheErrorBlock) {
  ErrorRecorder errors(true);
  EXPECT_TRUE(equals(1, "1"));
  EXPECT_EQ(errors.last().genCode, gen::kArg);
  EXPECT_EQ(errors.last().operation, "=");
  EXPECT_TRUE(errors.last().canSubstitute);
  EXPECT_TRUE(exactlyEquals(true, 1));
  EXPECT_EQ(errors.last().operation, "==");
  errors.answer(Value(0));  // not a logical: nothing to go on with
  EXPECT_THROW(equals(1, "1"), Failure);
}

TEST(Value, CompareOrdersLikeTheRunTime) {
  const struct {
    Value a, b;
    int exactOff, exactOn;
  } cases[] = {
      {1, 2, -1, -1},
      {2.5, 2.5, 0, 0},
      {-1, -2, 1, 1},
      {"abc", "abd", -1, -1},
      {"abc", "ab", 0, 1},  // over the right string's length
      {"ab", "abc", -1, -1},
      {"abc", "", 0, 1},
      {"abc", "abc   ", -1, 0},
      {"Z", "a", -1, -1},
      {"\x80", "z", 1, 1},  // bytes are unsigned
      {makeDate(2026, 1, 15), makeDate(2025, 12, 31), 1, 1},
      {Value(Date{}), makeDate(1, 1, 1), -1, -1},
      {false, true, -1, -1},
      {true, true, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(debugString(c.a) + " vs " + debugString(c.b));
    {
      ExactSetting off(false);
      EXPECT_EQ(compare(c.a, c.b), c.exactOff);
      EXPECT_EQ(less(c.a, c.b), c.exactOff < 0);
      EXPECT_EQ(greaterEqual(c.a, c.b), c.exactOff >= 0);
      EXPECT_EQ(equals(c.a, c.b), c.exactOff == 0);
    }
    ExactSetting on(true);
    EXPECT_EQ(compare(c.a, c.b), c.exactOn);
    EXPECT_EQ(greater(c.a, c.b), c.exactOn > 0);
    EXPECT_EQ(lessEqual(c.a, c.b), c.exactOn <= 0);
  }
}

TEST(Value, OrderOfMixedOrUnorderedKindsIsAnArgumentError) {
  ErrorRecorder errors(false);
  EXPECT_THROW(compare(1, "1"), Failure);
  EXPECT_EQ(errors.last().genCode, gen::kArg);
  EXPECT_FALSE(less(1, "1"));
  EXPECT_EQ(errors.last().operation, "<");
  errors.answer(true);
  EXPECT_TRUE(greater(Value(), Value()));
  EXPECT_TRUE(lessEqual(Value(array(1)), Value(array(1))));
  EXPECT_EQ(errors.last().operation, "<=");
  EXPECT_EQ(errors.errors.size(), 4u);
}

TEST(Value, ExactSettingReturnsThePreviousOne) {
  const bool original = setExact(true);
  EXPECT_TRUE(setExact(false));
  EXPECT_FALSE(setExact(original));
}

// ---- Deep copy --------------------------------------------------------------

TEST(DeepCopy, CopiesNestedArraysAndKeepsObjectsShared) {
  const auto thing = std::make_shared<Thing>();
  const Array inner = makeArray({1, "x"});
  const Array outer = makeArray({inner, thing, "s"});
  const Array copy = aclone(outer);
  ASSERT_EQ(copy->size(), 3u);
  const Array copiedInner = (*copy)[0].asArray();
  EXPECT_NE(copiedInner, inner);
  EXPECT_EQ(copiedInner->at(1).asString(), "x");
  EXPECT_EQ((*copy)[1].asObject(), thing);
  (*copiedInner)[0] = 99;
  EXPECT_EQ(inner->at(0).asNumber(), 1);
}

TEST(DeepCopy, KeepsSharedAndSelfReferencingStructure) {
  const Array shared = makeArray({1});
  const Array a = makeArray({shared, shared});
  aadd(a, a);  // a contains itself
  const Array copy = aclone(a);
  EXPECT_EQ((*copy)[0].asArray(), (*copy)[1].asArray());
  EXPECT_NE((*copy)[0].asArray(), shared);
  EXPECT_EQ((*copy)[2].asArray(), copy);
  // Break the cycles so the arrays can go.
  a->clear();
  copy->clear();
}

TEST(DeepCopy, NonArraysComeBackAsTheyAre) {
  EXPECT_EQ(deepCopy(Value("abc")).asString(), "abc");
  EXPECT_TRUE(deepCopy(Value()).isNil());
}

// ---- Array helpers ----------------------------------------------------------

std::vector<double> numbers(const Array& a) {
  std::vector<double> out;
  for (const Value& v : *a) out.push_back(v.isNil() ? -1 : v.asNumber());  // -1 stands for NIL
  return out;
}

TEST(Arrays, AddSizeDeleteInsertFill) {
  const Array a = array(0);
  EXPECT_EQ(aadd(a, 1).asNumber(), 1);
  aadd(a, 2);
  aadd(a, 3);
  EXPECT_EQ(numbers(a), (std::vector<double>{1, 2, 3}));
  EXPECT_EQ(numbers(adel(a, 1)), (std::vector<double>{2, 3, -1}));
  EXPECT_EQ(numbers(ains(a, 2)), (std::vector<double>{2, -1, 3}));
  EXPECT_EQ(numbers(adel(a, 4)), (std::vector<double>{2, -1, 3}));  // out of range: unchanged
  EXPECT_EQ(numbers(ains(a, 0)), (std::vector<double>{2, -1, 3}));
  EXPECT_EQ(numbers(asize(a, 5)), (std::vector<double>{2, -1, 3, -1, -1}));
  EXPECT_EQ(numbers(afill(a, 7, 2, 2)), (std::vector<double>{2, 7, 7, -1, -1}));
  EXPECT_EQ(numbers(afill(a, 0, 4)), (std::vector<double>{2, 7, 7, 0, 0}));
  EXPECT_EQ(numbers(asize(a, 2)), (std::vector<double>{2, 7}));
  EXPECT_EQ(array(3)->size(), 3u);
  EXPECT_TRUE(array(-1)->empty());
}

TEST(Arrays, ScanByValueSkipsOtherKinds) {
  ErrorRecorder errors;
  const Array a = makeArray({"abc", 1, Value(), "x", 1});
  const struct {
    Value what;
    int64_t start, count, expected;
  } cases[] = {
      {1, 1, -1, 2},   {1, 3, -1, 5},   {1, 3, 2, 0},        {"ab", 1, -1, 1},  // = semantics: a prefix matches
      {"x", 1, -1, 4}, {"y", 1, -1, 0}, {Value(), 1, -1, 3}, {1, 9, -1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(debugString(c.what) + " from " + std::to_string(c.start));
    EXPECT_EQ(ascan(a, c.what, c.start, c.count), c.expected);
  }
  EXPECT_TRUE(errors.errors.empty());
}

TEST(Arrays, ScanWithBlockGetsElementAndPosition) {
  const Array a = makeArray({5, 10, 15});
  std::vector<int64_t> positions;
  const Value block = makeBlock([&](std::span<const Value> args) {
    positions.push_back(static_cast<int64_t>(argAt(args, 1).asNumber()));
    return Value(argAt(args, 0).asNumber() > 7);
  });
  EXPECT_EQ(ascan(a, block), 2);
  EXPECT_EQ(positions, (std::vector<int64_t>{1, 2}));
}

TEST(Arrays, AccessOutsideTheBoundsIsABoundError) {
  const Array a = makeArray({"a", "b"});
  EXPECT_EQ(aget(a, 2).asString(), "b");
  ErrorRecorder errors(Value("substitute"));
  for (int64_t pos : {0, 3, -1}) {
    SCOPED_TRACE(pos);
    EXPECT_EQ(aget(a, pos).asString(), "substitute");
    EXPECT_EQ(errors.last().genCode, gen::kBound);
    EXPECT_EQ(errors.last().subCode, base::kArrayAccess);
    EXPECT_TRUE(errors.last().canSubstitute);
  }
  aset(a, 1, "z");
  EXPECT_EQ(aget(a, 1).asString(), "z");
  EXPECT_THROW(aset(a, 3, "c"), Failure);
  EXPECT_EQ(errors.last().subCode, base::kArrayAssign);
  EXPECT_EQ(a->size(), 2u);
}

// ---- Blocks and arithmetic --------------------------------------------------

TEST(Blocks, CalledWithArguments) {
  const Value sum = makeBlock([](std::span<const Value> args) {
    double total = 0;
    for (const Value& v : args) total += v.asNumber();
    return Value(total);
  });
  EXPECT_EQ(sum.call(1, 2, 3.5).asNumber(), 6.5);
  EXPECT_EQ(eval(sum, {10, 20}).asNumber(), 30);
  EXPECT_EQ(eval(sum).asNumber(), 0);

  const Value second = makeBlock([](std::span<const Value> args) { return argAt(args, 1); });
  EXPECT_EQ(second.call("a", "b").asString(), "b");
  EXPECT_TRUE(second.call("a").isNil());  // missing arguments are NIL
}

TEST(Blocks, EvaluatingANonBlockAsksTheErrorBlock) {
  ErrorRecorder errors(Value(5));
  EXPECT_EQ(eval(Value("not a block"), {1}).asNumber(), 5);
  EXPECT_EQ(errors.last().genCode, gen::kNoMethod);
  EXPECT_EQ(errors.last().operation, "EVAL");
  EXPECT_EQ(Value().call().asNumber(), 5);
}

TEST(Divide, DividesNumbers) {
  EXPECT_EQ(divide(10, 4).asNumber(), 2.5);
  EXPECT_EQ(divide(-9, 3).asNumber(), -3);
}

TEST(Divide, ZeroDivisorAnswersTheErrorBlocksValue) {
  ErrorRecorder errors(Value(0));
  EXPECT_EQ(divide(10, 0).asNumber(), 0);
  ASSERT_EQ(errors.errors.size(), 1u);
  const Error& e = errors.last();
  EXPECT_EQ(e.genCode, gen::kZeroDiv);
  EXPECT_EQ(e.description, "Zero divisor");
  EXPECT_EQ(e.operation, "/");
  EXPECT_TRUE(e.canSubstitute);
  ASSERT_EQ(e.args->size(), 2u);
  EXPECT_EQ(e.args->at(0).asNumber(), 10);
  errors.answer(Value(-1));
  EXPECT_EQ(divide(1, 0).asNumber(), -1);
}

TEST(Divide, NonNumbersAreAnArgumentError) {
  ErrorRecorder errors(Value("?"));
  EXPECT_EQ(divide("a", 2).asString(), "?");
  EXPECT_EQ(errors.last().genCode, gen::kArg);
}

}  // namespace
}  // namespace orb::rt
