// Class handles, the class list, FCINCHECK, and declarations the registry
// must refuse.
#include "orbel/objects/registry.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>

#include "support/error_recorder.hpp"
#include "test_classes.hpp"

namespace orb::objects {
namespace {

using rt::testing::ErrorRecorder;
using testing::Helper;
using testing::TTestBrowse;
using testing::TTestServer;
using testing::TTestTyped;
using testing::TTestWindow;

// A C++ type for classes declared inside the tests, which may have several:
// each object knows its class by name.
class Scratch : public Object {
 public:
  explicit Scratch(std::string className) : className_(std::move(className)) {}
  // The class must already be registered under this name, because the result of the lookup is
  // dereferenced directly.
  const Class& objectClass() const override { return *findClass(className_); }

 private:
  std::string className_;
};

// Starts a declaration with a factory that makes objects knowing their class name. The factory
// holds its own copy of the name because it is used after this function has returned. Tests pick
// different names, since the classes share one registry.
ClassBuilder<Scratch> scratch(const std::string& name, const Class* parent = nullptr) {
  ClassBuilder<Scratch> b(name, parent);
  b.factory([name] { return std::make_shared<Scratch>(name); });
  return b;
}

// The class list's triple of that name, or NIL.
rt::Value listed(const std::string& name) {
  // An entry holds handle, name and parent's name, in that order. The comparison is exact, so pass
  // the name in its stored form, as Class::name() gives it.
  for (const rt::Value& t : *FCINCHECK().asArray())
    if ((*t.asArray())[1].asString() == name) return t;
  return {};
}

// Two initialisers with different results, so a test can tell which declaration of a variable won.
rt::Value one(std::span<const rt::Value>) { return 1; }
rt::Value two(std::span<const rt::Value>) { return 2; }

TEST(Handles, AreGivenFromOneInOrderOfCreationParentFirst) {
  // Other tests may have created classes already, so only the order of the two handles is checked
  // and not their exact numbers.
  const Class& browse = TTestBrowse::classInfo();  // makes its parent first
  const Class& window = TTestWindow::classInfo();
  EXPECT_LT(window.handle(), browse.handle());
  EXPECT_GE(window.handle(), 1);
  for (const Class* c : {&window, &browse, &TTestServer::classInfo()}) {
    EXPECT_EQ(classByHandle(c->handle()), c);
    const rt::Value t = listed(c->name());
    ASSERT_TRUE(t.isArray()) << c->name();
    EXPECT_EQ((*t.asArray())[0].asNumber(), c->handle());
    // A topmost class has an empty string in place of a parent's name.
    EXPECT_EQ((*t.asArray())[2].asString(), c->parent() ? c->parent()->name() : "");
  }
  // Valid handles run from 1 to classCount(); the numbers just outside that range must find
  // nothing.
  EXPECT_EQ(classByHandle(0), nullptr);
  EXPECT_EQ(classByHandle(classCount() + 1), nullptr);

  // Read the count before creating the class, which takes the next number itself.
  const int next = classCount() + 1;
  EXPECT_EQ(scratch("TScratchNext").create().handle(), next);
}

TEST(Fcincheck, AppendsAGivenTripleAndAnswersTheClassList) {
  ErrorRecorder errors;
  // This is the list itself and not a copy, so it grows with the call below; its size has to be
  // saved first.
  const rt::Array list = FCINCHECK().asArray();
  const std::size_t before = list->size();
  const rt::Value column = rt::makeArray({rt::Value(99), rt::Value("TBCOLUMN"), rt::Value("")});
  EXPECT_EQ(FCINCHECK(column, rt::Value(0)).asArray(), list);
  ASSERT_EQ(list->size(), before + 1);
  // Both sides are shared pointers, so this checks that the very array given was appended, not an
  // equal one.
  EXPECT_EQ(list->back().asArray(), column.asArray());
  EXPECT_TRUE(errors.errors.empty());
}

TEST(Fcincheck, AnswersTheLargestSlotAndOwnMethodCounts) {
  // Make sure that classes with slots and methods exist even when this test runs alone.
  TTestBrowse::classInfo();
  TTestTyped::classInfo();
  std::size_t slots = 0;
  std::size_t methods = 0;
  // The expected maxima are worked out over every registered class, because other tests in the
  // same process may have added larger ones.
  for (int h = 1; h <= classCount(); ++h) {
    slots = std::max(slots, classByHandle(h)->slotCount());
    methods = std::max(methods, classByHandle(h)->ownMethodCount());
  }
  // Query 1 asks for the largest number of slots and query 2 for the largest number of methods a
  // class declares itself. The first argument stays NIL so that nothing is appended.
  EXPECT_EQ(FCINCHECK(rt::Value(), rt::Value(1)).asNumber(), slots);
  EXPECT_EQ(FCINCHECK(rt::Value(), rt::Value(2)).asNumber(), methods);
  EXPECT_GE(slots, TTestBrowse::classInfo().slotCount());
}

TEST(Fcincheck, RefusesWhatIsNoTripleAndUnknownQueries) {
  ErrorRecorder errors;
  const std::size_t before = FCINCHECK().asArray()->size();
  // Only two elements, and with the name where the handle belongs.
  const rt::Value badTriple = rt::makeArray({rt::Value("TBCOLUMN"), rt::Value(1)});
  FCINCHECK(badTriple);
  FCINCHECK(rt::Value(5));
  FCINCHECK(rt::Value(), rt::Value(3));
  FCINCHECK(rt::Value(), rt::Value("1"));
  // One error for each refused call: a malformed triple, a number instead of a triple, an unknown
  // query number, and a query that is not a number.
  EXPECT_EQ(errors.errors.size(), 4u);
  for (const auto& e : errors.errors) EXPECT_EQ(e->operation, "FCINCHECK");
  EXPECT_EQ(FCINCHECK().asArray()->size(), before);
}

TEST(Declaration, ALaterRecordOfTheSameNameReplacesTheFirstInItsPlace) {
  ErrorRecorder errors;
  // Names are compared without regard to case, so X replaces x and its initialiser gives 2. The
  // method y replaces the variable y, which also removes the assignment message _y.
  const Class& c = scratch("TScratchTwice")
                       .classVar("x", {.init = rt::makeBlock(one)})
                       .classVar("y")
                       .classVar("X", {.init = rt::makeBlock(two)})
                       .classVar("z")
                       .method("y", [](Scratch&, auto) { return "method"; })
                       .create();
  const rt::Value proto = c.prototype();
  EXPECT_EQ(send(proto, "x").asNumber(), 2);
  EXPECT_EQ(send(proto, "y").asString(), "method");
  send(proto, "_y", {rt::Value(1)});  // the variable y is gone with its assignment
  EXPECT_EQ(errors.last().subCode, 2001);
  EXPECT_EQ(c.messageCount(), 5u);  // x, _x, z, _z, y
  EXPECT_EQ(c.ownMethodCount(), 1u);
}

TEST(Declaration, AMessageTableOverTheLimitIsError90) {
  ErrorRecorder errors;
  ClassBuilder<Scratch> full = scratch("TScratchFull");
  // A variable takes two messages, one to read and one to assign, so half the limit in variables
  // fills the table exactly, which is still allowed.
  for (std::size_t i = 0; i < kMaxMessages / 2; ++i) full.classVar("v" + std::to_string(i));
  const Class& c = full.create();
  EXPECT_EQ(c.messageCount(), kMaxMessages);
  EXPECT_TRUE(errors.errors.empty());

  const int count = classCount();
  // The subclass inherits the full table, so a single new method is one too many. The failure is
  // both recorded and thrown, and the class count must not change.
  EXPECT_THROW(scratch("TScratchOver", &c).method("One", [](Scratch&, auto) {}).create(), rt::Failure);
  ASSERT_EQ(errors.errors.size(), 1u);
  EXPECT_EQ(errors.last().subCode, 9999);
  EXPECT_EQ(errors.last().description, "HC overflow");
  EXPECT_EQ(errors.last().operation, "Contact with technical support");
  EXPECT_EQ(lastError(), err::kOverflow);
  EXPECT_EQ(classCount(), count);
}

TEST(Declaration, ThatCannotWorkIsRefusedAtCreation) {
  // Create these classes before counting, or their first use below would change the count. Helper
  // must also be registered for the last case to be a duplicate.
  TTestWindow::classInfo();
  Helper::classInfo();
  const int count = classCount();
  // In turn: delegation to a variable that is not declared, a C++ type that does not derive from
  // its parent's type, an integer member declared as a date, and a second class for one C++ type.
  EXPECT_THROW(scratch("TScratchBad").delegate("Go", "oNobody").create(), std::logic_error);
  EXPECT_THROW(ClassBuilder<TTestServer>("TNotAWindow", TTestWindow::classInfo()).create(), std::logic_error);
  EXPECT_THROW(ClassBuilder<TTestWindow>("TMistyped").var("nStatus", &TTestWindow::nStatus, {.type = VarType::kDate}),
               std::logic_error);
  EXPECT_THROW(ClassBuilder<Helper>("HelperAgain").create(), std::logic_error);  // its type has a class
  EXPECT_EQ(classCount(), count);
}

TEST(Declaration, AMemberOfTheSameNameAsAnOperationTakesItsPlace) {
  // ClassName is normally answered by the registry itself; a declared method of that name is found
  // first.
  const Class& c = scratch("TScratchName").method("ClassName", [](Scratch&, auto) { return "TBCOLUMN"; }).create();
  EXPECT_EQ(send(c.prototype(), "CLASSNAME").asString(), "TBCOLUMN");
}

}  // namespace
}  // namespace orb::objects
