// Read-only and hidden variables, judged by the class family of the method
// that is running.
#include <gtest/gtest.h>

#include <memory>
#include <string_view>

#include "support/error_recorder.hpp"
#include "test_classes.hpp"

namespace orb::objects {
namespace {

using rt::testing::ErrorRecorder;
using testing::TTestBrowse;
using testing::TTestServer;
using testing::TTestWindow;

// Whose method is running when the variable is used, seen from the window that owns it.
enum class Sender { kNoMethod, kSameFamily, kOtherFamily };

// One access to a window's variable and its expected outcome: 1001 for a hidden variable, 1002 for
// a read-only one.
struct Case {
  const char* what;
  Sender sender;
  const char* variable;
  bool assign;
  int subCode;  // 0: allowed
};

// A value of each variable's type.
rt::Value newValueOf(const char* variable) {
  // Compared as a string_view, because comparing two char pointers would compare addresses. The 2
  // differs from the initial 0 of nStatus, so a stored value can be told from an untouched one.
  return std::string_view(variable) == "nStatus" ? rt::Value(2) : rt::Value("new");
}

// A hidden variable refuses strangers both reading and assigning, a read-only one just assigning.
// Running no method counts as being outside the family.
const Case kCases[] = {
    {"read-only, read outside any method", Sender::kNoMethod, "nStatus", false, 0},
    {"read-only, assigned outside any method", Sender::kNoMethod, "nStatus", true, 1002},
    {"read-only, assigned by another family", Sender::kOtherFamily, "nStatus", true, 1002},
    {"read-only, assigned by a subclass of the family", Sender::kSameFamily, "nStatus", true, 0},
    {"hidden, read outside any method", Sender::kNoMethod, "cSecret", false, 1001},
    {"hidden, assigned outside any method", Sender::kNoMethod, "cSecret", true, 1001},
    {"hidden, read by another family", Sender::kOtherFamily, "cSecret", false, 1001},
    {"hidden, read by the family", Sender::kSameFamily, "cSecret", false, 0},
    {"hidden, assigned by the family", Sender::kSameFamily, "cSecret", true, 0},
    {"exported, assigned outside any method", Sender::kNoMethod, "cTitleText", true, 0},
};

// The test framework builds a new fixture for each test, so the objects and the error record start
// fresh; within one test they keep their state.
class VariableScope : public ::testing::Test {
 protected:
  ErrorRecorder errors{rt::Value("refused")};
  std::shared_ptr<TTestWindow> window = newObject<TTestWindow>();
  std::shared_ptr<TTestBrowse> browse = newObject<TTestBrowse>();
  std::shared_ptr<TTestServer> server = newObject<TTestServer>();

  // The object whose method is pretended to run. A null pointer stands for no method at all.
  const rt::Object* senderObject(Sender s) const {
    switch (s) {
      case Sender::kNoMethod: return nullptr;
      case Sender::kSameFamily: return browse.get();
      case Sender::kOtherFamily: return server.get();
    }
    return nullptr;
  }

  // Reads as the window's own family would, so a hidden variable can be inspected without adding
  // an error to the record. The scope ends when the function returns.
  rt::Value familyRead(const char* variable) const {
    const MethodScope family(browse.get());
    return getVar(window, variable);
  }
};

TEST_F(VariableScope, IsJudgedByTheFamilyOfTheRunningMethod) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    errors.errors.clear();
    // Taken anew for each case, since an allowed assignment in an earlier one has changed the
    // window for those that follow.
    const rt::Value before = familyRead(c.variable);
    rt::Value result;
    {
      // Lives only until the closing brace, so the checks afterwards do not run in the sender's
      // scope.
      const MethodScope scope(senderObject(c.sender));
      result = c.assign ? setVar(window, c.variable, newValueOf(c.variable)) : getVar(window, c.variable);
    }
    if (c.subCode == 0) {
      EXPECT_TRUE(errors.errors.empty());
      if (c.assign) {
        EXPECT_TRUE(equals(familyRead(c.variable), newValueOf(c.variable)));
      }
      continue;
    }
    ASSERT_EQ(errors.errors.size(), 1u);
    EXPECT_EQ(errors.last().subCode, c.subCode);
    EXPECT_EQ(errors.last().description, "Scope variable");
    EXPECT_EQ(errors.last().operation, c.subCode == 1001 ? "Hidden" : "Readonly");
    EXPECT_EQ(result.asString(), "refused");
    // A refused access must leave the stored value exactly as it was.
    EXPECT_TRUE(exactlyEquals(before, familyRead(c.variable)));
  }
}

TEST_F(VariableScope, AMethodRunByTheRegistryIsInsideItsFamily) {
  // No MethodScope is opened here: the registry enters the browse's scope itself while it runs the
  // method, and the browse belongs to the window's family.
  EXPECT_EQ(send(browse, "SetStatusOf", {window, rt::Value(2)}).asNumber(), 2);
  EXPECT_EQ(window->nStatus, 2);
  EXPECT_EQ(send(browse, "SecretOf", {window}).asString(), "s");
  EXPECT_TRUE(errors.errors.empty());

  // The same method body run for a server is outside the family, so it may neither assign nstatus
  // nor read cSecret, and the window keeps its 2.
  send(server, "SetStatusOf", {window, rt::Value(3)});
  EXPECT_EQ(errors.last().subCode, 1002);
  send(server, "SecretOf", {window});
  EXPECT_EQ(errors.last().subCode, 1001);
  EXPECT_EQ(window->nStatus, 2);
}

TEST_F(VariableScope, EndsWithTheMethod) {
  send(browse, "SetStatusOf", {window, rt::Value(2)});
  // The permission is gone once the method has returned, so a direct assignment is refused and the
  // 2 stays.
  setVar(window, "nStatus", rt::Value(1));
  EXPECT_EQ(errors.last().subCode, 1002);
  EXPECT_EQ(window->nStatus, 2);
}

TEST_F(VariableScope, CodeMarkedOutsideAnyMethodIsOutsideEvenWithinOne) {
  const MethodScope inside(browse.get());
  {
    // Scopes nest, and the innermost one decides. A null object hides the browse's scope until the
    // closing brace, after which that scope applies again and the same assignment succeeds.
    const MethodScope outside(nullptr);
    setVar(window, "nStatus", rt::Value(1));
    EXPECT_EQ(errors.last().subCode, 1002);
  }
  setVar(window, "nStatus", rt::Value(1));
  EXPECT_EQ(window->nStatus, 1);
  EXPECT_EQ(errors.errors.size(), 1u);
}

TEST_F(VariableScope, AFamilyIsTheClassesUnderOneTopmostAncestor) {
  // A class without a parent is its own root, so the window and the server head two separate
  // families.
  EXPECT_EQ(&TTestBrowse::classInfo().root(), &TTestWindow::classInfo());
  EXPECT_EQ(&TTestServer::classInfo().root(), &TTestServer::classInfo());
}

}  // namespace
}  // namespace orb::objects
