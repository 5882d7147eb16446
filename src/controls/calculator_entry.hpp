// Calculator entry for numeric edit fields: digits come in from the right
// and push the integer part left, "-" changes the sign, Backspace and
// Delete take a digit out, Ctrl+Y clears the value.
#pragma once

#include <string>

#include "orbel/platform/get/get.hpp"

namespace orb {

// One key of calculator entry into a focused numeric Get; keys it has no
// use for change nothing.
void NUMASCALC(int nKey, get::Get& oGet);

// The buffer becomes s's value formatted as the field shows numbers (its
// picture's functions and its template), marked changed and shown, the
// cursor on the last integer digit.
void UPDATEBUFF(get::Get& oGet, const std::string& s);

namespace controls {

// End, then Left while the cursor stands at or right of the decimal point.
void toLastIntegerDigit(get::Get& oGet);

}  // namespace controls
}  // namespace orb
