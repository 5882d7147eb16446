#include "orbel/platform/rt/date.hpp"

#include <gtest/gtest.h>

#include "support/error_recorder.hpp"

namespace orb::rt {
namespace {

using testing::ErrorRecorder;

// Each test starts from the default format and epoch and leaves them so.
class DateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousFormat_ = setDateFormat("mm/dd/yy");
    previousEpoch_ = setEpoch(1900);
  }
  void TearDown() override {
    setDateFormat(previousFormat_);
    setEpoch(previousEpoch_);
  }

 private:
  std::string previousFormat_;
  int previousEpoch_ = 0;
};

TEST_F(DateTest, DayNumbersFollowTheCalendar) {
  const Date first = makeDate(1600, 1, 1), last = makeDate(2400, 12, 31);
  Ymd previous = toYmd(first);
  for (Date d = first + 1; d <= last; d = d + 1) {
    const Ymd ymd = toYmd(d);
    const bool nextDay = ymd.year == previous.year && ymd.month == previous.month && ymd.day == previous.day + 1;
    const bool nextMonth = ymd.year == previous.year && ymd.month == previous.month + 1 && ymd.day == 1;
    const bool nextYear = ymd.year == previous.year + 1 && ymd.month == 1 && ymd.day == 1;
    ASSERT_TRUE(nextDay || nextMonth || nextYear) << ymd.year << "-" << ymd.month << "-" << ymd.day;
    ASSERT_EQ(makeDate(ymd.year, ymd.month, ymd.day), d);
    previous = ymd;
  }
  // 801 years, 195 of them leap years (201 fourth years less 1700, 1800, 1900, 2100, 2200, 2300).
  EXPECT_EQ(last - first, 801 * 365 + 195 - 1);
}

TEST_F(DateTest, InvalidDatesAreEmpty) {
  const struct {
    int y, m, d;
    bool valid;
  } cases[] = {
      {2023, 2, 29, false}, {2024, 2, 29, true},  {1900, 2, 29, false}, {2000, 2, 29, true},
      {2024, 13, 1, false}, {2024, 4, 31, false}, {2024, 0, 1, false},  {2024, 1, 0, false},
      {0, 1, 1, false},     {10000, 1, 1, false}, {1, 1, 1, true},      {9999, 12, 31, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.y) + "-" + std::to_string(c.m) + "-" + std::to_string(c.d));
    EXPECT_EQ(isValidDate(c.y, c.m, c.d), c.valid);
    EXPECT_EQ(makeDate(c.y, c.m, c.d).empty(), !c.valid);
  }
  EXPECT_EQ(toYmd(Date{}), Ymd{});
}

TEST_F(DateTest, DtocInEachFormat) {
  const Date d = makeDate(2026, 1, 5);
  const struct {
    const char* format;
    Date date;
    const char* expected;
  } cases[] = {
      {"mm/dd/yy", d, "01/05/26"},          {"dd/mm/yyyy", d, "05/01/2026"},
      {"yyyy.mm.dd", d, "2026.01.05"},      {"DD-MM-YY", d, "05-01-26"},
      {"yy/mm/dd", d, "26/01/05"},          {"mm/dd/yy", Date{}, "  /  /  "},
      {"dd/mm/yyyy", Date{}, "  /  /    "}, {"dd.mm.yyyy", makeDate(999, 12, 31), "31.12.0999"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format);
    setDateFormat(c.format);
    EXPECT_EQ(dtoc(c.date), c.expected);
  }
}

TEST_F(DateTest, CtodReadsTheFormatsFieldsInOrder) {
  const struct {
    const char* format;
    const char* text;
    Date expected;
  } cases[] = {
      {"mm/dd/yy", "01/15/26", makeDate(1926, 1, 15)},
      {"mm/dd/yy", "1/5/2026", makeDate(2026, 1, 5)},
      {"mm/dd/yy", "02/30/26", Date{}},
      {"mm/dd/yy", "13/01/26", Date{}},
      {"mm/dd/yy", "", Date{}},
      {"mm/dd/yy", "  /  /  ", Date{}},
      {"mm/dd/yy", "01/15", Date{}},
      {"mm/dd/yy", "abc", Date{}},
      {"mm/dd/yy", "01/15/123456", Date{}},
      {"dd/mm/yyyy", "15/01/2026", makeDate(2026, 1, 15)},
      {"dd/mm/yyyy", "29.02.2024", makeDate(2024, 2, 29)},
      {"yyyy.mm.dd", "2026.12.31", makeDate(2026, 12, 31)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.format) + " " + c.text);
    setDateFormat(c.format);
    EXPECT_EQ(ctod(c.text), c.expected);
  }
}

TEST_F(DateTest, TwoDigitYearsFollowTheEpoch) {
  setEpoch(1950);
  EXPECT_EQ(ctod("01/15/26"), makeDate(2026, 1, 15));
  EXPECT_EQ(ctod("01/15/60"), makeDate(1960, 1, 15));
  EXPECT_EQ(ctod("01/15/50"), makeDate(1950, 1, 15));
}

