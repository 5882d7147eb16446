// What the reader shows of a page: the lines of a text file in the reader's
// client, and the line status under them. The file browse of the browse
// layer takes this place once it exists; until then the page is shown from
// its first line, as far as the window's image holds it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "orbel/windows/window.hpp"

namespace orb::tutor {

class PageView {
 public:
  // A view over the file (nothing shown when it does not exist).
  static std::shared_ptr<PageView> New(const std::shared_ptr<TWindow>& reader, const std::string& file);
  // Shows another file from its first line.
  void NewFile(const std::string& file);
  // Draws the lines that fit and the line status.
  void Display();
  int nLine() const { return line_; }
  int lineCount() const { return static_cast<int>(lines_.size()); }

 private:
  std::weak_ptr<TWindow> reader_;
  std::vector<std::string> lines_;
  int line_ = 1;
};

// Writes "Line:" (Spanish "Linea:") and the current line under the page.
void NOLINE(const PageView& view, TWindow& reader);

}  // namespace orb::tutor
