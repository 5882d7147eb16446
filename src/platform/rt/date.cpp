#include "orbel/platform/rt/date.hpp"

#include <array>
#include <cctype>
#include <cstdint>
#include <limits>
#include <optional>

#include "orbel/platform/rt/error.hpp"

namespace orb::rt {

namespace {

constexpr int kMinYear = 1, kMaxYear = 9999;

constexpr std::array<const char*, 7> kDayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                  "Thursday", "Friday", "Saturday"};
constexpr std::array<const char*, 12> kMonthNames = {"January",   "February", "March",    "April",
                                                     "May",       "June",     "July",     "August",
                                                     "September", "October",  "November", "December"};

bool isLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int daysInMonth(int y, int m) {
  static constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && isLeap(y) ? 29 : kDays[static_cast<size_t>(m - 1)];
}

// One run of d, m or y in the date format.
struct Field {
  char letter;   // 'd', 'm' or 'y'
  size_t start;  // position in the format
  size_t width;
};

// The format's fields in order, or nothing if it lacks one or repeats one.
std::optional<std::array<Field, 3>> parseFormat(std::string_view format) {
  std::array<Field, 3> fields{};
  size_t count = 0;
  for (size_t i = 0; i < format.size();) {
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(format[i])));
    if (c != 'd' && c != 'm' && c != 'y') {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < format.size() && std::tolower(static_cast<unsigned char>(format[end])) == c) ++end;
    for (size_t k = 0; k < count; ++k)
      if (fields[k].letter == c) return std::nullopt;
    if (count == 3) return std::nullopt;
    fields[count++] = {c, i, end - i};
    i = end;
  }
  if (count != 3) return std::nullopt;
  for (const Field& f : fields)
    if (f.width != 2 && !(f.letter == 'y' && f.width == 4)) return std::nullopt;
  return fields;
}

struct DateSettings {
  std::string format = "mm/dd/yy";
  std::array<Field, 3> fields = *parseFormat("mm/dd/yy");
  int epoch = 1900;
};

DateSettings& settings() {
  static DateSettings s;
  return s;
}

void putDigits(std::string& out, size_t at, size_t width, int value) {
  for (size_t i = width; i-- > 0; value /= 10) out[at + i] = static_cast<char>('0' + value % 10);
}

int yearFromEpoch(int twoDigits, int epoch) {
  int y = epoch / 100 * 100 + twoDigits;
  if (y < epoch) y += 100;
  return y;
}

}  // namespace

bool isValidDate(int y, int m, int d) {
  return y >= kMinYear && y <= kMaxYear && m >= 1 && m <= 12 && d >= 1 && d <= daysInMonth(y, m);
}

Date makeDate(int y, int m, int d) {
  if (!isValidDate(y, m, d)) return {};
  const int a = (14 - m) / 12;
  const int yy = y + 4800 - a;
  const int mm = m + 12 * a - 3;
  return {d + (153 * mm + 2) / 5 + 365 * yy + yy / 4 - yy / 100 + yy / 400 - 32045};
}

Ymd toYmd(Date date) {
  if (date.empty()) return {};
  // Wide and floored, so that every day number a Date holds converts:
  // arithmetic reaches far beyond the calendar's years, on both sides.
  const auto fdiv = [](int64_t x, int64_t y) { return x / y - (x % y != 0 && (x < 0) != (y < 0)); };
  const int64_t a = int64_t{date.day} + 32044;
  const int64_t b = fdiv(4 * a + 3, 146097);
  const int64_t c = a - fdiv(146097 * b, 4);
  const int64_t d = fdiv(4 * c + 3, 1461);
  const int64_t e = c - fdiv(1461 * d, 4);
  const int64_t m = fdiv(5 * e + 2, 153);
  return {static_cast<int>(100 * b + d - 4800 + fdiv(m, 10)), static_cast<int>(m + 3 - 12 * fdiv(m, 10)),
          static_cast<int>(e - fdiv(153 * m + 2, 5) + 1)};
}

int day(Date d) { return toYmd(d).day; }
int month(Date d) { return toYmd(d).month; }
int year(Date d) { return toYmd(d).year; }

int dow(Date d) { return d.empty() ? 0 : (d.day + 1) % 7 + 1; }

std::string cdow(Date d) { return d.empty() ? "" : kDayNames[static_cast<size_t>(dow(d) - 1)]; }

std::string cmonth(Date d) { return d.empty() ? "" : kMonthNames[static_cast<size_t>(month(d) - 1)]; }