TEST_F(DateTest, DtocAndCtodRoundTrip) {
  setDateFormat("dd/mm/yyyy");
  for (Date d = makeDate(1999, 12, 1); d <= makeDate(2001, 3, 1); d = d + 1) ASSERT_EQ(ctod(dtoc(d)), d) << dtoc(d);
}

TEST_F(DateTest, InvalidFormatIsAnArgumentErrorAndKeepsTheFormat) {
  ErrorRecorder errors;
  for (const char* bad : {"", "mm/dd", "dd/mm/yyy", "mm/mm/yy", "d/m/yy", "mm/dd/yy/dd"}) {
    SCOPED_TRACE(bad);
    errors.errors.clear();
    EXPECT_EQ(setDateFormat(bad), "mm/dd/yy");
    EXPECT_EQ(errors.errors.size(), 1u);
    EXPECT_EQ(dateFormat(), "mm/dd/yy");
  }
  EXPECT_EQ(errors.last().genCode, gen::kArg);
}

TEST_F(DateTest, DtosAndBack) {
  EXPECT_EQ(dtos(makeDate(2026, 1, 5)), "20260105");
  EXPECT_EQ(dtos(makeDate(12, 3, 4)), "00120304");
  EXPECT_EQ(dtos(Date{}), "        ");
  EXPECT_EQ(fromDtos("20260105"), makeDate(2026, 1, 5));
  EXPECT_EQ(fromDtos("        "), Date{});
  EXPECT_EQ(fromDtos("20260230"), Date{});
  EXPECT_EQ(fromDtos("2026011"), Date{});
  EXPECT_EQ(fromDtos("2026-1-5"), Date{});
}

TEST_F(DateTest, WeekdaysAndMonthNames) {
  const struct {
    Date d;
    int dow;
    const char* cdow;
    const char* cmonth;
  } cases[] = {
      {makeDate(2026, 1, 15), 5, "Thursday", "January"},
      {makeDate(2000, 1, 1), 7, "Saturday", "January"},
      {makeDate(2024, 12, 1), 1, "Sunday", "December"},
      {makeDate(1970, 6, 15), 2, "Monday", "June"},
      {Date{}, 0, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(dtos(c.d));
    EXPECT_EQ(dow(c.d), c.dow);
    EXPECT_EQ(cdow(c.d), c.cdow);
    EXPECT_EQ(cmonth(c.d), c.cmonth);
  }
  EXPECT_EQ(day(makeDate(2026, 1, 15)), 15);
  EXPECT_EQ(month(makeDate(2026, 1, 15)), 1);
  EXPECT_EQ(year(makeDate(2026, 1, 15)), 2026);
  EXPECT_EQ(year(Date{}), 0);
}

TEST_F(DateTest, Arithmetic) {
  EXPECT_EQ(makeDate(2025, 12, 31) + 1, makeDate(2026, 1, 1));
  EXPECT_EQ(1 + makeDate(2024, 2, 28), makeDate(2024, 2, 29));
  EXPECT_EQ(makeDate(2024, 3, 1) - 1, makeDate(2024, 2, 29));
  EXPECT_EQ(makeDate(2025, 1, 1) - makeDate(2024, 1, 1), 366);
  EXPECT_EQ(makeDate(2024, 1, 1) - makeDate(2025, 1, 1), -366);
  EXPECT_TRUE((Date{} + 5).empty());
}

// Far beyond the calendar the arithmetic stops at the ends of what a date
// holds, and such a date still converts and shows.
TEST_F(DateTest, ArithmeticFarOutSaturatesAndStillShows) {
  const Date start = makeDate(2000, 1, 1);
  const struct {
    int64_t days;
    int32_t expected;
  } cases[] = {
      {INT64_MAX, INT32_MAX}, {INT64_MIN, INT32_MIN}, {int64_t{1} << 40, INT32_MAX}, {-(int64_t{1} << 40), INT32_MIN}};
  for (const auto& c : cases) EXPECT_EQ((start + c.days).day, c.expected) << c.days;
  EXPECT_EQ((start - INT64_MIN).day, INT32_MAX);
  for (const int32_t day : {INT32_MAX, INT32_MIN, 1000000000, -1000000000}) {
    const Ymd ymd = toYmd(Date{day});
    EXPECT_TRUE(ymd.month >= 1 && ymd.month <= 12) << day;
    EXPECT_TRUE(ymd.day >= 1 && ymd.day <= 31) << day;
    EXPECT_EQ(dtoc(Date{day}).size(), dtoc(start).size()) << day;
  }
  const Ymd far = toYmd(Date{1000000000});
  EXPECT_GT(far.year, 9999);
  EXPECT_EQ(toYmd(Date{1000000000 + 366}).year, far.year + 1) << "far days still count whole years";
}

}  // namespace
}  // namespace orb::rt
