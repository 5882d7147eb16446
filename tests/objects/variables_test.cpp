// Typed, checked and initialised variables, class variables and copies.
#include <gtest/gtest.h>

#include <memory>

#include "support/error_recorder.hpp"
#include "test_classes.hpp"

namespace orb::objects {
namespace {

using rt::testing::ErrorRecorder;
using testing::Helper;
using testing::TTestBrowse;
using testing::TTestServer;
using testing::TTestTyped;
using testing::TTestTypedSub;
using testing::TTestWindow;

// Gives a code block for the type tests; its result does not matter.
rt::Value block() {
  return rt::makeBlock([](std::span<const rt::Value>) { return rt::Value(); });
}

TEST(TypedVariables, RefuseAValueOfAnotherTypeWithError1003) {
  const rt::Value typed = newObject<TTestTyped>();
  const rt::Value window = newObject<TTestWindow>();
  const rt::Value browse = newObject<TTestBrowse>();
  // One accepted and one refused value for a variable, with the type name the error must report. A
  // refused value need not be of another type: 1e20 is a number, but too large for the int behind
  // nRows. NIL is refused for the numeric nCount.
  const struct {
    rt::Value receiver;
    const char* variable;
    rt::Value good;
    rt::Value bad;
    const char* expected;
  } kCases[] = {
      {typed, "nNum", rt::Value(1), rt::Value("1"), "Numeric"},
      {typed, "cChar", rt::Value("a"), rt::Value(1), "Character"},
      {typed, "lLog", rt::Value(true), rt::Value(1), "Logical"},
      {typed, "dDate", rt::Value(rt::makeDate(2000, 1, 1)), rt::Value("2000"), "Date"},
      {typed, "bBlock", block(), rt::Value(1), "CodeBlock"},
      {typed, "aArr", rt::Value(rt::array(1)), rt::Value("a"), "Array"},
      {typed, "oObj", window, rt::Value(1), "Object"},
      {typed, "nCount", rt::Value(3), rt::Value(), "Numeric"},
      // Native members: their C++ type is their variable type.
      {window, "cTitleText", rt::Value("t"), rt::Value(5), "Character"},
      {window, "aData", rt::Value(rt::array(1)), rt::Value(2), "Array"},
      {browse, "nRows", rt::Value(12.7), rt::Value(1e20), "Numeric"},
      {browse, "nRows", rt::Value(-3), rt::Value(true), "Numeric"},
  };
  // What the refused assignment must answer in place of the value.
  ErrorRecorder errors(rt::Value("refused"));
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.variable);
    // Start each case with an empty record, so that exactly one error can be expected after the
    // bad value.
    errors.errors.clear();
    // An assignment answers the value it was given, even if the member keeps less of it: for nRows
    // this is 12.7 although 12 is stored.
    EXPECT_TRUE(exactlyEquals(setVar(c.receiver, c.variable, c.good), c.good));
    // Read back instead of reusing the good value, because the two differ when a number was cut.
    // The last check compares with this to show that the refused value changed nothing.
    const rt::Value stored = getVar(c.receiver, c.variable);
    EXPECT_TRUE(errors.errors.empty());
    EXPECT_EQ(setVar(c.receiver, c.variable, c.bad).asString(), "refused");
    ASSERT_EQ(errors.errors.size(), 1u);
    EXPECT_EQ(errors.last().subCode, 1003);
    EXPECT_EQ(errors.last().description, "Type variable");
    EXPECT_EQ(errors.last().operation, c.expected);
    EXPECT_TRUE(exactlyEquals(getVar(c.receiver, c.variable), stored));
  }
}

TEST(TypedVariables, AWholeNumberMemberTakesTheNumberCutTowardsZero) {
  const auto b = newObject<TTestBrowse>();
  // Cutting towards zero gives -12, where rounding down would give -13.
  setVar(b, "nRows", rt::Value(-12.7));
  EXPECT_EQ(b->nRows, -12);
}

TEST(TypedVariables, BlockArrayAndObjectVariablesTakeNil) {
  ErrorRecorder errors;
  const auto typed = newObject<TTestTyped>();
  // These three types have an empty state, so NIL clears them instead of being refused as it is
  // for a number.
  for (const char* name : {"bBlock", "aArr", "oObj"}) setVar(typed, name, rt::Value());
  const auto w = newObject<TTestWindow>();
  // Set an object first, so that the NIL below has something to clear.
  w->oHelper = std::make_shared<Helper>();
  setVar(w, "oHelper", rt::Value());
  EXPECT_EQ(w->oHelper, nullptr);
  EXPECT_TRUE(errors.errors.empty());
}

TEST(ObjectVariables, ABackReferenceDoesNotOwnAndReadsNilOnceTheObjectIsGone) {
  const auto b = newObject<TTestBrowse>();
  auto owner = newObject<TTestWindow>();
  // The member is a weak pointer, so the local owner stays the only thing that keeps the window
  // alive.
  setVar(b, "oOwner", owner);
  EXPECT_EQ(getVar(b, "oOwner").asObject(), owner);
  // Drops the last owning reference; the variable must now read as NIL without raising an error.
  owner.reset();
  EXPECT_TRUE(getVar(b, "oOwner").isNil());
}