// Saturates rather than wrapping round to a day in the middle.
Date operator+(Date d, int64_t days) {
  if (d.empty()) return d;
  constexpr int64_t lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
  const int64_t sum = days > hi - d.day ? hi : days < lo - d.day ? lo : d.day + days;
  return Date{static_cast<int32_t>(sum)};
}
Date operator+(int64_t days, Date d) { return d + days; }
Date operator-(Date d, int64_t days) {
  return days == std::numeric_limits<int64_t>::min() ? d + std::numeric_limits<int64_t>::max() : d + -days;
}
int64_t operator-(Date a, Date b) { return static_cast<int64_t>(a.day) - b.day; }

std::string setDateFormat(std::string_view format) {
  auto fields = parseFormat(format);
  if (!fields) {
    raise(baseError(gen::kArg, base::kArgument, "SETDATEFORMAT", {Value(format)}));
    return settings().format;
  }
  std::string previous = std::move(settings().format);
  settings().format = std::string(format);
  settings().fields = *fields;
  return previous;
}

const std::string& dateFormat() { return settings().format; }

int setEpoch(int firstYear) {
  const int previous = settings().epoch;
  settings().epoch = firstYear;
  return previous;
}

namespace {

// The fields of a format given by the caller; the current format's when it is no format.
std::array<Field, 3> fieldsOf(std::string_view format) {
  const auto fields = parseFormat(format);
  return fields ? *fields : settings().fields;
}

std::string dtocWith(Date d, std::string out, const std::array<Field, 3>& fields) {
  const Ymd ymd = toYmd(d);
  for (const Field& f : fields) {
    if (d.empty()) {
      out.replace(f.start, f.width, f.width, ' ');
      continue;
    }
    const int value = f.letter == 'd' ? ymd.day : f.letter == 'm' ? ymd.month : ymd.year;
    putDigits(out, f.start, f.width, value);
  }
  return out;
}

// Like the run time, reads the numbers in the text in the order of the
// format's fields, whatever separates them.
Date ctodWith(std::string_view text, const std::array<Field, 3>& fields, int epoch) {
  std::array<int, 3> numbers{};
  std::array<size_t, 3> digits{};
  size_t count = 0;
  for (size_t i = 0; i < text.size() && count < 3;) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
      ++i;
      continue;
    }
    int n = 0;
    size_t len = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i, ++len)
      if (len < 5) n = n * 10 + (text[i] - '0');
    numbers[count] = len <= 5 ? n : -1;
    digits[count++] = len;
  }
  if (count < 3) return {};
  int y = 0, m = 0, d = 0;
  for (size_t k = 0; k < 3; ++k) {
    const char letter = fields[k].letter;
    if (letter == 'd') d = numbers[k];
    else if (letter == 'm') m = numbers[k];
    else y = digits[k] <= 2 ? yearFromEpoch(numbers[k], epoch) : numbers[k];
  }
  return makeDate(y, m, d);
}

}  // namespace

std::string dtoc(Date d) { return dtocWith(d, settings().format, settings().fields); }
std::string dtoc(Date d, std::string_view format) {
  const auto fields = parseFormat(format);
  return fields ? dtocWith(d, std::string(format), *fields) : dtoc(d);
}
Date ctod(std::string_view text) { return ctodWith(text, settings().fields, settings().epoch); }
Date ctod(std::string_view text, std::string_view format, std::optional<int> epoch) {
  return ctodWith(text, fieldsOf(format), epoch.value_or(settings().epoch));
}

std::string dtos(Date d) {
  if (d.empty()) return std::string(8, ' ');
  const Ymd ymd = toYmd(d);
  std::string out(8, '0');
  putDigits(out, 0, 4, ymd.year);
  putDigits(out, 4, 2, ymd.month);
  putDigits(out, 6, 2, ymd.day);
  return out;
}

Date fromDtos(std::string_view text) {
  if (text.size() != 8) return {};
  int parts[3] = {0, 0, 0};
  constexpr size_t kStart[3] = {0, 4, 6}, kWidth[3] = {4, 2, 2};
  for (size_t p = 0; p < 3; ++p) {
    for (size_t i = kStart[p]; i < kStart[p] + kWidth[p]; ++i) {
      if (!std::isdigit(static_cast<unsigned char>(text[i]))) return {};
      parts[p] = parts[p] * 10 + (text[i] - '0');
    }
  }
  return makeDate(parts[0], parts[1], parts[2]);
}

}  // namespace orb::rt
