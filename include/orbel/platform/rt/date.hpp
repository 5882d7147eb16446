// Run-time dates: a day number (the Julian day number, so 0 is free to mean
// the empty date), shown and read in the current date format.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orb::rt {

struct Date {
  int32_t day = 0;  // Julian day number; 0 = the empty date

  bool empty() const { return day == 0; }
  friend auto operator<=>(Date, Date) = default;
};

struct Ymd {
  int year = 0, month = 0, day = 0;  // all 0 for the empty date
  friend bool operator==(const Ymd&, const Ymd&) = default;
};

// Years 1 to 9999 of the Gregorian calendar; anything else gives the empty date.
Date makeDate(int year, int month, int day);
Ymd toYmd(Date d);
bool isValidDate(int year, int month, int day);

int day(Date d);  // 0 for the empty date
int month(Date d);
int year(Date d);
int dow(Date d);             // 1 = Sunday ... 7 = Saturday, 0 for the empty date
std::string cdow(Date d);    // "Monday", "" for the empty date
std::string cmonth(Date d);  // "January", "" for the empty date

// Date arithmetic. The empty date stays empty when days are added.
Date operator+(Date d, int64_t days);
Date operator+(int64_t days, Date d);
Date operator-(Date d, int64_t days);
int64_t operator-(Date a, Date b);

// The date format: runs of d, m and y (case does not matter), each once; two
// y give a two-digit year, four a four-digit one. Other characters are shown
// as they are. Default "mm/dd/yy". An invalid format raises an argument error
// and leaves the format as it was.
std::string setDateFormat(std::string_view format);  // returns the previous format
const std::string& dateFormat();
// Two-digit years read by ctod fall into the hundred years from the epoch.
int setEpoch(int firstYear);  // returns the previous epoch; default 1900

std::string dtoc(Date d);          // in the date format; blanks where the digits go for the empty date
Date ctod(std::string_view text);  // in the date format; anything invalid gives the empty date
// The same in a format of the caller's (the current one when it is no valid
// format), and for ctod an epoch of the caller's.
std::string dtoc(Date d, std::string_view format);
Date ctod(std::string_view text, std::string_view format, std::optional<int> epoch = {});
std::string dtos(Date d);              // "YYYYMMDD"; 8 blanks for the empty date
Date fromDtos(std::string_view text);  // the inverse of dtos; anything invalid gives the empty date

}  // namespace orb::rt
