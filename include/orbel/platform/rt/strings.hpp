// The run time's string and number functions, with its semantics: positions
// are 1-based, strings are bytes in code page 850, lengths out of range give
// "" rather than an error where the run time does so.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "orbel/platform/rt/picture.hpp"
#include "orbel/platform/rt/value.hpp"

namespace orb::rt {

// Longer results than this raise a string overflow error.
constexpr int64_t kMaxStringLength = int64_t{1} << 24;

// Pads with `fill` (or cuts, keeping the left part) to exactly len bytes.
// padc puts the odd blank on the right.
std::string padr(std::string_view s, int64_t len, char fill = ' ');
std::string padl(std::string_view s, int64_t len, char fill = ' ');
std::string padc(std::string_view s, int64_t len, char fill = ' ');

// Blanks only, not tabs or line ends.
std::string alltrim(std::string_view s);
std::string ltrim(std::string_view s);
std::string rtrim(std::string_view s);

// ASCII letters and the accented letters of code page 850 that have their
// other case in code page 850.
std::string upper(std::string_view s);
std::string lower(std::string_view s);

// start 0 counts as 1, a negative start counts from the end; without count
// to the end; out of range gives "".
std::string substr(std::string_view s, int64_t start);
std::string substr(std::string_view s, int64_t start, int64_t count);
std::string left(std::string_view s, int64_t n);
std::string right(std::string_view s, int64_t n);

// 1-based position of the first (at) or last (rat) occurrence; 0 if absent
// or the needle is empty.
int64_t at(std::string_view needle, std::string_view haystack);
int64_t rat(std::string_view needle, std::string_view haystack);

std::string space(int64_t n);
std::string replicate(std::string_view s, int64_t n);
// Replaces `count` occurrences (all when count < 0) from the start-th one on.
std::string strtran(std::string_view s, std::string_view search, std::string_view replacement = "", int64_t start = 1,
                    int64_t count = -1);
// Removes `remove` bytes at start and puts `insert` there.
std::string stuff(std::string_view s, int64_t start, int64_t remove, std::string_view insert);

std::string chr(int64_t code);  // the byte code % 256
int asc(std::string_view s);    // the first byte, 0 for ""
// On the first byte; false for "".
bool isDigit(std::string_view s);
bool isAlpha(std::string_view s);
bool isUpper(std::string_view s);
bool isLower(std::string_view s);

// Decimals that str(n) shows for a number that is not integral.
int setDecimals(int n);  // returns the previous setting; default 2
int decimals();

// Right-aligned in len, rounded half away from zero to dec decimals, all
// asterisks when it does not fit. str(n): width 10, and for a number that is
// not integral also "." and the decimals setting. str(n, len): 0 decimals.
std::string str(double n);
std::string str(double n, int64_t len);
std::string str(double n, int64_t len, int64_t dec);
// Like str, with leading zeros instead of blanks (after the sign).
std::string strZero(double n);
std::string strZero(double n, int64_t len);
std::string strZero(double n, int64_t len, int64_t dec);

// Leading blanks, a sign, digits and one decimal point; stops at anything else.
double val(std::string_view s);

// transform, the picture formatter, is in picture.hpp.

// The pieces between the separators, empty ones included: "a,,b," gives
// {"a", "", "b", ""}, "" gives {""}.
Array astr2array(std::string_view text, char sep = ',');

}  // namespace orb::rt
