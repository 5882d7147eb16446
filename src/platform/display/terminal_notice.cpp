#include "platform/display/terminal_notice.hpp"

#include <algorithm>
#include <vector>

namespace orb::display {

namespace {

// Width in cells: every character of the notice is one cell wide.
int widthOf(const std::string& utf8) {
  return static_cast<int>(std::count_if(utf8.begin(), utf8.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// The first `cells` characters of a word.
std::string cut(const std::string& word, int cells) {
  size_t end = 0;
  for (int n = 0; end < word.size(); ++end) {
    if ((word[end] & 0xC0) != 0x80 && n++ == cells) break;
  }
  return word.substr(0, end);
}

std::vector<std::string> wrap(const std::string& text, int width) {
  std::vector<std::string> lines;
  std::string line;
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t space = std::min(text.find(' ', pos), text.size());
    std::string word = text.substr(pos, space - pos);
    pos = space + 1;
    if (!line.empty() && widthOf(line) + 1 + widthOf(word) > width) {
      lines.push_back(line);
      line.clear();
    }
    if (!line.empty()) line += ' ';
    line += widthOf(word) > width ? cut(word, width) : word;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace

bool fitsScreen(TermSize have, int rows, int cols) {
  if (have.rows <= 0 || have.cols <= 0) return true;
  return have.rows >= rows && have.cols >= cols;
}

std::string tooSmallNotice(TermSize have, int needRows, int needCols) {
  const auto size = [](int cols, int rows) { return std::to_string(cols) + "×" + std::to_string(rows); };
  const std::string text = "Terminal too small: need " + size(needCols, needRows) + ", have " +
                           size(have.cols, have.rows) + ". Enlarge the window.";
  const int width = std::max(1, have.cols), height = std::max(1, have.rows);
  auto lines = wrap(text, width);
  if (static_cast<int>(lines.size()) > height) lines.resize(static_cast<size_t>(height));
  std::string out = "\x1b[?2026h\x1b[0m\x1b[2J\x1b[?25l";
  const int top = (height - static_cast<int>(lines.size())) / 2;
  for (size_t i = 0; i < lines.size(); ++i) {
    const int left = (width - widthOf(lines[i])) / 2;
    out += "\x1b[" + std::to_string(top + static_cast<int>(i) + 1) + ";" + std::to_string(left + 1) + "H";
    out += lines[i];
  }
  return out + "\x1b[?2026l";
}

}  // namespace orb::display
