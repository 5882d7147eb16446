/*
 * Checks the application and the server as objects whose members are reached by name. send() reads
 * a variable by its name, assigns it when the name has a leading underscore, and calls a method
 * the same way. Tables cross as arrays of values, which the tests compare with the typed fields
 * behind them; a refused assignment leaves the field alone and raises an error.
 */
#include <gtest/gtest.h>

#include "app/colour_table.hpp"
#include "app_fixture.hpp"
#include "orbel/objects/objects.hpp"

namespace orb {
namespace {

using objects::send;

class ClassesTest : public AppTest {
 protected:
  void SetUp() override { startApp(); }
  rt::Value appValue() const { return rt::Value(app); }
  rt::Value serverValue() const { return rt::Value(server); }
};

TEST_F(ClassesTest, NamesAsTheRegistryStoresThem) {
  // Class names are held in capitals and cut to ten characters: TAPLICATION loses its last letter,
  // TSYSSERVER just fits.
  EXPECT_EQ(app->className(), "TAPLICATIO");
  EXPECT_EQ(server->className(), "TSYSSERVER");
  EXPECT_EQ(send(appValue(), "oServer").asObject(), server);
}

TEST_F(ClassesTest, ApplicationVariablesByName) {
  EXPECT_EQ(send(appValue(), "nColorMode").asNumber(), 2);
  const rt::Value colours = send(appValue(), "aColor");
  ASSERT_TRUE(colours.isArray());
  EXPECT_EQ(colours.asArray()->at(6).asString(), LOADCOLORS(2)[6]);
  const rt::Value keys = send(appValue(), "aKey");
  EXPECT_TRUE(keys.asArray()->at(1).isNil());  // an entry without keys
  EXPECT_EQ(keys.asArray()->at(8).asArray()->at(1).asNumber(), 257);
  EXPECT_EQ(send(appValue(), "aVideo").asArray()->at(0).asNumber(), 25);
  EXPECT_EQ(send(appValue(), "alIconPos").asArray()->size(), 80u);

  send(appValue(), "_Cargo", {"mine"});
  EXPECT_EQ(app->Cargo.asString(), "mine");
  // The array is turned back into the field's two strings, so it must hold exactly that shape.
  send(appValue(), "_aYesNo", {rt::makeArray({"Si", "No"})});
  EXPECT_EQ(app->aYesNo[0], "Si");
  EXPECT_TRUE(errors.empty());
}

TEST_F(ClassesTest, RestrictedAndMisshapenAssignmentsAreRefused) {
  send(appValue(), "_nColorMode", {1});  // read-only outside the class
  send(appValue(), "_aYesNo", {rt::makeArray({"only one"})});
  // The entries are plain numbers where lists of keys are needed, so no part of the table is taken
  // over.
  send(appValue(), "_aKey", {rt::makeArray({1, 2})});
  send(serverValue(), "_aWnd", {rt::makeArray({})});
  EXPECT_EQ(app->nColorMode(), 2);
  EXPECT_EQ(app->aYesNo[0], "Yes");
  EXPECT_EQ(app->aKey, LOADKEYS());
  ASSERT_EQ(errors.size(), 4u);
  EXPECT_EQ(errors[0]->subsystem, "HC");
  EXPECT_EQ(errors[0]->subCode, 1002);
  EXPECT_EQ(errors[1]->operation, "_AYESNO");
  errors.clear();
}

TEST_F(ClassesTest, MethodsByName) {
  EXPECT_EQ(send(appValue(), "SetOBKey", {9}).asArray()->size(), 2u);
  EXPECT_TRUE(send(appValue(), "SetShapes").isNil());
  EXPECT_EQ(send(appValue(), "SetColorMode", {1}).asNumber(), 2);
  EXPECT_EQ(app->aColor, LOADCOLORS(1));
  // Text is no colour mode: the call raises one error and the mode stays 1.
  send(appValue(), "SetColorMode", {"two"});
  EXPECT_EQ(app->nColorMode(), 1);
  ASSERT_EQ(errors.size(), 1u);
  errors.clear();

  const rt::Value block = rt::makeBlock([](std::span<const rt::Value>) { return rt::Value(); });
  EXPECT_EQ(send(serverValue(), "AddTimerProc", {2, block}).asNumber(), 1);
  const rt::Value timers = send(serverValue(), "aTimerProc");
  ASSERT_EQ(timers.asArray()->size(), 1u);
  // The fourth element of a timer's entry holds the 2 seconds passed in.
  EXPECT_EQ(timers.asArray()->at(0).asArray()->at(3).asNumber(), 2);
  EXPECT_EQ(send(serverValue(), "GetStatus").asNumber(), TSysServer::kNeverActivated);
  EXPECT_EQ(send(serverValue(), "EndModal").asNumber(), 0);
}

TEST_F(ClassesTest, ASecondApplicationByNameLeavesTheFirst) {
  objects::newObject(TAplication::classInfo());
  EXPECT_EQ(APP(), app);
}

}  // namespace
}  // namespace orb
