#include "platform/display/screen_text.hpp"

#include <algorithm>

#include "orbel/platform/rt/codepage.hpp"
#include "platform/machine/machine.hpp"

namespace orb::display {

std::string rowText(const machine::Machine& m, int row, int col, int count) {
  const uint8_t* cells = m.textMemory() + static_cast<size_t>(row) * static_cast<size_t>(m.cols()) * 2;
  std::string bytes;
  for (int c = std::max(col, 0); c < std::min(col + count, m.cols()); ++c) bytes += static_cast<char>(cells[2 * c]);
  return rt::glyphsToUtf8(bytes);
}

std::string screenText(const machine::Machine& m) {
  std::string text;
  for (int r = 0; r < m.rows(); ++r) text += (r > 0 ? "\n" : "") + rowText(m, r, 0, m.cols());
  return text;
}

std::pair<int, int> findText(const machine::Machine& m, std::string_view utf8) {
  for (int r = 0; r < m.rows(); ++r) {
    const std::string line = rowText(m, r, 0, m.cols());
    const size_t at = line.find(utf8);
    if (at == std::string::npos) continue;
    // Count the code points before the match for the column.
    int col = 0;
    for (size_t pos = 0; pos < at;) rt::decodeUtf8(line, pos), ++col;
    return {r, col};
  }
  return {-1, -1};
}

}  // namespace orb::display