TEST(ObjectVariables, AMemberOfAClassTakesNoObjectOfAnother) {
  ErrorRecorder errors;
  const auto b = newObject<TTestBrowse>();
  const auto owner = newObject<TTestWindow>();
  setVar(b, "oOwner", owner);
  // A server is an object, but not a TTestWindow as the member requires. It is refused like any
  // wrong type, and the earlier owner stays in place.
  setVar(b, "oOwner", newObject<TTestServer>());
  EXPECT_EQ(errors.last().subCode, 1003);
  EXPECT_EQ(errors.last().operation, "Object");
  EXPECT_EQ(b->oOwner.lock(), owner);
}

TEST(CheckedVariables, ARejectedValueIsError1004AndIsNotStored) {
  ErrorRecorder errors;
  const auto o = newObject<TTestTyped>();
  // The value is a number and passes the type check, so it is the declared check block that
  // refuses it, with 1004 instead of 1003.
  setVar(o, "nCount", rt::Value(-1));
  EXPECT_EQ(errors.last().subCode, 1004);
  EXPECT_EQ(errors.last().description, "Assignment error");
  EXPECT_EQ(errors.last().operation, "Not a valid value");
  // Still the 5 from the initialiser.
  EXPECT_EQ(o->nCount.asNumber(), 5);
  setVar(o, "nCount", rt::Value(7));
  EXPECT_EQ(o->nCount.asNumber(), 7);
  EXPECT_EQ(errors.errors.size(), 1u);
}

TEST(InitialisedVariables, StartEachNewObjectWithTheBlocksResult) {
  const auto o = newObject<TTestTyped>();
  // Changing the first object must not affect later ones: the next object, and one of a subclass,
  // again get 5 from the block.
  setVar(o, "nCount", rt::Value(9));
  EXPECT_EQ(getVar(newObject<TTestTyped>(), "nCount").asNumber(), 5);
  EXPECT_EQ(getVar(newObject<TTestTypedSub>(), "nCount").asNumber(), 5);
}

TEST(ClassVariables, AreOnePerClassUnlessShared) {
  const auto a = newObject<TTestTyped>();
  const auto b = newObject<TTestTyped>();
  const auto sub = newObject<TTestTypedSub>();
  // Objects a and b are of the same class and see one value. The subclass has its own copy, which
  // still holds its initial text.
  setVar(a, "cPerClass", rt::Value("changed"));
  EXPECT_EQ(getVar(b, "cPerClass").asString(), "changed");
  EXPECT_EQ(getVar(sub, "cPerClass").asString(), "first");
  // Set through the subclass and read through the parent class and its prototype, which shows that
  // there is a single value for them all.
  setVar(sub, "cShared", rt::Value("everyone"));
  EXPECT_EQ(getVar(a, "cShared").asString(), "everyone");
  EXPECT_EQ(getVar(classFunction(TTestTyped::classInfo()), "cShared").asString(), "everyone");
  EXPECT_EQ(TTestTyped::classInfo().slotCount(), 1u);  // class variables take no slot
}

TEST(Clone, CopiesTheSlotsWithNestedArraysAndKeepsObjectsShared) {
  ErrorRecorder errors;
  const auto w = newObject<TTestBrowse>();
  // The data becomes {1, {2, 3}}, with one array inside another, to show how deep the copy goes.
  const rt::Array inner = rt::makeArray({rt::Value(2), rt::Value(3)});
  w->aData = rt::makeArray({rt::Value(1), rt::Value(inner)});
  w->aInitArgs = w->aData;  // two slots, one array
  w->nStatus = 2;
  w->nRows = 7;
  w->setTitle("Clients");
  w->oHelper = std::make_shared<Helper>();

  // The clone must have the same C++ type as its source, since the members of both the browse and
  // the window are compared below.
  const auto copy = send(w, "oClone").asObjectOf<TTestBrowse>();
  ASSERT_NE(copy, w);
  EXPECT_EQ(send(copy, "ClassName").asString(), "TTESTBROWS");
  EXPECT_EQ(copy->nStatus, 2);
  EXPECT_EQ(copy->nRows, 7);
  EXPECT_EQ(copy->title(), "Clients");
  // Objects are not cloned: both windows refer to the same helper, while the arrays on the next
  // lines must be new ones.
  EXPECT_EQ(copy->oHelper, w->oHelper);
  ASSERT_NE(copy->aData, w->aData);
  const rt::Array copiedInner = (*copy->aData)[1].asArray();
  EXPECT_NE(copiedInner, inner);
  EXPECT_EQ((*copiedInner)[1].asNumber(), 3);
  // Two variables that shared one array in the source share one array in the copy too, instead of
  // getting a duplicate each.
  EXPECT_EQ(copy->aInitArgs, copy->aData);
  (*copiedInner)[1] = rt::Value(30);
  // The 30 written into the copied inner array must not appear in the original, which keeps its 3.
  EXPECT_EQ((*inner)[1].asNumber(), 3);
  EXPECT_TRUE(errors.errors.empty());
}

}  // namespace
}  // namespace orb::objects
