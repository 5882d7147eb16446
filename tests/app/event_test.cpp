// Reading and rewriting an event record's data, typed, and filter blocks.
#include <gtest/gtest.h>

#include <optional>

#include "orbel/app/event.hpp"

namespace orb {
namespace {

TEST(EventDataTest, TypedReadersTakeOnlyWhatTheRecordHolds) {
  struct Case {
    const char* what;
    rt::Array record;
    std::optional<int> key;
    std::optional<int> mouseRow;
  };
  const Case cases[] = {
      {"key", makeEvent(event_type::kKey, {}, KEYPRESSED, 13), 13, std::nullopt},
      {"mouse", makeEvent(event_type::kMouse, {}, MS_PRESSED, rt::makeArray({1, 7, 9, 1})), std::nullopt, 7},
      {"mouse data too short", makeEvent(event_type::kMouse, {}, MS_PRESSED, rt::makeArray({1, 7, 9})), std::nullopt,
       std::nullopt},
      {"mouse data not numbers", makeEvent(event_type::kMouse, {}, MS_PRESSED, rt::makeArray({1, "7", 9, 1})),
       std::nullopt, std::nullopt},
      {"key without a code", makeEvent(event_type::kKey, {}, KEYPRESSED), std::nullopt, std::nullopt},
      {"window message", makeEvent(event_type::kWindow, {}, WND_CLOSE, 13), std::nullopt, std::nullopt},
      {"three elements", rt::makeArray({event_type::kKey, rt::Value(), KEYPRESSED}), std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(keyCode(c.record), c.key) << c.what;
    const auto m = mouseData(c.record);
    EXPECT_EQ(m ? std::optional(m->row) : std::nullopt, c.mouseRow) << c.what;
  }
}

TEST(EventDataTest, RewritingTheDataChangesTheRecordInPlace) {
  const rt::Array e = makeEvent(event_type::kMouse, {}, MS_PRESSED, rt::makeArray({1, 7, 9, 1}));
  setMouseData(e, {.button = 2, .row = 3, .col = 4, .buttons = 2});
  const auto m = mouseData(e);
  ASSERT_TRUE(m);
  EXPECT_EQ((std::array{m->button, m->row, m->col, m->buttons}), (std::array{2, 3, 4, 2}));
  const rt::Array shortRecord = rt::makeArray({event_type::kKey, rt::Value(), KEYPRESSED});
  setEventData(shortRecord, 27);
  EXPECT_EQ(keyCode(shortRecord), 27) << "a three-element record grows its data";
}

TEST(EventDataTest, FilterBlockAnswersTheVerdictAndRefusesWhatIsNoRecord) {
  int calls = 0;
  const rt::Value filter = filterBlock([&](const rt::Array& e) {
    ++calls;
    return keyCode(e) == 27;
  });
  EXPECT_TRUE(rt::isTrue(filter.call(makeEvent(event_type::kKey, {}, KEYPRESSED, 27))));
  EXPECT_FALSE(rt::isTrue(filter.call(makeEvent(event_type::kKey, {}, KEYPRESSED, 13))));
  EXPECT_FALSE(rt::isTrue(filter.call("not a record")));
  EXPECT_EQ(calls, 2);
}

TEST(EventDataTest, ActionBlockRunsAndAnswersNil) {
  int runs = 0;
  const rt::Value action = rt::actionBlock([&] { ++runs; });
  EXPECT_TRUE(action.call().isNil());
  EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace orb
