/*
 * Sends messages by name to objects of the test classes and to plain values, then checks the
 * answer and the errors raised on the way. Most tests put an ErrorRecorder in place first: it
 * keeps each error for inspection, and the value it was built with is what a failing send answers.
 * Class identity is checked through three things that must agree: the stored name, the numeric
 * handle and the prototype object. The later tests follow a message as it moves on to a parent
 * class, to a name given as an argument, or to a helper object held in a variable.
 */
#include "orbel/objects/send.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/error_recorder.hpp"
#include "test_classes.hpp"

namespace orb::objects {
namespace {

using rt::testing::ErrorRecorder;
using testing::Helper;
using testing::TTestBrowse;
using testing::TTestServer;
using testing::TTestWindow;

// TTESTWINDOW has eleven letters, so the last one is lost. The lookup cuts its argument the same
// way: ttestbrowseXYZ becomes TTESTBROWS and finds the class despite the extra letters. Two
// classes alike in their first ten letters could not be told apart.
TEST(ClassName, IsStoredInCapitalsCutToTenCharacters) {
  EXPECT_EQ(send(newObject<TTestWindow>(), "ClassName").asString(), "TTESTWINDO");
  EXPECT_EQ(send(newObject<TTestBrowse>(), "classname").asString(), "TTESTBROWS");
  EXPECT_EQ(newObject<TTestBrowse>()->className(), "TTESTBROWS");
  EXPECT_EQ(findClass("ttestbrowseXYZ"), &TTestBrowse::classInfo());
}

// A plain value answers CLASSNAME with its type and CLASSH with 0, the handle of no class. Neither
// counts as an unknown message, so the recorder must stay empty.
TEST(ClassName, OfAValueThatIsNoObjectIsItsType) {
  ErrorRecorder errors;
  const struct {
    rt::Value value;
    const char* name;
  } kCases[] = {
      {rt::Value(), "NIL"},
      {rt::Value(1.5), "NUMERIC"},
      {rt::Value("x"), "CHARACTER"},
      {rt::Value(true), "LOGICAL"},
      {rt::Value(rt::makeDate(2024, 5, 1)), "DATE"},
      {rt::Value(rt::makeBlock([](std::span<const rt::Value>) { return rt::Value(); })), "BLOCK"},
      {rt::Value(rt::array(2)), "ARRAY"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(send(c.value, "CLASSNAME").asString(), c.name);
    EXPECT_EQ(send(c.value, "CLASSH").asNumber(), 0) << c.name;
  }
  EXPECT_TRUE(errors.errors.empty());
}

TEST(Messages, AnUnknownMessageIsError2001AndAnswersTheErrorBlock) {
  // The recorder's value stands in for the result of the failed send, so "answer" must come back
  // to the caller unchanged.
  ErrorRecorder errors(rt::Value("answer"));
  // An object, a number and nil all have to end in the same error, so the receiver's type makes no
  // difference to an unknown message.
  const rt::Value values[] = {rt::Value(newObject<TTestWindow>()), rt::Value(3), rt::Value()};
  for (const rt::Value& v : values) {
    EXPECT_EQ(send(v, "NoSuchThing").asString(), "answer");
    EXPECT_EQ(errors.last().subCode, 2001);
    EXPECT_EQ(errors.last().description, "Error class");
    EXPECT_EQ(errors.last().operation, "Not method or variable");
    EXPECT_EQ(lastError(), err::kUnknownMessage);
  }
  // One error for each send, none raised twice.
  EXPECT_EQ(errors.errors.size(), 3u);
}

// The leading underscore makes the message an assignment. CTITLETEXTS is cut to CTITLETEXT and
// matches, while CTITLETEX has only nine letters and fails: what lies past the tenth letter is
// ignored, but a shorter name is no abbreviation.
TEST(Messages, NamesAreSignificantToTenCharacters) {
  ErrorRecorder errors;
  const auto w = newObject<TTestWindow>();
  send(w, "_ctitletextAndMore", {rt::Value("Clients")});
  EXPECT_EQ(w->title(), "Clients");
  EXPECT_EQ(send(w, "CTITLETEXTS").asString(), "Clients");
  send(w, "CTITLETEX");
  EXPECT_EQ(errors.last().subCode, 2001);
  EXPECT_EQ(errors.errors.size(), 1u);
}

// Nil as the third of four arguments checks that an empty argument keeps its place: the array Init
// received must have four entries, with the logical still last.
TEST(New, PassesAllArgumentsToInitAndReturnsTheNewObject) {
  ErrorRecorder errors;
  const rt::Value prototype = classFunction(TTestWindow::classInfo());
  const rt::Value o = send(prototype, "New", {rt::Value(1), rt::Value("two"), rt::Value(), rt::Value(true)});
  ASSERT_TRUE(o.isObject());
  // New must make an object of its own; initialising the prototype would change what every later
  // user of the class function gets.
  EXPECT_NE(o.asObject(), prototype.asObject());
  EXPECT_EQ(send(o, "CLASSNAME").asString(), "TTESTWINDO");
  const rt::Array got = send(o, "aInitArgs").asArray();
  ASSERT_EQ(got->size(), 4u);
  EXPECT_EQ((*got)[0].asNumber(), 1);
  EXPECT_EQ((*got)[1].asString(), "two");
  EXPECT_TRUE((*got)[2].isNil());
  EXPECT_TRUE((*got)[3].asLogical());
  EXPECT_TRUE(errors.errors.empty());
}

// The answer is compared by pointer: it has to be the receiver itself, not a copy, so that calls
// can be chained on it.
TEST(New, InitAndInitClassAnswerTheObjectUnlessDeclared) {
  const auto s = newObject<TTestServer>();
  EXPECT_EQ(send(s, "Init", {rt::Value(1)}).asObject(), s);
  EXPECT_EQ(send(s, "InitClass").asObject(), s);
}

// Without a second argument the class function answers the prototype; true asks for the parent's
// handle and false for the class's own. TTestWindow has no parent, so true gives 0 there.
TEST(ClassFunction, AnswersThePrototypeTheParentsHandleAndItsOwn) {
  const Class& browse = TTestBrowse::classInfo();
  const rt::Value prototype = classFunction(browse);
  EXPECT_EQ(send(prototype, "CLASSNAME").asString(), "TTESTBROWS");
  EXPECT_EQ(send(newObject<TTestBrowse>(), "Class").asObject(), prototype.asObject());
  EXPECT_EQ(classFunction(browse, true).asNumber(), TTestWindow::classInfo().handle());
  EXPECT_EQ(classFunction(browse, false).asNumber(), browse.handle());
  EXPECT_EQ(classFunction(TTestWindow::classInfo(), true).asNumber(), 0);
  EXPECT_EQ(send(prototype, "ClassH").asNumber(), browse.handle());
}

// Three ways lead to the parent's Display: Super with the parent's handle, Super without an
// argument, and sendSuper with the class. Only the method lookup moves up; the receiver stays the
// same.
TEST(Super, ReachesTheParentsOverriddenMethod) {
  ErrorRecorder errors;
  const auto b = newObject<TTestBrowse>();
  const int parent = TTestWindow::classInfo().handle();
  EXPECT_EQ(send(b, "Display").asString(), "browse");
  EXPECT_EQ(send(send(b, "Super", {rt::Value(parent)}), "Display").asString(), "window");
  EXPECT_EQ(send(send(b, "Super"), "Display").asString(), "window");
  EXPECT_EQ(sendSuper(b, TTestWindow::classInfo(), "Display").asString(), "window");
  EXPECT_EQ(send(send(b, "Super"), "ClassName").asString(), "TTESTBROWS");  // still the same object
  EXPECT_TRUE(errors.errors.empty());
}

TEST(Super, OfAClassOutsideTheReceiversLineIsAnUnknownMessage) {
  ErrorRecorder errors;
  const auto w = newObject<TTestWindow>();
  // A child class, an unrelated class, no class, a number too large for a 32-bit handle, and nil,
  // which asks for the direct parent that TTestWindow lacks.
  const rt::Value handles[] = {rt::Value(TTestBrowse::classInfo().handle()),
                               rt::Value(TTestServer::classInfo().handle()), rt::Value(0), rt::Value(1e12),
                               rt::Value()};  // the last: no parent
  for (const rt::Value& h : handles) send(w, "Super", {h});
  EXPECT_TRUE(sendSuper(w, TTestServer::classInfo(), "Display").isNil());
  // Five handles and the one sendSuper make six errors.
  ASSERT_EQ(errors.errors.size(), std::size(handles) + 1);
  for (const auto& e : errors.errors) EXPECT_EQ(e->subCode, 2001);
}

// The first argument names the message and the rest become its arguments, so an assignment works
// through Send just as it does directly.
TEST(Send, AndPerformSendTheNamedMessageWithTheOtherArguments) {
  const auto w = newObject<TTestWindow>();
  send(w, "Send", {rt::Value("_cTitleText"), rt::Value("Clients")});
  EXPECT_EQ(w->title(), "Clients");
  EXPECT_EQ(send(w, "Perform", {rt::Value("cTitleText")}).asString(), "Clients");
}

// A declared method with no function behind it is told apart from an unknown name: 9002 here, 2001
// there.
TEST(Methods, ADeclarationWithoutAFunctionIsError98) {
  ErrorRecorder errors;
  send(newObject<TTestWindow>(), "Unwritten");
  EXPECT_EQ(errors.last().subCode, 9002);
  EXPECT_EQ(errors.last().description, "Null pointer");
  EXPECT_EQ(errors.last().operation, "Not method");
}

// The length is worked out when the message arrives, from the array assigned just before.
TEST(Methods, InlineMethodsComputeFromTheReceiver) {
  const auto w = newObject<TTestWindow>();
  w->aData = rt::makeArray({rt::Value(1), rt::Value(2), rt::Value(3)});
  EXPECT_EQ(send(w, "nDataLen").asNumber(), 3);
}

// Describe and HelperName are sent to the window but answered from the helper's cName, so the
// window needs no such data itself.
TEST(Delegation, ForwardsToTheObjectInTheVariable) {
  ErrorRecorder errors;
  const auto w = newObject<TTestWindow>();
  const auto helper = std::make_shared<Helper>();
  Helper::classInfo();
  helper->cName = "oGet";
  setVar(w, "oHelper", helper);
  EXPECT_EQ(send(w, "Describe").asString(), "I am oGet");
  EXPECT_EQ(send(w, "HelperName").asString(), "oGet");  // forwarded under another name
  EXPECT_EQ(send(helper, "ClassName").asString(), "HELPER");
  EXPECT_TRUE(errors.errors.empty());
}

// A new window's oHelper holds no object. The error is 2002 rather than 2001, and the recorder's
// -1 becomes the answer.
TEST(Delegation, WithoutAnObjectIsError11) {
  ErrorRecorder errors(rt::Value(-1));
  EXPECT_EQ(send(newObject<TTestWindow>(), "Describe").asNumber(), -1);
  EXPECT_EQ(errors.last().subCode, 2002);
  EXPECT_EQ(errors.last().description, "Delegation error");
  EXPECT_EQ(errors.last().operation, "Not object");
  EXPECT_EQ(lastError(), err::kNotObject);
}

// Here the variable does hold an object, so delegation goes ahead and the failure is the target's:
// 2001, not 2002. Such an object still answers ClassName, with OBJECT, and its handle is 0.
TEST(Delegation, ToARunTimeObjectOfNoClassIsAnUnknownMessage) {
  ErrorRecorder errors;
  const auto w = newObject<TTestWindow>();
  w->oHelper = std::make_shared<rt::Object>();
  send(w, "Describe");
  EXPECT_EQ(errors.last().subCode, 2001);
  EXPECT_EQ(send(w->oHelper, "ClassName").asString(), "OBJECT");
  EXPECT_EQ(send(w->oHelper, "ClassH").asNumber(), 0);
}

}  // namespace
}  // namespace orb::objects
