#include "errors/dos_errors.hpp"

#include <map>

#include "input/pointer.hpp"
#include "orbel/platform/rt/strings.hpp"
#include "orbel/windows/alert.hpp"

namespace orb {

std::string dosErrorText(int nCode) {
  static const std::map<int, const char*> kTexts = {
      {0, "Successful"},
      {2, "File not found"},
      {3, "Path not found"},
      {4, "Too many files open"},
      {5, "Access denied"},
      {6, "Invalid handle"},
      {8, "Insufficient memory"},
      {15, "Invalid drive specified"},
      {19, "Attempted to write to a write-protected"},
      {21, "Drive not ready"},
      {23, "Data CRC error"},
      {29, "Write fault"},
      {30, "Read fault"},
      {32, "Sharing violation"},
      {33, "Lock Violation"},
  };
  const auto it = kTexts.find(nCode);
  return it == kTexts.end() ? "" : it->second;
}

std::string dosAlertText(std::string_view cFile, int nCode, std::string_view cExtra) {
  std::string text = cFile.empty() ? "" : "<" + std::string(cFile) + ">;";
  return text + dosErrorText(nCode) + ";(Dos Error Code: " + rt::str(nCode, 2) + ");" + std::string(cExtra);
}

int DOSERRCODE(std::string_view cFile, int nCode, std::string_view cExtra, const std::vector<std::string>& aButtons) {
  MCHGCRS(pointer_shape::kArrow);
  return OBALERT(dosAlertText(cFile, nCode, cExtra), aButtons);
}

}  // namespace orb
