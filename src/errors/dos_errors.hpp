// Readable DOS error codes, and the alert that reports one for a file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orb {

// "File not found" for 2; "" for a code without a description.
std::string dosErrorText(int nCode);

// The alert's text: "<DATA.DBF>;File not found;(Dos Error Code:  2);" and
// the extra text; the file line only when there is a file name.
std::string dosAlertText(std::string_view cFile, int nCode, std::string_view cExtra = {});

// Shows the alert (background procedures keep running) with the arrow
// pointer; the chosen button's number, 0 when closed without one.
int DOSERRCODE(std::string_view cFile, int nCode, std::string_view cExtra = {},
               const std::vector<std::string>& aButtons = {"   Ok   "});

}  // namespace orb
