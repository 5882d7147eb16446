// Pictures: how the run time shows a value in a given width and form. One
// formatter serves TRANSFORM, edit fields and browse columns; the field
// editor reads the parsed picture for its template and its functions.
//
// A picture is "@" and function letters, then optionally a blank and a
// template, or a template alone:
//   @!  upper case              @(  negative numbers in parentheses
//   @B  numbers left-justified  @C  " CR" after positive numbers
//   @X  " DB" after negatives   @Z  blank when zero
//   @D  the date format         @E  European: dates DD/MM/YY, "." and "," swapped in numbers
//   @K  the first typed character clears the field (editing only)
//   @L, @U  calculator entry for numbers (editing only; no effect on the text)
//   @R  template literals are inserted into the text, not taken from the data
//   @S<n>  an n-column window onto the text
// Template places: A letter, N letter or digit, X any, 9 digit (and sign for
// numbers), # digit, sign or blank, L logical T/F/Y/N, Y Y/N, ! any, upper
// case; for numbers $ and * are digit places that show themselves in place
// of a leading blank, "." is the decimal point and "," a thousands
// separator. Any other template character is a literal.
#pragma once

#include <string>
#include <string_view>

#include "orbel/platform/rt/value.hpp"

namespace orb::rt {

struct Picture {
  bool upper = false;           // @!
  bool parenNegative = false;   // @(
  bool leftJustify = false;     // @B
  bool creditAfter = false;     // @C
  bool dateFunction = false;    // @D
  bool european = false;        // @E
  bool clearOnType = false;     // @K
  bool calculator = false;      // @L or @U
  bool insertLiterals = false;  // @R
  bool debitAfter = false;      // @X
  bool blankZero = false;       // @Z
  int scrollWidth = 0;          // @S<n>; 0 when there is no window
  std::string unknown;          // function letters this run time does not know
  std::string mask;             // the template; empty when there is none

  bool hasMask() const { return !mask.empty(); }
};

Picture parsePicture(std::string_view picture);

// Whether a template character is a place that takes a character of the
// data (every other one is a literal). For numbers "." and "," are literals
// of their own kind, and $ and * are digit places.
bool isTemplatePlace(char c);
bool isDigitPlace(char c);  // 9 # $ *: a place of a number's digits

// The template a value is edited with when the picture gives none: X for
// each character of a string, 9 for each digit place of str(n) with its
// point, the date format with 9 for its digits, L for a logical.
std::string defaultMask(const Value& v, const Picture& p);

// The date format a picture shows dates in: the current one, or with @E
// day, month and year (two- or four-digit as the current format has it).
std::string pictureDateFormat(const Picture& p);

// The value in the picture's form. Functions a kind of value has no use for
// are ignored; an unknown function, or a value that cannot be shown (an
// array, a block, an object), raises an argument error and answers its
// substitute. Numbers too wide for the template show asterisks in its digit
// places. A date shows in the picture's date format; a logical as T/F, or
// Y/N with a Y template; NIL as "".
std::string transform(const Value& v, const Picture& p);
std::string transform(const Value& v, std::string_view picture);

}  // namespace orb::rt
